# The fuzzers, side by side for FUZZ_SECONDS each.
SKALVENTOR_WERROR=ON FUZZ_SECONDS="${FUZZ_SECONDS:-30}" bash fuzz/run_fuzzers.sh build-fuzz
echo "result: $(sed -n 's/^ok //p' "$stage_log" | paste -sd ';' | sed 's/;/; /g')"
