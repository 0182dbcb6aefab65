#!/usr/bin/env bash
# Runs one stage of the test run, scripts/stages/STAGE.sh (scripts/test.sh runs them side by
# side through scripts/test_stages.mk): its output goes to build-logs/STAGE.log, one line
# says when it starts and one its result and time, with the end of its log when it failed,
# and build-logs/STAGE.result keeps the result for the summary. A stage's builds take their
# compile jobs from the run's shared pool (parallel_build).
#   test_stage.sh STAGE
set -euo pipefail
cd "$(dirname "$0")/.."
stage=$1
[[ -f scripts/stages/$stage.sh ]] || { echo "test_stage.sh: no stage $stage" >&2; exit 2; }
export SKALVENTOR_JOBS=${SKALVENTOR_JOBS:-$(nproc)}
mkdir -p build-logs
export stage_log=build-logs/$stage.log
clock() { printf '%d:%02d' $(($1 / 60)) $(($1 % 60)); }

echo "   $stage started"
start=$SECONDS
status=0
# A process of its own, so that -e holds in it. Standard input at /dev/null: make hands a job
# run side by side a closed pipe there, which the window programs under test would take for
# redirected keys that have ended.
bash -c 'set -euo pipefail
    source scripts/parallel_build.sh
    # The last ctest summary in the stage log.
    ctest_outcome() { grep -Eo "[0-9]+% tests passed, [0-9]+ tests failed out of [0-9]+" "$stage_log" | tail -n 1; }
    source "scripts/stages/$1.sh"' test_stage "$stage" </dev/null >"$stage_log" 2>&1 || status=$?
took=$((SECONDS - start))
if [[ $status -eq 0 ]]; then
    outcome=$(sed -n 's/^result: //p' "$stage_log" | tail -n 1)
    echo "ok $stage $took $outcome" >"build-logs/$stage.result"
    echo "ok $stage after $(clock "$took")"
else
    echo "!! $stage $took failed with status $status; its output is $(pwd)/$stage_log" >"build-logs/$stage.result"
    echo "!! $stage failed after $(clock "$took"); the end of $stage_log:"
    tail -n 40 "$stage_log" | sed "s/^/   $stage| /"
fi
exit $status
