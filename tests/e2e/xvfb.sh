# Sourced by the end-to-end scripts: starts Xvfb on a free display, exports DISPLAY and
# sets xvfb_pid; the caller kills it. $work must name a scratch directory.
# SKALVENTOR_TEST_DISPLAY=:N runs the test on that X display (to watch it, say), one test
# there at a time; by default on an Xvfb of its own, which picks a free display itself, so
# that runs side by side (this checkout's or another's) never meet on one.
if [[ -n "${SKALVENTOR_TEST_DISPLAY:-}" ]]; then
    export DISPLAY="$SKALVENTOR_TEST_DISPLAY"
    # One test at a time on a display they share: they find their windows by class and title.
    exec 9>"${TMPDIR:-/tmp}/skalventor-test-display-${DISPLAY//[^0-9]/_}.lock"
    flock 9
else
    Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" >"$work/xvfb.log" 2>&1 &
    xvfb_pid=$!
    for _ in $(seq 100); do [[ -s "$work/display" ]] && break; sleep 0.05; done
    [[ -s "$work/display" ]] || { echo "FAIL: Xvfb did not start"; cat "$work/xvfb.log"; exit 1; }
    export DISPLAY=":$(head -1 "$work/display")"
fi
for _ in $(seq 100); do xdotool getmouselocation >/dev/null 2>&1 && break; sleep 0.05; done
