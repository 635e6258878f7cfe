#!/bin/sh
# Every query example in the manual pages and the README must be what the query tool prints
# for it on the bundled city. A document marks an example by naming its query (the form's
# six entries, as jizdoplan-query reads them) just before the text the program prints:
#   a manual page:  .\" query: 46 7 1,5 10 7 30      then a .nf ... .fi block
#                   .\" query-json: 46 7 1,5 10 7 30 the same, printed with --format json
#                   .\" query-text: 46 7 1,5 10 7 30 the same, printed with --format text
#                   .\" query --arrive-by: 46 7 1,5 10 7 30
#                                                    the same, with the tool's options named
#   Markdown:       <!-- query: 46 7 1,5 10 7 30 -->  then a fenced code block
# The text must be a run of whole lines of the tool's output (the whole record, or its
# listing). A line of keys typed into the form (".B 46 Enter 7 Enter ...") before a marker
# must type that marker's query. Every document named must hold at least one example.
# Usage: documented_examples_test.sh JIZDOPLAN_QUERY SOURCE_DIR DOCUMENT ...
set -eu
tool=$1
source=$2
shift 2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0

for document in "$@"; do
  rm -f "$work"/example.*
  # Writes example.N.query, example.N.text and example.N.where for each example; reports
  # a malformed one on standard error and exits 1.
  awk -v out="$work/example" -v doc="$(basename "$document")" '
    function bad(why) { printf "%s:%d: %s\n", doc, FNR, why > "/dev/stderr"; failed = 1 }
    function begin(query) {
      if (keys != "" && keys != query) bad("the keys above type \"" keys "\", not the query \"" query "\"")
      keys = ""
      n++
      printf "%s\n", query > (out "." n ".query")
      printf "%s:%d\n", doc, FNR > (out "." n ".where")
      printf "" > (out "." n ".text")
      state = "before"
    }
    # Manual pages.
    state == "" && /^\.B .* Enter / {
      keys = substr($0, 4); gsub(/ Enter( |$)/, " ", keys); sub(/ +$/, "", keys)
    }
    state == "" && /^\.\\" query(-json|-text)?( --[a-z-]+)*: / {
      head = substr($0, 5); colon = index(head, ": ")
      begin(substr(head, colon + 2))
      words = split(substr(head, 1, colon - 1), word, " ")
      if (word[1] == "query-json") printf "json\n" > (out "." n ".format")
      if (word[1] == "query-text") printf "text\n" > (out "." n ".format")
      for (i = 2; i <= words; i++) printf "%s\n", word[i] > (out "." n ".options")
      roff = 1; next
    }
    state == "before" && roff && $0 == ".nf" { state = "text"; next }
    state == "text" && roff && $0 == ".fi" { state = ""; next }
    state == "text" && roff {
      if ($0 ~ /^[.\047]/) bad("a request inside the example")
      line = $0; gsub(/\\-/, "-", line); gsub(/\\&/, "", line); gsub(/\\e/, "\\", line)
      if (line ~ /\\/) bad("an escape other than \\-, \\& or \\e inside the example")
      print line > (out "." n ".text"); next
    }
    # Markdown.
    state == "" && /^<!-- query: .* -->$/ {
      query = substr($0, 13); sub(/ -->$/, "", query); begin(query); roff = 0; next
    }
    state == "before" && !roff && /^```/ { state = "text"; next }
    state == "text" && !roff && /^```$/ { state = ""; next }
    state == "text" && !roff { print > (out "." n ".text"); next }
    state == "before" && $0 != "" && $0 !~ /^\.(PP|RS|RE|in)( |$)/ {
      bad("the query is not followed by the text of its example"); state = ""
    }
    END {
      if (state != "") bad("the last example does not end")
      if (n == 0) bad("no query example")
      exit failed
    }
  ' "$document" || { failed=1; continue; }

  for query_file in "$work"/example.*.query; do
    example=${query_file%.query}
    where=$(cat "$example.where")
    format=record
    [ -f "$example.format" ] && format=$(cat "$example.format")
    options=
    [ -f "$example.options" ] && options=$(cat "$example.options")
    if [ "$format" = json ] || [ "$format" = text ]; then
      # shellcheck disable=SC2086 # one option a word
      (cd "$source" && "$tool" $options --format "$format" . "$query_file") >"$work/printed" \
        || { echo "$where: jizdoplan-query failed on $(cat "$query_file")"; failed=1; continue; }
    else
      # shellcheck disable=SC2086 # one option a word
      (cd "$source" && "$tool" $options . "$query_file") >"$work/printed.cp852" \
        || { echo "$where: jizdoplan-query failed on $(cat "$query_file")"; failed=1; continue; }
      iconv -f CP852 -t UTF-8 "$work/printed.cp852" | tr -d '\r' >"$work/printed"
    fi
    # A run of whole lines: the text is found where its first line is, or nowhere.
    lines=$(wc -l <"$example.text")
    found=false
    for start in $(grep -n -x -F -e "$(head -n 1 "$example.text")" "$work/printed" | cut -d: -f1); do
      tail -n "+$start" "$work/printed" | head -n "$lines" | cmp -s - "$example.text" && found=true
    done
    if [ "$lines" -eq 0 ] || ! $found; then
      echo "$where: the example of '$(cat "$query_file")' is not what the program prints:"
      diff "$example.text" "$work/printed" || true
      failed=1
    fi
  done
done
exit "$failed"
