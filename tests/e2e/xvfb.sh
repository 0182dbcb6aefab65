# Sourced by the end-to-end scripts: starts Xvfb on a free display, exports DISPLAY and
# sets xvfb_pid; the caller kills it. $work must name a scratch directory.
# SKALVENTOR_TEST_DISPLAY=:N runs the test on that X display (to watch it, say); by default
# on an Xvfb of its own.
if [[ -n "${SKALVENTOR_TEST_DISPLAY:-}" ]]; then
    export DISPLAY="$SKALVENTOR_TEST_DISPLAY"
else
    for display in $(seq 91 140); do
        [[ -e /tmp/.X11-unix/X$display || -e /tmp/.X$display-lock ]] || break
    done
    Xvfb ":$display" -screen 0 1024x768x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
    xvfb_pid=$!
    export DISPLAY=":$display"
fi
for _ in $(seq 100); do xdotool getmouselocation >/dev/null 2>&1 && break; sleep 0.05; done
