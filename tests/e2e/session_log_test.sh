#!/usr/bin/env bash
# The session log of the real window program under Xvfb: a recording ended with Esc, the
# close button, SIGTERM and kill -9 keeps every response (pandas loads each log with its
# defaults; a save and its replay give the same picture), and logging faults (no such
# directory, a full disk, the file removed) are told in the title and on standard error
# while the recording goes on and loses nothing.
#   session_log_test.sh PATH/TO/skalventor
set -euo pipefail
binary=$(realpath "$1")
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
xvfb_pid=""
app_pid=""
mounted=""
cleanup() {
    [[ -n "$app_pid" ]] && kill -9 "$app_pid" 2>/dev/null || true
    [[ -n "$xvfb_pid" ]] && kill "$xvfb_pid" 2>/dev/null || true
    [[ -n "$mounted" ]] && umount "$mounted" 2>/dev/null || true
    if [[ "${KEEP_E2E:-}" == 1 ]]; then echo "kept $work"; else rm -rf "$work"; fi
}
trap cleanup EXIT
source "$here/xvfb.sh"

fail() { echo "FAIL: $*"; [[ -f "$work/app.log" ]] && cat "$work/app.log"; exit 1; }
# The title as a window manager reads it, and as older tools do (a plain WM_NAME).
title() {
    local name wm
    name=$(xprop -id "$window" _NET_WM_NAME | sed -e 's/^[^"]*"//' -e 's/"$//')
    wm=$(xprop -id "$window" WM_NAME | sed -e 's/^[^"]*"//' -e 's/"$//')
    [[ "$name" == "$wm" ]] && echo "$name" || echo "WM_NAME '$wm' differs from _NET_WM_NAME '$name'"
}
# Waits up to 5 s for the title to hold the text.
expect_title() {
    for _ in $(seq 50); do [[ "$(title)" == *"$1"* ]] && return; sleep 0.1; done
    fail "title '$(title)' lacks '$1'"
}

# Starts the program in the current directory and takes it into the recording.
start_recording() {
    "$binary" --mute "$@" >"$work/app.log" 2>&1 &
    app_pid=$!
    window=$(timeout 10 xdotool search --sync --classname '^skalventor$' | head -1)
    xdotool windowfocus --sync "$window" 2>/dev/null || true
    sleep 0.5
    xdotool key Return
    sleep 0.3
    xdotool key space
    sleep 0.3
    xdotool type 1
    xdotool key Return
    xdotool type 0
    xdotool key Return
    sleep 0.5
    xdotool key Return
    sleep 0.3
}

respond() { xdotool type --delay 60 "$1"; sleep 0.3; }

# Sets status to the program's return code once it has ended.
wait_exit() {
    for _ in $(seq 50); do kill -0 "$app_pid" 2>/dev/null || break; sleep 0.1; done
    kill -0 "$app_pid" 2>/dev/null && fail "the program did not end"
    status=0
    { wait "$app_pid"; } 2>/dev/null || status=$?
    app_pid=""
}

check_log() { /usr/bin/python3 "$here/check_log.py" "$@" || fail "log check $*"; }

# Four endings. The first takes the log's default name.
for ending in esc close term kill; do
    mkdir "$work/$ending" && cd "$work/$ending"
    if [[ $ending == esc ]]; then start_recording; else start_recording --log "$ending.csv"; fi
    respond sxsxs
    respond m+s
    log=$(ls ./*.csv)
    [[ $ending != esc ]] || [[ "$log" =~ ^./skalventor-[0-9]{8}-[0-9]{6}\.csv$ ]] || fail "default name $log"
    expect_title "log: ${log#./}"
    # Tools that find windows by a plain WM_NAME (xdotool --name, wmctrl) still find it.
    xdotool search --name "^Skalventor - log: " | grep -qx "$window" || fail "no window named 'Skalventor - log: ...'"
    if [[ $ending == esc ]]; then
        # A save in the window, then its replay: the same picture, byte for byte.
        xdotool key p; sleep 0.3; xdotool key s; sleep 0.6
        xdotool type live; xdotool key Return; sleep 0.3; xdotool key Return; sleep 0.5
        xdotool key Return; sleep 0.3; xdotool key Return; sleep 0.3
    fi
    case $ending in
        esc) xdotool key Escape; cause=Esc ;;
        close) /usr/bin/python3 "$here/close_window.py" "$window"; cause="window closed" ;;
        term) kill -TERM "$app_pid"; cause=SIGTERM ;;
        kill) kill -9 "$app_pid"; cause=none ;;
    esac
    wait_exit
    if [[ $ending == kill ]]; then [[ $status -eq 137 ]] || fail "kill -9 gave $status"
    else [[ $status -eq 0 ]] || fail "$ending: return code $status"; fi
    check_log "$log" 7 "$cause"
    if [[ $ending == esc ]]; then
        saved_at=$(grep ',save,' "$log" | cut -d, -f2)
        "$binary" replay "$log" --until "$saved_at" --skv replayed.skv || fail "replay"
        cmp replayed.skv live.skv || fail "the replay of the window's save differs from the saved picture"
        echo "window save and its replay: identical"
    fi
    echo "ending $ending: every response kept"
done

# A directory that is not there yet: told, kept, written once it is there.
mkdir "$work/missing-dir" && cd "$work/missing-dir"
start_recording --log later/session.csv
respond sxs
expect_title "LOG NOT WRITTEN"
grep -q "cannot create later/session.csv: No such file or directory" "$work/app.log" || fail "no message"
mkdir later
expect_title "log: session.csv"
respond xx
xdotool key Escape
wait_exit
[[ $status -eq 0 ]] || fail "return code $status"
check_log later/session.csv 5 Esc
echo "fault missing directory: told, and nothing lost"

# The file removed while recording.
mkdir "$work/removed" && cd "$work/removed"
start_recording --log session.csv
respond sxs
rm session.csv
expect_title "it was removed; written again"
grep -q "was removed while recording" "$work/app.log" || fail "no message"
respond xx
xdotool key Escape
wait_exit
[[ $status -eq 0 ]] || fail "return code $status"
check_log session.csv 5 Esc
echo "fault file removed: told, and nothing lost"

# A full disk, on a small tmpfs where mounting is allowed.
mkdir "$work/full"
if mount -t tmpfs -o size=64k tmpfs "$work/full" 2>/dev/null; then
    mounted="$work/full"
    cd "$work/full"
    dd if=/dev/zero of=filler bs=4k 2>/dev/null || true
    start_recording --log session.csv
    respond sxs
    expect_title "LOG NOT WRITTEN"
    grep -q "No space left on device" "$work/app.log" || fail "no message"
    rm filler
    expect_title "log: session.csv"
    respond xx
    xdotool key Escape
    wait_exit
[[ $status -eq 0 ]] || fail "return code $status"
    check_log session.csv 5 Esc
    echo "fault disk full: told, and nothing lost"
    cd "$work" && umount "$mounted" && mounted=""
else
    echo "fault disk full: skipped here (tmpfs cannot be mounted); the injected ENOSPC cases cover it"
fi
# Keys as hands give them, in the window: a key held in the line editor repeats; held while
# recording it is one response; with Caps Lock on the title says so at once, and the S
# typed then is logged as a key, not counted.
mkdir "$work/held" && cd "$work/held"
"$binary" --mute --log held.csv >"$work/app.log" 2>&1 &
app_pid=$!
window=$(timeout 10 xdotool search --sync --classname '^skalventor$' | head -1)
xdotool windowfocus --sync "$window" 2>/dev/null || true
sleep 0.5
xdotool key Return
sleep 0.3
xdotool key space
sleep 0.3
xdotool keydown 2; sleep 1.2; xdotool keyup 2
xdotool key Return
xdotool type 0
xdotool key Return
sleep 0.5
xdotool key Return
sleep 0.3
xdotool keydown s; sleep 1.5; xdotool keyup s
sleep 0.3
xdotool key Caps_Lock
for _ in $(seq 5); do [[ "$(title)" == *"Caps Lock is on"* ]] && break; sleep 0.05; done
[[ "$(title)" == *"Caps Lock is on: upper-case letters are not counted"* ]] || fail "no Caps Lock note within 0.25 s: '$(title)'"
xdotool key s
sleep 0.3
xdotool key Caps_Lock
expect_title "log: held.csv"
[[ "$(title)" != *"Caps Lock"* ]] || fail "the Caps Lock note stayed"
xdotool key Escape
wait_exit
[[ $status -eq 0 ]] || fail "return code $status"
grep -q "minutes_entered=2222" held.csv || fail "the held 2 did not repeat in the line editor"
[[ $(grep -c ",response," held.csv) -eq 1 ]] || fail "a held s counted $(grep -c ",response," held.csv) times"
grep -q ",key,,,S," held.csv || fail "the S typed with Caps Lock on is not in the log"
echo "held keys and Caps Lock: one response, the note in the title, the S kept in the log"

# Saves from the window and their replays, byte for byte, over keys typed fast enough to
# land on the passes where the pens step a column.
save_as() {
    xdotool key p; sleep 0.3; xdotool key s; sleep 0.6
    xdotool type "$1"; xdotool key Return; sleep 0.3; xdotool key Return; sleep 0.5
    xdotool key Return; sleep 0.3; xdotool key Return; sleep 0.3
}
check_saves() {
    local log=$1 name at
    grep -c ',save,' "$log" | grep -qx "$2" || fail "$log: $(grep -c ',save,' "$log") saves, expected $2"
    while IFS=, read -r _ at _ _ _ _ name _; do
        name=${name%.skv}; name=${name##*/}
        "$binary" replay "$log" --until "$at" --skv "replayed-$name.skv" || fail "replay of $log at $at: status $?"
        cmp "replayed-$name.skv" "$name.skv" || fail "the replay of $name.skv differs from the saved picture"
    done < <(grep ',save,' "$log")
}
mkdir "$work/exact" && cd "$work/exact"
start_recording --log exact.csv
for name in one two three; do
    xdotool type --delay 12 "sxsxsxsxsxsxsxsxsxsxsxsxsxsxsxsxsxsxsxsx+s+s+s+sxsxsxsxmsxsxfsxsxsxsxsxsx"
    save_as "$name"
done
xdotool key Escape
wait_exit
[[ $status -eq 0 ]] || fail "return code $status"
check_saves exact.csv 3
echo "window saves and their replays over fast keys: identical"

# The clock moved: the day's clock starts half an hour before midnight and runs 600 times as fast,
# so a 60-minute sweep crosses midnight and ends within seconds, and a pause lasts half an hour.
mkdir "$work/moved" && cd "$work/moved"
SKALVENTOR_CLOCK="23:30:00.00 x600" "$binary" --mute --log moved.csv >"$work/app.log" 2>&1 &
app_pid=$!
window=$(timeout 10 xdotool search --sync --classname '^skalventor$' | head -1)
xdotool windowfocus --sync "$window" 2>/dev/null || true
sleep 0.5
xdotool key Return; sleep 0.3; xdotool key space; sleep 0.3
xdotool type 60; xdotool key Return; xdotool type 0; xdotool key Return; sleep 0.5
xdotool key Return; sleep 0.3
xdotool type --delay 40 "sxsxsxsxsxsxsxsx"
sleep 3
xdotool key p; sleep 3; xdotool key Return
xdotool type --delay 40 "sxsxsxsx"
save_as night
xdotool type --delay 40 "sxsx"
sleep 4
save_as morning
xdotool key Escape
wait_exit
[[ $status -eq 0 ]] || fail "return code $status"
check_log moved.csv 28 Esc
[[ $(head -2 moved.csv | tail -1 | cut -c1-10) != $(tail -1 moved.csv | cut -c1-10) ]] || fail "the date did not roll over"
grep -q ',sweep,' moved.csv || fail "no sweep ended"
check_saves moved.csv 2
"$binary" summary moved.csv | grep -Eq '^pauses: [3-9], [0-9]{4,}\.[0-9]{3} s in all' || fail "summary: $("$binary" summary moved.csv | grep pauses)"
echo "the clock moved past midnight and a sweep end: dates, saves and replays right"

# A log that could not be written at all: before the window goes, the screen tells the user
# what happened and where the rows are (a desktop-entry start shows no standard error); the
# program waits for a key and ends with 3.
mkdir "$work/unwritten" && cd "$work/unwritten"
HOME="$work/unwritten" start_recording --log missing/x.csv  # the rescued rows go there
respond sx
xdotool key Escape
sleep 1
kill -0 "$app_pid" 2>/dev/null || fail "the program ended without showing why its log was not written"
import -window "$window" "$work/unwritten.png"
/usr/bin/python3 "$here/check_shot.py" "$work/unwritten.png" 1:0.8 15:0.01 || fail "the message is not on the screen"
xdotool key space
wait_exit
[[ $status -eq 3 ]] || fail "return code $status after a log that was not written"
ls "$work/unwritten"/x.csv*.rescued >/dev/null 2>&1 || fail "no rows rescued"
echo "a log not written is told on the screen before the window closes"

echo "session log end-to-end run passed"
