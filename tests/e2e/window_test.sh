#!/usr/bin/env bash
# End to end, as a person uses it: the real SDL window under Xvfb, driven with xdotool
# through the title, the instructions, both questions, a short recording with responses
# and a marker, a pause and a save, then Esc. Screenshots are checked at every stage and
# the saved picture is decoded with netpbm.
#   window_test.sh PATH/TO/skalventor [PATH/TO/skalventor_x11_present_check]
set -euo pipefail
binary=$(realpath "$1")
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
xvfb_pid=""
app_pid=""
cleanup() {
    [[ -n "$app_pid" ]] && kill "$app_pid" 2>/dev/null || true
    [[ -n "$xvfb_pid" ]] && kill "$xvfb_pid" 2>/dev/null || true
    if [[ "${KEEP_E2E:-}" == 1 ]]; then echo "kept $work"; else rm -rf "$work"; fi
}
trap cleanup EXIT

source "$here/xvfb.sh"

cd "$work"
"$binary" --mute >"$work/app.log" 2>&1 &
app_pid=$!
window=$(timeout 10 xdotool search --sync --classname '^skalventor$' | head -1)
xdotool windowfocus --sync "$window" 2>/dev/null || true

# The window alone, so that a desktop display works as well as a bare Xvfb.
shot() { sleep "${2:-0.3}"; import -window "$window" "$work/$1.png"; }
check() { /usr/bin/python3 "$here/check_shot.py" "$@"; }

# Title: black, white banner, blue ticks, the demonstration running.
shot title 0.8
check title.png 0:0.6 15:0.005 1:0.0005

xdotool key Return
shot instructions
check instructions.png 7:0.5 11:0.02 14:0.001

xdotool key space
shot questions
check questions.png 0:0.9 3:0.002

xdotool type 1
xdotool key Return
xdotool key Return
shot paused 0.5
check paused.png 15:0.6 1:0.001

xdotool key Return
sleep 1
xdotool type sxsxsssss
sleep 0.5
xdotool key m
sleep 1
xdotool type ssssssssss
shot recording 1
check recording.png 15:0.6 0:0.005 9:0.004 12:0.0001

xdotool key p
shot paused-again
xdotool key s
sleep 1
xdotool type e2echart
xdotool key Return
sleep 0.3
xdotool key Return
shot saved 1
check saved.png 14:0.003
xdotool key Return
shot drawn-back
check drawn-back.png 15:0.6 14:-0.0005

xdotool key Escape
for _ in $(seq 50); do kill -0 "$app_pid" 2>/dev/null || break; sleep 0.1; done
if kill -0 "$app_pid" 2>/dev/null; then echo "Esc did not end the program"; exit 1; fi
wait "$app_pid" && status=0 || status=$?
app_pid=""
[[ $status -eq 0 ]] || { echo "return code $status"; cat "$work/app.log"; exit 1; }

[[ -f e2echart.skv ]] || { echo "no e2echart.skv"; ls -l; exit 1; }
pcxtoppm e2echart.skv >chart.ppm
pnmtopng chart.ppm >chart.png
check --size 640 416 chart.png
# White chart, the black and red curves, blue scale and status line, 19 black responses.
check chart.png 15:0.8 0:0.005 12:0.0001 1:0.001 9:0.003
# With sound on and, here, no sound device: at most one line on standard error, saying so.
"$binary" </dev/null >"$work/start.out" 2>"$work/start.err" &
app_pid=$!
timeout 10 xdotool search --sync --classname '^skalventor$' >/dev/null
sleep 0.3
# Running silent, nothing of SDL's audio is left polling for devices.
threads=$(cat /proc/"$app_pid"/task/*/comm)
if grep -q "running silent" "$work/start.err" && grep -q "^SDL.*\(Audio\|Hotplug\)" <<<"$threads"; then
    echo "SDL's audio threads run with no sound device:"; echo "$threads"; exit 1
fi
kill "$app_pid"
wait "$app_pid" 2>/dev/null || true
app_pid=""
lines=$(wc -l <"$work/start.err")
if [[ $lines -gt 1 ]] || { [[ $lines -eq 1 ]] && ! grep -q "running silent" "$work/start.err"; }; then
    echo "start-up wrote to standard error:"; cat "$work/start.err"; exit 1
fi

# The window's own drawing through shared memory against SDL's renderer, on this display.
if [[ -n "${2:-}" ]]; then "$2" || { echo "the window's two ways of drawing differ"; exit 1; }; fi

echo "end-to-end run passed"
