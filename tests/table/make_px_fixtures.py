#!/usr/bin/env python3
"""Writes the px.zip archives of the card images test.

Usage: make_px_fixtures.py OUTPUT_DIR
OUTPUT_DIR/full/px.zip holds the five hand-type pictures; OUTPUT_DIR/gap/px.zip lacks the
third. Picture i is 3 x 2 pixels of one colour, PICTURE_COLOURS[i], so that the test can tell
which surface got which picture.
"""
import struct
import sys
import zipfile
from pathlib import Path

NAMES = ["px_l2.bmp", "px_l3.bmp", "px_3d2.bmp", "px_sz.bmp", "px_z.bmp"]
# (red, green, blue); the test holds the same values as 5-6-5 pixels.
PICTURE_COLOURS = [(255, 0, 0), (0, 255, 0), (0, 0, 255), (255, 255, 255), (248, 252, 0)]
DATE = (2020, 1, 2, 3, 4, 6)


def bmp(colour, width=3, height=2):
    red, green, blue = colour
    stride = (width * 3 + 3) & ~3
    row = bytes([blue, green, red]) * width + b"\0" * (stride - width * 3)
    data = row * height
    header = struct.pack("<2sIHHI", b"BM", 54 + len(data), 0, 0, 54)
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 24, 0, len(data), 0, 0, 0, 0)
    return header + info + data


def write(path, indices):
    path.parent.mkdir(parents=True, exist_ok=True)
    with zipfile.ZipFile(path, "w", zipfile.ZIP_DEFLATED) as archive:
        for i in indices:
            archive.writestr(zipfile.ZipInfo(NAMES[i], DATE), bmp(PICTURE_COLOURS[i]))


def main():
    out = Path(sys.argv[1])
    write(out / "full" / "px.zip", range(5))
    write(out / "gap" / "px.zip", [0, 1, 3, 4])


if __name__ == "__main__":
    main()
