# Sourced by the end-to-end scripts: starts Xvfb on a free display, exports DISPLAY and
# sets xvfb_pid; the caller kills it. $work must name a scratch directory.
# SKALVENTOR_TEST_DISPLAY=:N runs the test on that X display (to watch it, say); by default
# on an Xvfb of its own, whose number Xvfb itself chooses and locks (-displayfd), so that
# test runs side by side never take the same one.
if [[ -n "${SKALVENTOR_TEST_DISPLAY:-}" ]]; then
    export DISPLAY="$SKALVENTOR_TEST_DISPLAY"
else
    Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/xvfb.display" >"$work/xvfb.log" 2>&1 &
    xvfb_pid=$!
    for _ in $(seq 100); do [[ -s "$work/xvfb.display" ]] && break; sleep 0.05; done
    display=$(head -n 1 "$work/xvfb.display")
    if [[ -z "$display" ]]; then
        echo "FAIL: Xvfb did not start: $(cat "$work/xvfb.log")"
        exit 1
    fi
    export DISPLAY=":$display"
fi
for _ in $(seq 100); do xdotool getmouselocation >/dev/null 2>&1 && break; sleep 0.05; done
