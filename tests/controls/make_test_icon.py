#!/usr/bin/env python3
"""Writes the control tests' icon: 16 x 16, 32 bits, a red square on green."""
import struct
import sys

SIZE = 16


def pixel(x, y):
    inside = 4 <= x < 12 and 4 <= y < 12
    red, green, blue = (200, 0, 0) if inside else (0, 160, 0)
    return struct.pack("<BBBB", blue, green, red, 255)


def main(path):
    rows = [b"".join(pixel(x, y) for x in range(SIZE)) for y in reversed(range(SIZE))]
    mask = b"\0" * (4 * SIZE)  # opaque; rows padded to 32 bits
    header = struct.pack("<IiiHHIIiiII", 40, SIZE, 2 * SIZE, 1, 32, 0, 0, 0, 0, 0, 0)
    image = header + b"".join(rows) + mask
    directory = struct.pack("<HHH", 0, 1, 1)
    entry = struct.pack("<BBBBHHII", SIZE, SIZE, 0, 0, 1, 32, len(image), 6 + 16)
    with open(path, "wb") as out:
        out.write(directory + entry + image)


if __name__ == "__main__":
    main(sys.argv[1])
