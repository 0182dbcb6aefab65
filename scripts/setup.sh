#!/usr/bin/env bash
# Installs the Debian packages the build (and, with --test, the test suite) needs, but only
# those that are missing. Safe to run again and again.
set -euo pipefail

packages=(cmake g++ make pkg-config zlib1g-dev libsdl2-dev console-setup-linux libpng-dev
          libgtest-dev libbenchmark-dev)
if [[ "${1:-}" == "--test" ]]; then
    packages+=(clang libclang-rt-14-dev xvfb xdotool x11-apps imagemagick netpbm python3-pil sox
              x11-utils python3-pandas python3-xlib)
fi

missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[[ ${#missing[@]} -eq 0 ]] && exit 0

echo "Installing: ${missing[*]}"
sudo=()
[[ $(id -u) -ne 0 ]] && sudo=(sudo)
"${sudo[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
