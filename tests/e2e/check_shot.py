#!/usr/bin/python3
"""Looks at a screenshot or a saved chart the way a person would: which colours fill it.

  check_shot.py SHOT.png COLOUR:MIN_SHARE ...   share of the picture in that colour, at least
  check_shot.py SHOT.png COLOUR:-MAX_SHARE ...  at most
  check_shot.py --size W H FILE                 the picture is W x H pixels

COLOUR is a palette index 0-15 of the standard 16-colour palette.
"""
import sys

from PIL import Image

PALETTE = [(0, 0, 0), (0, 0, 168), (0, 168, 0), (0, 168, 168), (168, 0, 0), (168, 0, 168), (168, 84, 0),
           (168, 168, 168), (84, 84, 84), (84, 84, 252), (84, 252, 84), (84, 252, 252), (252, 84, 84),
           (252, 84, 252), (252, 252, 84), (252, 252, 252)]


def shares(path):
    image = Image.open(path).convert("RGB")
    counts = {}
    for count, rgb in image.getcolors(maxcolors=1 << 24):
        counts[rgb] = counts.get(rgb, 0) + count
    total = image.width * image.height
    return {i: counts.get(rgb, 0) / total for i, rgb in enumerate(PALETTE)}


def main(argv):
    if argv[1] == "--size":
        width, height, path = int(argv[2]), int(argv[3]), argv[4]
        size = Image.open(path).size
        if size != (width, height):
            sys.exit(f"{path}: {size[0]} x {size[1]}, expected {width} x {height}")
        return
    path = argv[1]
    found = shares(path)
    for rule in argv[2:]:
        colour, limit = rule.split(":")
        share = found[int(colour)]
        limit = float(limit)
        if (limit >= 0 and share < limit) or (limit < 0 and share > -limit):
            sys.exit(f"{path}: colour {colour} covers {share:.4f}, wanted {rule}")
    print(f"{path}: ok ({', '.join(f'{c}={found[c]:.3f}' for c in sorted(found) if found[c] > 0.0005)})")


if __name__ == "__main__":
    main(sys.argv)
