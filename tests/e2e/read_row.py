#!/usr/bin/python3
"""Reads the text lines of the program's screen off a screenshot of its window, glyph by
glyph, with the console font the screen is drawn in (Debian's Uni2-VGA16, read here on its
own).

  read_row.py SHOT.png     prints each line of text found, top to bottom

The window shows the 640 x 480 screen scaled to fill it; each 8 x 16 cell is sampled at its
pixels' centres. Where the picture's lines begin is not assumed: every pixel row is
tried as the top of a text line, and the lines where most cells match a printable ASCII
glyph are kept. A glyph pixel is one that is not black; a cell that matches no glyph reads
as '?'.
"""
import gzip
import struct
import sys

import numpy
from PIL import Image

FONT = "/usr/share/consolefonts/Uni2-VGA16.psf.gz"
SCREEN_W, SCREEN_H, CELL_W, CELL_H, COLUMNS = 640, 480, 8, 16, 80
LEAST_GLYPHS = 8  # cells other than blanks that match, for a line to count


def ascii_glyphs():
    data = gzip.open(FONT).read()
    magic, mode, height = struct.unpack_from("<HBB", data)
    if magic != 0x0436 or height != CELL_H or not mode & 0x02:
        sys.exit(f"{FONT}: not a PSF1 font of 16-line glyphs with a Unicode table")
    count = 512 if mode & 0x01 else 256
    glyphs, index, pos = {}, 0, 4 + count * height
    while index < count and pos + 1 < len(data):
        (code,) = struct.unpack_from("<H", data, pos)
        pos += 2
        if code == 0xFFFF:
            index += 1
        elif 0x20 <= code < 0x7F:
            glyphs.setdefault(data[4 + index * height: 4 + (index + 1) * height], chr(code))
    return glyphs


def text_lines(path):
    image = numpy.asarray(Image.open(path).convert("RGB")).astype(int)
    height, width = image.shape[:2]
    scale, x_scale = height / SCREEN_H, width / SCREEN_W
    lit = image.sum(axis=2) > 0
    columns = ((numpy.arange(SCREEN_W) + 0.5) * x_scale).astype(int)
    lit = lit[:, columns]
    weights = 1 << numpy.arange(CELL_W - 1, -1, -1)
    glyphs = ascii_glyphs()
    found = []
    for top in range(0, height - int(CELL_H * scale) + 1):
        rows = (top + (numpy.arange(CELL_H) + 0.5) * scale).astype(int)
        bits = (lit[rows].reshape(CELL_H, COLUMNS, CELL_W) * weights).sum(axis=2)
        text = "".join(glyphs.get(bytes(bits[:, c].astype(numpy.uint8)), "?") for c in range(COLUMNS))
        matched = sum(ch not in "? " for ch in text)
        if matched >= LEAST_GLYPHS:
            found.append((top, matched, text.rstrip()))
    # One line of text matches at one top (or a run of them at larger scales): keep the best.
    lines = []
    for top, matched, text in found:
        if lines and top - lines[-1][0] < CELL_H * scale / 2:
            if matched > lines[-1][1]:
                lines[-1] = (top, matched, text)
            continue
        lines.append((top, matched, text))
    return [text for _, _, text in lines]


if __name__ == "__main__":
    for line in text_lines(sys.argv[1]):
        print(line)
