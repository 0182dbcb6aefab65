#!/usr/bin/env bash
# The program needs no DLL beyond Windows' own: every DLL it imports is a system one.
set -euo pipefail
exe=$1
objdump=${OBJDUMP:-x86_64-w64-mingw32-objdump}
mapfile -t dlls < <("$objdump" -p "$exe" | sed -n 's/^\s*DLL Name: //p' | tr 'A-Z' 'a-z')
[[ ${#dlls[@]} -gt 0 ]] || { echo "FAIL: no imports read from $exe"; exit 1; }
system="kernel32.dll msvcrt.dll user32.dll gdi32.dll shell32.dll winmm.dll ole32.dll advapi32.dll ws2_32.dll"
status=0
for dll in "${dlls[@]}"; do
    if [[ " $system " != *" $dll "* ]]; then
        echo "FAIL: $exe needs $dll"
        status=1
    fi
done
[[ $status -eq 0 ]] && echo "ok: imports only ${dlls[*]}"
exit $status
