#!/usr/bin/env bash
# The same script gives the same bytes on both systems: each case of the table runs on the
# Linux build and, under Wine, on the Windows build; the screenshots (PNG), the speaker's
# WAV, the saved .skv charts and the session log must be identical, the log's wall-clock
# UTC offset aside. Then replay and summary of those logs, on each system, must agree.
#   headless_compare.sh LINUX_SKALVENTOR WINDOWS_SKALVENTOR_EXE WINDOWS_BUILD_DIR
set -euo pipefail
linux=$1 windows=$2 build=$3
source "$(dirname "$0")/wine_prefix.sh"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

to_recording() { printf 'key enter\nkey space\ntype %s\nkey enter\ntype %s\nkey enter\nwait 0.1\nkey enter\n' "$1" "$2"; }

case_both_curves() {
    printf 'wait 0.5\nshot title.png\n'
    to_recording 2 ""
    printf 'wait 2\ntype s\nwait 1\ntype x\nwait 0.5\ntype +\nwait 3\ntype sxsxsx\nwait 2\nshot curves.png\nkey esc\n'
}
case_markers() {
    to_recording 3 2
    printf 'wait 1\ntype ssssssssss\nwait 1\ntype m\nwait 2\ntype f\nwait 1\ntype xxxxxxxxxxx\nwait 1\nshot marks.png\nkey esc\n'
}
case_pauses() {
    to_recording 1 1
    printf 'wait 5\ntype s\nwait 1\ntype p\nwait 2.5\nshot paused.png\ntype l\nwait 1\nshot test-text.png\n'
    printf 'key enter\nwait 3\ntype x\ntype p\nwait 1\ntype p\nwait 2\ntype S\nshot resumed.png\nkey esc\n'
}
# The listing itself names the folder and its free space, which differ between the two
# runs; the chart drawn back after it, the saved file and the log must not. The name is
# typed in code page 865 and becomes UTF-8 on Linux, UTF-16 on Windows.
case_save() {
    to_recording 2 ""
    printf 'wait 3\ntype sxs\nwait 1\ntype p\nwait 0.2\ntype s\nwait 1\n'
    printf 'type r\xc3\xb8d\nkey enter\nkey enter\nwait 1\nkey enter\nwait 0.5\nshot after-save.png\nkey enter\n'
    printf 'wait 2\ntype x\nwait 1\nshot recording-again.png\nkey esc\n'
}
case_sweep_ends() {
    to_recording 1 4
    printf 'wait 20\ntype sss\nwait 45\ntype xx\nwait 70\ntype s\nwait 1\nshot third-sweep.png\nkey esc\n'
}
case_midnight() {
    printf 'clock 23:59:40.00\n'
    to_recording 1 ""
    printf 'wait 10\ntype s\nwait 15\ntype x\nwait 10\nshot after-midnight.png\nkey esc\n'
}
cases=(both_curves markers pauses save sweep_ends midnight)

strip_offset() { sed -E 's/^([^,]*)[+-][0-9]{2}:[0-9]{2},/\1,/' "$1"; }

for name in "${cases[@]}"; do
    "case_$name" >"$work/$name.txt"
    for system in linux windows; do mkdir -p "$work/$system/$name"; done
    (cd "$work/linux/$name" && "$linux" --headless --script "../../$name.txt" --wav sound.wav --log log.csv \
        >stdout.txt 2>stderr.txt; echo $? >status.txt)
    (cd "$work/windows/$name" && wine "$windows" --headless --script "../../$name.txt" --wav sound.wav --log log.csv \
        >stdout.txt 2>stderr.txt; echo $? >status.txt)
done

for name in "${cases[@]}"; do
    l="$work/linux/$name" w="$work/windows/$name"
    [[ $(cat "$l/status.txt") == 0 ]] || fail "$name: the Linux run ended with $(cat "$l/status.txt"): $(cat "$l/stderr.txt")"
    [[ $(cat "$l/status.txt") == $(cat "$w/status.txt") ]] ||
        fail "$name: exit status $(cat "$w/status.txt") on Windows, $(cat "$l/status.txt") on Linux: $(cat "$w/stderr.txt")"
    files=$(cd "$l" && ls | grep -Ev '^(stdout|stderr|status)\.txt$|^log\.csv$' || true)
    [[ $(cd "$w" && ls | grep -Ev '^(stdout|stderr|status)\.txt$|^log\.csv$' || true) == "$files" ]] ||
        fail "$name: other files: $(ls "$w" | tr '\n' ' ') against $(ls "$l" | tr '\n' ' ')"
    for file in $files; do
        cmp -s "$l/$file" "$w/$file" || fail "$name: $file differs"
    done
    if [[ -f "$l/log.csv" && -f "$w/log.csv" ]]; then
        cmp -s <(strip_offset "$l/log.csv") <(strip_offset "$w/log.csv") || fail "$name: the session logs differ"
    else
        fail "$name: a session log is missing"
    fi
    echo "$name: $(echo $files | wc -w) files and the log compared"
done

# The Linux log read on each system: replay draws the same charts (the one saved, at the
# save's recording time), summary says the same.
cp "$work/linux/save/log.csv" "$work/save.csv"
saved_at=$(awk -F, '$4 == "save" { print $2 }' "$work/save.csv")
(cd "$work" && "$linux" replay save.csv --until "$saved_at" --skv linux-replay.skv &&
    "$linux" replay save.csv --png linux-replay.png && "$linux" summary save.csv --bin 2 >linux-summary.txt) ||
    fail "replay or summary on Linux"
(cd "$work" && wine "$windows" replay save.csv --until "$saved_at" --skv windows-replay.skv &&
    wine "$windows" replay save.csv --png windows-replay.png &&
    wine "$windows" summary save.csv --bin 2 >windows-summary.txt) || fail "replay or summary on Windows"
cmp -s "$work/linux-replay.skv" "$work/windows-replay.skv" || fail "replay --skv differs"
cmp -s "$work/linux/save/rød.skv" "$work/windows-replay.skv" || fail "the Windows replay at the save is not the saved chart"
cmp -s "$work/linux-replay.png" "$work/windows-replay.png" || fail "replay --png differs"
cmp -s "$work/linux-summary.txt" <(tr -d '\r' <"$work/windows-summary.txt") || fail "summary differs"
echo "replay and summary compared"

# The figure of one log from both builds, pango's on Linux and FreeType's with HarfBuzz on
# Windows: the same page, the same words within a hundredth of a point (pdftotext), the same
# PNG pixel for pixel.
(cd "$work" && "$linux" plot save.csv --out linux-figure.pdf && "$linux" plot save.csv --out linux-figure.png &&
    wine "$windows" plot save.csv --out windows-figure.pdf && wine "$windows" plot save.csv --out windows-figure.png) ||
    fail "plot on one of the systems"
page() { pdfinfo "$1" | sed -n 's/^Page size: *//p'; }
[[ -n "$(page "$work/linux-figure.pdf")" && "$(page "$work/linux-figure.pdf")" == "$(page "$work/windows-figure.pdf")" ]] ||
    fail "figure pages: $(page "$work/linux-figure.pdf") on Linux, $(page "$work/windows-figure.pdf") on Windows"
for system in linux windows; do pdftotext -bbox "$work/$system-figure.pdf" "$work/$system-figure.words"; done
/usr/bin/python3 - "$work/linux-figure.words" "$work/windows-figure.words" <<'PY' || fail "the figures' text differs"
import re, sys
def words(path):
    found = re.findall(r'<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>', open(path).read())
    return [(w[4], [float(v) for v in w[:4]]) for w in found]
a, b = words(sys.argv[1]), words(sys.argv[2])
if not a or [w for w, _ in a] != [w for w, _ in b]:
    sys.exit(f"words {[w for w, _ in a]} and {[w for w, _ in b]}")
worst = max(abs(p - q) for (_, x), (_, y) in zip(a, b) for p, q in zip(x, y))
if worst > 0.01:
    sys.exit(f"a word {worst:.3f} pt apart")
print(f"the figures' {len(a)} words within {worst:.4f} pt")
PY
/usr/bin/python3 - "$work/linux-figure.png" "$work/windows-figure.png" <<'PY' || fail "the figures' pictures differ"
import sys
from PIL import Image, ImageChops
a, b = (Image.open(p).convert("RGB") for p in sys.argv[1:3])
if a.size != b.size:
    sys.exit(f"sizes {a.size} and {b.size}")
if ImageChops.difference(a, b).getbbox():
    sys.exit(f"they differ in {ImageChops.difference(a, b).getbbox()}")
print(f"the same figure, {a.width} x {a.height} pixels")
PY
echo "plot compared"

# Wrong use is told the same way, with the same status.
for args in "replay" "summary nothing.csv" "--bogus" "--headless" "replay save.csv --skv"; do
    # shellcheck disable=SC2086
    l=$(cd "$work" && "$linux" $args 2>&1 >/dev/null; echo "status $?")
    # shellcheck disable=SC2086
    w=$(cd "$work" && wine "$windows" $args 2>&1 >/dev/null | tr -d '\r'; echo "status ${PIPESTATUS[0]}")
    [[ "$l" == "$w" ]] || fail "'$args': Windows says '$w', Linux '$l'"
done
cmp -s <(wine "$windows" --version | tr -d '\r') <("$linux" --version) || fail "--version differs"
cmp -s <(wine "$windows" --help | tr -d '\r') <("$linux" --help) || fail "--help differs"
echo "usage errors, --help and --version compared"

# The log's UTC offset comes from the system's own time-zone settings (Wine's follow the
# Linux zone), even when some other program has set TZ, which the C library would read in a
# syntax of its own.
to_recording 1 "" >"$work/zone.txt"
printf 'wait 1\nkey esc\n' >>"$work/zone.txt"
offset() { sed -n '2s/^[^,]*\([+-][0-9][0-9]:[0-9][0-9]\),.*/\1/p' "$1"; }
for zone in America/New_York Asia/Kolkata; do
    stem=zone-${zone//\//-}
    (cd "$work" && TZ=$zone "$linux" --headless --script zone.txt --log "$stem-linux.csv" 2>/dev/null &&
        TZ=$zone wine "$windows" --headless --script zone.txt --log "$stem-windows.csv" 2>/dev/null) ||
        fail "TZ=$zone: a run failed"
    l=$(offset "$work/$stem-linux.csv") w=$(offset "$work/$stem-windows.csv")
    [[ -n "$l" && "$l" == "$w" ]] || fail "TZ=$zone: the Windows log says ${w:-nothing}, the Linux one ${l:-nothing}"
done
echo "the log's UTC offset follows the system's time zone with TZ set"

# A --log name that Windows would turn into another file (a stream, a device, a name it
# cuts short) is a wrong option, told with its rule, and nothing is made.
mkdir "$work/refused"
for name in ab:cd.csv con.csv aux x. "logs/nul.txt"; do
    status=0
    (cd "$work/refused" && wine "$windows" --headless --script ../zone.txt --log "$name" >/dev/null 2>../refused.txt) ||
        status=$?
    [[ $status -eq 2 ]] && grep -q "^skalventor: --log $name: " "$work/refused.txt" ||
        fail "--log '$name': status $status, '$(tr -d '\r' <"$work/refused.txt")'"
    [[ -z "$(ls -A "$work/refused")" ]] || fail "--log '$name' made $(ls -A "$work/refused")"
done
echo "--log names Windows forbids are refused"

[[ $failures -eq 0 ]] && echo "ok: ${#cases[@]} scripts, their files and logs, and the commands are the same on both systems"
exit $((failures > 0))
