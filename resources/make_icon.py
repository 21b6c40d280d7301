#!/usr/bin/env python3
"""Draws a program's icon from the shapes below and writes it as an .ico
with 16, 32 and 48 pixel images (32-bit colour with alpha, plus the mask
that Windows XP's icon code still reads).

Usage: make_icon.py korvane-fix|hexedit OUTPUT.ico

Shapes live on a 48 x 48 canvas and are drawn in order, later over
earlier; every pixel averages 4 x 4 samples so that edges stay smooth at
16 pixels too.
"""
import math
import struct
import sys

SIZES = (16, 32, 48)
CANVAS = 48.0
SAMPLES = 4


def rounded_rect(left, top, right, bottom, radius, color, angle=0.0):
    """A rectangle with rounded corners, turned by angle degrees about its centre."""
    cx, cy = (left + right) / 2, (top + bottom) / 2
    half_w, half_h = (right - left) / 2, (bottom - top) / 2
    cos_a, sin_a = math.cos(math.radians(-angle)), math.sin(math.radians(-angle))

    def inside(x, y):
        dx, dy = x - cx, y - cy
        dx, dy = dx * cos_a - dy * sin_a, dx * sin_a + dy * cos_a
        qx = max(abs(dx) - (half_w - radius), 0.0)
        qy = max(abs(dy) - (half_h - radius), 0.0)
        return abs(dx) <= half_w and abs(dy) <= half_h and qx * qx + qy * qy <= radius * radius

    return inside, color


def polygon(points, color):
    """A polygon, filled by the even-odd rule."""

    def inside(x, y):
        result = False
        for (x1, y1), (x2, y2) in zip(points, points[1:] + points[:1]):
            if (y1 > y) != (y2 > y) and x < x1 + (y - y1) * (x2 - x1) / (y2 - y1):
                result = not result
        return result

    return inside, color


def circle(cx, cy, radius, color):
    return (lambda x, y: (x - cx) ** 2 + (y - cy) ** 2 <= radius * radius), color


# Colours as (red, green, blue, alpha).
NAVY = (0, 0, 128, 255)
BLUE = (0, 0, 255, 255)
MAROON = (128, 0, 0, 255)
WHITE = (255, 255, 255, 255)
PAPER_EDGE = (96, 96, 96, 255)
FOLD = (200, 200, 200, 255)
TEAL = (20, 90, 140, 255)
TEAL_EDGE = (10, 50, 90, 255)
PLASTER = (236, 196, 150, 255)
PLASTER_EDGE = (150, 105, 60, 255)
PAD = (250, 235, 215, 255)
HOLE = (190, 140, 95, 255)


def korvane_fix_shapes():
    """The patch utility: a sticking plaster across a dark blue tile."""
    shapes = [
        rounded_rect(2, 2, 46, 46, 8, TEAL_EDGE),
        rounded_rect(4, 4, 44, 44, 6.5, TEAL),
        rounded_rect(3, 16, 45, 32, 7, PLASTER_EDGE, angle=-45),
        rounded_rect(4.5, 17.5, 43.5, 30.5, 5.5, PLASTER, angle=-45),
        rounded_rect(16, 18, 32, 30, 2.5, PAD, angle=-45),
    ]
    # The air holes in the plaster's ends.
    for t in (-12.5, 12.5):
        for side in (-2.8, 2.8):
            x = 24 + t * math.cos(math.radians(45)) + side * math.cos(math.radians(45))
            y = 24 - t * math.sin(math.radians(45)) + side * math.sin(math.radians(45))
            shapes.append(circle(x, y, 1.3, HOLE))
    return shapes


def hexedit_shapes():
    """The hex editor: a page with a maroon offset column and rows of digits
    in the control's two column colours."""
    shapes = [
        polygon([(7, 2), (33, 2), (42, 11), (42, 46), (7, 46)], PAPER_EDGE),
        polygon([(8.5, 3.5), (32.4, 3.5), (40.5, 11.6), (40.5, 44.5), (8.5, 44.5)], WHITE),
        polygon([(32, 3), (32, 12), (41, 12)], FOLD),
        rounded_rect(8.5, 14, 15, 44.5, 0, MAROON),
    ]
    for row in range(5):
        top = 16 + row * 5.6
        for column, left in enumerate((18, 25, 32)):
            right = left + 5.5 if (row, column) != (0, 2) else left + 3
            shapes.append(rounded_rect(left, top, right, top + 3.4, 0.6, NAVY if column % 2 else BLUE))
    return shapes


ICONS = {"korvane-fix": korvane_fix_shapes, "hexedit": hexedit_shapes}


def render(shapes, size):
    """Rows of (red, green, blue, alpha) from top to bottom."""
    scale = CANVAS / size
    rows = []
    for py in range(size):
        row = []
        for px in range(size):
            total = [0, 0, 0, 0]
            for sy in range(SAMPLES):
                for sx in range(SAMPLES):
                    x = (px + (sx + 0.5) / SAMPLES) * scale
                    y = (py + (sy + 0.5) / SAMPLES) * scale
                    color = (0, 0, 0, 0)
                    for inside, shape_color in shapes:
                        if inside(x, y):
                            color = shape_color
                    alpha = color[3]
                    for i in range(3):
                        total[i] += color[i] * alpha
                    total[3] += alpha
            if total[3] == 0:
                row.append((0, 0, 0, 0))
            else:
                # Colours weighted by their coverage, so edges do not darken.
                row.append(tuple(round(total[i] / total[3]) for i in range(3)) +
                           (round(total[3] / SAMPLES ** 2),))
        rows.append(row)
    return rows


def icon_image(rows):
    """One image of an .ico: a bitmap header, the colours bottom-up, the mask."""
    size = len(rows)
    mask_stride = ((size + 31) // 32) * 4
    colours = b"".join(struct.pack("<4B", b, g, r, a) for row in reversed(rows) for r, g, b, a in row)
    mask = bytearray()
    for row in reversed(rows):
        line = bytearray(mask_stride)
        for x, pixel in enumerate(row):
            if pixel[3] == 0:
                line[x // 8] |= 0x80 >> (x % 8)
        mask += line
    header = struct.pack("<IiiHHIIiiII", 40, size, size * 2, 1, 32, 0, len(colours) + len(mask), 0, 0, 0, 0)
    return header + colours + bytes(mask)


def write_icon(shapes, path):
    images = [icon_image(render(shapes, size)) for size in SIZES]
    directory = struct.pack("<HHH", 0, 1, len(images))
    offset = len(directory) + 16 * len(images)
    entries = b""
    for size, image in zip(SIZES, images):
        entries += struct.pack("<BBBBHHII", size, size, 0, 0, 1, 32, len(image), offset)
        offset += len(image)
    with open(path, "wb") as out:
        out.write(directory + entries + b"".join(images))


def main():
    if len(sys.argv) != 3 or sys.argv[1] not in ICONS:
        sys.exit("usage: make_icon.py %s OUTPUT.ico" % "|".join(ICONS))
    write_icon(ICONS[sys.argv[1]](), sys.argv[2])


if __name__ == "__main__":
    main()
