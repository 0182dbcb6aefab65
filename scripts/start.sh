#!/usr/bin/env bash
# Sets up, builds and starts Skalventor. Arguments go to the program (try --help). It
# builds in the checkout (build/, or SKALVENTOR_BUILD_DIR) with a job a core (or
# SKALVENTOR_JOBS) and runs in the folder it was started from: the session log and saved
# charts land there, and a relative file name in an argument means a file there. A line on
# standard error says what it is doing at each step, and how long it took.
set -euo pipefail
here=$(pwd)
checkout=$(cd "$(dirname "$0")/.." && pwd)
build=${SKALVENTOR_BUILD_DIR:-$checkout/build}
jobs=${SKALVENTOR_JOBS:-$(nproc)}
cd "$checkout"
started=$SECONDS
step() { echo "start.sh [$((SECONDS - started)) s] $*" >&2; }

step "1/4 the Debian packages the build needs (installs the missing ones)"
bash scripts/setup.sh
step "2/4 configuring the build in $build"
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
step "3/4 building with $jobs jobs (the first build takes a few minutes)"
cmake --build "$build" -j"$jobs" --target skalventor
step "4/4 starting $build/skalventor"
cd "$here"
exec "$build/skalventor" "$@"
