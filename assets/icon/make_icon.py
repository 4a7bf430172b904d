#!/usr/bin/env python3
"""Makes TheDustvale.ico: one 32 x 32 image with 256 colours of a flame on a transparent background.

Standard library only. Run: python3 assets/icon/make_icon.py
"""
import math
import pathlib
import struct

TARGET = pathlib.Path(__file__).resolve().parent / "TheDustvale.ico"

SIZE = 32
SUPERSAMPLING = 4  # per axis, to decide coverage and heat of each pixel
OUTLINE_INDEX = 24  # dark red rim, so the flame also stands out on light backgrounds

# Flames as (centre x, base y, height, radius of the round base, sway of the tip), in pixels with y downwards.
TONGUES = [
    (16.0, 30.5, 30.0, 10.0, 2.0),  # the main flame
    (10.5, 26.0, 16.0, 4.5, -4.0),  # left tongue
    (21.5, 26.0, 18.0, 4.5, 4.0),  # right tongue
]


def palette():
    """256 colours from black through dark red, red, orange and yellow to a pale yellow-white."""
    stops = [(0, (0, 0, 0)), (24, (90, 8, 0)), (90, (200, 30, 0)), (160, (250, 120, 10)),
             (220, (255, 215, 60)), (255, (255, 250, 200))]
    colours = []
    for index in range(256):
        for (lo, lo_rgb), (hi, hi_rgb) in zip(stops, stops[1:]):
            if lo <= index <= hi:
                f = (index - lo) / (hi - lo)
                colours.append(tuple(round(a + (b - a) * f) for a, b in zip(lo_rgb, hi_rgb)))
                break
    return colours


def tongue_heat(x, y, tongue):
    """Heat of one teardrop flame at (x, y): 1 on its axis near the base, 0 at its edge, None outside."""
    cx, base, height, radius, sway = tongue
    up = (base - y) / height  # 0 at the base, 1 at the tip
    if up < 0.0 or up > 1.0:
        return None
    centre = cx + sway * math.sin(0.5 * math.pi * up) ** 2
    round_top = radius / height
    if up < round_top:
        half_width = radius * math.sqrt(max(0.0, 1.0 - ((round_top - up) / round_top) ** 2))
    else:
        half_width = radius * (1.0 - (up - round_top) / (1.0 - round_top)) ** 1.4
    across = abs(x - centre) / half_width if half_width > 0.0 else 2.0
    if across > 1.0:
        return None
    return (1.0 - across ** 2) * (1.0 - 0.7 * up)


def heat(x, y):
    heats = [h for h in (tongue_heat(x, y, t) for t in TONGUES) if h is not None]
    return max(heats) if heats else None


def render():
    """Palette index per pixel (rows top-down) and whether it is transparent."""
    step = 1.0 / SUPERSAMPLING
    inside = [[False] * SIZE for _ in range(SIZE)]
    index = [[0] * SIZE for _ in range(SIZE)]
    for row in range(SIZE):
        for col in range(SIZE):
            samples = [heat(col + (i + 0.5) * step, row + (j + 0.5) * step)
                       for i in range(SUPERSAMPLING) for j in range(SUPERSAMPLING)]
            covered = [h for h in samples if h is not None]
            if len(covered) * 2 >= len(samples):
                inside[row][col] = True
                mean = sum(covered) / len(samples)
                index[row][col] = OUTLINE_INDEX + 1 + round((255 - OUTLINE_INDEX - 1) * mean ** 1.3)
    for row in range(SIZE):
        for col in range(SIZE):
            if inside[row][col] and not all(
                    0 <= r < SIZE and 0 <= c < SIZE and inside[r][c]
                    for r, c in ((row - 1, col), (row + 1, col), (row, col - 1), (row, col + 1))):
                index[row][col] = OUTLINE_INDEX
    transparent = [[not cell for cell in line] for line in inside]
    return index, transparent


def icon_image(index, transparent):
    """The image as an icon stores it: header (twice the height, for colours and mask), palette,
    8-bit pixels and the 1-bit AND mask, both bottom-up; transparent pixels are black under a set mask bit."""
    pixels = b"".join(bytes(line) for line in reversed(index))
    mask = b""
    for line in reversed(transparent):
        bits = 0
        for cell in line:
            bits = bits << 1 | int(cell)
        mask += bits.to_bytes(SIZE // 8, "big")  # rows of 32 bits are already 4-byte aligned
    header = struct.pack("<IiiHHIIiiII", 40, SIZE, 2 * SIZE, 1, 8, 0, len(pixels) + len(mask), 0, 0, 0, 0)
    colours = b"".join(struct.pack("<BBBB", b, g, r, 0) for r, g, b in palette())
    return header + colours + pixels + mask


def icon_file(image):
    directory = struct.pack("<HHH", 0, 1, 1)
    entry_size = 16
    # Width and height 32; colour count 0 means 256 or more.
    entry = struct.pack("<BBBBHHII", SIZE, SIZE, 0, 0, 1, 8, len(image), len(directory) + entry_size)
    return directory + entry + image


def main():
    TARGET.write_bytes(icon_file(icon_image(*render())))
    print(f"{TARGET}: {TARGET.stat().st_size} bytes")


if __name__ == "__main__":
    main()
