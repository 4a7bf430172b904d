#!/usr/bin/env python3
"""Makes logo_mask.pbm, the 635 x 549 flame silhouette that the logo window is cut to.

A solid band runs across the middle, where the fire's caption stands; flame tongues rise from it to the
top and hang from it to the bottom, like a fire and its reflection. A few tongues leave the window at
fixed places of its edges. Each tongue is a row of discs along a swaying centre line, shrinking towards
the tip. The mask is then made one piece without holes, with no two pixels meeting only at a corner.

Standard library only. Run: python3 assets/make_logo_mask.py
"""
import math
import pathlib
import random
import sys

TARGET = pathlib.Path(__file__).resolve().parent / "logo_mask.pbm"

WIDTH, HEIGHT = 635, 549
CENTRE = (317, 274)
BAND_TOP, BAND_BOTTOM = 238, 311  # the caption's band, drawn a little wider than rows 243..306
BAND_LEFT, BAND_RIGHT = 8, 627

# Where the silhouette reaches the window's edges: rows on the left and right edge, columns on the top
# and bottom edge, as half-open pixel ranges.
LEFT_CONTACTS = [(200, 210), (330, 339)]
RIGHT_CONTACTS = [(212, 215)]
TOP_CONTACTS = [(93, 105)]
BOTTOM_CONTACTS = [(528, 539)]

# Tongues that leave the window: a quadratic curve from the base through a control point to an end just
# outside the window, with the radius at the base and at the end, swaying to the side by the last
# number on the way. Tuned to cover their contact ranges, with the odd pixel beyond them trimmed.
EDGE_TONGUES = [
    ((130, 250), (88, 130), (100, -3), 30, 5.0, 9),  # through the top edge at x 93..105
    ((104, 246), (44, 232), (-3, 199), 24, 1.0, 4),  # out of the left edge at y 200..210
    ((584, 252), (612, 236), (638, 209.5), 16, 1.0, 3),  # out of the right edge at y 212..215
    ((510, 300), (562, 420), (531.5, 552), 30, 4.5, -9),  # through the bottom edge at x 528..539
    ((100, 304), (40, 322), (-3, 335.5), 22, 3.0, -4),  # out of the left edge at y 330..339
]

# Tongues with their tips inside: base x, base y, direction (-1 up, +1 down), length, base radius, drift
# of the tip to the side, sway amplitude and waves along the length, sway phase.
TONGUES = [
    # the fire above the band
    (40, 246, -1, 84, 15, 6, 5, 1.2, 0.4),
    (182, 246, -1, 160, 22, 22, 12, 1.1, 2.2),
    (236, 246, -1, 214, 28, -24, 14, 0.9, 0.9),
    (292, 246, -1, 130, 20, 16, 9, 1.3, 3.5),
    (350, 246, -1, 236, 30, 26, 16, 0.9, 5.0),
    (406, 246, -1, 160, 22, -16, 11, 1.2, 1.2),
    (458, 246, -1, 206, 26, 22, 13, 1.0, 4.1),
    (520, 246, -1, 140, 20, -18, 10, 1.2, 0.2),
    (562, 246, -1, 186, 22, 14, 12, 1.0, 2.8),
    (616, 246, -1, 80, 13, 6, 4, 1.3, 1.7),
    # its reflection below
    (36, 304, 1, 70, 14, 6, 4, 1.2, 2.4),
    (130, 304, 1, 176, 24, -18, 12, 1.0, 0.7),
    (190, 304, 1, 126, 20, 18, 9, 1.2, 3.9),
    (248, 304, 1, 204, 28, 18, 14, 0.9, 1.8),
    (306, 304, 1, 136, 20, -12, 9, 1.3, 4.4),
    (362, 304, 1, 226, 28, -24, 15, 0.9, 0.3),
    (420, 304, 1, 146, 22, 14, 10, 1.1, 2.9),
    (466, 304, 1, 186, 24, -20, 12, 1.0, 5.2),
    (574, 304, 1, 146, 22, 16, 10, 1.1, 1.1),
    (616, 304, 1, 74, 13, -4, 4, 1.3, 3.3),
]
BRANCH_FROM = 140  # tongues at least this long fork once, to the side they drift from
FLICKERS = 40  # small tongues along both sides of the band
SEED = 1916


def blank():
    return bytearray(WIDTH * HEIGHT)


def fill_disc(mask, cx, cy, r):
    """Sets the pixels whose centres lie within the disc."""
    for y in range(max(0, math.ceil(cy - r - 0.5)), min(HEIGHT, math.floor(cy + r - 0.5) + 1)):
        dy = y + 0.5 - cy
        if dy * dy > r * r:
            continue
        half = math.sqrt(r * r - dy * dy)
        x0 = max(0, math.ceil(cx - half - 0.5))
        x1 = min(WIDTH - 1, math.floor(cx + half - 0.5))
        if x0 <= x1:
            mask[y * WIDTH + x0:y * WIDTH + x1 + 1] = b"\x01" * (x1 - x0 + 1)


def flame_radius(radius, t):
    """A tongue's profile: full near the base, swelling a little, then narrowing to a point."""
    return radius * (1 - t) ** 0.9 * (1 + 0.4 * math.sin(math.pi * t ** 0.8))


def fill_tongue(mask, bx, by, direction, length, radius, drift, sway, waves, phase):
    steps = int(length * 2)
    for step in range(steps + 1):
        t = step / steps
        x = bx + drift * t * t + sway * math.sin(2 * math.pi * waves * t + phase) * t ** 1.2
        y = by + direction * length * t
        r = flame_radius(radius, t)
        if r >= 0.5:
            fill_disc(mask, x, y, r)
        if length >= BRANCH_FROM and step == int(steps * 0.35):
            side = -math.copysign(1, drift)
            fill_tongue(mask, x + side * r * 0.5, y, direction, length * 0.45, r * 0.6,
                        side * (16 + abs(drift) * 0.6), sway * 0.6, waves * 0.8, phase + 2.0)


def fill_edge_tongue(mask, base, control, end, base_radius, end_radius, sway):
    steps = 600
    for step in range(steps + 1):
        t = step / steps
        x, y = ((1 - t) ** 2 * base[i] + 2 * (1 - t) * t * control[i] + t * t * end[i] for i in (0, 1))
        fill_disc(mask, x + sway * math.sin(2 * math.pi * t), y, end_radius + (base_radius - end_radius) * (1 - t * t))


def fill_band(mask):
    for x in range(BAND_LEFT, BAND_RIGHT + 1):
        top = BAND_TOP + 2.5 * math.sin(x / 17.0) + 1.5 * math.sin(x / 6.0 + 1.0)
        bottom = BAND_BOTTOM + 2.5 * math.sin(x / 19.0 + 2.0) + 1.5 * math.sin(x / 7.0)
        # round the ends so the band does not reach the side edges
        end = min(x - BAND_LEFT, BAND_RIGHT - x)
        if end < 14:
            squeeze = (BAND_BOTTOM - BAND_TOP) / 2 * (1 - math.sqrt(1 - ((14 - end) / 14) ** 2))
            top, bottom = top + squeeze, bottom - squeeze
        for y in range(math.ceil(top - 0.5), math.floor(bottom - 0.5) + 1):
            mask[y * WIDTH + x] = 1


def fill_flickers(mask):
    rng = random.Random(SEED)
    for _ in range(FLICKERS):
        direction = rng.choice((-1, 1))
        bx = rng.uniform(70, WIDTH - 70)
        by = BAND_TOP + 6 if direction < 0 else BAND_BOTTOM - 6
        fill_tongue(mask, bx, by, direction, rng.uniform(30, 80), rng.uniform(6, 11), rng.uniform(-15, 15),
                    rng.uniform(2, 5), rng.uniform(1, 2), rng.uniform(0, 2 * math.pi))


def neighbours(x, y):
    return ((x - 1, y), (x + 1, y), (x, y - 1), (x, y + 1))


def flood(mask, seeds, value):
    """Pixels reachable through their sides from seeds over pixels equal to value."""
    reached = bytearray(WIDTH * HEIGHT)
    pending = [(x, y) for x, y in seeds if mask[y * WIDTH + x] == value]
    for x, y in pending:
        reached[y * WIDTH + x] = 1
    while pending:
        x, y = pending.pop()
        for nx, ny in neighbours(x, y):
            i = ny * WIDTH + nx
            if 0 <= nx < WIDTH and 0 <= ny < HEIGHT and not reached[i] and mask[i] == value:
                reached[i] = 1
                pending.append((nx, ny))
    return reached


def keep_one_piece_without_holes(mask):
    piece = flood(mask, [CENTRE], 1)
    border = [(x, 0) for x in range(WIDTH)] + [(x, HEIGHT - 1) for x in range(WIDTH)] + \
             [(0, y) for y in range(HEIGHT)] + [(WIDTH - 1, y) for y in range(HEIGHT)]
    outside = flood(piece, border, 0)
    for i in range(WIDTH * HEIGHT):
        mask[i] = 0 if outside[i] else 1


def fill_corner_touches(mask):
    """Fills a background pixel wherever two drawing pixels meet only at a corner; True if any."""
    changed = False
    for y in range(HEIGHT - 1):
        for x in range(WIDTH - 1):
            a, b = y * WIDTH + x, y * WIDTH + x + 1
            c, d = a + WIDTH, b + WIDTH
            if mask[a] == mask[d] and mask[b] == mask[c] and mask[a] != mask[b]:
                mask[c if not mask[c] else d] = 1
                changed = True
    return changed


def edge_lines():
    """Each edge as (its pixels in order, the half-open ranges where the silhouette touches it)."""
    return [
        ([(0, y) for y in range(HEIGHT)], LEFT_CONTACTS),
        ([(WIDTH - 1, y) for y in range(HEIGHT)], RIGHT_CONTACTS),
        ([(x, 0) for x in range(WIDTH)], TOP_CONTACTS),
        ([(x, HEIGHT - 1) for x in range(WIDTH)], BOTTOM_CONTACTS),
    ]


def trim_edges(mask):
    """Clears the edge pixels outside the contact ranges."""
    for pixels, contacts in edge_lines():
        for position, (x, y) in enumerate(pixels):
            if not any(lo <= position < hi for lo, hi in contacts):
                mask[y * WIDTH + x] = 0


def check(mask):
    for pixels, contacts in edge_lines():
        touching = [position for position, (x, y) in enumerate(pixels) if mask[y * WIDTH + x]]
        wanted = [position for lo, hi in contacts for position in range(lo, hi)]
        if touching != wanted:
            sys.exit(f"make_logo_mask: edge contacts {touching} differ from {wanted}")
    for y in range(243, 307):
        if not all(mask[y * WIDTH + x] for x in range(20, 614)):
            sys.exit(f"make_logo_mask: row {y} of the band has a gap")


def pbm_bytes(mask):
    rows = []
    for y in range(HEIGHT):
        row = bytearray((WIDTH + 7) // 8)
        for x in range(WIDTH):
            if mask[y * WIDTH + x]:
                row[x // 8] |= 0x80 >> (x % 8)
        rows.append(bytes(row))
    return f"P4\n{WIDTH} {HEIGHT}\n".encode() + b"".join(rows)


def main():
    mask = blank()
    fill_band(mask)
    for tongue in EDGE_TONGUES:
        fill_edge_tongue(mask, *tongue)
    for tongue in TONGUES:
        fill_tongue(mask, *tongue)
    fill_flickers(mask)
    while True:
        trim_edges(mask)
        keep_one_piece_without_holes(mask)
        if not fill_corner_touches(mask):
            break
    check(mask)
    TARGET.write_bytes(pbm_bytes(mask))


if __name__ == "__main__":
    main()
