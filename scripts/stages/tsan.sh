# The threaded tests under ThreadSanitizer.
SKALVENTOR_WERROR=ON bash scripts/tsan_tests.sh build-tsan
echo "result: $(sed -n 's/^thread sanitizer: //p' "$stage_log" | tail -n 1)"
