#!/bin/sh
# Builds host_probe against an existing build tree: build.sh BUILD_DIR [OUTPUT]
set -eu
here=$(cd "$(dirname "$0")" && pwd)
build=${1:?build directory}
out=${2:-$build/host_probe}
c++ -std=c++20 -O2 -Wall -Wextra -I"$here/../../src" "$here/host_probe.cpp" \
  "$build/libskalventor_sdl.a" "$build/libskalventor_core.a" "$build/libskalventor_fonts.a" \
  $(sdl2-config --libs) -lpng -pthread -o "$out"
echo "$out"
