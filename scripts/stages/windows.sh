# The Windows build and its tests under Wine. scripts/windows.sh runs make with a -j of its
# own: it gets a share of the jobs, and the font generator and the Linux program to compare
# with from the Release build.
unset MAKEFLAGS MFLAGS
SKALVENTOR_NATIVE_BUILD=build-release SKALVENTOR_JOBS=$(((SKALVENTOR_JOBS + 2) / 3)) \
    timeout 900 bash scripts/windows.sh --test
echo "result: $(ctest_outcome)"
