#!/usr/bin/env bash
# Sets up, builds and runs every test: the unit and scenario tests, the tool and install
# checks and the end-to-end run under Xvfb first, so that a failure shows within seconds;
# then the threaded tests under ThreadSanitizer; then the Windows build and its tests under
# Wine (scripts/windows.sh --test, at most 15 minutes; SKALVENTOR_WINDOWS=0 leaves it out);
# then the fuzzers side by side for a bounded time (FUZZ_SECONDS, default 30), their output
# in log files. Compiler warnings are errors here. The summary comes last.
#
# Each build has a folder of its own, and none is build/, which stays the README's:
#   build-release  the configuration the package is made from (Release), built warning-free;
#                  the install and package checks look at it
#   build-test     the tests
#   build-tsan     the threaded tests with ThreadSanitizer
#   build-windows  the Windows build
#   build-fuzz     the fuzzers
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh --test
jobs=$(nproc)
here=$(pwd)

cmake -S . -B build-release -DCMAKE_BUILD_TYPE=Release -DSKALVENTOR_WERROR=ON >/dev/null
cmake --build build-release -j"$jobs"
cmake -S . -B build-test -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=ON -DSKALVENTOR_WERROR=ON \
    -DSKALVENTOR_PACKAGE_BUILD_DIR="$here/build-release" >/dev/null
cmake --build build-test -j"$jobs"

status=0
ctest --test-dir build-test --output-on-failure -j"$jobs" | tee build-test/ctest.log || status=1
SKALVENTOR_WERROR=ON bash scripts/tsan_tests.sh build-tsan | tee build-test/tsan.log || status=1
if [[ ${SKALVENTOR_WINDOWS:-1} != 0 ]]; then
    SKALVENTOR_NATIVE_BUILD=build-test SKALVENTOR_JOBS=$jobs timeout 900 bash scripts/windows.sh --test 2>&1 |
        tee build-test/windows.log || status=1
fi
SKALVENTOR_WERROR=ON FUZZ_SECONDS="${FUZZ_SECONDS:-30}" bash fuzz/run_fuzzers.sh build-fuzz | tee build-test/fuzz.log ||
    status=1

echo
echo "== summary"
grep -E "^(ok|!!) " build-test/fuzz.log || echo "the fuzzers gave no summary"
grep -E "^thread sanitizer: " build-test/tsan.log || echo "the thread sanitizer run gave no summary"
grep -E "tests passed|tests failed" build-test/ctest.log || echo "ctest gave no summary"
if [[ ${SKALVENTOR_WINDOWS:-1} != 0 ]]; then
    echo -n "Windows, under Wine: "
    grep -E "tests passed|tests failed" build-test/windows.log || echo "the Windows build or its tests stopped early"
fi
exit $status
