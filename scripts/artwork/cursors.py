"""Cursor pictures 32 x 32: black pixels are the outline, everything else transparent; the
program turns them into inverting cursors.  Also the text caret."""

from raster import Image, rgb
from pixel_fonts import FONT_5X7, draw_text

SIZE = 32
INK = rgb("#000000")

# name -> hot spot (x, y)
HOT_SPOTS = {
    "text": (2, 15),
    "kreis1": (15, 15),
    "kreis2": (15, 15),
    "kreis3": (15, 15),
    "kreis4": (15, 15),
    "kreis5": (15, 15),
}

# Circles across 5, 7, 11, 13 and 16 pixels: the footprint of the pen of width 1..5 on the
# enlarged canvas.
KREIS_DIAMETERS = {"kreis1": 5, "kreis2": 7, "kreis3": 11, "kreis4": 13, "kreis5": 16}


def text_cursor():
    """A vertical I-beam on column 2 with the word TEXT beside it: 29 x 19 pixels."""
    img = Image(SIZE, SIZE)
    for y in range(0, 19):
        img.set(2, y, INK)
    for x in (0, 1, 3, 4):
        img.set(x, 0, INK)
        img.set(x, 18, INK)
    draw_text(img, FONT_5X7, "TEXT", 6, 6, INK)
    return img


def circle_cursor(diameter):
    """The outline of a disc `diameter` pixels across, centred on pixel 15,15 (for an even
    diameter the disc spans 15 - d/2 .. 15 + d/2 - 1)."""
    img = Image(SIZE, SIZE)
    centre = 15.5 if diameter % 2 else 15.0
    r = diameter / 2.0

    def inside(x, y):
        dx, dy = x + 0.5 - centre, y + 0.5 - centre
        return dx * dx + dy * dy <= r * r + 0.25

    for y in range(SIZE):
        for x in range(SIZE):
            if inside(x, y) and not (inside(x - 1, y) and inside(x + 1, y) and
                                     inside(x, y - 1) and inside(x, y + 1)):
                img.set(x, y, INK)
    return img


def caret():
    """Text caret 10 x 17, stretched to the line height: an I-beam on the right edge and a
    small wedge pointing at it, so the start of the line is plain on black and white."""
    img = Image(10, 17)
    blue = rgb("#1f5fc8")
    white = rgb("#ffffff")
    # A white halo keeps the caret visible on black pixels.
    for y in range(17):
        img.set(9, y, white)
        img.set(6, y, white)
    for x in range(5, 10):
        img.set(x, 0, white)
        img.set(x, 16, white)
    for y in range(0, 17):
        img.set(7, y, blue)
        img.set(8, y, blue)
    for x in (5, 6, 9):
        img.set(x, 0, blue)
        img.set(x, 16, blue)
    # Wedge on rows 6..10.
    for i, (x0, x1) in enumerate([(0, 1), (0, 3), (0, 5), (0, 3), (0, 1)]):
        for x in range(x0, x1 + 1):
            img.set(x, 6 + i, blue)
    return img


def all_cursors():
    out = {"cursor_text": text_cursor()}
    for name, d in KREIS_DIAMETERS.items():
        out["cursor_" + name] = circle_cursor(d)
    return out
