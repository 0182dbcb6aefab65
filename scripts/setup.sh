#!/usr/bin/env bash
# Installs the Debian packages the build (and, with --test, the test suite; with --windows,
# the Windows cross-build, its packaging and Wine) needs, but only those that are missing.
# Safe to run again and again. The package names hold on every
# current Debian release; the one that follows the compiler's version is worked out here.
set -euo pipefail

packages=(cmake g++ make pkg-config zlib1g-dev libsdl2-dev libx11-dev libxext-dev console-setup-linux
          libcairo2-dev libpango1.0-dev fonts-dejavu-core libcli11-dev libstb-dev nlohmann-json3-dev)
for option in "$@"; do
    case $option in
        --test | --windows) ;;
        *) echo "setup.sh: unknown option $option" >&2; exit 2 ;;
    esac
done
has_option() {
    local wanted=$1
    shift
    [[ " $* " == *" $wanted "* ]]
}
testing=""
has_option --test "$@" && testing=1
if has_option --windows "$@"; then
    # The cross compiler with std::thread (posix threads), GoogleTest's sources, the
    # installer's builder, Wine to run it all (wine has the commands, wine64 the 64-bit loader),
    # mandoc and col for the manual as HTML and text, dpkg-source to unpack the source packages
    # of what the Windows `plot` is built with.
    packages+=(g++-mingw-w64-x86-64-posix googletest nsis wine wine64 mandoc bsdextrautils python3 dpkg-dev)
fi
if [[ -n $testing ]]; then
    packages+=(libgtest-dev libbenchmark-dev clang xvfb xdotool x11-apps imagemagick netpbm python3-pil
               sox desktop-file-utils appstream mandoc man-db dpkg-dev x11-utils python3-pandas
               python3-xlib python3-numpy poppler-utils lintian)
    # The BIDS validator comes from npm; a Node.js of another origin brings its own npm.
    command -v npm >/dev/null || packages+=(npm)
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
if [[ -n $testing ]]; then
    major=$(clang --version | sed -n 's/.*clang version \([0-9][0-9]*\).*/\1/p' | head -n 1)
    runtime="libclang-rt-$major-dev"
    if ! installed "$runtime"; then
        apt-cache show "$runtime" >/dev/null 2>&1 || update_once
        if apt-cache show "$runtime" >/dev/null 2>&1; then install_missing "$runtime"; fi
    fi
fi
