#!/usr/bin/env bash
# Time and peak memory of `summary` and `replay` on two logs the real recorder writes
# (bench/logs/make_log.cpp): 24 hours with a response every 0.5 s, and 65 hours with one
# every 20 ms (about 1 GB, 11.7 million rows). The logs are made once in WORK_DIR and kept.
#
#   bench/reader_bench.sh [BUILD_DIR] [WORK_DIR]     (default build, /tmp/skalventor-reader-bench)
set -euo pipefail
build=$(cd "${1:-build}" && pwd)
work=${2:-/tmp/skalventor-reader-bench}
mkdir -p "$work"
cd "$work"
[[ -s day.csv ]] || "$build/bench/skalventor_make_log" 24 500 day.csv 2>/dev/null
[[ -s big.csv ]] || "$build/bench/skalventor_make_log" 65 20 big.csv 2>/dev/null
for log in day big; do
  echo "$log.csv: $(stat -c %s $log.csv) bytes, $(wc -l < $log.csv) lines"
  /usr/bin/time -f "  summary: %e s, peak %M KiB" "$build/skalventor" summary $log.csv > /dev/null
  /usr/bin/time -f "  replay:  %e s, peak %M KiB" "$build/skalventor" replay $log.csv --png $log.png
done
