#!/bin/sh
# The three programs' command lines, side by side: the exit code and the first line of
# standard error of each case, a usage error in two lines (the reason and where the help
# is), a run-time error in one line of the same form in every program, every quoted name
# shown escaped, and a help that fits an 80-column terminal.
# The import tool's own command lines are in tests/tools/import_tool_test.sh; here its help
# fits too.
# Usage: command_lines_test.sh JIZDOPLAN JIZDOPLAN_QUERY JIZDOPLAN_MAP SOURCE_DIR JIZDOPLAN_IMPORT
set -eu
jizdoplan=$1
query=$2
map=$3
source=$4
import=$5
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
failed=0

# A copy of the bundled city in $work/$1.
city() {
  mkdir -p "$work/$1/data" "$work/$1/vysledky"
  cp "$source/data/linky.txt" "$source/data/interval.txt" "$source/data/sourad.txt" "$work/$1/data/"
}
city good
city piped
rm "$work/piped/data/linky.txt"
mkfifo "$work/piped/data/linky.txt"
esc=$(printf '\033')
mkdir "$work/-V" && cp -r "$work/good/data" "$work/-V/"
mkdir -p "$work/x${esc}[2J/data" && mkfifo "$work/x${esc}[2J/data/linky.txt"
mkdir "$work/nothing"
# A bad names file in a directory whose name holds an escape and a line end.
nl='
'
names_dir="names${esc}[2J${nl}x"
mkdir -p "$work/$names_dir" && cp -r "$work/good/data" "$work/$names_dir/"
printf '1 Pošta\n1 Kino\n' >"$work/$names_dir/data/zastavky.txt"
names_report="chyba za běhu 150: names\\x1B[2J\\x0Ax/data/zastavky.txt:2:1: zastávka 1 už má jméno z řádku 1"
printf '9 30 1,5 10 7\n' >"$work/short.txt"
cp "$work/short.txt" "$work/short${esc}[2J.txt"
cp "$work/good/data/linky.txt" "$work/queries.txt"

# case PROGRAM CODE FIRST_LINE ARGS...: run without a terminal, in $work.
case_() {
  program=$1 code=$2 first=$3
  shift 3
  rc=0
  (cd "$work" && exec "$program" "$@") </dev/null >"$work/out" 2>"$work/err" || rc=$?
  name=$(basename "$program")
  shown="$name $*"
  if [ "$rc" -ne "$code" ]; then
    echo "FAIL: $shown: exit $rc, expected $code"; failed=1
  fi
  if [ "$(head -n 1 "$work/err")" != "$first" ]; then
    printf 'FAIL: %s: first line\n  %s\nexpected\n  %s\n' "$shown" "$(head -n 1 "$work/err")" "$first"
    failed=1
  fi
  more=$(sed -n '2,$p' "$work/err")
  if [ "$code" -eq 64 ] && [ "$more" != "Více informací: $name --help" ]; then
    echo "FAIL: $shown: a usage error goes on with: $more"; failed=1
  elif [ "$code" -ne 64 ] && [ -n "$more" ]; then
    echo "FAIL: $shown: more than one line: $more"; failed=1
  fi
  if grep -q "$esc" "$work/err"; then
    echo "FAIL: $shown: an escape byte reached standard error"; failed=1
  fi
}

counts="(nástupní zastávka, výstupní zastávka, rychlost chůze, nejdelší chůze, hodina nástupu, minuta nástupu)"
# The map tool names them as its manual does.
map_counts="(nástupní zastávka, výstupní zastávka, rychlost chůze, nejvýše minut pěšky, hodina a minuta nástupu)"
run_time="chyba za běhu"
fifo="data/linky.txt: není obyčejný soubor, ale roura (FIFO); program ho neotevře"
dir_esc="$work/x\\x1B[2J"

case_ "$jizdoplan" 0 "" --help
case_ "$jizdoplan" 64 "jizdoplan: neznámá volba „--bogus“" --bogus
case_ "$jizdoplan" 64 "jizdoplan: neznámá volba „-x\\x1B[2J“" "-x${esc}[2J"
case_ "$jizdoplan" 64 "jizdoplan: příliš mnoho argumentů (nejvýše 1)" good nothing
# "--" ends the options: the directory -V is run, which needs a terminal.
case_ "$jizdoplan" 25 "jizdoplan: $run_time 25: standardní vstup není terminál" -- -V
case_ "$jizdoplan" 151 "jizdoplan: $run_time 151: piped/$fifo" piped
case_ "$jizdoplan" 151 "jizdoplan: $run_time 151: $dir_esc/$fifo" "$work/x${esc}[2J"

case_ "$query" 0 "" --help
case_ "$query" 64 "jizdoplan-query: neznámá volba „--bogus“" --bogus good queries.txt
case_ "$query" 64 "jizdoplan-query: chybí ADRESÁŘ a SOUBOR"
case_ "$query" 64 "jizdoplan-query: chybí SOUBOR" good
case_ "$query" 64 "jizdoplan-query: příliš mnoho argumentů (3, čeká se 2)" good queries.txt more
case_ "$query" 64 "jizdoplan-query: volbu --format lze zadat jen jednou" --format json --format text good queries.txt
case_ "$query" 64 "jizdoplan-query: volbu --matrix lze zadat jen jednou" --matrix "1,5 10 7 30" --matrix "1 10 7 30" good
case_ "$query" 64 "jizdoplan-query: volby --matrix a --format nejdou spolu" --matrix "1,5 10 7 30" --format json good
case_ "$query" 2 "jizdoplan-query: $run_time 2: none.txt: nelze otevřít: soubor nebo adresář neexistuje" good none.txt
case_ "$query" 2 "jizdoplan-query: $run_time 2: adresář $work/nothing/data neexistuje; síť se čte z podadresáře data, na ukázkovém městě např.: jizdoplan-query /usr/share/jizdoplan/example dotazy.txt" nothing short.txt
case_ "$query" 2 "jizdoplan-query: $run_time 2: adresář $dir_esc/nothing/data neexistuje; síť se čte z podadresáře data, na ukázkovém městě např.: jizdoplan-query /usr/share/jizdoplan/example dotazy.txt" "x${esc}[2J/nothing" short.txt
case_ "$query" 151 "jizdoplan-query: $run_time 151: piped/$fifo" piped short.txt
case_ "$query" 150 "jizdoplan-query: $names_report" "$names_dir" short.txt
# A refused query, shown as typed: its blanks are blanks.
case_ "$query" 65 "jizdoplan-query: short.txt:1: řádek „9 30 1,5 10 7“: počet údajů je 5, má být 6 $counts" good short.txt
case_ "$query" 65 "jizdoplan-query: short\\x1B[2J.txt:1: řádek „9 30 1,5 10 7“: počet údajů je 5, má být 6 $counts" good "short${esc}[2J.txt"
case_ "$query" 65 "jizdoplan-query: --matrix: řádek „1,5 10 7“: počet údajů je 3, má být 4 (rychlost chůze, nejdelší chůze, hodina nástupu, minuta nástupu)" --matrix "1,5 10 7" good

case_ "$map" 0 "" --help
case_ "$map" 64 "jizdoplan-map: neznámá volba „--bogus“" good --bogus
case_ "$map" 64 "jizdoplan-map: chybí ADRESÁŘ"
case_ "$map" 64 "jizdoplan-map: jen jedna z voleb --route a --reach, a jen jednou" good --route "9 30 1,5 10 7 30" --reach "9 1,5 10 7 30"
case_ "$map" 2 "jizdoplan-map: $run_time 2: adresář $work/nothing/data neexistuje; síť se čte z podadresáře data, na ukázkovém městě např.: jizdoplan-map /usr/share/jizdoplan/example mapa.svg" nothing
case_ "$map" 151 "jizdoplan-map: $run_time 151: piped/$fifo" piped
case_ "$map" 151 "jizdoplan-map: $run_time 151: x\\x1B[2J/$fifo" "x${esc}[2J"
case_ "$map" 150 "jizdoplan-map: $names_report" "$names_dir"
case_ "$map" 2 "jizdoplan-map: $run_time 2: y\\x1B[2J/mapa.svg: nelze vytvořit dočasný soubor v adresáři y\\x1B[2J: soubor nebo adresář neexistuje" good "y${esc}[2J/mapa.svg"
case_ "$map" 65 "jizdoplan-map: dotaz „9 30 1,5 10 7“: počet údajů je 5, má být 6 $map_counts" good --route "9 30 1,5 10 7"
case_ "$map" 65 "jizdoplan-map: rychlost chůze „0“: musí být větší než 0 a menší než 30" good --route "9 30 0 10 7 30"

# The help in a terminal of 80 columns: no line reaches the last column, which would wrap.
for program in "$jizdoplan" "$query" "$map" "$import"; do
  widest=$("$program" --help | LC_ALL=C.UTF-8 wc -L)
  [ "$widest" -le 79 ] || { echo "FAIL: $(basename "$program") --help has a line of $widest columns"; failed=1; }
done
[ "$failed" -eq 0 ] || fail "see above"
