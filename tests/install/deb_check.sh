#!/usr/bin/env bash
# Builds the Debian package with cpack, looks into it with dpkg-deb and lintian, asks apt
# whether it would install (a simulation, nothing changes), and runs the program from the
# package unpacked into a root of its own, far from the build tree: --version and a short
# headless recording with a screenshot. The system is left as it was.
# SKALVENTOR_SYSTEM_INSTALL=1 (for a CI machine that is thrown away after the run) also
# installs the package with apt-get, runs it from the PATH and purges it again; that needs
# root or sudo without a password.
#   deb_check.sh BUILD_DIR
set -euo pipefail
build=$(realpath "$1")
work=$(mktemp -d)
installed_here=""
sudo=()
cleanup() {
    if [[ -n "$installed_here" ]]; then
        "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=300 purge -y -qq skalventor >/dev/null 2>&1 || true
    fi
    rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "deb check: $*" >&2; exit 1; }

(cd "$work" && cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work/out" >cpack.log 2>&1) ||
    { cat "$work/cpack.log"; fail "cpack failed"; }
deb=$(ls "$work"/out/skalventor_*.deb)
version=$("$build/skalventor" --version | awk '{print $2}')
[[ $(basename "$deb") == skalventor_${version}_$(dpkg --print-architecture).deb ]] || fail "package named $(basename "$deb")"

field() { dpkg-deb --field "$deb" "$1"; }
[[ $(field Package) == skalventor && $(field Version) == "$version" ]] || fail "package name or version"
[[ $(field Section) == science ]] || fail "section $(field Section)"
# A project address a user can write to, not a person's nor a placeholder's.
[[ $(field Maintainer) =~ ^Skalventor\ maintainers\ \<[a-z]+@skalventor\.org\>$ ]] || fail "maintainer '$(field Maintainer)'"
[[ $(field Description) == *"cumulative response recorder"* ]] || fail "description"
for command in replay summary agree plot study export; do
    [[ $(field Description) == *"$command"* ]] || fail "the description does not name the $command command"
done
for library in libsdl2-2.0-0 libc6; do
    [[ $(field Depends) == *"$library"* ]] || fail "Depends lacks $library: $(field Depends)"
done
dpkg-deb --contents "$deb" >"$work/contents"
for file in ./usr/bin/skalventor ./usr/share/doc/skalventor/copyright ./usr/share/man/man1/skalventor.1.gz \
            ./usr/share/icons/hicolor/scalable/apps/skalventor.svg; do
    grep -q " $file\$" "$work/contents" || fail "the package lacks $file"
done
grep -q ' ./usr/share/applications/.*\.desktop$' "$work/contents" || fail "the package lacks its desktop entry"
if grep -v ' root/root ' "$work/contents" | grep -q .; then fail "files not owned by root"; fi
# The changelog's newest entry is this version, and lintian finds no error or warning, nor a
# missing hardening flag (those are only notes to it). The original's own screen texts
# ("extention") show as notes on spelling, which stay.
dpkg-deb -x "$deb" "$work/extracted"
zcat "$work/extracted/usr/share/doc/skalventor/changelog.gz" 2>/dev/null | head -1 | grep -q "^skalventor ($version) " ||
    fail "the changelog's newest entry is not $version"
lintian --pedantic --info --fail-on error,warning "$deb" >"$work/lintian.log" 2>&1 ||
    { cat "$work/lintian.log"; fail "lintian"; }
if grep -E '^[A-Z]: skalventor: (hardening-|no-changelog|binary-has-unneeded-section)' "$work/lintian.log"; then
    fail "lintian: the package is not built as Debian builds its own"
fi

# Installable here: apt works out the dependencies without changing anything.
apt-get install --simulate -qq --no-install-recommends "$deb" >"$work/apt.log" 2>&1 ||
    { cat "$work/apt.log"; fail "apt-get would not install the package"; }

# A headless run as a user would make it, from an empty directory, with no display.
run_installed() {
    local program=$1
    mkdir "$work/run"
    cd "$work/run"
    [[ $(env -u DISPLAY "$program" --version) == "skalventor $version" ]] || fail "installed --version"
    printf '%s\n' "key enter" "key space" "type 1" "key enter" "key enter" "wait 0.1" "key enter" \
        "wait 2" "type sxs" "wait 2" "shot chart.png" "key esc" >script.txt
    env -u DISPLAY "$program" --headless --script script.txt || fail "the installed program's headless run failed"
    /usr/bin/python3 -c 'import sys; from PIL import Image; sys.exit(Image.open("chart.png").size != (640, 480))' ||
        fail "no 640 x 480 screenshot from the installed program"
    cd "$work"
    rm -rf "$work/run"
}

if ldd "$work/extracted/usr/bin/skalventor" | grep 'not found'; then fail "the packaged program lacks a library"; fi
run_installed "$work/extracted/usr/bin/skalventor"
desktop-file-validate "$work"/extracted/usr/share/applications/*skalventor*.desktop
if [[ ${SKALVENTOR_SYSTEM_INSTALL:-0} != 1 ]]; then
    echo "deb check passed: $(basename "$deb") inspected, installable, and run from a root of its own"
    exit 0
fi

if [[ $(id -u) -ne 0 ]]; then
    sudo -n true 2>/dev/null || fail "SKALVENTOR_SYSTEM_INSTALL=1 needs root or sudo without a password"
    sudo=(sudo -n)
fi
if dpkg-query -W -f='${Status}' skalventor 2>/dev/null | grep -q "install ok installed"; then
    echo "deb check: a skalventor package was installed before; this build's replaces it"
else
    installed_here=1
fi
"${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=300 install -y -qq --no-install-recommends "$deb" \
    >"$work/apt.log" 2>&1 || { cat "$work/apt.log"; fail "apt-get install failed"; }
program=$(env -i PATH=/usr/local/bin:/usr/bin:/bin bash -c 'command -v skalventor')
[[ $program == /usr/bin/skalventor ]] || fail "skalventor on the PATH is '$program'"
run_installed skalventor
desktop-file-validate /usr/share/applications/*skalventor*.desktop
echo "deb check passed: $(basename "$deb") installed into the system and run"
