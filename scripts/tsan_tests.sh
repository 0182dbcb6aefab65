#!/usr/bin/env bash
# The tests that run the program's helper threads (the log's syncer, the descriptor
# watcher, the silent clock, the audio callback against the program thread), built with
# clang's ThreadSanitizer in a folder of their own and run there. Any race or lock-order
# problem fails the run. SKALVENTOR_WERROR=ON makes compiler warnings errors.
#
#   scripts/tsan_tests.sh [build-dir]      (default build-tsan)
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir=${1:-build-tsan}
source scripts/parallel_build.sh

# Fortified calls and the sanitizer's interceptors do not mix: no hardening flags here.
CXX=clang++ cmake -S . -B "$build_dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=ON \
    -DSKALVENTOR_BENCHMARKS=OFF -DSKALVENTOR_HARDENING=OFF -DSKALVENTOR_WERROR="${SKALVENTOR_WERROR:-OFF}" \
    -DCMAKE_CXX_FLAGS="-fsanitize=thread -fno-omit-frame-pointer -g" >/dev/null
parallel_build "$build_dir" --target skalventor_tests skalventor_sdl_host_check

threaded='^(Program/LoggingFaults|Session(End|Start|Rescue|Sync|Title)|LogFile|SoundThreaded)\.|^SdlHost\.'
export TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1 exitcode=66"
if ctest --test-dir "$build_dir" -R "$threaded" --output-on-failure -j"$(nproc)" | tee "$build_dir/ctest.log"; then
    echo "thread sanitizer: $(grep -Eo '[0-9]+ tests passed|tests passed, 0 tests failed out of [0-9]+' "$build_dir/ctest.log" | tail -1), no race found"
else
    echo "thread sanitizer: a threaded test failed or raced; see above"
    exit 1
fi
