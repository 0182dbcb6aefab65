#!/usr/bin/env bash
# Time and peak memory of `study` on folders of sessions the real recorder writes headless:
# four subjects, a 10-minute session a day each, baseline then FR5 staggered by subject, a
# response every 2 s (1.5 s on FR5), a second observer on every fifth session. 100 sessions,
# and 400 to show that memory does not grow with their number. The folders are made once in
# WORK_DIR and kept.
#
#   bench/study_bench.sh [BUILD_DIR] [WORK_DIR]     (default build, /tmp/skalventor-study-bench)
set -euo pipefail
build=$(cd "${1:-build}" && pwd)
work=${2:-/tmp/skalventor-study-bench}
mkdir -p "$work"
cd "$work"

session_script() {  # CLOCK GAP
  printf 'clock %s\nkey enter\nkey space\ntype 10\nkey enter\ntype 0\nkey enter\nwait 0.01\nkey enter\n' "$1"
  local n=$((600 * 10 / ${2/./}))
  for ((i = 0; i < n; i++)); do printf 'wait %s\ntype s\n' "$2"; done
  printf 'wait %s\nkey esc\n' "$2"
}

make_folder() {  # SESSIONS
  local dir=sessions-$1 per=$(($1 / 4))
  [[ -d $dir ]] && return
  mkdir -p "$dir.tmp"
  for subject in 1 2 3 4; do
    for ((day = 1; day <= per; day++)); do
      local phase=Baseline gap=2.0 clock
      ((day > 2 + 2 * subject)) && phase=FR5 gap=1.5
      # Sessions 12 minutes apart, so that the 100 days of a subject fit in the one date a
      # headless run has.
      clock=$(printf '%02d:%02d:00.00' $((day * 12 / 60)) $(((day * 12) % 60)))
      session_script "$clock" "$gap" > "$dir.tmp/s.script"
      "$build/skalventor" --headless --script "$dir.tmp/s.script" --log "$dir.tmp/rat$subject-$day.csv" \
        --subject "rat $subject" --observer Ann --phase "$phase" 2>/dev/null
      if ((day % 5 == 0)); then
        "$build/skalventor" --headless --script "$dir.tmp/s.script" --log "$dir.tmp/rat$subject-$day-ben.csv" \
          --subject "rat $subject" --observer Ben 2>/dev/null
      fi
    done
  done
  rm "$dir.tmp/s.script"
  mv "$dir.tmp" "$dir"
}

for sessions in 100 400; do
  make_folder $sessions
  dir=sessions-$sessions
  echo "$dir: $(ls $dir | wc -l) logs, $(du -sm $dir | cut -f1) MB"
  for out in study.pdf study.png; do
    for run in 1 2 3; do
      /usr/bin/time -o time.txt -f "  study --out $out --csv: %e s, peak %M KiB" \
        "$build/skalventor" study "$dir" --out "$out" --csv > study.csv 2> study.err || { cat study.err; exit 1; }
      cat time.txt
    done
  done
done
