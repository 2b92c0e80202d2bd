#!/usr/bin/env python3
"""Writes a Windows bitmap file from a picture drawn as text: make_bitmap.py PICTURE BMP.

The picture names its depth ("bits 4": the 16 standard colours, or "bits 24"), one line per
character used ("k 000000", the colour as RRGGBB), then "pixels" and the rows, top first.
"""
import struct
import sys

# The 16 colours of a 4-bit bitmap, in their usual order.
STANDARD = ["000000", "800000", "008000", "808000", "000080", "800080", "008080", "C0C0C0",
            "808080", "FF0000", "00FF00", "FFFF00", "0000FF", "FF00FF", "00FFFF", "FFFFFF"]


def read_picture(path):
    bits, colours, rows, in_pixels = None, {}, [], False
    for raw in open(path, encoding="ascii"):
        line = raw.rstrip("\n")
        if in_pixels:
            if line:
                rows.append(line)
        elif not line or line.startswith("#"):
            continue
        elif line.startswith("bits "):
            bits = int(line.split()[1])
        elif line == "pixels":
            in_pixels = True
        else:
            char, colour = line.split()
            colours[char] = colour.upper()
    if bits not in (4, 24) or not rows or any(len(r) != len(rows[0]) for r in rows):
        sys.exit(f"{path}: a depth of 4 or 24 and rows of one width are needed")
    return bits, colours, rows


def row_bytes(bits, colours, row):
    if bits == 24:
        out = b"".join(bytes.fromhex(colours[c])[::-1] for c in row)  # blue, green, red
    else:
        indices = [STANDARD.index(colours[c]) for c in row] + [0]
        out = bytes((indices[i] << 4) | indices[i + 1] for i in range(0, len(row), 2))
    return out + b"\0" * (-len(out) % 4)


def main(picture, target):
    bits, colours, rows = read_picture(picture)
    width, height = len(rows[0]), len(rows)
    palette = b"".join(bytes.fromhex(c)[::-1] + b"\0" for c in STANDARD) if bits == 4 else b""
    pixels = b"".join(row_bytes(bits, colours, row) for row in reversed(rows))  # bottom row first
    offset = 14 + 40 + len(palette)
    header = struct.pack("<2sIHHI", b"BM", offset + len(pixels), 0, 0, offset)
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, bits, 0, len(pixels), 2835, 2835,
                       16 if bits == 4 else 0, 0)
    with open(target, "wb") as f:
        f.write(header + info + palette + pixels)


if __name__ == "__main__":
    main(*sys.argv[1:3])
