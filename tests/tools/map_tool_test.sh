#!/bin/sh
# The map tool on good and bad data directories: bad data stops it with the program's own
# one-line message and exit code, and nothing but a finished map is ever written.
# Usage: map_tool_test.sh JIZDOPLAN_MAP SOURCE_DIR
set -eu
tool=$1
source=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

# A copy of the bundled city in $work/$1, to be spoilt by the case.
city() {
  mkdir -p "$work/$1/data"
  cp "$source/data/linky.txt" "$source/data/interval.txt" "$source/data/sourad.txt" "$work/$1/data/"
}

# expect NAME CODE TEXT-IN-STDERR ARGS...
expect() {
  name=$1 code=$2 text=$3
  shift 3
  rc=0
  "$tool" "$@" >"$work/$name.out" 2>"$work/$name.err" || rc=$?
  [ "$rc" -eq "$code" ] || fail "$name: exit $rc, expected $code; stderr: $(cat "$work/$name.err")"
  grep -qF -- "$text" "$work/$name.err" || fail "$name: stderr lacks '$text': $(cat "$work/$name.err")"
  [ "$(wc -l <"$work/$name.err")" -eq 1 ] || fail "$name: the report is not one line: $(cat "$work/$name.err")"
}

mkdir "$work/empty"
expect no_data 2 linky.txt "$work/empty"

city bad_line
printf '0 5\n1 2 3\n' >"$work/bad_line/data/linky.txt"
expect bad_line 150 linky.txt "$work/bad_line"

# Two stops 200 units apart: the program stops on them at its first query.
city far_apart
sed -i 's/^1 .*/1 200 200/' "$work/far_apart/data/sourad.txt"
expect far_apart 207 sourad.txt "$work/far_apart"

expect usage 64 usage
city good
expect no_folder 2 "$work/good/missing/map.svg" "$work/good" "$work/good/missing/map.svg"

# The map goes to the named file, byte for byte what standard output gets.
"$tool" "$work/good" "$work/good/map.svg" || fail "the good city failed"
"$tool" "$work/good" >"$work/good/stdout.svg" || fail "the good city failed on standard output"
cmp -s "$work/good/map.svg" "$work/good/stdout.svg" || fail "the file differs from standard output"
