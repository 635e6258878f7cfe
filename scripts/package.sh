#!/usr/bin/env bash
# Builds what the package holds (the target package-contents, not the tests) in the release
# preset, and from it the Debian package, build/package/jizdoplan_*.deb (the only package
# there afterwards); with --lintian also checks it with lintian, which must find neither an
# error nor a warning (as CI runs it).
#   scripts/package.sh [--lintian]
set -euo pipefail
cd "$(dirname "$0")/.."
lintian=false
case "${1:-}" in
  "") ;;
  --lintian) lintian=true ;;
  *) echo "package.sh: unknown option '$1'" >&2; exit 2 ;;
esac
if $lintian; then bash scripts/deps.sh lintian; else bash scripts/deps.sh; fi
cmake --preset release >/dev/null
cmake --build --preset release --target package-contents
rm -f build/package/jizdoplan_*.deb
cpack --config build/release/CPackConfig.cmake -B build/package
if $lintian; then
  lintian --fail-on error,warning --info build/package/jizdoplan_*.deb
  echo "lintian: $(basename build/package/jizdoplan_*.deb) clean"
fi
