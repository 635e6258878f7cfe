#!/usr/bin/env bash
# Formats every C++ file of the project with .clang-format, or with --check only reports
# the files whose layout differs and fails (as CI runs it).
#   scripts/format.sh [--check]
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh format
mapfile -t files < <(git ls-files '*.cpp' '*.hpp')
if [ "${1:-}" = "--check" ]; then
  clang-format-14 --dry-run --Werror "${files[@]}"
else
  clang-format-14 -i "${files[@]}"
fi
