#!/usr/bin/env bash
# A fixed-length session in the real window under Xvfb: recorded with a pause in it, over
# at its minutes of recording time to the millisecond; the title says so, and the screen
# too (read off a screenshot), the keys after it are only logged, and the
# chart saved then is the one a replay draws at that time, byte for byte.
#   fixed_session_test.sh PATH/TO/skalventor MINUTES
set -euo pipefail
binary=$(realpath "$1")
minutes=$2
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
xvfb_pid=""
app_pid=""
cleanup() {
    [[ -n "$app_pid" ]] && kill -9 "$app_pid" 2>/dev/null || true
    [[ -n "$xvfb_pid" ]] && kill "$xvfb_pid" 2>/dev/null || true
    if [[ "${KEEP_E2E:-}" == 1 ]]; then echo "kept $work"; else rm -rf "$work"; fi
}
trap cleanup EXIT
cd "$work"
source "$here/xvfb.sh"

fail() { echo "FAIL: $*"; [[ -f "$work/app.log" ]] && cat "$work/app.log"; exit 1; }
title() { xprop -id "$window" _NET_WM_NAME | sed -e 's/^[^"]*"//' -e 's/"$//'; }

"$binary" --mute --log fixed.csv --session-minutes "$minutes" --observer "E2E one" >"$work/app.log" 2>&1 &
app_pid=$!
[[ $app_pid -gt 0 ]] || fail "the program did not start"
window=$(timeout 10 xdotool search --sync --classname '^skalventor$' | head -1)
[[ -n "$window" ]] || fail "no window"
xdotool windowfocus --sync "$window" 2>/dev/null || true
sleep 0.5
xdotool key Return; sleep 0.3
xdotool key space; sleep 0.3
xdotool type 1; xdotool key Return
xdotool type 0; xdotool key Return
sleep 0.5
xdotool key Return; sleep 0.3
[[ "$(title)" == "Skalventor - observer E2E one - log: fixed.csv" ]] || fail "title '$(title)'"
xdotool type --delay 60 sx; sleep 1
xdotool key p; sleep 2; xdotool key Return; sleep 0.3
xdotool type s

over="Session over after $minutes min - chart saved as fixed.skv - Esc ends"
limit=$(python3 -c "print(int($minutes * 60 + 30))")
for _ in $(seq $((limit * 10))); do [[ "$(title)" == *"$over"* ]] && break; sleep 0.1; done
# A long session on 1-minute sweeps also fills the chart, which the title says between.
[[ "$(title)" == "Skalventor - observer E2E one - log: fixed.csv - "*"$over" ]] || fail "title '$(title)'"
sleep 0.3
import -window "$window" "$work/over.png"
lines=$(/usr/bin/python3 "$here/read_row.py" "$work/over.png")
grep -qF -- "$over" <<<"$lines" || fail "the screen does not say '$over'; it reads: $lines"
xdotool type --delay 60 sxm; sleep 0.5
xdotool key Escape
for _ in $(seq 50); do kill -0 "$app_pid" 2>/dev/null || break; sleep 0.1; done
kill -0 "$app_pid" 2>/dev/null && fail "the program did not end"
status=0
{ wait "$app_pid"; } 2>/dev/null || status=$?
app_pid=""
[[ $status -eq 0 ]] || fail "return code $status"

/usr/bin/python3 "$here/check_log.py" fixed.csv 3 Esc || fail "log check"
/usr/bin/python3 - "$minutes" <<'PY' || fail "the session_over row"
import sys, pandas
minutes = float(sys.argv[1])
log = pandas.read_csv("fixed.csv", keep_default_na=False)
over = log[log["event"] == "session_over"]
assert len(over) == 1, f"{len(over)} session_over rows"
row = over.iloc[0]
assert row["detail"] == f"minutes={sys.argv[1]};chart=fixed.skv", row["detail"]
# The first pass at which the log's recording time reaches the minutes: never before, and
# after only by as long as a loaded machine may wake a pass late.
assert minutes * 60 <= row["recording_s"] < minutes * 60 + 0.05, row["recording_s"]
after = log.iloc[over.index[0] + 1:]
assert list(after["event"]) == ["key", "key", "key", "end"], list(after["event"])
assert (after["recording_s"] == row["recording_s"]).all()
PY
"$binary" replay fixed.csv --until "$(python3 -c "print($minutes * 60)")" --skv replayed.skv || fail "replay"
cmp replayed.skv fixed.skv || fail "the replay at $minutes min differs from the chart saved then"
echo "fixed session of $minutes min in the window: over on its pass, the chart its replay draws"
