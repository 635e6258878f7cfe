#!/bin/sh
# The package build builds the target package-contents alone: it must bring every program
# and manual page that the package installs, and nothing of the tests or benchmarks.
# Usage: package_contents_test.sh BUILD_DIR SOURCE_DIR PROGRAM_FILE...
set -eu
build=$1
source=$2
shift 2
fail() { echo "FAIL: $*" >&2; exit 1; }
direct=$(ninja -C "$build" -t query package-contents) || fail "no target package-contents"
for program in "$@"; do
  printf '%s\n' "$direct" | grep -qx "    ${program#"$build"/}" \
    || fail "package-contents does not build $program: $direct"
done
inputs=$(ninja -C "$build" -t inputs package-contents)
for page in "$source"/docs/*.1; do
  printf '%s\n' "$inputs" | grep -qx "$page" || fail "package-contents does not build $page"
done
strays=$(printf '%s\n' "$inputs" | grep -e "^$source/tests/" -e "^$source/bench/" || true)
[ -z "$strays" ] || fail "package-contents builds what the package does not hold: $strays"
