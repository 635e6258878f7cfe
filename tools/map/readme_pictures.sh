#!/bin/sh
# Draws the maps of the bundled city that the README shows into OUT_DIR: the network, a
# route with a walk and a change, and the reach from the square's west stop.
# Usage: readme_pictures.sh JIZDOPLAN_MAP SOURCE_DIR OUT_DIR
set -eu
tool=$1 source=$2 out=$3
"$tool" "$source" "$out/map.svg"
"$tool" "$source" --route "60 52 1,5 20 7 30" "$out/route-map.svg"
"$tool" "$source" --reach "9 1,5 10 7 30" "$out/reach-map.svg"
