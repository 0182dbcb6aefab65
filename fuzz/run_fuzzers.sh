#!/usr/bin/env bash
# Builds every libFuzzer target with AddressSanitizer and UndefinedBehaviorSanitizer in
# its own build directory and runs each for FUZZ_SECONDS (default 30) on a scratch copy
# of its seed corpus fuzz/corpus/<name>/, so the repository's corpus never grows.
# Fails on the first crash, leak, timeout or out-of-memory.
#
#   fuzz/run_fuzzers.sh [build-dir]      (default build-fuzz)
set -euo pipefail

fuzz_dir=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
source_dir=$(dirname "$fuzz_dir")
build_dir=${1:-build-fuzz}
seconds=${FUZZ_SECONDS:-30}

# UB counts as a crash, not a warning, so libFuzzer stops and keeps the input.
flags="-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer -g"
CXX=clang++ cmake -S "$source_dir" -B "$build_dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DSKALVENTOR_FUZZ=ON -DSKALVENTOR_TESTS=OFF -DSKALVENTOR_BENCHMARKS=OFF -DCMAKE_CXX_FLAGS="$flags"
cmake --build "$build_dir" --target fuzzers -j"$(nproc)"

artifacts="$build_dir/fuzz-artifacts"
mkdir -p "$artifacts"
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

status=0
for source in "$fuzz_dir"/*_fuzzer.cpp; do
  name=$(basename "$source" .cpp)
  corpus="$scratch/$name"
  mkdir -p "$corpus"
  if [[ -d "$fuzz_dir/corpus/$name" ]]; then cp -R "$fuzz_dir/corpus/$name/." "$corpus/"; fi
  log="$build_dir/$name.log"
  echo "== $name: ${seconds}s (log: $log)"
  if "$build_dir/fuzz/$name" "$corpus" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
      -print_final_stats=1 -artifact_prefix="$artifacts/$name-" >"$log" 2>&1; then
    grep -E "^stat::number_of_executed_units" "$log" || true
  else
    tail -n 60 "$log" >&2
    echo "!! $name failed; the input that did it is in $artifacts/" >&2
    status=1
  fi
done
exit $status
