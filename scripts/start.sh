#!/usr/bin/env bash
# Sets up, builds and starts Skalventor. Arguments go to the program (try --help). It
# builds in the checkout (build/, or SKALVENTOR_BUILD_DIR) and runs in the folder it was
# started from: the session log and saved charts land there, and a relative file name in
# an argument means a file there.
set -euo pipefail
here=$(pwd)
checkout=$(cd "$(dirname "$0")/.." && pwd)
build=${SKALVENTOR_BUILD_DIR:-$checkout/build}
cd "$checkout"
bash scripts/setup.sh
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" -j"$(nproc)" --target skalventor
cd "$here"
exec "$build/skalventor" "$@"
