#!/bin/sh
# Every command of the query and map tools that the manual pages and the README show must
# run on the bundled city and succeed. The commands of a document run in its order in one
# shell, with the built tools first on PATH, in a copy of the bundled city as the example
# directory (/usr/share/jizdoplan/example) or the repository's root (with its docs/) would
# hold it:
#   a manual page:  each displayed command (.B lines between .RS and .RE; a line that ends
#                   in | goes on in the next) that runs a tool, or that writes its input
#                   with echo or printf
#   Markdown:       in each ```sh block that runs a tool, its tool lines and the echo and
#                   printf lines that write their input
# Usage: documented_commands_test.sh TOOLS_PATH SOURCE_DIR DOCUMENT ...
set -eu
tools=$1
source=$2
shift 2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0

for document in "$@"; do
  name=$(basename "$document")
  awk -v doc="$name" '
    function bad(why) { printf "%s:%d: %s\n", doc, FNR, why > "/dev/stderr"; failed = 1 }
    function run(command) {
      gsub(/\/usr\/share\/jizdoplan\/example/, ".", command)
      printf "echo %s:%d >&3\n%s\n", doc, start, command
      if (command ~ /(^|[|;&] *)jizdoplan-(query|map) /) n++
    }
    /^\.RS/ { display = 1; next }
    /^\.RE/ { display = 0; next }
    display && /^\.B / {
      line = substr($0, 4)
      if (line ~ /^".*"$/) line = substr(line, 2, length(line) - 2)
      gsub(/\\-/, "-", line); gsub(/\\\(dq/, "\"", line); gsub(/\\\(aq/, "\047", line)
      gsub(/\\\(ti/, "~", line); gsub(/\\&/, "", line); gsub(/\\e/, "\\", line)
      if (line ~ /\\/) bad("an escape other than \\-, \\(dq, \\(aq, \\(ti, \\& or \\e in the command")
      if (command == "") start = FNR
      command = command line
      if (command ~ /\| *$/) { command = command " "; next }
      if (command ~ /(^|[|;&] *)jizdoplan-(query|map) / || command ~ /^(echo|printf) .*>/) run(command)
      command = ""
      next
    }
    /^```sh$/ { block = 1; kept = ""; tool = 0; next }
    block && /^```$/ { block = 0; if (tool) printf "%s", kept; next }
    block && /^(echo|printf) / { kept = kept "echo " doc ":" FNR " >&3\n" $0 "\n"; next }
    block && /^jizdoplan-(query|map) / {
      line = $0; sub(/ +#.*$/, "", line); gsub(/\/usr\/share\/jizdoplan\/example/, ".", line)
      kept = kept "echo " doc ":" FNR " >&3\n" line "\n"; tool = 1; n++; next
    }
    END { if (n == 0) bad("no command of the tools"); exit failed }
  ' "$document" >"$work/commands" || { failed=1; continue; }

  rm -rf "$work/city"
  mkdir -p "$work/city/vysledky" "$work/city/docs"
  cp -r "$source/data" "$work/city/data"
  # Each command is announced on descriptor 3, so a failure names its line.
  if ! (cd "$work/city" && PATH="$tools:$PATH" bash -e -o pipefail "$work/commands" \
          3>"$work/where" >"$work/output" 2>&1); then
    echo "$(tail -n 1 "$work/where"): the command fails on the bundled city:"
    cat "$work/output"
    failed=1
  fi
done
exit "$failed"
