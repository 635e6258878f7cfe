#!/usr/bin/env bash
# clang-tidy over every C++ source file of the project, any finding failing: src/, tools/,
# bench/ and tests/ with the debug build's compile commands, fuzz/ with the fuzz build's
# (its targets are built only there). The .clang-tidy of each directory says what is
# checked and why; headers of the project are checked where they are included.
#   scripts/tidy.sh [file ...]
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh tidy fuzz
[ -f build/debug/compile_commands.json ] || cmake --preset debug >/dev/null
[ -f build/fuzz/compile_commands.json ] || cmake --preset fuzz >/dev/null

if [ $# -gt 0 ]; then
  files=("$@")
else
  mapfile -t files < <(find src tools bench tests fuzz -name '*.cpp' | sort)
fi
fuzz=()
others=()
for f in "${files[@]}"; do
  case "$f" in
    fuzz/*) fuzz+=("$f") ;;
    *) others+=("$f") ;;
  esac
done
# clang-tidy's count of the warnings it leaves out ("N warnings generated.") is dropped; its
# findings, and a crash, are shown.
tidy() {
  local build=$1
  shift
  [ $# -eq 0 ] || printf '%s\0' "$@" |
    xargs -0 -n 1 -P "$(nproc)" clang-tidy-14 -p "$build" --quiet 2>&1 |
    { grep -v -E '^[0-9]+ warnings?( and [0-9]+ errors?)? generated\.$' || true; }
}
# Both sets are checked before a finding in either fails the run.
failed=0
tidy build/debug "${others[@]}" || failed=1
tidy build/fuzz "${fuzz[@]}" || failed=1
[ "$failed" -eq 0 ] || exit 1
echo "clang-tidy: ${#files[@]} files clean"
