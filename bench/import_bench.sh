#!/usr/bin/env bash
# jizdoplan-import's time and peak memory as a whole process: the whole town of Plzeň on a
# Wednesday (the feed that the package ships), and a generated feed of 2,000,000
# stop_times.txt rows (200 routes of 20 stations over 2,000 stations, 500 trips a route each
# way, every day). Each runs RUNS times (default 5); the fastest wall-clock time and the
# largest peak resident set are printed, the figures of bench/README.md.
#   bench/import_bench.sh [BUILD_DIR]     (default build/release)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/release}
runs=${RUNS:-5}
tool=$(realpath "$build/tools/import/jizdoplan-import")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

feed=$work/generated
mkdir -p "$feed"
awk -v feed="$feed" 'BEGIN {
  stations = 2000; routes = 200; calls = 20; trips = 500
  print "stop_id,stop_name,stop_lat,stop_lon" > feed "/stops.txt"
  for (s = 0; s < stations; s++)
    printf "S%d,Stanice %d,%.6f,%.6f\n", s, s, 49.7 + int(s / 50) * 0.004, 13.3 + (s % 50) * 0.006 > feed "/stops.txt"
  print "route_id,route_short_name" > feed "/routes.txt"
  print "route_id,service_id,trip_id,direction_id" > feed "/trips.txt"
  print "trip_id,arrival_time,departure_time,stop_id,stop_sequence" > feed "/stop_times.txt"
  for (r = 0; r < routes; r++) {
    printf "R%d,%d\n", r, r + 1 > feed "/routes.txt"
    for (t = 0; t < trips; t++) {
      direction = t % 2
      id = "R" r "T" t
      printf "R%d,D,%s,%d\n", r, id, direction > feed "/trips.txt"
      start = 4 * 3600 + int(t / 2) * 240
      for (k = 0; k < calls; k++) {
        step = direction ? calls - 1 - k : k
        stop = (r * 37 + step * 101) % stations
        at = start + k * 120
        time = sprintf("%d:%02d:%02d", int(at / 3600), int(at / 60) % 60, at % 60)
        printf "%s,%s,%s,S%d,%d\n", id, time, time, stop, k + 1 > feed "/stop_times.txt"
      }
    }
  }
  print "service_id,monday,tuesday,wednesday,thursday,friday,saturday,sunday,start_date,end_date" > feed "/calendar.txt"
  print "D,1,1,1,1,1,1,1,20260101,20261231" > feed "/calendar.txt"
}'
echo "generated: $(($(wc -l <"$feed/stop_times.txt") - 1)) stop_times.txt rows"

measure() {  # NAME FEED: the fastest of the runs, the largest peak resident set
  local name=$1 source=$2 best="" most=0
  for _ in $(seq "$runs"); do
    rm -rf "$work/out"
    /usr/bin/time -f '%e %M' -o "$work/time" "$tool" "$source" "$work/out" --date 20260211 >/dev/null
    read -r seconds kilobytes <"$work/time"
    if [ -z "$best" ] || awk -v a="$seconds" -v b="$best" 'BEGIN { exit !(a < b) }'; then best=$seconds; fi
    [ "$kilobytes" -gt "$most" ] && most=$kilobytes
  done
  printf '%-10s %6s s %8d MB   (%s)\n' "$name" "$best" $((most / 1024)) "$(cat "$work/out/data/sit.txt")"
}
measure plzen examples/plzen-pmdp/gtfs.zip
measure generated "$feed"
