#!/usr/bin/env bash
# Sets up, builds and starts Skalventor. Arguments go to the program (try --help).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"$(nproc)" --target skalventor
exec build/skalventor "$@"
