#!/usr/bin/env bash
# The log's readers against the floor of reading the same file, in one run: wall time,
# GB/s and peak resident memory (medians of RUNS; the memory as /usr/bin/time gives it) of `summary`,
# `agree` (the log against itself, so twice its bytes), `plot` (PNG), `export --bids` and,
# on the 24-hour log, `replay` and the headless recording that wrote it; each beside
# `wc -l` and `cat` on the same file. The logs are the real recorder's
# (bench/logs/make_log.cpp): 24 hours with a response every 0.5 s (19 MB), and 65 hours
# with one every 20 ms (1.35 GB, 11.7 million rows). They are made once in WORK_DIR and
# kept; the files are read from the page cache, as a second look at a log is.
#
#   bench/reader_bench.sh [BUILD_DIR] [WORK_DIR] [RUNS]   (default build, /tmp/skalventor-reader-bench, 3)
set -euo pipefail
build=$(cd "${1:-build}" && pwd)
work=${2:-/tmp/skalventor-reader-bench}
runs=${3:-3}
skv=$build/skalventor
mkdir -p "$work"
cd "$work"
[[ -s day.csv ]] || "$build/bench/skalventor_make_log" 24 500 day.csv 2>/dev/null
[[ -s big.csv ]] || "$build/bench/skalventor_make_log" 65 20 big.csv 2>/dev/null

# measure LABEL BYTES COMMAND...: one table row, the medians of RUNS runs.
measure() {
    local label=$1 bytes=$2
    shift 2
    local times=() peaks=()
    for ((i = 0; i < runs; i++)); do
        rm -rf out.png bids rec.csv times.txt errors.txt
        local start end
        start=$(date +%s%N)
        /usr/bin/time -o times.txt -f "%M" "$@" >/dev/null 2>errors.txt ||
            { echo "$label failed: $(tail -1 errors.txt)" >&2; return; }
        end=$(date +%s%N)
        times+=("$(awk -v ns=$((end - start)) 'BEGIN { printf "%.3f", ns / 1e9 }')")
        peaks+=("$(tail -1 times.txt)")
    done
    local t m
    t=$(printf '%s\n' "${times[@]}" | sort -g | sed -n "$(((runs + 1) / 2))p")
    m=$(printf '%s\n' "${peaks[@]}" | sort -g | sed -n "$(((runs + 1) / 2))p")
    awk -v l="$label" -v t="$t" -v b="$bytes" -v m="$m" \
        'BEGIN { printf "| %-34s | %8.3f s | %6.2f GB/s | %8.1f MiB |\n", l, t, (t > 0 ? b / t / 1e9 : 0), m / 1024 }'
}

echo "| what | time | rate | peak memory |"
echo "|---|---|---|---|"
for log in day big; do
    bytes=$(stat -c %s $log.csv)
    cat $log.csv >/dev/null  # into the page cache
    measure "$log: wc -l" "$bytes" wc -l $log.csv
    measure "$log: cat" "$bytes" cat $log.csv
    measure "$log: summary" "$bytes" "$skv" summary $log.csv
    measure "$log: agree (itself)" $((2 * bytes)) "$skv" agree $log.csv $log.csv
    measure "$log: plot --out out.png" "$bytes" "$skv" plot $log.csv --out out.png
    measure "$log: export --bids" "$bytes" "$skv" export $log.csv --bids bids --participant bench
done
bytes=$(stat -c %s day.csv)
measure "day: replay --png" "$bytes" "$skv" replay day.csv --png out.png
measure "day: headless recording" "$bytes" "$build/bench/skalventor_make_log" 24 500 rec.csv
rm -rf out.png bids rec.csv times.txt errors.txt
