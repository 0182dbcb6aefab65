#!/usr/bin/env bash
# Installs the Debian packages the build (and, with --test, the test suite) needs, but only
# those that are missing. Safe to run again and again. The package names hold on every
# current Debian release; the one that follows the compiler's version is worked out here.
set -euo pipefail

packages=(cmake g++ make pkg-config zlib1g-dev libsdl2-dev libx11-dev libxext-dev console-setup-linux libpng-dev)
if [[ "${1:-}" == "--test" ]]; then
    packages+=(libgtest-dev libbenchmark-dev clang xvfb xdotool x11-apps imagemagick netpbm python3-pil
               sox desktop-file-utils appstream mandoc man-db dpkg-dev x11-utils python3-pandas
               python3-xlib lintian)
fi

sudo=()
[[ $(id -u) -ne 0 ]] && sudo=(sudo)
updated=""
update_once() {
    [[ -n "$updated" ]] && return
    "${sudo[@]}" apt-get update -qq
    updated=1
}

installed() { dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q "install ok installed"; }

install_missing() {
    local missing=() p
    for p in "$@"; do installed "$p" || missing+=("$p"); done
    [[ ${#missing[@]} -eq 0 ]] && return
    echo "Installing: ${missing[*]}"
    update_once
    DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get -o DPkg::Lock::Timeout=300 install -y -qq --no-install-recommends "${missing[@]}"
}

install_missing "${packages[@]}"

# The sanitizer and libFuzzer runtime of the installed clang: a package of its own
# (libclang-rt-N-dev) where the release splits it off, else part of libclang-common-N-dev,
# which clang pulls in.
if [[ "${1:-}" == "--test" ]]; then
    major=$(clang --version | sed -n 's/.*clang version \([0-9][0-9]*\).*/\1/p' | head -n 1)
    runtime="libclang-rt-$major-dev"
    if ! installed "$runtime"; then
        apt-cache show "$runtime" >/dev/null 2>&1 || update_once
        if apt-cache show "$runtime" >/dev/null 2>&1; then install_missing "$runtime"; fi
    fi
fi
