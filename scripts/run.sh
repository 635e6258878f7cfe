#!/usr/bin/env bash
# Builds the program and starts it in the repository's root, on the bundled city.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
cmake --preset release >/dev/null
cmake --build --preset release --target jizdoplan
exec ./build/release/src/shell/jizdoplan
