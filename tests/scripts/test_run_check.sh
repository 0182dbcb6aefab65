#!/usr/bin/env bash
# scripts/test.sh with its stages stood in for: they run side by side with standard input
# at /dev/null, each named with its result, and one that fails fails the run, shows the end
# of its log, and leaves the stages that need it not run, which fails the run too.
#   test_run_check.sh CHECKOUT
set -euo pipefail
checkout=$(realpath "$1")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; [[ -f "$work/out" ]] && cat "$work/out"; exit 1; }

mkdir -p "$work/scripts/stages"
cp "$checkout"/scripts/{test.sh,test_stage.sh,test_stages.mk,parallel_build.sh} "$work/scripts/"
echo 'exit 0' >"$work/scripts/setup.sh"
# Each stage: stdin must be /dev/null; linux and tsan each wait for the other to be running.
for stage in release linux package tsan fuzz windows; do
    cat >"$work/scripts/stages/$stage.sh" <<STAGE
[[ \$(readlink /proc/self/fd/0) == /dev/null ]] || { echo "standard input is \$(readlink /proc/self/fd/0)"; exit 1; }
touch build-logs/$stage.running
case $stage in linux) other=tsan ;; tsan) other=linux ;; *) other="" ;; esac
if [[ -n \$other ]]; then
    for _ in \$(seq 100); do [[ -e build-logs/\$other.running ]] && break; sleep 0.1; done
    [[ -e build-logs/\$other.running ]] || { echo "\$other did not run beside $stage"; exit 1; }
fi
[[ \${FAIL_STAGE:-} != $stage ]] || { echo "$stage broke here"; exit 3; }
echo "result: $stage is fine"
STAGE
done

# failing stage; the run's status; lines the output must hold
cases=(
    ";0;ok release;ok linux;ok package;ok tsan;ok fuzz;ok windows;linux is fine;every stage passed"
    "tsan;1;!! tsan failed after;tsan\\| tsan broke here;ok linux;ok windows;!! tsan ;FAILED in"
    "release;1;!! release failed after;ok linux;ok tsan;!! package  *not run;!! windows  *not run;FAILED in"
)
for entry in "${cases[@]}"; do
    IFS=';' read -r failing expected_status checks <<<"$entry"
    status=0
    FAIL_STAGE=$failing SKALVENTOR_JOBS=2 bash "$work/scripts/test.sh" >"$work/out" 2>&1 || status=$?
    [[ $status -eq $expected_status ]] || fail "with ${failing:-no stage} failing the run's status is $status"
    IFS=';' read -ra wanted <<<"$checks"
    for line in "${wanted[@]}"; do
        grep -Eq -- "$line" "$work/out" || fail "with ${failing:-no stage} failing, the output lacks '$line'"
    done
    echo "test run with ${failing:-no stage} failing: status $status, as it should be"
done
