# The Release build the package is made from, warnings as errors.
cmake -S . -B build-release -DCMAKE_BUILD_TYPE=Release -DSKALVENTOR_WERROR=ON >/dev/null
parallel_build build-release
echo "result: built"
