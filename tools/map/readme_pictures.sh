#!/bin/sh
# Draws the maps of the bundled city that the README shows into OUT_DIR: the network, a
# route with a walk and a change, and the reach from the square's west stop. Given the
# import tool too, also the whole town of Plzeň as the import makes it of the feed that the
# package ships (its timetables: Plzeňské městské dopravní podniky, a.s., Statutární město
# Plzeň, CC BY 4.0), on a Wednesday.
# Usage: readme_pictures.sh JIZDOPLAN_MAP SOURCE_DIR OUT_DIR [JIZDOPLAN_IMPORT]
set -eu
tool=$1 source=$2 out=$3
"$tool" "$source" "$out/map.svg"
"$tool" "$source" --route "60 52 1,5 20 7 30" "$out/route-map.svg"
"$tool" "$source" --reach "9 1,5 10 7 30" "$out/reach-map.svg"
if [ $# -ge 4 ]; then
  town=$(mktemp -d)
  trap 'rm -rf "$town"' EXIT
  "$4" "$source/examples/plzen-pmdp/gtfs.zip" "$town/plzen" --date 20260211 >/dev/null
  "$tool" "$town/plzen" "$out/plzen-map.svg"
fi
