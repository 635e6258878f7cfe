#!/usr/bin/env bash
# Builds the fuzz targets (preset fuzz) and runs them side by side for a bounded time each.
# Any finding (crash, sanitizer report, broken property, hang, leak) fails the run; the
# input that found it is left in build/fuzz/findings/<target>/.
#
#   scripts/fuzz.sh [seconds per target, default 60] [target ...]
#
# New inputs go to build/fuzz/corpus/<target>; the seeds in fuzz/corpus/ are only read.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
shift || true
if [ $# -gt 0 ]; then
  targets=("$@")
else
  targets=()
  for dir in fuzz/corpus/*/; do targets+=("$(basename "$dir")"); done
fi

bash scripts/deps.sh fuzz
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz

pids=()
for t in "${targets[@]}"; do
  work=build/fuzz/corpus/$t
  findings=build/fuzz/findings/$t
  mkdir -p "$work" "$findings"
  options=(-max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=8192
           -print_final_stats=1 -artifact_prefix="$findings/")
  [ -f "fuzz/$t.dict" ] && options+=(-dict="fuzz/$t.dict")
  "build/fuzz/fuzz/$t" "${options[@]}" "$work" "fuzz/corpus/$t" >"build/fuzz/$t.log" 2>&1 &
  pids+=($!)
done

failed=0
for i in "${!targets[@]}"; do
  t=${targets[$i]}
  if wait "${pids[$i]}"; then
    echo "fuzz $t: no finding in ${seconds} s ($(grep -m1 -o 'stat::number_of_executed_units: *[0-9]*' "build/fuzz/$t.log" | grep -o '[0-9]*$') runs)"
  else
    failed=1
    echo "fuzz $t: FINDING, input in build/fuzz/findings/$t/; log:"
    tail -n 60 "build/fuzz/$t.log"
  fi
done
exit "$failed"
