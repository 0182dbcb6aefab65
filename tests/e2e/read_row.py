#!/usr/bin/python3
"""Reads a text row of the program's screen off a screenshot of its window, glyph by glyph,
with the console font the screen is drawn in (Debian's Uni2-VGA16, read here on its own).

  read_row.py SHOT.png ROW [FIRST LAST]    prints the row's text (rows and columns from 1)

The window shows the 640 x 480 screen scaled to fit and centred; each 8 x 16 cell is sampled
at its pixels' centres. A glyph pixel is one that is not black; a cell that matches no
printable ASCII glyph reads as '?'.
"""
import gzip
import struct
import sys

from PIL import Image

FONT = "/usr/share/consolefonts/Uni2-VGA16.psf.gz"
SCREEN_W, SCREEN_H, CELL_W, CELL_H = 640, 480, 8, 16


def ascii_glyphs():
    data = gzip.open(FONT).read()
    magic, mode, height = struct.unpack_from("<HBB", data)
    if magic != 0x0436 or height != CELL_H or not mode & 0x02:
        sys.exit(f"{FONT}: not a PSF1 font of 16-line glyphs with a Unicode table")
    count = 512 if mode & 0x01 else 256
    table = 4 + count * height
    glyphs, index, pos = {}, 0, table
    while index < count and pos + 1 < len(data):
        (code,) = struct.unpack_from("<H", data, pos)
        pos += 2
        if code == 0xFFFF:
            index += 1
        elif 0x20 <= code < 0x7F and chr(code) not in glyphs:
            glyphs[chr(code)] = data[4 + index * height: 4 + (index + 1) * height]
    return {bytes(bits): char for char, bits in glyphs.items()}


def read_row(path, row, first=1, last=80):
    image = Image.open(path).convert("RGB")
    scale = min(image.width / SCREEN_W, image.height / SCREEN_H)
    left = (image.width - SCREEN_W * scale) / 2
    top = (image.height - SCREEN_H * scale) / 2
    pixels = image.load()
    by_bits = ascii_glyphs()
    text = ""
    for column in range(first, last + 1):
        bits = bytearray()
        for y in range(CELL_H):
            line = 0
            for x in range(CELL_W):
                sx = left + ((column - 1) * CELL_W + x + 0.5) * scale
                sy = top + ((row - 1) * CELL_H + y + 0.5) * scale
                if pixels[int(sx), int(sy)] != (0, 0, 0):
                    line |= 0x80 >> x
            bits.append(line)
        text += by_bits.get(bytes(bits), "?")
    return text


if __name__ == "__main__":
    args = sys.argv[1:]
    print(read_row(args[0], int(args[1]), *(int(a) for a in args[2:4])))
