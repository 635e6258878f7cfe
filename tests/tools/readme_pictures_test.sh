#!/bin/sh
# The maps that the README shows: each is what the map tool draws from data/ now, is
# well-formed and renders; the route map's legs are the legs that the query tool lists for
# the same query, and each stop of the reach map shows the total that the query tool gives
# for a query to it, in its band.
# Usage: readme_pictures_test.sh JIZDOPLAN_MAP JIZDOPLAN_QUERY SOURCE_DIR JIZDOPLAN_IMPORT
set -eu
map=$1 query=$2 source=$3 import=$4
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

sh "$source/tools/map/readme_pictures.sh" "$map" "$source" "$work" "$import"
for picture in map.svg route-map.svg reach-map.svg plzen-map.svg; do
  cmp -s "$work/$picture" "$source/docs/$picture" || fail "docs/$picture is not what data/ gives now: run 'cmake --build --preset debug --target map' and commit it"
  xmllint --noout "$work/$picture" || fail "$picture is not well-formed"
  rsvg-convert "$work/$picture" -o "$work/$picture.png" || fail "$picture does not render"
  [ -s "$work/$picture.png" ] || fail "$picture renders to nothing"
done

# xpath EXPRESSION FILE: the string value, with SVG's namespace left out of the names.
xpath() { xmllint --xpath "string($1)" "$2"; }
clock() { printf '%02d:%02d' $(($1 / 60 % 24)) $(($1 % 60)); }

# The route: "line-or-walk stop wait departure arrival" per leg, from the map and from the
# query tool's record.
route=$(grep -o -- '--route "[^"]*"' "$source/tools/map/readme_pictures.sh" | sed 's/--route "\(.*\)"/\1/')
svg=$work/route-map.svg
legs=$(xpath 'count(//*[@class="usek"])' "$svg")
[ "$legs" -gt 1 ] || fail "the route map draws $legs legs"
i=1
while [ "$i" -le "$legs" ]; do
  leg="//*[@class=\"usek\"][@data-poradi=\"$i\"]"
  line=$(xpath "$leg/@data-linka" "$svg")
  echo "${line:--} $(xpath "$leg/@data-do" "$svg") $(xpath "$leg/@data-cekani" "$svg")" \
    "$(clock "$(xpath "$leg/@data-odjezd" "$svg")") $(clock "$(xpath "$leg/@data-prijezd" "$svg")")"
  i=$((i + 1))
done >"$work/drawn-legs"
echo "$route" >"$work/route-query"
"$query" "$source" "$work/route-query" | iconv -f CP852 -t UTF-8 | tr -d '\r' | sed -n \
  -e 's/^ *\(Čekání *\([0-9]*\) min\.\)\{0,1\} *Linkou č\. *\([0-9]*\) do zast\. *\([0-9]*\), odjezd \([0-9:]*\), příjezd \([0-9:]*\)$/\3 \4 \2 \5 \6/p' \
  -e 's/^ *Pěšky *do zast\. *\([0-9]*\), odchod \([0-9:]*\), příchod \([0-9:]*\)$/- \1 0 \2 \3/p' |
  sed 's/^\([0-9]*\) \([0-9]*\)  /\1 \2 0 /' >"$work/listed-legs"
cmp -s "$work/drawn-legs" "$work/listed-legs" || fail "the route map's legs differ from the query tool's:
$(diff "$work/listed-legs" "$work/drawn-legs")"

# The reach: "stop total band" for every stop, "-" for none.
reach=$(grep -o -- '--reach "[^"]*"' "$source/tools/map/readme_pictures.sh" | sed 's/--reach "\(.*\)"/\1/')
set -- $reach
origin=$1
shift
stop=1
while [ "$stop" -le 60 ]; do
  echo "$origin $stop $*"
  stop=$((stop + 1))
done >"$work/reach-queries"
"$query" "$source" "$work/reach-queries" | iconv -f CP852 -t UTF-8 | tr -d '\r' | awk '
  /^Celkový čas cesty:/ { total = $4 * 60 + $6; band = int(total / 10); if (band > 5) band = 5
                          print ++n, total, band }
  /^Cesta podle vašich požadavků neexistuje!$/ { print ++n, "-", "-" }' >"$work/listed-totals"
svg=$work/reach-map.svg
stop=1
while [ "$stop" -le 60 ]; do
  classes=$(xpath "//*[@id=\"zastavka-$stop\"]/@class" "$svg")
  band=$(echo "$classes" | sed -n 's/.*pasmo-\([0-9]*\).*/\1/p')
  minutes=$(xpath "//*[@id=\"zastavka-$stop\"]/@data-minuty" "$svg")
  echo "$stop ${minutes:--} ${band:--}"
  stop=$((stop + 1))
done >"$work/drawn-totals"
cmp -s "$work/drawn-totals" "$work/listed-totals" || fail "the reach map's totals differ from the query tool's:
$(diff "$work/listed-totals" "$work/drawn-totals")"
