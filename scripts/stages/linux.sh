# The tests' build and every test of the Linux program but the package's (a stage of its own).
cmake -S . -B build-test -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=ON -DSKALVENTOR_WERROR=ON >/dev/null
parallel_build build-test
# The tests build nothing: they need no jobs of the pool (scripts/start.sh's check takes its own).
unset MAKEFLAGS MFLAGS
ctest --test-dir build-test --output-on-failure -j"$SKALVENTOR_JOBS" -E '^Install\.'
echo "result: $(ctest_outcome)"
