#!/usr/bin/env bash
# Builds everything in the debug preset and runs all tests.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
if [ -n "${CI:-}" ]; then export JIZDO_WERROR=ON; fi
cmake --preset debug
cmake --build --preset debug
ctest --preset debug
