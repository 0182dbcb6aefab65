#!/bin/sh
# Builds the probes against an existing build tree: build.sh BUILD_DIR [OUTPUT_DIR]
set -eu
here=$(cd "$(dirname "$0")" && pwd)
build=${1:?build directory}
out=${2:-$build}
libs="$build/libskalventor_sdl.a $build/libskalventor_core.a $build/libskalventor_fonts.a $(sdl2-config --libs) -lpng -pthread"
for probe in host_probe; do
  c++ -std=c++20 -O2 -Wall -Wextra -I"$here/../../src" $(sdl2-config --cflags) "$here/$probe.cpp" $libs -o "$out/$probe"
  echo "$out/$probe"
done
