"""Puts the icon's PNG sizes into one Windows icon file (ICO with PNG images, which
Windows Vista and later read): make_ico.py OUT.ico IN-16.png IN-24.png ..."""
import struct
import sys

images = [open(name, "rb").read() for name in sys.argv[2:]]
with open(sys.argv[1], "wb") as out:
    out.write(struct.pack("<HHH", 0, 1, len(images)))
    offset = 6 + 16 * len(images)
    for png in images:
        width, height = struct.unpack(">II", png[16:24])
        # 256 pixels is written as 0; 32 bits per pixel.
        out.write(struct.pack("<BBBBHHII", width % 256, height % 256, 0, 0, 1, 32, len(png), offset))
        offset += len(png)
    for png in images:
        out.write(png)
