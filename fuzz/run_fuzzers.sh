#!/usr/bin/env bash
# Builds every libFuzzer target (*_fuzzer.cpp) with AddressSanitizer and
# UndefinedBehaviorSanitizer in its own build directory and runs them side by side, each for
# FUZZ_SECONDS (default 30) on a scratch copy of its seed corpus fuzz/corpus/<name>/, so the
# repository's corpus never grows. Each one's output goes to BUILD_DIR/<name>.log; a failure
# prints the end of its log. Fails on any crash, leak, timeout or out-of-memory.
# SKALVENTOR_WERROR=ON makes compiler warnings errors, as the test run does.
#
#   fuzz/run_fuzzers.sh [build-dir]      (default build-fuzz)
#
# The test run gives them 30 s each. For hours of fuzzing apart from it, in a build folder of
# its own:
#   FUZZ_SECONDS=14400 bash fuzz/run_fuzzers.sh build-fuzz-long
set -euo pipefail

fuzz_dir=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
source_dir=$(dirname "$fuzz_dir")
build_dir=${1:-build-fuzz}
seconds=${FUZZ_SECONDS:-30}
source "$source_dir/scripts/parallel_build.sh"

# UB counts as a crash, not a warning, so libFuzzer stops and keeps the input.
flags="-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer -g"
CXX=clang++ cmake -S "$source_dir" -B "$build_dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DSKALVENTOR_FUZZ=ON -DBUILD_TESTING=OFF -DSKALVENTOR_HARDENING=OFF -DSKALVENTOR_WERROR="${SKALVENTOR_WERROR:-OFF}" \
  -DCMAKE_CXX_FLAGS="$flags" >/dev/null
parallel_build "$build_dir" --target fuzzers

# Absolute: a fuzzer may work in a folder of its own.
mkdir -p "$build_dir/fuzz-artifacts"
artifacts=$(cd "$build_dir/fuzz-artifacts" && pwd)
scratch=$(mktemp -d)
pids=()
trap 'kill "${pids[@]}" 2>/dev/null || true; rm -rf "$scratch"' EXIT

names=()
for source in "$fuzz_dir"/*_fuzzer.cpp; do
  name=$(basename "$source" .cpp)
  names+=("$name")
  corpus="$scratch/$name"
  mkdir -p "$corpus"
  if [[ -d "$fuzz_dir/corpus/$name" ]]; then cp -R "$fuzz_dir/corpus/$name/." "$corpus/"; fi
  "$build_dir/fuzz/$name" "$corpus" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
      -print_final_stats=1 -artifact_prefix="$artifacts/$name-" >"$build_dir/$name.log" 2>&1 &
  pids+=($!)
done
echo "== ${#names[@]} fuzzers side by side for ${seconds}s: ${names[*]} (logs in $build_dir/)"

status=0
for i in "${!names[@]}"; do
  name=${names[$i]}
  log="$build_dir/$name.log"
  if wait "${pids[$i]}"; then
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
    echo "ok $name: ${runs:-?} runs"
  else
    tail -n 60 "$log" >&2
    echo "!! $name failed; its log is $log, the input that did it is in $artifacts/"
    status=1
  fi
done
pids=()
exit $status
