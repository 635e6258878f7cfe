#!/bin/sh
# docs/map.svg, which the README shows, must be what the map tool draws from data/ now.
# Usage: committed_map_test.sh JIZDOPLAN_MAP SOURCE_DIR
set -eu
drawn=$(mktemp)
trap 'rm -f "$drawn"' EXIT
"$1" "$2" >"$drawn"
cmp -s "$drawn" "$2/docs/map.svg" || {
  echo "docs/map.svg is not the map of data/: run 'cmake --build --preset debug --target map' and commit it" >&2
  exit 1
}
