#!/usr/bin/env bash
# Sets up, builds and runs every test, in stages side by side (scripts/test_stages.mk says
# which and what each needs first, scripts/stages/ what each runs): a line when a stage
# starts, one with its result and time when it ends (with the end of its log when it failed),
# and a summary of them all last. The run fails when any stage fails.
#
# Each stage builds in a folder of its own, and none is build/, which stays the README's:
#   build-release  the configuration the package is made from (Release), built warning-free
#   build-test     the tests
#   build-tsan     the threaded tests with ThreadSanitizer
#   build-windows  the Windows build, with its Wine prefix
#   build-fuzz     the fuzzers
#   build-logs     each stage's output
#   build-home     the caches and settings the tools write (fontconfig, PulseAudio, ...)
# Nothing is installed into the system but the Debian packages scripts/setup.sh names;
# SKALVENTOR_SYSTEM_INSTALL=1 (a CI machine thrown away after the run) also installs the .deb
# for a while (tests/install/deb_check.sh).
#
#   scripts/test.sh [STAGE...]      (default every stage; a stage named runs those it needs)
# SKALVENTOR_JOBS: the compile jobs all stages share (default one a core);
# SKALVENTOR_WINDOWS=0 leaves the Windows stage out; FUZZ_SECONDS each fuzzer's time (30).
set -euo pipefail
cd "$(dirname "$0")/.."
windows=${SKALVENTOR_WINDOWS:-1}
stages=(release linux package tsan fuzz)
[[ $windows != 0 ]] && stages+=(windows)
if [[ $# -gt 0 ]]; then
    for stage in "$@"; do
        [[ " ${stages[*]} " == *" $stage "* ]] || { echo "test.sh: no stage $stage (${stages[*]})" >&2; exit 2; }
    done
    stages=("$@")
    [[ " ${stages[*]} " == *" windows "* ]] || windows=0
fi
if [[ $windows != 0 ]]; then bash scripts/setup.sh --test --windows; else bash scripts/setup.sh --test; fi

export SKALVENTOR_JOBS=${SKALVENTOR_JOBS:-$(nproc)}
unset CMAKE_BUILD_PARALLEL_LEVEL
# The tools' own files stay in the checkout, not in the home folder.
home=$(pwd)/build-home
export XDG_CACHE_HOME=$home/cache XDG_CONFIG_HOME=$home/config XDG_DATA_HOME=$home/data XDG_STATE_HOME=$home/state
mkdir -p "$XDG_CACHE_HOME" "$XDG_CONFIG_HOME" "$XDG_DATA_HOME" "$XDG_STATE_HOME"

rm -rf build-logs
mkdir -p build-logs
echo "== ${#stages[@]} stages side by side (${stages[*]}), $SKALVENTOR_JOBS compile jobs among them; logs in build-logs/"
start=$SECONDS
status=0
make -s -k -j"$SKALVENTOR_JOBS" -f scripts/test_stages.mk "${stages[@]}" || status=1
took=$((SECONDS - start))

echo
echo "== summary"
for stage in "${stages[@]}"; do
    if [[ -f build-logs/$stage.result ]]; then
        read -r mark name seconds rest <"build-logs/$stage.result"
        printf '%s %-8s %d:%02d  %s\n' "$mark" "$name" $((seconds / 60)) $((seconds % 60)) "$rest"
    else
        printf '!! %-8s        not run: a stage it needs failed\n' "$stage"
        status=1
    fi
done
printf '== %s in %d:%02d\n' "$([[ $status -eq 0 ]] && echo "every stage passed" || echo "FAILED")" \
    $((took / 60)) $((took % 60))
exit $status
