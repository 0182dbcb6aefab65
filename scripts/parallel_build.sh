# Sourced by the build scripts. parallel_build DIR [ARGS...] builds with the jobs of the make
# that runs the script when there is one (scripts/test.sh shares one pool among its stages),
# else with SKALVENTOR_JOBS jobs, by default one a core.
parallel_build() {
    if [[ ${MAKEFLAGS:-} == *jobserver* ]]; then
        cmake --build "$@"
    else
        cmake --build "$@" -j"${SKALVENTOR_JOBS:-$(nproc)}"
    fi
}
