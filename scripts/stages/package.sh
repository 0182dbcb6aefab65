# The install and package checks, on the Release build, with the system's package tools
# standing guard so that they leave the system as it was (unless a throw-away CI machine
# asks for the package installed, SKALVENTOR_SYSTEM_INSTALL=1).
guard=(bash tests/install/system_guard.sh)
[[ ${SKALVENTOR_SYSTEM_INSTALL:-0} == 1 ]] && guard=()
"${guard[@]}" bash tests/install/install_check.sh build-release
"${guard[@]}" bash tests/install/deb_check.sh build-release
echo "result: $(grep -E '^(install|deb) check passed' "$stage_log" | paste -sd ';' | sed 's/;/; /g')"
