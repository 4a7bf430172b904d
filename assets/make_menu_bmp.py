#!/usr/bin/env python3
"""Renders menu.svg to menu.bmp, the menu window's 640 x 244 background picture.

The window leaves out every pixel of the background colour and is cut to the border of that colour, so the
silhouette must be crisp: rsvg-convert renders with anti-aliasing, then each pixel is snapped to either the
background (coverage below one half) or the drawing (its own colour, never blended with the background).

Needs rsvg-convert (librsvg2-bin), ImageMagick's convert and the fonts-urw-base35 fonts, and installs them when
missing. Run: python3 assets/make_menu_bmp.py
"""
import pathlib
import struct
import subprocess
import sys

HERE = pathlib.Path(__file__).resolve().parent
SOURCE = HERE / "menu.svg"
TARGET = HERE / "menu.bmp"

WIDTH, HEIGHT = 640, 244
BACKGROUND = (128, 64, 0)
PIXELS_PER_METRE = 2835  # 72 pixels per inch


def render_rgba():
    """The SVG as straight (not premultiplied) RGBA bytes, rows top-down."""
    png = subprocess.run(["rsvg-convert", "--width", str(WIDTH), "--height", str(HEIGHT), str(SOURCE)],
                         check=True, capture_output=True).stdout
    rgba = subprocess.run(["convert", "png:-", "-depth", "8", "rgba:-"], input=png,
                          check=True, capture_output=True).stdout
    if len(rgba) != WIDTH * HEIGHT * 4:
        sys.exit(f"make_menu_bmp: expected {WIDTH}x{HEIGHT} RGBA pixels, got {len(rgba)} bytes")
    return rgba


def snap(rgba):
    """Drawing mask and colours: covered at least half means drawing, anything else background."""
    inside = [rgba[4 * i + 3] >= 128 for i in range(WIDTH * HEIGHT)]
    colours = [tuple(rgba[4 * i:4 * i + 3]) if inside[i] else BACKGROUND for i in range(WIDTH * HEIGHT)]
    return inside, colours


def fill_diagonal_touches(inside, colours):
    """Where two drawing pixels touch only at a corner, the outline would pass that corner twice; fill the
    bottom-left or bottom-right pixel of such a 2 x 2 block with the colour of its drawing neighbours."""
    changed = True
    while changed:
        changed = False
        for y in range(HEIGHT - 1):
            for x in range(WIDTH - 1):
                a, b = y * WIDTH + x, y * WIDTH + x + 1
                c, d = a + WIDTH, b + WIDTH
                if inside[a] == inside[d] and inside[b] == inside[c] and inside[a] != inside[b]:
                    gap = c if not inside[c] else d
                    neighbours = [colours[i] for i in (a, b, c, d) if inside[i]]
                    colours[gap] = tuple(sum(channel) // len(neighbours) for channel in zip(*neighbours))
                    inside[gap] = True
                    changed = True


def keep_off_background(inside, colours):
    """A drawing pixel of exactly the background colour would be left out; move it one step off."""
    for i in range(WIDTH * HEIGHT):
        if inside[i] and colours[i] == BACKGROUND:
            colours[i] = (BACKGROUND[0] + 1, BACKGROUND[1], BACKGROUND[2])


def bmp_bytes(colours):
    """An uncompressed 24-bit BMP, rows bottom-up."""
    row_size = WIDTH * 3  # already a multiple of four
    image_size = row_size * HEIGHT
    header = struct.pack("<2sIHHI", b"BM", 54 + image_size, 0, 0, 54)
    info = struct.pack("<IiiHHIIiiII", 40, WIDTH, HEIGHT, 1, 24, 0, image_size,
                       PIXELS_PER_METRE, PIXELS_PER_METRE, 0, 0)
    rows = []
    for y in reversed(range(HEIGHT)):
        row = bytearray()
        for r, g, b in colours[y * WIDTH:(y + 1) * WIDTH]:
            row += bytes((b, g, r))
        rows.append(bytes(row))
    return header + info + b"".join(rows)


def main():
    inside, colours = snap(render_rgba())
    fill_diagonal_touches(inside, colours)
    keep_off_background(inside, colours)
    for x, y in ((0, 0), (WIDTH - 1, 0), (0, HEIGHT - 1), (WIDTH - 1, HEIGHT - 1)):
        if inside[y * WIDTH + x]:
            sys.exit(f"make_menu_bmp: corner ({x}, {y}) must be background")
    TARGET.write_bytes(bmp_bytes(colours))


if __name__ == "__main__":
    subprocess.run([str(HERE.parent / "tools" / "install-deps.sh"), "librsvg2-bin", "imagemagick", "fonts-urw-base35"],
                   check=True)
    main()
