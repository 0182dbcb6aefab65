#!/usr/bin/env bash
# The Windows window under Wine on Xvfb, driven with xdotool as a person uses it: title,
# instructions, both questions, a recording with responses, a held key, a marker and Caps
# Lock; then the close button. The log must hold every response (the held key once) and end
# with "window closed". Keys piped to standard input stand in for the keyboard. With the
# Linux program given too, the same keys in its SDL window on the same display must draw
# the same chart, pixel for pixel, and the same piped keys log the same events. The host
# check, when given, runs first on the same display.
#   window_test.sh PATH/TO/skalventor.exe [--host-check PATH/TO/skalventor_win32_host_check.exe]
#                  [--end-session PATH/TO/skalventor_end_session.exe] [--linux PATH/TO/skalventor]
set -euo pipefail
exe=$(realpath "$1")
shift
linux=""
host_check=""
end_session=""
while [[ $# -gt 0 ]]; do
    case $1 in
        --linux) linux=$(realpath "$2"); shift 2 ;;
        --host-check) host_check=$(realpath "$2"); shift 2 ;;
        --end-session) end_session=$(realpath "$2"); shift 2 ;;
        *) echo "window_test.sh: unknown argument $1" >&2; exit 2 ;;
    esac
done
here=$(cd "$(dirname "$0")" && pwd)
e2e="$here/../e2e"
work=$(mktemp -d)
xvfb_pid=""
app_pid=""
cleanup() {
    [[ -n "$app_pid" && "$app_pid" -gt 0 ]] && kill "$app_pid" 2>/dev/null || true
    [[ -n "$xvfb_pid" && "$xvfb_pid" -gt 0 ]] && kill "$xvfb_pid" 2>/dev/null || true
    if [[ "${KEEP_E2E:-}" == 1 ]]; then echo "kept $work"; else rm -rf "$work"; fi
}
trap cleanup EXIT
fail() { echo "FAIL: $*"; [[ -f "$work/app.err" ]] && cat "$work/app.err"; exit 1; }

# The build's own Wine prefix, made once.
build=$(dirname "$exe")
source "$here/wine_prefix.sh"
source "$e2e/xvfb.sh"
# A Wine server still up from an earlier run keeps its desktop on that run's display, gone by
# now: this one starts afresh on its own (the test runs alone in the prefix).
wineserver -k 2>/dev/null || true

shot() { sleep "${2:-0.4}"; import -window "$window" "$work/$1.png"; }
check() { /usr/bin/python3 "$e2e/check_shot.py" "$@" || fail "shot check $*"; }
title() { xdotool getwindowname "$window"; }

# Starts a program in its own folder and finds its window by the title it starts with.
start() {
    local folder=$1; shift
    mkdir -p "$work/$folder" && cd "$work/$folder"
    "$@" >"$work/app.out" 2>"$work/app.err" &
    app_pid=$!
    window=$(timeout 60 xdotool search --sync --name '^Skalventor' | head -1) || fail "no window from $*"
    [[ -n "$window" ]] || fail "no window from $*"
    xdotool windowfocus --sync "$window" 2>/dev/null || true
}

# Through the questions into a recording at 60 minutes a sweep: the pens keep their
# column while the keys go in, so two runs draw the same chart.
to_recording() {
    shot title 1
    check "$work/title.png" 0:0.6 15:0.005 1:0.0005
    xdotool key Return
    shot instructions
    check "$work/instructions.png" 7:0.5 11:0.02 14:0.001
    xdotool key space
    shot questions
    check "$work/questions.png" 0:0.9 3:0.002
    xdotool type 60
    xdotool key Return
    xdotool key Return
    shot paused 0.5
    check "$work/paused.png" 15:0.6 1:0.001
    xdotool key Return
    sleep 0.5
}

# 19 responses and a marker, typed at the pace of a person.
respond() {
    for key in s x s x s s s s s; do xdotool key "$key"; sleep 0.05; done
    xdotool key m
    sleep 0.2
    for _ in $(seq 10); do xdotool key s; sleep 0.05; done
}

# Ends the program with the close button (or Alt+F4, its key on Windows); it must be gone
# within 10 s with return code 0.
close_window() {
    if [[ "${1:-}" == alt-f4 ]]; then xdotool key alt+F4; else /usr/bin/python3 "$e2e/close_window.py" "$window"; fi
    for _ in $(seq 100); do kill -0 "$app_pid" 2>/dev/null || break; sleep 0.1; done
    kill -0 "$app_pid" 2>/dev/null && fail "the close button did not end the program"
    local status=0
    wait "$app_pid" || status=$?
    app_pid=""
    [[ $status -eq 0 ]] || fail "return code $status after the close button"
}

if [[ -n "$host_check" ]]; then
    (cd "$work" && timeout 120 wine "$host_check") || fail "the Windows window host's checks"
fi

start windows wine "$exe" --mute
to_recording
respond
shot recording 0.6
check "$work/recording.png" 15:0.6 0:0.005 9:0.004 12:0.0001
# A key held for a second, through the keyboard's auto-repeat: one response.
xdotool keydown s; sleep 1; xdotool keyup s
sleep 0.3
# Caps Lock shows in the title at once, and off again.
xdotool key Caps_Lock
for _ in $(seq 20); do [[ "$(title)" == *"Caps Lock is on"* ]] && break; sleep 0.05; done
[[ "$(title)" == *"Caps Lock is on: upper-case letters are not counted"* ]] || fail "no Caps Lock note: '$(title)'"
xdotool key Caps_Lock
for _ in $(seq 20); do [[ "$(title)" != *"Caps Lock"* ]] && break; sleep 0.05; done
[[ "$(title)" != *"Caps Lock"* ]] || fail "the Caps Lock note stayed"
[[ "$(title)" == "Skalventor - log: skalventor-"*.csv ]] || fail "title '$(title)'"
# Alt+Enter: full screen over the whole display, and back; no key for the program.
size() { xdotool getwindowgeometry "$window" | sed -n 's/ *Geometry: //p'; }
windowed=$(size)
display_size=$(xdotool getdisplaygeometry | tr ' ' x)
xdotool key alt+Return
for _ in $(seq 20); do [[ "$(size)" == "$display_size" ]] && break; sleep 0.1; done
[[ "$(size)" == "$display_size" ]] || fail "Alt+Enter gave $(size), not the display's $display_size"
shot fullscreen
check "$work/fullscreen.png" 15:0.6 0:0.005
xdotool key alt+Return
for _ in $(seq 20); do [[ "$(size)" == "$windowed" ]] && break; sleep 0.1; done
[[ "$(size)" == "$windowed" ]] || fail "Alt+Enter again gave $(size), not $windowed"
close_window
log=$(ls "$work"/windows/skalventor-*.csv) || fail "no session log"
/usr/bin/python3 "$e2e/check_log.py" "$log" 20 "window closed" || fail "log check"
# What the program wrote to standard error, without the log's name at the end and Wine's
# own ALSA messages (its sound driver's, when the library loads), which Windows has not;
# lines end in CR LF there.
own_stderr() { tr -d '\r' <"$work/app.err" | grep -v -e '^ALSA lib ' -e '^skalventor: session log: ' || true; }
[[ -z "$(own_stderr)" ]] || fail "the muted window wrote to standard error: $(own_stderr)"
echo "Windows window: stages, 20 responses with a held key once, Caps Lock, full screen, close button"

# With sound on and, here, no sound device: one line saying so, and the window runs on; a
# title beyond ASCII (the log's name) reaches the window system whole; Alt+F4 in the
# recording closes it as the close button does. (Wine reads the arguments in the locale's
# character set.)
start sound env LC_ALL=C.UTF-8 wine "$exe" --log "økt-å.csv"
to_recording
[[ "$(title)" == "Skalventor - log: økt-å.csv" ]] || fail "title '$(title)'"
close_window alt-f4
/usr/bin/python3 "$e2e/check_log.py" "$work/sound/økt-å.csv" 0 "window closed" || fail "Alt+F4 log"
ours=$(own_stderr)
if [[ -n "$ours" && "$ours" != "skalventor: no sound device ("*"); running silent" ]]; then
    fail "with sound on, standard error had: $ours"
fi
echo "Windows window: sound on (${ours:-a sound device}), a UTF-16 title, Alt+F4 closes"

# Logoff in the recording, as Windows tells a program with windows: the messages to its
# windows. By the time they have all been answered (when Windows may end the process) the
# log has ended in order, its last row naming the cause.
if [[ -n "$end_session" ]]; then
    start logoff wine "$exe" --mute --log logoff.csv
    to_recording
    respond
    sleep 0.3
    (cd "$work" && timeout 30 wine "$end_session" Skalventor >/dev/null) || fail "the session's end was not answered"
    /usr/bin/python3 "$e2e/check_log.py" "$work/logoff/logoff.csv" 19 "logoff" || fail "the log at logoff"
    for _ in $(seq 100); do kill -0 "$app_pid" 2>/dev/null || break; sleep 0.1; done
    status=0
    wait "$app_pid" || status=$?
    app_pid=""
    [[ $status -eq 0 ]] || fail "return code $status at logoff"
    echo "Windows window: logoff ends the log in order"
fi

# A log that could not be written, closed with the close button: before the window goes, a
# message box tells what happened and where the rows are (the console is hidden from a
# Start-menu user); the program waits for it and then ends with 3.
start unwritten wine "$exe" --mute --log missing/x.csv
to_recording
/usr/bin/python3 "$e2e/close_window.py" "$window"
box=$(timeout 20 xdotool search --sync --name '^Skalventor$' | head -1) || fail "no message box before the end"
sleep 0.5
kill -0 "$app_pid" 2>/dev/null || fail "the program ended without waiting for its message"
xdotool windowfocus --sync "$box" 2>/dev/null || true
xdotool key --window "$box" Return
for _ in $(seq 100); do kill -0 "$app_pid" 2>/dev/null || break; sleep 0.1; done
status=0
wait "$app_pid" || status=$?
app_pid=""
[[ $status -eq 3 ]] || fail "return code $status after a log that was not written"
grep -q "unwritten rows are in" "$work/app.err" || fail "no rescue told: $(cat "$work/app.err")"
echo "Windows window: a log not written is told in a message box before the window closes"

# Keys from a pipe instead of the keyboard: the program ends at the end of the input.
piped() {
    mkdir -p "$work/$1" && cd "$work/$1"
    shift
    printf '\r 60\r\r\r\rsxsm+sfx\033' | timeout 60 "$@" --mute --log piped.csv >/dev/null 2>&1 ||
        fail "piped keys: return code $?"
    cut -d, -f3-6,11-12 piped.csv
}
piped windows-pipe wine "$exe" >"$work/windows-pipe.rows"
grep -c ',response,' "$work/windows-pipe.rows" | grep -qx 6 || fail "piped keys: $(cat "$work/windows-pipe.rows")"
tail -1 "$work/windows-pipe.rows" | grep -q '^1,end,' || fail "piped keys: no end row"
echo "Windows window: keys from a pipe"

if [[ -n "$linux" ]]; then
    piped linux-pipe "$linux" >"$work/linux-pipe.rows"
    diff "$work/linux-pipe.rows" "$work/windows-pipe.rows" || fail "piped keys: the logs differ"
    cp "$work/recording.png" "$work/windows-recording.png"
    start linux "$linux" --mute
    to_recording
    respond
    shot recording 0.6
    xdotool key Escape
    for _ in $(seq 50); do kill -0 "$app_pid" 2>/dev/null || break; sleep 0.1; done
    app_pid=""
    # The chart, the margin and the scale, above the status line (text row 26 on).
    /usr/bin/python3 - "$work/windows-recording.png" "$work/recording.png" <<'PY' || fail "the two windows differ"
import sys
from PIL import Image, ImageChops
a, b = (Image.open(p).convert("RGB") for p in sys.argv[1:3])
if a.size != b.size:
    sys.exit(f"sizes {a.size} and {b.size}")
chart = (0, 0, a.width, a.height * 400 // 480)
box = ImageChops.difference(a.crop(chart), b.crop(chart)).getbbox()
if box:
    sys.exit(f"the charts differ in {box}")
print(f"the same chart in both windows ({a.width} x {a.height})")
PY
fi
echo "Windows window test passed"
