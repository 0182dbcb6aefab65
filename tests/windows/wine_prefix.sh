# Sourced by the Windows tests: a Wine prefix of the build's own (never the user's), made
# once, with the user's folders inside it rather than linked to $HOME. $build must name
# the Windows build folder.
export WINEPREFIX="$build/wine/prefix"
export HOME="$build/wine/home"
export WINEDEBUG=-all
# No menu entries or file associations on the desktop running the tests.
export WINEDLLOVERRIDES="winemenubuilder.exe=d;mscoree=d;mshtml=d"
unset DISPLAY
mkdir -p "$HOME"
# The Windows path of a user folder in the prefix, as a Linux path.
wine_user_dir() { echo "$WINEPREFIX/drive_c/users/$(id -un)/$1"; }
if [[ ! -f "$WINEPREFIX/system.reg" ]]; then
    wineboot -i >/dev/null 2>&1
    wineserver -w
    # Wine links Documents, Desktop ... to $HOME: folders of their own instead.
    for folder in Desktop Documents Downloads Music Pictures Videos; do
        if [[ -L $(wine_user_dir "$folder") ]]; then
            rm -f "$(wine_user_dir "$folder")"
            mkdir -p "$(wine_user_dir "$folder")"
        fi
    done
fi
# Wine starts faster with its server already up: keep it a while after each program.
wineserver -p10 2>/dev/null || true
