#!/bin/sh
# The manual's entry for the example city under SOUBORY names every file that the example's
# data directory holds, so that what it says of the example is what a user finds there.
# Usage: documented_example_files_test.sh MANUAL_PAGE DATA_DIR
set -eu
page=$1
data=$2
entry=$(awk '
  /^\.SH / { files = ($0 == ".SH SOUBORY"); inside = 0 }
  files && /^\.TP/ { inside = 0; next }
  files && /^\.I \/usr\/share\/jizdoplan\/example$/ { inside = 1; next }
  inside { print }
' "$page")
[ -n "$entry" ] || { echo "FAIL: $page: SOUBORY has no entry for the example"; exit 1; }
failed=0
for file in "$data"/*; do
  name=$(basename "$file")
  if ! printf '%s\n' "$entry" | grep -qF -- "$name"; then
    echo "FAIL: $page: the example's entry does not name data/$name"
    failed=1
  fi
done
exit "$failed"
