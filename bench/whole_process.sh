#!/usr/bin/env bash
# jizdoplan-query against the literal reference (jizdo_literal_query) as whole processes,
# start-up and file reading included, on the stress set, the bundled city and the dense set
# (see jizdo_query_sets): first checks that both print the same bytes, then times both with
# hyperfine and prints the medians and the ratio.
#   bench/whole_process.sh [BUILD_DIR]     (default build/release; RUNS=20 timed runs each)
# SETS names the sets, "stress city dense" by default; town:STOPS:LINES:QUERIES is a
# generated town declared by data/sit.txt (e.g. SETS="town:400:60:100"). A set that the tool
# refuses (a build whose loaders know no data/sit.txt) is reported and passed over.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/release}
runs=${RUNS:-20}
bash scripts/deps.sh bench
tool=$(realpath "$build/tools/query/jizdoplan-query")
reference=$(realpath "$build/bench/jizdo_literal_query")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

sets=${SETS:-stress city dense}
for set in $sets; do
  case $set in
    city) "$build/bench/jizdo_query_sets" city "$work/city"; cp -r data "$work/city/" ;;
    town:*) IFS=: read -r _ stops lines queries <<<"$set"
            "$build/bench/jizdo_query_sets" town "$stops" "$lines" "$queries" "$work/$set" ;;
    *) "$build/bench/jizdo_query_sets" "$set" "$work/$set" ;;
  esac
done

median() {  # the median of the named command in hyperfine's JSON export, in milliseconds
  awk -v name="$2" '
    /"command":/ { command = $0; sub(/.*"command": *"/, "", command); sub(/".*/, "", command) }
    /"median":/ && command == name { value = $0; sub(/.*"median": */, "", value); sub(/,.*/, "", value); printf "%.1f", value * 1000 }
  ' "$1"
}

for set in $sets; do
  dir=$work/$set
  if ! "$tool" "$dir" "$dir/queries.txt" >"$dir.tool" 2>"$dir.error"; then
    echo "$set: jizdoplan-query refuses the set, passed over: $(head -c 200 "$dir.error")"
    continue
  fi
  "$reference" "$dir" "$dir/queries.txt" >"$dir.reference"
  if ! cmp -s "$dir.tool" "$dir.reference"; then
    echo "whole_process.sh: the outputs on the $set set differ" >&2
    cmp "$dir.tool" "$dir.reference" >&2 || true
    exit 1
  fi
  hyperfine --style none --shell=none --warmup 2 --runs "$runs" --export-json "$dir.json" \
    --command-name tool "$tool $dir $dir/queries.txt" \
    --command-name reference "$reference $dir $dir/queries.txt" >/dev/null
  tool_ms=$(median "$dir.json" tool)
  reference_ms=$(median "$dir.json" reference)
  queries=$(grep -c . "$dir/queries.txt")
  awk -v set="$set" -v q="$queries" -v t="$tool_ms" -v r="$reference_ms" -v b="$(wc -c <"$dir.tool")" \
    'BEGIN { printf "%s: %d queries, %d bytes identical; median jizdoplan-query %.1f ms, reference %.1f ms: %.1f x\n", set, q, b, t, r, r / t }'
done
