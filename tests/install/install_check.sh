#!/usr/bin/env bash
# `cmake --install` into a staging DESTDIR, then the installed tree looked at as a desktop and
# a packager would: every file in its place, the desktop entry, the AppStream metainfo and the
# manual page pass their validators, the icons are the sizes their folders say, and the
# version is the same everywhere.
#   install_check.sh BUILD_DIR
set -euo pipefail
build=$(realpath "$1")
stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT
fail() { echo "install check: $*" >&2; exit 1; }

prefix=/usr/local
DESTDIR="$stage" cmake --install "$build" --prefix "$prefix" >"$stage.log" 2>&1 ||
    { cat "$stage.log"; rm -f "$stage.log"; fail "cmake --install failed"; }
rm -f "$stage.log"
root="$stage$prefix"

app_id=$(sed -n 's/^SKALVENTOR_APP_ID:STRING=//p' "$build/CMakeCache.txt")
desktop="$root/share/applications/$app_id.desktop"
metainfo="$root/share/metainfo/$app_id.metainfo.xml"
man_page="$root/share/man/man1/skalventor.1.gz"
expected=(bin/skalventor "share/applications/$app_id.desktop" "share/metainfo/$app_id.metainfo.xml"
          share/man/man1/skalventor.1.gz share/doc/skalventor/copyright share/doc/skalventor/changelog.gz
          share/icons/hicolor/scalable/apps/skalventor.svg)
for size in 16 24 32 48 64 128 256; do expected+=("share/icons/hicolor/${size}x${size}/apps/skalventor.png"); done
for file in "${expected[@]}"; do [[ -f "$root/$file" ]] || fail "$prefix/$file is missing"; done
[[ -x "$root/bin/skalventor" ]] || fail "the program is not executable"
unexpected=$(cd "$root" && find . -type f | sed 's|^\./||' | grep -v '^share/doc/skalventor/docs/' | sort |
             comm -23 - <(printf '%s\n' "${expected[@]}" share/doc/skalventor/README.md | sort))
[[ -z "$unexpected" ]] || fail "files nobody asked for: $unexpected"
# The README and the guides as installed: every link leads to a file that is there too.
/usr/bin/python3 "$(dirname "$0")/../docs/docs_check.py" "$root/share/doc/skalventor" || fail "the installed guides"

desktop-file-validate "$desktop"
grep -qx 'Categories=Science;Education;' "$desktop" || fail "desktop entry categories"
grep -q '^Exec=.*skalventor --documents-folder </dev/null' "$desktop" ||
    fail "the desktop entry must start the program in the documents folder with /dev/null as input"
appstreamcli validate --no-net "$metainfo" >"$stage/appstream.log" || { cat "$stage/appstream.log"; fail "AppStream metainfo"; }

mandoc -T lint -W warning "$man_page" || fail "manual page lint"
MANWIDTH=80 man --warnings -l "$man_page" >"$stage/man.txt" 2>"$stage/man.err" || fail "man -l failed"
[[ ! -s "$stage/man.err" ]] || { cat "$stage/man.err"; fail "man -l warns"; }
for section in OPTIONS "SCREENS AND KEYS" AUTOMATION FILES "EXIT STATUS"; do
    grep -q "^$section" "$stage/man.txt" || fail "the manual page has no $section section"
done

grep -q 'Dmitry Bolkhovityanov' "$root/share/doc/skalventor/copyright" || fail "copyright lacks the font notice"
grep -q 'MIT License' "$root/share/doc/skalventor/copyright" || fail "copyright lacks the licence"

/usr/bin/python3 - "$root/share/icons/hicolor" <<'PY'
import pathlib, sys
from PIL import Image
for png in pathlib.Path(sys.argv[1]).glob("*x*/apps/skalventor.png"):
    size = tuple(int(n) for n in png.parent.parent.name.split("x"))
    if Image.open(png).size != size:
        sys.exit(f"{png}: {Image.open(png).size}, its folder says {size}")
PY

version=$("$root/bin/skalventor" --version | awk '{print $2}')
zcat "$man_page" | grep -q "^\.TH SKALVENTOR 1 .*\"skalventor $version\"" || fail "the manual page is not of version $version"
grep -q "<release version=\"$version\"" "$metainfo" || fail "the metainfo has no release $version"
echo "install check passed: ${#expected[@]} files under $prefix"
