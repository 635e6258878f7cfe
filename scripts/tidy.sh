#!/usr/bin/env bash
# clang-tidy (.clang-tidy) over every source file in src/, with the debug build's compile
# commands; any finding fails. Headers in src/ are checked where they are included.
#   scripts/tidy.sh [file ...]
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh tidy
[ -f build/debug/compile_commands.json ] || cmake --preset debug >/dev/null

if [ $# -gt 0 ]; then
  files=("$@")
else
  mapfile -t files < <(find src -name '*.cpp' | sort)
fi
printf '%s\0' "${files[@]}" |
  xargs -0 -n 1 -P "$(nproc)" clang-tidy-14 -p build/debug --quiet 2>/dev/null
echo "clang-tidy: ${#files[@]} files clean"
