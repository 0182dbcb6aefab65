#!/usr/bin/env bash
# Renders the icon's PNG sizes from skalventor.svg (needs rsvg-convert, Debian's librsvg2-bin).
# The PNGs are kept in the repository so that a build needs no SVG renderer; run this after
# changing the SVG and commit the result (the Windows icon, skalventor.ico, too).
set -euo pipefail
cd "$(dirname "$0")"
for size in 16 24 32 48 64 128 256; do
    rsvg-convert --width "$size" --height "$size" skalventor.svg --output "skalventor-$size.png"
done
# The Windows program's icon: the same sizes in one file.
python3 make_ico.py skalventor.ico skalventor-{16,24,32,48,64,128,256}.png
