#!/usr/bin/env bash
# The README's example study: three children, a multiple baseline across them, recorded by the
# headless program. Black is the target response, red a problem behaviour; praise begins after
# sessions 4, 6 and 8, staggered. A second observer records every fourth session and misses a
# response now and then. The waits are drawn from a fixed seed, so the figure is the same on
# every run.
#
#   bash docs/example-study.sh [BUILD_DIR]        (writes docs/example-study.png)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "${1:-build}" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# A 5-minute session: responses at random, `black` and `red` a minute on average; every
# `miss`-th response is left out (0: none), as a second observer's lapses.
session_script() {  # CLOCK BLACK RED SEED MISS
  awk -v clock="$1" -v black="$2" -v red="$3" -v seed="$4" -v miss="$5" 'BEGIN {
    srand(seed)
    printf "clock %s\nkey enter\nkey space\ntype 5\nkey enter\ntype 0\nkey enter\nwait 0.01\nkey enter\n", clock
    t = 0; n = 0
    while (1) {
      gap = -log(1 - rand()) * 60 / (black + red)
      if (t + gap >= 300) break
      t += gap; n += 1
      printf "wait %.2f\n", gap
      if (miss == 0 || n % miss != 0) printf "type %s\n", rand() * (black + red) < black ? "s" : "x"
      else rand()
    }
    printf "wait %.2f\nkey esc\n", 300 - t
  }'
}

for child in 1 2 3; do
  sessions=$((8 + 2 * child)) change=$((2 + 2 * child))
  for ((n = 1; n <= sessions; n++)); do
    phase=Baseline black=$((6 + child)) red=$((9 - child))
    if ((n > change)); then phase=Praise black=$((14 + 2 * child + n - change)) red=$((red / 3)); fi
    clock=$(printf '%02d:%02d:00.00' $((8 + n / 2)) $((n % 2 * 30 + child * 5)))
    seed=$((child * 100 + n))
    session_script "$clock" "$black" "$red" "$seed" 0 > "$work/s.script"
    "$build/skalventor" --headless --script "$work/s.script" --log "$work/child$child-$n.csv" \
      --subject "Child $child" --observer Ann --phase "$phase" 2>/dev/null
    if ((n % 4 == 0)); then
      session_script "$clock" "$black" "$red" "$seed" 12 > "$work/s.script"
      "$build/skalventor" --headless --script "$work/s.script" --log "$work/child$child-$n-ben.csv" \
        --subject "Child $child" --observer Ben 2>/dev/null
    fi
  done
done
"$build/skalventor" study "$work" --out "$here/example-study.png" --size 160x50 \
  --title "Praise and requests: a multiple baseline across three children"
