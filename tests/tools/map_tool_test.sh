#!/bin/sh
# The map tool as a command: its options and exit codes, bad data stopping it with the
# program's own one-line message and exit code, and its output: nothing but a finished map
# is ever written, a failed write is reported, and the map it replaces stays whole.
# Usage: map_tool_test.sh JIZDOPLAN_MAP SOURCE_DIR JIZDOPLAN_QUERY
set -eu
tool=$1
source=$2
query_tool=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

# A copy of the bundled city in $work/$1, to be spoilt by the case.
city() {
  mkdir -p "$work/$1/data"
  cp "$source/data/linky.txt" "$source/data/interval.txt" "$source/data/sourad.txt" "$work/$1/data/"
}

# expect NAME CODE TEXT-IN-STDERR ARGS...: the exit code and a one-line report.
expect() {
  name=$1 code=$2 text=$3
  shift 3
  rc=0
  "$tool" "$@" >"$work/$name.out" 2>"$work/$name.err" || rc=$?
  [ "$rc" -eq "$code" ] || fail "$name: exit $rc, expected $code; stderr: $(cat "$work/$name.err")"
  grep -qF -- "$text" "$work/$name.err" || fail "$name: stderr lacks '$text': $(cat "$work/$name.err")"
  [ "$(wc -l <"$work/$name.err")" -eq 1 ] || fail "$name: the report is not one line: $(cat "$work/$name.err")"
}

# usage NAME TEXT ARGS...: one line saying why, then where the help is, exit 64, nothing on
# stdout.
usage() {
  name=$1 text=$2
  shift 2
  rc=0
  "$tool" "$@" >"$work/$name.out" 2>"$work/$name.err" || rc=$?
  [ "$rc" -eq 64 ] || fail "$name: exit $rc, expected 64; stderr: $(cat "$work/$name.err")"
  head -n 1 "$work/$name.err" | grep -qF -- "$text" || fail "$name: first line lacks '$text': $(cat "$work/$name.err")"
  [ "$(sed -n '2,$p' "$work/$name.err")" = "Více informací: jizdoplan-map --help" ] || fail "$name: not two lines: $(cat "$work/$name.err")"
  [ ! -s "$work/$name.out" ] || fail "$name: wrote to standard output"
}

city good

# Help and version on standard output, exit 0, whatever else the line holds.
for option in --help -h; do
  "$tool" "$option" >"$work/help.out" 2>"$work/help.err" || fail "$option: exit $?"
  grep -q '^Použití: jizdoplan-map ' "$work/help.out" || fail "$option: no usage"
  grep -q -- '--route' "$work/help.out" || fail "$option: --route not explained"
  [ ! -s "$work/help.err" ] || fail "$option: wrote to standard error"
done
"$tool" "$work/good" --help >/dev/null || fail "--help after the directory: exit $?"
for option in --version -V; do
  [ "$("$tool" "$option")" = "jizdoplan-map 1.0" ] || fail "$option: $("$tool" "$option")"
done

usage no_args "chybí ADRESÁŘ"
usage unknown_option "neznámá volba „--colour“" "$work/good" --colour
usage too_many "příliš mnoho argumentů (nejvýše 2)" "$work/good" "$work/good/a.svg" "$work/good/b.svg"
usage route_without_query "chybí dotaz" "$work/good" --route
usage two_queries "jen jedna" "$work/good" --route "9 30 1,5 10 7 30" --reach "9 1,5 10 7 30"
# "--" ends the options: a directory named like an option is drawn.
mkdir -p "$work/-V"
cp -r "$work/good/data" "$work/-V/"
(cd "$work" && "$tool" -- -V >/dev/null) || fail "-- did not end the options"

# A query that the form would not take names its field; exit 65, nothing written.
expect route_refused 65 "rychlost chůze „0“: " "$work/good" --route "9 30 0 10 7 30" "$work/good/r.svg"
[ ! -e "$work/good/r.svg" ] || fail "a refused query wrote a map"
# Each entry named as the manual names it.
expect route_count 65 "jizdoplan-map: dotaz „9 30 1,5 10 7“: počet údajů je 5, má být 6 (nástupní zastávka, výstupní zastávka, rychlost chůze, nejvýše minut pěšky, hodina a minuta nástupu)" "$work/good" --route "9 30 1,5 10 7"
expect route_allowance 65 "jizdoplan-map: nejvýše minut pěšky „1000“: " "$work/good" --route "9 30 1,5 1000 7 30"
expect reach_refused 65 "jizdoplan-map: výchozí zastávka „61“: " "$work/good" --reach "61 1,5 10 7 30"
expect reach_hour 65 "jizdoplan-map: hodina odjezdu „24“: " "$work/good" --reach "9 1,5 10 24 30"
# An entry that the terminal would take for a command is shown escaped and cut short.
expect route_escaped 65 'minuta nástupu „3\x1B[31mxxxxxxxxxxxxxxxxxx...“' "$work/good" --route "9 30 1,5 10 7 3$(printf '\033')[31m$(printf 'x%.0s' $(seq 40))"
! grep -q "$(printf '\033')" "$work/route_escaped.err" || fail "an escape reached standard error"
expect reach_count 65 "jizdoplan-map: dotaz „9 30 1,5 10 7 30“: počet údajů je 6, má být 5 (výchozí zastávka, rychlost chůze, nejvýše minut pěšky, hodina a minuta odjezdu)" "$work/good" --reach "9 30 1,5 10 7 30"

# A declared network: the queries take its stops 1..N (a query refused only at its minute
# took its stops), and a stop beyond is refused naming N; a bad declaration is told first.
mkdir -p "$work/larger/data"
printf '1200 3\n' >"$work/larger/data/sit.txt"
printf '0 1\n1 1200 5\n0 3\n1200 999 4\n' >"$work/larger/data/linky.txt"
printf -- '-1 1\n0 0 10\n24 0 0\n-1 3\n0 0 15\n24 0 0\n' >"$work/larger/data/interval.txt"
seq 1 1200 | sed 's/.*/& 0 &/' >"$work/larger/data/sourad.txt"
expect larger_route 65 "jizdoplan-map: minuta nástupu „60“: " "$work/larger" --route "999 1200 1,5 10 7 60"
expect larger_reach 65 "jizdoplan-map: minuta odjezdu „60“: " "$work/larger" --reach "1200 1,5 10 7 60"
expect larger_beyond 65 "jizdoplan-map: výstupní zastávka „1201“: musí být 1 až 1200" "$work/larger" --route "1 1201 1,5 10 7 30"
mkdir -p "$work/bad_size/data"
cp "$work/larger/data/"* "$work/bad_size/data/"
printf '1200\n' >"$work/bad_size/data/sit.txt"
expect bad_size 150 "sit.txt" "$work/bad_size" --route "1 1201 1,5 10 7 30"

# No route: the map with the notice is written all the same, exit 3.
city no_route
printf '0 1\n1 2 3\n' >"$work/no_route/data/linky.txt"
expect no_route 3 "cesta podle zadaného dotazu neexistuje" "$work/no_route" --route "1 30 1 0 7 30" "$work/no_route/r.svg"
grep -qF 'Cesta podle vašich požadavků neexistuje!' "$work/no_route/r.svg" || fail "no notice on the map"

# --option N: the route of the query's option N, whose legs are those the query tool gives
# for it; --option 1 draws the route of --route alone. A number beyond the options is
# reported, exit 4, and no map is written.
legs() { sed -n '/<g id="cesta"/,/^<\/g>/p' "$1"; }
options_query="1 46 1,5 20 8 0"
"$tool" "$work/good" --route "$options_query" "$work/good/first.svg" || fail "--route: exit $?"
"$tool" "$work/good" --route "$options_query" --option 1 "$work/good/option1.svg" || fail "--option 1: exit $?"
legs "$work/good/first.svg" >"$work/first.legs"
legs "$work/good/option1.svg" | cmp -s - "$work/first.legs" || fail "--option 1 drew another route"
"$tool" "$work/good" --route "$options_query" --option=2 "$work/good/option2.svg" || fail "--option 2: exit $?"
grep -qF 'pěšky 0 min (možnost 2, celkem 2)' "$work/good/option2.svg" || fail "option 2: no caption of the option"
printf '%s\n' "$options_query" >"$work/options.txt"
alternative=$("$query_tool" --format json --alternatives "$work/good" "$work/options.txt" |
  sed 's/.*"alternatives":\[//' | grep -o '"from":[0-9]*,"to":[0-9]*,"departure":[0-9]*' |
  sed 's/"from":\([0-9]*\),"to":\([0-9]*\),"departure":\([0-9]*\)/\1 \2 \3/')
drawn=$(grep -o 'data-z="[0-9]*" data-do="[0-9]*" data-odjezd="[0-9]*"' "$work/good/option2.svg" |
  sed 's/data-z="\([0-9]*\)" data-do="\([0-9]*\)" data-odjezd="\([0-9]*\)"/\1 \2 \3/')
[ -n "$drawn" ] && [ "$drawn" = "$alternative" ] || fail "option 2 is not the query tool's alternative: $drawn / $alternative"
expect no_option 4 "možnost 3 neexistuje, dotaz jich má 2" "$work/good" --route "$options_query" --option 3 "$work/good/option3.svg"
[ ! -e "$work/good/option3.svg" ] || fail "a missing option wrote a map"
# A query without a route has no options at all: nothing is written, exit 4.
for n in 1 2; do
  expect "no_route_option$n" 4 "možnost $n neexistuje, dotaz jich má 0 (cesta podle zadaného dotazu neexistuje)" "$work/no_route" --route "1 30 1 0 7 30" --option "$n" "$work/no_route/r$n.svg"
  [ ! -e "$work/no_route/r$n.svg" ] || fail "--option $n without a route wrote a map"
  expect "no_route_option_stdout$n" 4 "možnost $n neexistuje" "$work/no_route" --route "1 30 1 0 7 30" --option "$n"
  [ ! -s "$work/no_route_option_stdout$n.out" ] || fail "--option $n without a route wrote to standard output"
done

# With the names file, --route and --reach take stops by their names in double quotes: the
# same maps as by their numbers. A name of several stops or of none is refused with the
# candidates; without the names file a quoted name is split at its blanks, as ever.
city named
cp "$source/data/zastavky.txt" "$work/named/data/"
"$tool" "$work/named" --route "1 46 1,5 20 8 0" "$work/named/numbers.svg" || fail "--route by numbers: exit $?"
"$tool" "$work/named" --route '"Sídliště Západ" "nádražní" 1,5 20 8 0' "$work/named/names.svg" \
  || fail "--route by names: exit $?"
cmp -s "$work/named/numbers.svg" "$work/named/names.svg" || fail "--route by names drew another map"
"$tool" "$work/named" --reach "7 1,5 20 8 0" "$work/named/reach_numbers.svg" || fail "--reach by number: exit $?"
"$tool" "$work/named" --reach '"kovarska" 1,5 20 8 0' "$work/named/reach_names.svg" || fail "--reach by name: exit $?"
cmp -s "$work/named/reach_numbers.svg" "$work/named/reach_names.svg" || fail "--reach by name drew another map"
expect named_several 65 "nástupní zastávka „nadr“: jménu odpovídá více zastávek (2): 46 Nádražní, 47 Nádraží" \
  "$work/named" --route '"nadr" 1 1,5 10 7 30' "$work/named/never.svg"
expect named_none 65 "výchozí zastávka „Kostelík“: žádná zastávka se tak nejmenuje" \
  "$work/named" --reach '"Kostelík" 1,5 10 7 30' "$work/named/never.svg"
[ -e "$work/named/never.svg" ] && fail "a refused name wrote a map"
expect unnamed_quotes 65 "počet údajů je 7, má být 6" "$work/good" --route '"Sídliště Západ" 46 1,5 20 8 0'

mkdir "$work/empty"
expect no_data 2 "chyba za běhu 2: adresář $work/empty/data neexistuje; síť se čte z podadresáře data, na ukázkovém městě např.: jizdoplan-map /usr/share/jizdoplan/example mapa.svg" "$work/empty"

city bad_line
printf '0 5\n1 2 3\n' >"$work/bad_line/data/linky.txt"
expect bad_line 150 linky.txt "$work/bad_line"
expect bad_line_route 150 linky.txt "$work/bad_line" --route "9 30 1,5 10 7 30"

# Two stops 200 units apart: the program stops on them at its first query.
city far_apart
sed -i 's/^1 .*/1 200 200/' "$work/far_apart/data/sourad.txt"
expect far_apart 207 sourad.txt "$work/far_apart"

expect no_folder 2 "$work/good/missing/map.svg" "$work/good" "$work/good/missing/map.svg"

# The map goes to the named file, byte for byte what standard output gets.
"$tool" "$work/good" "$work/good/map.svg" || fail "the good city failed"
"$tool" "$work/good" >"$work/good/stdout.svg" || fail "the good city failed on standard output"
cmp -s "$work/good/map.svg" "$work/good/stdout.svg" || fail "the file differs from standard output"

# A closed or full standard output is a failure with a message, also for a small map.
rc=0
"$tool" "$work/good" --route "9 30 1,5 10 7 30" >&- 2>"$work/closed.err" || rc=$?
[ "$rc" -eq 9 ] && grep -qF "standardní výstup" "$work/closed.err" || fail "closed output: exit $rc: $(cat "$work/closed.err")"
rc=0
"$tool" "$work/good" --route "9 30 1,5 10 7 30" >/dev/full 2>"$work/full.err" || rc=$?
[ "$rc" -eq 28 ] && grep -qF "standardní výstup" "$work/full.err" || fail "full output: exit $rc: $(cat "$work/full.err")"

# A map replaced in place: the old one stays whole when drawing fails, no temporary file
# is left behind, and the new one keeps the old one's permissions; a new map gets those of
# a file created anew.
cp "$work/good/map.svg" "$work/good/kept.svg"
expect replace_bad_data 150 linky.txt "$work/bad_line" "$work/good/map.svg"
cmp -s "$work/good/map.svg" "$work/good/kept.svg" || fail "a failed drawing spoilt the old map"
chmod 600 "$work/good/map.svg"
(umask 022 && "$tool" "$work/good" --reach "9 1,5 10 7 30" "$work/good/map.svg") || fail "the reach map failed"
[ "$(stat -c %a "$work/good/map.svg")" = 600 ] || fail "mode $(stat -c %a "$work/good/map.svg") after the rename"
(umask 027 && "$tool" "$work/good" "$work/good/new.svg") || fail "the new map failed"
[ "$(stat -c %a "$work/good/new.svg")" = 640 ] || fail "mode $(stat -c %a "$work/good/new.svg") of a new map"
grep -q 'dostupnost ze zastávky 9' "$work/good/map.svg" || fail "the map was not replaced"
[ -z "$(find "$work/good" -name '.jizdoplan-map.*')" ] || fail "a temporary file was left: $(find "$work/good" -name '.jizdoplan-map.*')"
# Neither a directory nor a device is replaced by a map.
expect out_directory 21 "$work/good/data: nelze zapsat" "$work/good" "$work/good/data"
expect out_device 151 "není obyčejný soubor" "$work/good" /dev/null
[ -c /dev/null ] || fail "/dev/null was replaced"
# A temporary name that fits beside the longest name a directory holds.
long=$(printf 'm%.0s' $(seq 251)).svg
"$tool" "$work/good" "$work/good/$long" 2>"$work/long.err" || fail "a 255-character name: exit $?: $(cat "$work/long.err")"
grep -q '<svg' "$work/good/$long" || fail "no map under the 255-character name"
# A map written to a symbolic link replaces the file it names and leaves the link.
mkdir -p "$work/elsewhere" && : >"$work/elsewhere/target.svg"
ln -s ../elsewhere/target.svg "$work/good/linked.svg"
"$tool" "$work/good" "$work/good/linked.svg" || fail "the map through a link failed with $?"
[ -L "$work/good/linked.svg" ] || fail "the link was replaced by a file"
grep -q '<svg' "$work/elsewhere/target.svg" || fail "the file the link names holds no map"
# Nor is a data file that the map is drawn from, whatever name leads to it: exit 64, and
# nothing is written.
ln -s data/sourad.txt "$work/good/sourad-link.svg"
ln "$work/good/data/interval.txt" "$work/good/interval-hard-link.svg"
for out in data/linky.txt ./data/../data/interval.txt sourad-link.svg interval-hard-link.svg; do
  (cd "$work/good" && expect out_data 64 "je datový soubor" . "$out")
done
expect out_data_absolute 64 "výstup $work/good/data/sourad.txt je datový soubor $work/good/data/sourad.txt" "$work/good" "$work/good/data/sourad.txt"
# Both names shown escaped.
esc_dir="e$(printf '\033')[2J"
city "$esc_dir"
(cd "$work" && expect out_data_escaped 64 "jizdoplan-map: výstup e\x1B[2J/data/linky.txt je datový soubor e\x1B[2J/data/linky.txt; mapa ho nepřepíše" "$esc_dir" "$esc_dir/data/linky.txt")
! grep -q "$(printf '\033')" "$work/out_data_escaped.err" || fail "out_data_escaped: an escape reached standard error"
for name in linky.txt interval.txt sourad.txt; do
  cmp -s "$source/data/$name" "$work/good/data/$name" || fail "the map was written over data/$name"
done

# Names with characters that XML cannot hold: every map is well-formed all the same, unless
# the names file refuses them (exit 150, no map).
city xml_names
printf '9 Tr\357\277\276nice\n30 J\357\277\277i\n46 N\303\241dra\305\276n\303\255\n' >"$work/xml_names/data/zastavky.txt"
if command -v xmllint >/dev/null; then
  for args in "" "--route=9 30 1,5 10 7 30" "--reach=9 1,5 10 7 30"; do
    rc=0
    "$tool" ${args:+"$args"} "$work/xml_names" "$work/xml_names/map.svg" 2>"$work/xml_names.err" || rc=$?
    case $rc in
      0) xmllint --noout "$work/xml_names/map.svg" || fail "${args:-network}: a map of such names is not well-formed" ;;
      150) [ ! -e "$work/xml_names/map.svg" ] || fail "${args:-network}: names refused, but a map written" ;;
      *) fail "${args:-network}: exit $rc: $(cat "$work/xml_names.err")" ;;
    esac
    rm -f "$work/xml_names/map.svg"
  done
fi

# Every kind of map drawn above is well-formed and renders, where the tools are at hand.
if command -v xmllint >/dev/null && command -v rsvg-convert >/dev/null; then
  for svg in "$work/good/stdout.svg" "$work/good/map.svg" "$work/good/new.svg" "$work/no_route/r.svg" "$work/good/option2.svg"; do
    xmllint --noout "$svg" || fail "$svg is not well-formed"
    rsvg-convert "$svg" -o "$svg.png" && [ -s "$svg.png" ] || fail "$svg does not render"
  done
fi
