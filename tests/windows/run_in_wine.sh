#!/usr/bin/env bash
# Runs a Windows program under Wine in the build's own prefix, with its exit status.
#   run_in_wine.sh WINDOWS_BUILD_DIR PROGRAM.exe [ARGUMENTS...]
set -euo pipefail
build=$1
shift
source "$(dirname "$0")/wine_prefix.sh"
exec wine "$@"
