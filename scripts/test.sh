#!/usr/bin/env bash
# Sets up, builds and runs every test: the fuzzers for a bounded time, then the unit and
# scenario tests, the tool checks and the end-to-end run under Xvfb.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh --test
jobs=$(nproc)
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSKALVENTOR_TESTS=ON -DSKALVENTOR_BENCHMARKS=ON >/dev/null
cmake --build build -j"$jobs"
FUZZ_SECONDS="${FUZZ_SECONDS:-30}" bash fuzz/run_fuzzers.sh build-fuzz
ctest --test-dir build --output-on-failure -j"$jobs"
