#!/usr/bin/env bash
# The installer under Wine: installs silently (/S) for this user alone, the Start-menu
# entry starts the program in Documents\Skalventor, the installed program runs and writes
# its log and chart there, and the silent uninstall takes the program, the entry and the
# Apps & features entry away but leaves the user's logs and charts.
#   installer_test.sh SETUP_EXE WINDOWS_BUILD_DIR
set -euo pipefail
setup=$1 build=$2
here=$(cd "$(dirname "$0")" && pwd)
source "$here/wine_prefix.sh"
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

key='HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\Skalventor'
program=$(wine_user_dir "AppData/Local/Programs/Skalventor")
menu=$(wine_user_dir "AppData/Roaming/Microsoft/Windows/Start Menu/Programs/Skalventor")
documents=$(wine_user_dir "Documents")/Skalventor
rm -rf "$program" "$menu" "$documents"

# The installer starts its work in a process of its own; wait for all of them.
wine "$setup" /S || fail "the installer exited with $?"
wineserver -w
for file in skalventor.exe uninstall.exe README.md LICENSE.txt LICENSE-fonts.txt LICENSE-libraries.txt skalventor.html skalventor.txt \
            RELEASE-NOTES.txt; do
    [[ -f $program/$file ]] || fail "not installed: $file"
done
# What the package says of itself: its version in the release notes, the manual's page
# with the stylesheet inside it (no link to a file that is not there).
version=$(basename "$setup" | sed -n 's/^skalventor-\(.*\)-setup\.exe$/\1/p')
notes=$(tr -d '\r' <"$program/RELEASE-NOTES.txt" 2>/dev/null || true)
[[ $notes == "Skalventor $version for Windows"* && $notes == *"skalventor-$version-setup.exe"* && $notes != *@* ]] ||
    fail "the release notes do not name version $version: $(head -n 1 <<<"$notes")"
if grep -q '<link rel="stylesheet"' "$program/skalventor.html" 2>/dev/null || ! grep -q '<style>' "$program/skalventor.html"; then
    fail "the manual's page links a stylesheet: $(grep -o '<link rel="stylesheet"[^>]*>' "$program/skalventor.html")"
fi
[[ -d $documents ]] || fail "Documents\\Skalventor was not made"
[[ -f $menu/Skalventor.lnk ]] || fail "no Start-menu entry"
if [[ -f $menu/Skalventor.lnk ]]; then
    mapfile -t link < <(/usr/bin/python3 "$here/shortcut_info.py" "$menu/Skalventor.lnk")
    [[ ${link[1]:-} == *'\Documents\Skalventor' ]] || fail "the entry starts in '${link[1]:-}'"
    [[ ${link[2]:-} == --documents-folder ]] || fail "the entry starts the program with '${link[2]:-}'"
fi
wine reg query "$key" /v UninstallString >/dev/null 2>&1 || fail "not listed in Apps & features"
# Apps & features shows the program's size: its files', in KB.
listed_kb=$(( $(wine reg query "$key" /v EstimatedSize 2>/dev/null | tr -d '\r' | sed -n 's/.*REG_DWORD *//p') ))
installed_kb=$(( $(du -sk --apparent-size "$program" | cut -f1) ))
(( listed_kb > 0 && listed_kb * 10 >= installed_kb * 9 && listed_kb * 10 <= installed_kb * 11 )) ||
    fail "Apps & features says $listed_kb KB; the program takes $installed_kb KB"

# The installed program, started where the Start-menu entry starts it; the log's name, with a
# blank and letters beyond any one ANSI code page, comes through the command line as Windows
# passes it.
printf 'key enter\nkey space\ntype 1\nkey enter\nkey enter\nwait 0.1\nkey enter\nwait 2\ntype sxs\nwait 1\n%s' \
    'type p\nwait 0.2\ntype s\nwait 1\ntype lab1\nkey enter\nkey enter\nwait 0.5\nkey enter\nkey esc\n' |
    sed 's/\\n/\n/g' >"$documents/session.txt"
(cd "$documents" && wine "$program/skalventor.exe" --headless --script session.txt --log "økt Δ1.csv" >/dev/null 2>&1) ||
    fail "the installed program ended with $?"
[[ -f $documents/lab1.skv && -f "$documents/økt Δ1.csv" ]] || fail "the installed program wrote no chart or log"
(cd "$documents" && wine "$program/skalventor.exe" summary "økt Δ1.csv" >summary.txt 2>&1) || fail "summary of the log"
grep -q "responses" "$documents/summary.txt" || fail "summary says: $(head -c 300 "$documents/summary.txt")"

# Documents\Skalventor removed: the entry's start makes it again and works there, wherever
# the launcher was.
rm -rf "$documents.kept" && mv "$documents" "$documents.kept"
(cd "$program" && wine "$program/skalventor.exe" --documents-folder --headless --script "$(winepath -w "$documents.kept/session.txt")" \
    --log entry.csv >/dev/null 2>"$build/entry.err") || fail "the entry's start ended with $?"
[[ -f $documents/entry.csv ]] || fail "the entry's start wrote no log in Documents\Skalventor: $(tr -d '\r' <"$build/entry.err")"
grep -q "logs and charts go to .*Documents.Skalventor" "$build/entry.err" || fail "the entry's start did not say where logs go"
rm -rf "$documents" && mv "$documents.kept" "$documents"

wine "$program/uninstall.exe" /S || fail "the uninstaller exited with $?"
wineserver -w
[[ ! -e $program/skalventor.exe && ! -e $program/uninstall.exe ]] || fail "the program is still there"
[[ ! -e $program ]] || fail "the program's folder is still there: $(ls "$program")"
[[ ! -e $menu ]] || fail "the Start-menu entry is still there"
! wine reg query "$key" >/dev/null 2>&1 || fail "still listed in Apps & features"
[[ -f $documents/lab1.skv && -f "$documents/økt Δ1.csv" ]] || fail "the uninstaller took the user's chart or log"

[[ $failures -eq 0 ]] && echo "ok: installed, started in Documents\\Skalventor, run, uninstalled; the user's files stay"
exit $((failures > 0))
