#!/usr/bin/env bash
# Sets up, builds and runs every test: the unit and scenario tests, the tool and install
# checks and the end-to-end run under Xvfb first, so that a failure shows within seconds;
# then the Windows build and its tests under Wine (scripts/windows.sh --test, at most 15
# minutes; SKALVENTOR_WINDOWS=0 leaves it out); then the fuzzers side by side for a bounded
# time (FUZZ_SECONDS, default 30), their output in log files. Compiler warnings are errors
# here. The summary comes last.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh --test
jobs=$(nproc)
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=ON -DSKALVENTOR_WERROR=ON >/dev/null
cmake --build build -j"$jobs"

status=0
ctest --test-dir build --output-on-failure -j"$jobs" | tee build/ctest.log || status=1
if [[ ${SKALVENTOR_WINDOWS:-1} != 0 ]]; then
    SKALVENTOR_NATIVE_BUILD=build SKALVENTOR_JOBS=$jobs timeout 900 bash scripts/windows.sh --test 2>&1 |
        tee build/windows.log || status=1
fi
SKALVENTOR_WERROR=ON FUZZ_SECONDS="${FUZZ_SECONDS:-30}" bash fuzz/run_fuzzers.sh build-fuzz | tee build/fuzz.log ||
    status=1

echo
echo "== summary"
grep -E "^(ok|!!) " build/fuzz.log || echo "the fuzzers gave no summary"
grep -E "tests passed|tests failed" build/ctest.log || echo "ctest gave no summary"
if [[ ${SKALVENTOR_WINDOWS:-1} != 0 ]]; then
    echo -n "Windows, under Wine: "
    grep -E "tests passed|tests failed" build/windows.log || echo "the Windows build or its tests stopped early"
fi
exit $status
