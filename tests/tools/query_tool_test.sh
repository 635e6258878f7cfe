#!/bin/sh
# The query tool as a whole process: its command line, its input and its output, each way
# in or out that can fail ending with a message and an exit code that tells.
# Usage: query_tool_test.sh JIZDOPLAN_QUERY SOURCE_DIR
set -eu
tool=$1
city=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

# run NAME CODE ARGS...: the exit code must be CODE; stdout and stderr are kept.
run() {
  name=$1 code=$2
  shift 2
  rc=0
  timeout 20 "$tool" "$@" >"$work/$name.out" 2>"$work/$name.err" </dev/null || rc=$?
  [ "$rc" -eq "$code" ] || fail "$name: exit $rc, expected $code; stderr: $(cat "$work/$name.err")"
}
has() { grep -qF -- "$3" "$work/$1.$2" || fail "$1: $2 lacks '$3': $(cat "$work/$1.$2")"; }
lines() { [ "$(wc -l <"$work/$1.$2")" -eq "$3" ] || fail "$1: $2 is not $3 line(s): $(cat "$work/$1.$2")"; }

printf '1 46 1,5 0 4 0\n\n60 10 1,5 20 9 5\r\n' >"$work/queries.txt"

# The command line.
run help 0 --help
has help out "Použití: jizdoplan-query"
run short_help 0 -h
cmp -s "$work/help.out" "$work/short_help.out" || fail "-h differs from --help"
run version 0 --version
[ "$(cat "$work/version.out")" = "jizdoplan-query 1.0" ] || fail "version: $(cat "$work/version.out")"
run short_version 0 -V
run unknown 64 --bogus "$city" "$work/queries.txt"
has unknown err "jizdoplan-query: neznámá volba „--bogus“"
has unknown err "Více informací: jizdoplan-query --help"
lines unknown err 2
[ -s "$work/unknown.out" ] && fail "unknown: wrote to standard output"
run too_many 64 "$city" "$work/queries.txt" extra
has too_many err "příliš mnoho argumentů"
run none 64

# Standard input for "-" gives the same bytes as the file.
run from_file 0 "$city" "$work/queries.txt"
rc=0
"$tool" "$city" - <"$work/queries.txt" >"$work/stdin.out" 2>"$work/stdin.err" || rc=$?
[ "$rc" -eq 0 ] || fail "stdin: exit $rc: $(cat "$work/stdin.err")"
cmp -s "$work/from_file.out" "$work/stdin.out" || fail "standard input answered otherwise"
[ "$(grep -c 'Celkov' "$work/from_file.out")" -eq 2 ] || fail "from_file: not two records"

# Inputs that are no query file: refused by name, never waited on or taken as empty.
run directory 21 "$city" "$work"
has directory err "$work: nelze číst: je to adresář"
lines directory err 1
mkfifo "$work/fifo"
run fifo 151 "$city" "$work/fifo"
has fifo err "$work/fifo: není obyčejný soubor, ale roura"
run device 151 "$city" /dev/zero
has device err "/dev/zero: není obyčejný soubor"
truncate -s 17M "$work/huge.txt"
run huge 150 "$city" "$work/huge.txt"
has huge err "$work/huge.txt: soubor má 17825792 bajtů"
rc=0
head -c 17M /dev/zero | "$tool" "$city" - >/dev/null 2>"$work/huge_stdin.err" || rc=$?
[ "$rc" -eq 150 ] || fail "huge standard input: exit $rc"
has huge_stdin err "standardní vstup: vstup smí mít nejvýše 16777216 bajtů (16 MiB)"
# A query file that is not there is named with the reason; the hint on where the program
# works is for its data directory, not for a file named on the command line.
run missing 2 "$city" "$work/none.txt"
has missing err "jizdoplan-query: chyba za běhu 2: $work/none.txt: nelze otevřít: soubor nebo adresář neexistuje"
lines missing err 1
if grep -q "program pracuje" "$work/missing.err"; then fail "missing: the data directory's hint"; fi
run missing_here 2 "$city" none.txt
[ "$(cat "$work/missing_here.err")" = "jizdoplan-query: chyba za běhu 2: none.txt: nelze otevřít: soubor nebo adresář neexistuje" ] \
  || fail "missing_here: $(cat "$work/missing_here.err")"
run no_data 2 "$work" "$work/queries.txt"
has no_data err "jizdoplan-query: chyba za běhu 2: adresář $work/data neexistuje; síť se čte z podadresáře data, na ukázkovém městě např.: jizdoplan-query /usr/share/jizdoplan/example dotazy.txt"

# Output that cannot be written: a message and its error number, never a silent 0.
rc=0
"$tool" "$city" "$work/queries.txt" >/dev/full 2>"$work/full.err" || rc=$?
[ "$rc" -eq 28 ] || fail "/dev/full: exit $rc"
has full err "standardní výstup"
rc=0
"$tool" "$city" "$work/queries.txt" >&- 2>"$work/closed.err" || rc=$?
[ "$rc" -eq 9 ] || fail "closed output: exit $rc"
has closed err "standardní výstup"
rc=0
"$tool" --help >&- 2>"$work/closed_help.err" || rc=$?
[ "$rc" -ne 0 ] || fail "closed output: --help exit 0"

# A refused line quotes its entry escaped and cut short; the others are still answered.
{
  printf '1 2 1,5 10 7 \033[2J\n'
  printf '1 2 1,5 10 7 '
  head -c 100000 /dev/zero | tr '\0' 7
  printf '\n1 46 1,5 0 4 0\n'
} >"$work/bad.txt"
run bad 65 "$city" "$work/bad.txt"
lines bad err 2
has bad err "bad.txt:1: minuta nástupu „\x1B[2J“: bere jen číslice"
has bad err "bad.txt:2: minuta nástupu „777777777777777777777777...“"
if grep -q "$(printf '\033')" "$work/bad.err"; then fail "bad: an escape byte reached standard error"; fi
[ "$(wc -c <"$work/bad.err")" -lt 300 ] || fail "bad: the long entry was echoed whole"
[ "$(grep -c 'Celkov' "$work/bad.out")" -eq 1 ] || fail "bad: the good line was not answered"

# The formats: JSON one object per line, text in UTF-8 with LF.
run json 65 --format json "$city" "$work/bad.txt"
lines json out 3
has json out '{"refused":{"line_number":1,"field":"minute","entry":"\u001b[2J",'
has json out '{"refused":{"line_number":2,"field":"minute","entry":"7777777777'
has json out '"found":true,"departure":240'
run text 0 --format text "$city" "$work/queries.txt"
if grep -q "$(printf '\r')" "$work/text.out"; then fail "text: CR in the output"; fi
has text out "Celkový čas cesty:"

# The options and the latest departure, in every format: a query with a second option
# prints two records, the latest departure its line before the record.
printf '1 46 1,5 20 8 0\n' >"$work/options.txt"
run options 0 --alternatives "$city" "$work/options.txt"
[ "$(grep -c 'Celkov' "$work/options.out")" -eq 2 ] || fail "options: not two records"
run options_json 0 --format json --alternatives "$city" "$work/options.txt"
lines options_json out 1
has options_json out '"walked_minutes":13,'
has options_json out '"alternatives":[{"departure":480,"arrival":521,"total_minutes":41,"walked_minutes":0,"legs":[{'
run arrive_by 0 --format text --arrive-by "$city" "$work/options.txt"
[ "$(head -n 1 "$work/arrive_by.out")" = "Na nástupní zastávce 1 buďte nejpozději v 07:21" ] || fail "arrive_by: $(head -n 1 "$work/arrive_by.out")"
run arrive_by_json 0 --arrive-by --format json "$city" "$work/options.txt"
has arrive_by_json out '"arrive_by":480,"at_stop_by":441,"found":true,"departure":441,"arrival":480,'
run both 64 --alternatives --arrive-by "$city" "$work/options.txt"
has both err "volby --alternatives a --arrive-by nejdou spolu"

# The matrix: a header and one row per stop, and a refused traveller.
run matrix 0 --matrix "1,5 10 7 30" "$city"
lines matrix out 61
head -n 1 "$work/matrix.out" | grep -q '^stop,1,2,3,.*,59,60$' || fail "matrix header"
sed -n 2p "$work/matrix.out" | grep -q '^1,0,' || fail "matrix: stop 1 to itself is not 0"
# The bundled names: in the listing by rides and in JSON.
run rides_text 0 --format text --by-rides "$city" "$work/queries.txt"
has rides_text out "Ze zastávky číslo 60 (Zahrádky u Mlýna):"
grep -qx "        09:05  09:18   pěšky   60 Zahrádky u Mlýna   4 Mlýn" "$work/rides_text.out" \
  || fail "rides_text: no walk row: $(cat "$work/rides_text.out")"
run names_json 0 --format json "$city" "$work/queries.txt"
has names_json out '"from":60,"to":4,"from_name":"Zahrádky u Mlýna","to_name":"Mlýn"'
run matrix_names 0 --names --matrix "1,5 10 7 30" "$city"
head -n 1 "$work/matrix_names.out" | grep -q '^stop,1 Sídliště Západ,2 Západní,.*,60 Zahrádky u Mlýna$' \
  || fail "matrix names header: $(head -n 1 "$work/matrix_names.out")"
sed 's/^[^,]*,//' "$work/matrix.out" | tail -n +2 >"$work/matrix.times"
sed 's/^[^,]*,//' "$work/matrix_names.out" | tail -n +2 | cmp -s - "$work/matrix.times" \
  || fail "matrix names: the times differ from the matrix without names"
run matrix_refused 65 --matrix "1,5 1000 7 30" "$city"
has matrix_refused err "nejdelší chůze „1000“"

# Named lines: by the name in the record, the text and the rides, right-aligned in a field
# as wide as the longest; JSON gives the name after the number.
mkdir -p "$work/named/data"
cp "$city/data/linky.txt" "$city/data/interval.txt" "$city/data/sourad.txt" \
  "$city/data/zastavky.txt" "$work/named/data/"
printf '1 2A\n4 Tram 4\n' >"$work/named/data/nazvy_linek.txt"
run named_text 0 --format text "$work/named" "$work/queries.txt"
grep -qx "                Linkou č.     2A do zast.   3, odjezd 04:43, příjezd 04:45" "$work/named_text.out" \
  || fail "named_text: no leg of line 2A: $(cat "$work/named_text.out")"
grep -qx "Čekání  49 min. Linkou č. Tram 4 do zast.  46, odjezd 05:50, příjezd 05:55" "$work/named_text.out" \
  || fail "named_text: no leg of Tram 4: $(cat "$work/named_text.out")"
grep -qx "Čekání   8 min. Linkou č. 2A do zast.   5, odjezd 09:26, příjezd 09:28" "$work/named_text.out" \
  || fail "named_text: the second route's field is not its own: $(cat "$work/named_text.out")"
run named_record 0 "$work/named" "$work/queries.txt"
has named_record out ". Tram 4 do zast.  46, "
run named_rides 0 --format text --by-rides "$work/named" "$work/queries.txt"
grep -qx " 49 min 05:50  05:55   linka Tram 4  9 Tržnice         46 Nádražní          1" "$work/named_rides.out" \
  || fail "named_rides: no ride of Tram 4: $(cat "$work/named_rides.out")"
run named_json 0 --format json "$work/named" "$work/queries.txt"
has named_json out '{"mode":"line","line":4,"line_name":"Tram 4","from":9,"to":46,'
has json out '{"mode":"line","line":4,"from":9,"to":46,'
run named_options 0 --format json --alternatives "$work/named" "$work/options.txt"
has named_options out '"alternatives":[{"departure":480,"arrival":521,"total_minutes":41,"walked_minutes":0,"legs":[{"mode":"line","line":1,"line_name":"2A",'
run named_arrive_by 0 --format text --arrive-by "$work/named" "$work/options.txt"
has named_arrive_by out "Čekání   5 min. Linkou č. 2A do zast.   2, odjezd 07:26,"

# A declared network: its query lines take stops 1..N, and say so of a stop beyond; a line
# refused only at its minute took both its stops.
mkdir -p "$work/larger/data"
printf '1200 3\n' >"$work/larger/data/sit.txt"
printf '0 1\n1 1200 5\n0 3\n1200 999 4\n' >"$work/larger/data/linky.txt"
printf -- '-1 1\n0 0 10\n24 0 0\n-1 3\n0 0 15\n24 0 0\n' >"$work/larger/data/interval.txt"
seq 1 1200 | sed 's/.*/& 0 &/' >"$work/larger/data/sourad.txt"
printf '1 1200 1,5 0 7 99\n1201 2 1,5 0 7 0\n' >"$work/larger.txt"
run larger 65 --format json "$work/larger" "$work/larger.txt"
has larger err "larger.txt:1: minuta nástupu „99“"
has larger err "larger.txt:2: nástupní zastávka „1201“: musí být 1 až 1200"
has larger out '{"refused":{"line_number":1,"field":"minute",'
has larger out '{"refused":{"line_number":2,"field":"origin","entry":"1201","reason":"musí být 1 až 1200"}}'
# Stops by their names in double quotes: the record of the same stops by number; a name of
# several stops or of none refuses its line with the candidates, the other lines answered.
printf '1 46 1,5 0 4 0\n' >"$work/by_numbers.txt"
printf '"Sídliště Západ" "nádražní" 1,5 0 4 0\n' >"$work/by_names.txt"
run by_numbers 0 "$city" "$work/by_numbers.txt"
run by_names 0 "$city" "$work/by_names.txt"
cmp -s "$work/by_numbers.out" "$work/by_names.out" || fail "by_names: another record than by numbers"
printf '"za" 1 1,5 0 4 0\n"Kostelík" 1 1,5 0 4 0\n1 "nám" 1,5 0 4 0\n' >"$work/names_refused.txt"
run names_refused 65 --format json "$city" "$work/names_refused.txt"
lines names_refused err 2
has names_refused err "names_refused.txt:1: nástupní zastávka „za“: jménu odpovídá více zastávek (8): 2 Západní, 6 Západní brána, 25 Zámecký park, 29 Zahradní, 38 Základní škola a další"
has names_refused err "names_refused.txt:2: nástupní zastávka „Kostelík“: žádná zastávka se tak nejmenuje"
lines names_refused out 3
has names_refused out '{"refused":{"line_number":1,"field":"origin"'
has names_refused out '"origin":1,"destination":10,'

# --stops: the stops the text finds, in the order of the name search, or all of them.
run stops_all 0 --stops "$city"
lines stops_all out 60
[ "$(head -n 1 "$work/stops_all.out")" = "$(printf '1\tSídliště Západ')" ] || fail "stops_all: $(head -n 1 "$work/stops_all.out")"
[ "$(tail -n 1 "$work/stops_all.out")" = "$(printf '60\tZahrádky u Mlýna')" ] || fail "stops_all: $(tail -n 1 "$work/stops_all.out")"
run stops_found 0 --stops "$city" "zap"
[ "$(cat "$work/stops_found.out")" = "$(printf '2\tZápadní\n6\tZápadní brána\n1\tSídliště Západ')" ] \
  || fail "stops_found: $(cat "$work/stops_found.out")"
run stops_none 0 --stops "$city" "xyz"
[ -s "$work/stops_none.out" ] && fail "stops_none: $(cat "$work/stops_none.out")"
run stops_usage 64 --stops
has stops_usage err "chybí ADRESÁŘ"
run stops_format 64 --stops --format json "$city"
has stops_format err "volba --stops nejde spolu s jinými volbami"
