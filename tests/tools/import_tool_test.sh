#!/bin/sh
# The import tool as a user runs it: its command line, the two public feeds imported and
# then read by the query tool and the map, the Kobe network checked against figures worked
# out here from its stop times, and a table of broken feeds (each made from the sample in a
# folder of its own), each refused with its message and exit code and nothing written.
# Usage: import_tool_test.sh JIZDOPLAN_IMPORT JIZDOPLAN_QUERY JIZDOPLAN_MAP SOURCE_DIR
set -eu
tool=$1
query=$2
map=$3
source=$4
feeds=$source/tests/tools/gtfs
kobe=$feeds/kobe-subway/kobe_subway_gtfs.zip
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

# run NAME CODE ARGS...: the exit code must be CODE; stdout and stderr are kept.
run() {
  name=$1 code=$2
  shift 2
  rc=0
  timeout 60 "$tool" "$@" >"$work/$name.out" 2>"$work/$name.err" </dev/null || rc=$?
  [ "$rc" -eq "$code" ] || fail "$name: exit $rc, expected $code; stderr: $(cat "$work/$name.err")"
}
has() { grep -qF -- "$3" "$work/$1.$2" || fail "$1: $2 lacks '$3': $(cat "$work/$1.$2")"; }

# The command line.
run help 0 --help
has help out "Použití: jizdoplan-import"
has help out "--routes"
[ "$("$tool" -V)" = "jizdoplan-import 1.0" ] || fail "-V: $("$tool" -V)"
# usage NAME TEXT ARGS...: one line saying why, then the usage, exit 64, nothing written.
usage() {
  name=$1 text=$2
  shift 2
  run "$name" 64 "$@"
  head -n 1 "$work/$name.err" | grep -qF -- "$text" || fail "$name: first line lacks '$text': $(cat "$work/$name.err")"
  sed -n 2p "$work/$name.err" | grep -qxF 'Více informací: jizdoplan-import --help' || fail "$name: no pointer to --help"
  [ ! -e "$work/never" ] || fail "$name: wrote $work/never"
}
usage no_args "chybí jízdní řád a adresář sítě"
usage no_dir "chybí adresář sítě" "$kobe"
usage too_many "příliš mnoho argumentů" "$kobe" "$work/never" extra
usage unknown_option "neznámá volba „--day“" "$kobe" "$work/never" --day 20170601
usage date_form "datum „2017-06-01“ není den ve tvaru RRRRMMDD" "$kobe" "$work/never" --date 2017-06-01
usage no_such_day "datum „20170231“" "$kobe" "$work/never" --date=20170231
usage date_missing "volbě --date chybí datum" "$kobe" "$work/never" --date
usage empty_route "prázdné ID trasy" "$kobe" "$work/never" --routes a,,b
usage twice_route "trasa „a“ je ve volbě --routes dvakrát" "$kobe" "$work/never" --routes a,b,a
usage five_routes "je 5 tras, síť má nejvýše 4 linky" "$kobe" "$work/never" --routes a,b,c,d,e --original
usage many_routes "je 1000 tras, síť má nejvýše 999 linek" "$kobe" "$work/never" --routes "$(seq -s, 1 1000)"

# The Kobe weekday network in the original format, with the full report.
run kobe 0 "$kobe" "$work/kobe" --date 20170601 --original --verbose
data=$work/kobe/data
[ -d "$work/kobe/vysledky" ] && [ -z "$(ls -A "$work/kobe/vysledky")" ] || fail "kobe: no empty vysledky/"
[ -z "$(ls -A "$data" | grep -v -e '^linky.txt$' -e '^interval.txt$' -e '^sourad.txt$' -e '^zastavky.txt$')" ] \
  || fail "kobe: other files in data/: $(ls -A "$data")"
! grep -q "$(printf '\r')" "$data"/*.txt || fail "kobe: CR in the data files"
[ "$(grep -c '^0 ' "$data/linky.txt")" -eq 2 ] || fail "kobe: not 2 lines: $(cat "$data/linky.txt")"
[ "$(wc -l <"$data/zastavky.txt")" -eq 26 ] || fail "kobe: not 26 names: $(cat "$data/zastavky.txt")"
[ "$(grep -c ' 新長田$' "$data/zastavky.txt")" -eq 1 ] || fail "kobe: 新長田 is not one stop"
awk '{ print $1 }' "$data/sourad.txt" | sort -n | tr '\n' ' ' | grep -qx "$(seq 1 60 | tr '\n' ' ')" \
  || fail "kobe: sourad.txt does not list 1..60 once each"
# The transfer station is a stop of both lines.
transfer=$(awk '$2 == "新長田" { print $1 }' "$data/zastavky.txt")
awk -v s="$transfer" '$1 == 0 { line = $2 } $1 != 0 && ($1 == s || $2 == s) { print line }' \
  "$data/linky.txt" | sort -u | tr '\n' ' ' | grep -qx '1 2 ' || fail "kobe: 新長田 is not on both lines"

# Figures worked out from the feed itself: per pair of neighbouring stations the lower
# median of the seconds from departure to arrival, in minutes rounded half up, and per line
# and hour the larger count of trips of one direction that leave then, as 60 / count.
unzip -p "$kobe" stops.txt | tr -d '\r' >"$work/stops.csv"
unzip -p "$kobe" trips.txt | tr -d '\r' >"$work/trips.csv"
unzip -p "$kobe" stop_times.txt | tr -d '\r' >"$work/stop_times.csv"
awk -F, -v names="$data/zastavky.txt" -v out="$work/expected" '
  function seconds(t,  p) { split(t, p, ":"); return p[1] * 3600 + p[2] * 60 + p[3] }
  function median(list,  n, v, i, j, x) {
    n = split(list, v, " ")
    for (i = 2; i <= n; i++) { x = v[i] + 0; for (j = i - 1; j >= 1 && v[j] + 0 > x; j--) v[j + 1] = v[j]; v[j + 1] = x }
    return v[int((n + 1) / 2)]
  }
  FILENAME == names { stop[substr($0, index($0, " ") + 1)] = $1 + 0; next }
  FILENAME ~ /stops.csv$/ && FNR > 1 { station[$4] = $2 == "" ? $7 : $2; next }
  FILENAME ~ /trips.csv$/ && FNR > 1 { if ($3 == "w") { route[$5] = $2; direction[$5] = $1 } next }
  FILENAME ~ /stop_times.csv$/ && FNR > 1 && ($5 in route) {
    key = $5 SUBSEP sprintf("%06d", $4)
    call[key] = stop[station[$3]] " " seconds($1) " " seconds($2)
    trips[$5] = 1
  }
  END {
    n = 0
    for (k in call) keys[++n] = k
    # Sorted by trip and sequence, so that each trip runs in order.
    for (i = 2; i <= n; i++) { x = keys[i]; for (j = i - 1; j >= 1 && keys[j] > x; j--) keys[j + 1] = keys[j]; keys[j + 1] = x }
    previous = ""
    for (i = 1; i <= n; i++) {
      split(keys[i], part, SUBSEP); split(call[keys[i]], c, " ")
      if (part[1] == previous) {
        a = from < c[1] ? from : c[1]; b = from < c[1] ? c[1] : from
        rides[a " " b] = rides[a " " b] " " (c[2] - leave)
      } else {
        hour = int(c[3] / 3600) % 24
        count[route[part[1]] SUBSEP direction[part[1]] SUBSEP hour]++
      }
      previous = part[1]; from = c[1]; leave = c[3]
    }
    for (pair in rides) printf "segment %s %d\n", pair, int((median(rides[pair]) + 30) / 60) > out
    split("seishin kaigan", lines, " ")
    for (l = 1; l <= 2; l++) {
      text = "linka " l ", intervaly po hodinách od 0:00 do 23:00:"
      for (h = 0; h < 24; h++) {
        c0 = count[lines[l] SUBSEP "0" SUBSEP h] + 0; c1 = count[lines[l] SUBSEP "1" SUBSEP h] + 0
        m = c0 > c1 ? c0 : c1
        w = m == 0 ? 0 : int(60 / m + 0.5)
        text = text " " w
      }
      print text > out
    }
  }' "$data/zastavky.txt" "$work/stops.csv" "$work/trips.csv" "$work/stop_times.csv"
awk '$1 == 0 { next } { a = $1 < $2 ? $1 : $2; b = $1 < $2 ? $2 : $1; print "segment " a " " b " " $3 }' \
  "$data/linky.txt" | sort -u >"$work/written-segments"
grep '^segment' "$work/expected" | sort >"$work/expected-segments"
[ "$(wc -l <"$work/expected-segments")" -eq 25 ] || fail "kobe: the check found $(wc -l <"$work/expected-segments") segments"
diff "$work/expected-segments" "$work/written-segments" >&2 || fail "kobe: segment minutes differ from the stop times"
grep '^linka' "$work/expected" | while IFS= read -r hourly; do
  grep -qxF -- "$hourly" "$work/kobe.out" || fail "kobe: no report line '$hourly': $(grep hodin "$work/kobe.out")"
done
# Every period's headway is at least that of each of its hours: merging keeps the larger.
for l in 1 2; do
  hours=$(grep "^linka $l, intervaly po hodinách" "$work/kobe.out" | sed 's/.*: //')
  awk -v l="$l" -v hours="$hours" '
    $1 == -1 { line = $2; next }
    line == l && $1 < 24 { start[++n] = $1; headway[n] = $3; if ($2 != 0) bad = 1 }
    END {
      split(hours, h, " ")
      if (n > 9 || start[1] != 0 || bad) exit 1
      for (k = 1; k <= n; k++) {
        end = k < n ? start[k + 1] : 24
        for (hour = start[k]; hour < end; hour++) if (headway[k] < h[hour + 1]) exit 1
      }
    }' "$data/interval.txt" || fail "kobe: line $l periods do not cover its hours: $(cat "$data/interval.txt")"
done

# The query tool and the map load it as they are and answer on it.
first=$(awk '$2 == "西神中央" { print $1 }' "$data/zastavky.txt")
last=$(awk '$2 == "三宮・花時計前" { print $1 }' "$data/zastavky.txt")
echo "$first $last 1,5 10 8 0" | (cd "$work/kobe" && "$query" . - --format text) >"$work/ride.out" \
  || fail "kobe: the query tool failed: $(cat "$work/ride.out")"
grep -q 'Linkou č.  1' "$work/ride.out" || fail "kobe: no ride on line 1: $(cat "$work/ride.out")"
grep -q 'Celkový čas cesty' "$work/ride.out" || fail "kobe: no total: $(cat "$work/ride.out")"
"$map" "$work/kobe" "$work/kobe.svg" || fail "kobe: the map tool failed with $?"
grep -q 'id="zastavka-26"' "$work/kobe.svg" || fail "kobe: the map lacks stop 26"
# The stations' names come with it: in the map's labels and in the query tool's JSON.
grep -q '新長田' "$work/kobe.svg" || fail "kobe: the map does not name 新長田"
echo "$first $last 1,5 10 8 0" | (cd "$work/kobe" && "$query" . - --format json) >"$work/ride.json" \
  || fail "kobe: the query tool failed: $(cat "$work/ride.json")"
grep -q '"from_name":"西神中央"' "$work/ride.json" || fail "kobe: no name in the JSON: $(cat "$work/ride.json")"

# An existing data/ is refused unless --force, which writes over it and keeps the results.
run again 73 "$kobe" "$work/kobe" --date 20170601 --original
has again err "už existuje; přepsat ho dovolí volba --force"
echo kept >"$work/kobe/vysledky/vysledky.txt"
cp "$data/linky.txt" "$work/first-linky.txt"
run forced 0 "$kobe" "$work/kobe" --date 20170601 --force --original
cmp -s "$data/linky.txt" "$work/first-linky.txt" || fail "forced: another linky.txt from the same feed"
[ "$(cat "$work/kobe/vysledky/vysledky.txt")" = kept ] || fail "forced: the results file changed"
[ -z "$(ls -A "$data" | grep '^\.')" ] || fail "forced: temporary files left: $(ls -A "$data")"

# The sample feed: five routes on a Saturday, four of them imported, frequencies as periods.
sample=$feeds/sample-feed-1
run sample_undated 65 "$sample" "$work/sample"
has sample_undated err "zvolte den volbou --date"
has sample_undated err "služba WE: 20070101–20101231 so ne"
run sample_all 150 "$sample" "$work/sample" --date 20070602 --original
has sample_all err "jede 5 tras, síť má nejvýše 4 linky"
has sample_all err "trasa AAMV (50 Airport - Amargosa Valley): spojů 4"
[ ! -e "$work/sample" ] || fail "sample_all: wrote $work/sample"
run sample 0 "$sample" "$work/sample" --date 20070602 --routes CITY,STBA,AB,BFC --original --verbose
awk '$1 == -1 { line = $2 } line <= 2' "$work/sample/data/interval.txt" >"$work/sample-periods"
printf '%s\n' '-1 1' '0 0 0' '6 0 30' '8 0 10' '10 0 30' '16 0 10' '19 0 30' '22 0 0' '24 0 0' \
  '-1 2' '0 0 0' '6 0 30' '22 0 0' '24 0 0' | diff - "$work/sample-periods" >&2 \
  || fail "sample: the frequencies are not the periods of CITY and STBA"
has sample out "linka 1: trasa CITY (40 City), spojů 2, úseků 4"
echo '1 5 1,5 10 6 0' | "$query" "$work/sample" - --format text >"$work/sample-ride.out" \
  || fail "sample: the query tool failed: $(cat "$work/sample-ride.out")"
"$map" "$work/sample" "$work/sample.svg" || fail "sample: the map tool failed with $?"

# The default: the larger format, its declaration, a stop for each station and no more, whole
# metres by the same projection (within half a unit of 360 m of the original's), the lines
# named by their routes, and a summary of at most 15 lines.
run kobe_larger 0 "$kobe" "$work/kobe-larger" --date 20170601
larger=$work/kobe-larger/data
[ "$(cat "$larger/sit.txt")" = "26 2" ] || fail "kobe_larger: sit.txt is $(cat "$larger/sit.txt")"
[ "$(wc -l <"$larger/sourad.txt")" -eq 26 ] || fail "kobe_larger: not 26 coordinates"
cmp -s "$larger/linky.txt" "$data/linky.txt" || fail "kobe_larger: other segments than the original's"
cmp -s "$larger/zastavky.txt" "$data/zastavky.txt" || fail "kobe_larger: other stop names"
awk 'NR == FNR { x[$1] = $2; y[$1] = $3; next }
  { dx = $2 - x[$1] * 360; dy = $3 - y[$1] * 360; if (dx * dx > 180 * 180 || dy * dy > 180 * 180) exit 1 }' \
  "$data/sourad.txt" "$larger/sourad.txt" || fail "kobe_larger: the metres are not the projection's"
[ "$(wc -l <"$larger/nazvy_linek.txt")" -eq 2 ] || fail "kobe_larger: not 2 line names: $(cat "$larger/nazvy_linek.txt")"
[ "$(wc -l <"$work/kobe_larger.out")" -le 15 ] || fail "kobe_larger: a summary of more than 15 lines"
has kobe_larger out "zastávek (stanic): 26 z "
has kobe_larger out "linek: 2 (trasy v pořadí routes.txt)"
has kobe_larger out "/sit.txt, linky.txt, interval.txt, sourad.txt, zastavky.txt, nazvy_linek.txt;"
# The sample's five routes of a Saturday, which the original format cannot hold.
run sample_larger 0 "$sample" "$work/sample-larger" --date 20070602
[ "$(grep -c '^0 ' "$work/sample-larger/data/linky.txt")" -eq 5 ] || fail "sample_larger: not 5 lines"
grep -qx '4 40' "$work/sample-larger/data/nazvy_linek.txt" || fail "sample_larger: CITY is not line 4, named 40: $(cat "$work/sample-larger/data/nazvy_linek.txt")"
# A day without service is answered before the existing directory, in the common form.
run no_day_first 65 "$kobe" "$work/kobe" --date 20300101
has no_day_first err "jizdoplan-import: chyba za běhu 65: v den 20300101 nejede žádný spoj; jízdní řád má spoje od"
# A refusal's list keeps a line for each route, under the common first line.
run list_lines 150 "$sample" "$work/never" --date 20070602 --original
head -n 1 "$work/list_lines.err" | grep -q '^jizdoplan-import: chyba za běhu 150: v jízdním řádu jede 5 tras' \
  || fail "list_lines: first line $(head -n 1 "$work/list_lines.err")"
[ "$(wc -l <"$work/list_lines.err")" -eq 6 ] || fail "list_lines: not a line for each route: $(cat "$work/list_lines.err")"

# Broken feeds, each a copy of the sample spoilt one way, imported for a weekday on which
# the sample runs four routes. broken NAME CODE TEXT: the copy is $work/NAME, spoilt by the
# commands that follow on standard input.
broken() {
  case=$1 expected=$2 text=$3
  shift 3
  rm -rf "${work:?}/$case"
  cp -r "$sample" "$work/$case"
  chmod -R u+w "$work/$case"
  (cd "$work/$case" && sh -eu) || fail "$case: the case could not be made"
  run "$case-import" "$expected" "$work/$case" "$work/$case-out" --date 20070605 "$@"
  has "$case-import" err "$text"
  [ ! -e "$work/$case-out" ] || fail "$case: wrote $work/$case-out"
  [ ! -s "$work/$case-import.out" ] || fail "$case: reported an import: $(cat "$work/$case-import.out")"
}
broken no_stops 65 "stops.txt: soubor v jízdním řádu chybí" <<'CASE'
rm stops.txt
CASE
broken no_calendar 65 "calendar.txt: soubor v jízdním řádu chybí" <<'CASE'
rm calendar.txt calendar_dates.txt
CASE
broken no_column 65 "trips.txt: chybí sloupec trip_id" <<'CASE'
sed -i '1s/trip_id/trip_ref/' trips.txt
CASE
broken open_quote 65 'stops.txt:11: pole v uvozovkách není uzavřeno na témže řádku' <<'CASE'
printf '\nX,"Broken,,36.9,-116.7,,\n' >>stops.txt
CASE
broken few_fields 65 "stop_times.txt:30: řádek má méně polí než záhlaví" <<'CASE'
printf 'AB1,8:20:00\n' >>stop_times.txt
CASE
broken not_utf8 65 "stops.txt:3: bajty, které nejsou UTF-8" <<'CASE'
sed -i '3s/Airport/Airp\xe9rt/' stops.txt
CASE
broken bad_time 65 'arrival_time „6:0:00“ není čas H:MM:SS' <<'CASE'
sed -i '2s/6:00:00,6:00:00/6:0:00,6:00:00/' stop_times.txt
CASE
broken unknown_stop 65 'stop_times.txt:2: stop_id „NOWHERE“ není v stops.txt' <<'CASE'
sed -i '2s/STAGECOACH/NOWHERE/' stop_times.txt
CASE
broken unknown_parent 65 'stops.txt:10: parent_station „HUB“ není v stops.txt' <<'CASE'
sed -i '1s/$/,parent_station/; 2,$s/$/,/; 10s/,$/,HUB/' stops.txt
CASE
broken backwards 65 'spoj „AB1“ přijíždí dřív, než odjel z předchozí stanice' <<'CASE'
sed -i 's/^AB1,8:10:00,8:15:00/AB1,7:50:00,7:55:00/' stop_times.txt
CASE
broken unknown_route 65 "trasa „NOPE“ v jízdním řádu není" --routes AB,NOPE <<'CASE'
CASE
broken route_not_today 65 "trasa AAMV (50 Airport - Amargosa Valley) ve zvolený den nejede" --routes AAMV <<'CASE'
CASE
broken uncovered_day 65 "v den 20300101 nejede žádný spoj; jízdní řád má spoje od 20070101 do 20101231" --date 20300101 <<'CASE'
CASE
broken too_far 150 "jsou od sebe" --date 20070602 --routes BFC,AAMV --original <<'CASE'
CASE
# One route through 61 stations a few hundred metres apart, and one through 23 (22 pairs).
long_route() {
  cat <<CASE
printf 'route_id,route_short_name,route_long_name,route_type\nLONG,1,Long,3\n' >routes.txt
printf 'route_id,service_id,trip_id\nLONG,FULLW,LONG1\n' >trips.txt
rm frequencies.txt
awk -v n=$1 'BEGIN {
  print "stop_id,stop_name,stop_lat,stop_lon" >"stops.txt"
  print "trip_id,arrival_time,departure_time,stop_id,stop_sequence" >"stop_times.txt"
  for (k = 1; k <= n; k++) {
    printf "S%d,Stop %d,36.9,%.3f\n", k, k, -116.7 + k * 0.003 >"stops.txt"
    printf "LONG1,%d:%02d:00,%d:%02d:00,S%d,%d\n", 6 + int(k / 60), k % 60, 6 + int(k / 60), k % 60, k, k >"stop_times.txt"
  }
}'
CASE
}
long_route 61 | broken too_many_stops 150 "linky zastavují v 61 stanicích, síť má nejvýše 60 zastávek" --original
long_route 23 | broken too_many_segments 150 "linka 1 (trasa LONG) má 22 úseků mezi stanicemi, nejvýše 21" --original
# The larger format's bounds: 9,999 stations, 255 segments a line.
long_route 10000 | broken too_many_stations 150 "linky zastavují v 10000 stanicích, síť má nejvýše 9999 zastávek; zvolte trasy volbou --routes ID,ID,…:"
has too_many_stations-import err "  linka 1: trasa LONG (1 Long), stanic 10000"
long_route 257 | broken too_many_larger_segments 150 "linka 1 (trasa LONG) má 256 úseků mezi stanicemi, nejvýše 255"
broken stops_directory 21 "/stops.txt: nelze číst: je to adresář" <<'CASE'
rm stops.txt && mkdir stops.txt
CASE
broken dangling_link 65 "calendar_dates.txt: soubor v jízdním řádu je odkaz na „gone.txt“, který neexistuje" <<'CASE'
rm calendar_dates.txt && ln -s gone.txt calendar_dates.txt
CASE
broken negative_frequency 65 'frequencies.txt:3: start_time „-1:00:00“ není čas H:MM:SS' <<'CASE'
sed -i '3s/^CITY1,6:00:00/CITY1,-1:00:00/' frequencies.txt
CASE
broken nan_latitude 65 'stops.txt:2: stop_lat „nan“ není číslo' <<'CASE'
sed -i '2s/36.425288/nan/' stops.txt
CASE
# A sparse file of 3 GB is refused by its size, before a byte of it is read.
broken sparse_stop_times 65 "stop_times.txt: soubor má 3000000000 bajtů, soubor jízdního řádu smí mít nejvýše 268435456 bajtů (256 MiB)" <<'CASE'
truncate -s 3000000000 stop_times.txt
CASE
# A zip whose files sit in a folder of it.
mkdir -p "$work/nested/gtfs"
cp "$sample"/*.txt "$work/nested/gtfs/"
(cd "$work/nested" && zip -q -r feed.zip gtfs)
run nested_zip 65 "$work/nested/feed.zip" "$work/nested-out" --date 20070605
has nested_zip err "stops.txt: soubor v jízdním řádu chybí (soubory jsou v archivu ve složce „gtfs/“"

# Nothing from a path reaches the terminal raw: control bytes are shown escaped, a newline
# does not split the message.
raw_feed="$work/$(printf 'e\033]0;TITLE\007\033[2J')
x.zip"
run raw_feed 2 "$raw_feed" "$work/raw-out"
! grep -q "$(printf '\033')" "$work/raw_feed.err" || fail "raw_feed: an escape byte reached standard error"
[ "$(wc -l <"$work/raw_feed.err")" -eq 1 ] || fail "raw_feed: not one line: $(cat "$work/raw_feed.err")"
has raw_feed err 'e\x1B]0;TITLE\x07\x1B[2J\x0Ax.zip: nelze číst: soubor nebo adresář neexistuje'
raw_dir="$work/$(printf 'd\033[2J')"
mkdir -p "$raw_dir/data"
run raw_dir 73 "$kobe" "$raw_dir" --date 20170601
! grep -q "$(printf '\033')" "$work/raw_dir.err" || fail "raw_dir: an escape byte reached standard error"
has raw_dir err 'd\x1B[2J/data už existuje'

# A report that cannot be written says so, the network written.
rc=0
"$tool" "$kobe" "$work/full" --date 20170601 >/dev/full 2>"$work/full.err" || rc=$?
[ "$rc" -eq 28 ] || fail "full: exit $rc, expected 28 (ENOSPC)"
grep -qF "jizdoplan-import: chyba za běhu 28: standardní výstup: nelze zapsat zprávu o převodu (síť je zapsána): na zařízení není volné místo" "$work/full.err" \
  || fail "full: stderr lacks the message: $(cat "$work/full.err")"
[ -f "$work/full/data/linky.txt" ] || fail "full: no network written"

# A full disk leaves nothing behind, so the rerun needs no --force. It takes a small file
# system of its own, which only root may mount.
mkdir -p "$work/disk"
if [ "$(id -u)" -eq 0 ] && mount -t tmpfs -o size=256k tmpfs "$work/disk" 2>/dev/null; then
  trap 'umount "$work/disk" 2>/dev/null || true; rm -rf "$work"' EXIT
  dd if=/dev/zero of="$work/disk/fill" bs=4k 2>/dev/null || true
  run full_disk 28 "$kobe" "$work/disk/kobe" --date 20170601
  has full_disk err "nelze zapsat: na zařízení není volné místo"
  [ -z "$(ls -A "$work/disk" | grep -v '^fill$')" ] || fail "full_disk: left behind: $(ls -A "$work/disk")"
  rm "$work/disk/fill"
  run after_full_disk 0 "$kobe" "$work/disk/kobe" --date 20170601
  umount "$work/disk"
else
  echo "SKIP: the full disk case needs root to mount a small tmpfs"
fi

run zip_folder 65 "$feeds/kobe-subway" "$work/zip-folder-out"
has zip_folder err "stops.txt: soubor v jízdním řádu chybí (adresář obsahuje archiv kobe_subway_gtfs.zip: zadejte jako jízdní řád ten)"
echo 'not a zip' >"$work/feed.zip"
run not_zip 65 "$work/feed.zip" "$work/not-zip-out"
has not_zip err "nelze číst archiv zip"
run no_feed 2 "$work/nothing.zip" "$work/no-feed-out"
[ ! -e "$work/not-zip-out" ] && [ ! -e "$work/no-feed-out" ] && [ ! -e "$work/zip-folder-out" ] || fail "a refused feed wrote its directory"
echo "import tool: all checks passed"
