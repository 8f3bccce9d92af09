"""The 21 x 21 button glyphs on transparent ground."""

import math

from raster import (Image, rgb, sd_circle, sd_ellipse, sd_polygon, sd_round_box, sd_segment,
                    sd_subtract, sd_union, vertical_gradient)

SIZE = 21
INK = rgb("#000000")
WHITE = rgb("#ffffff")
BLUE = rgb("#1f5fc8")
OUTLINE = rgb("#2a2c30")


def crisp_frame(img, x0, y0, x1, y1, colour):
    """1-pixel frame around whole pixels x0..x1, y0..y1 (inclusive)."""
    img.rect(x0, y0, x1 + 1, y0 + 1, colour)
    img.rect(x0, y1, x1 + 1, y1 + 1, colour)
    img.rect(x0, y0, x0 + 1, y1 + 1, colour)
    img.rect(x1, y0, x1 + 1, y1 + 1, colour)


def arrow_pointer(img, x, y):
    """The usual mouse arrow with its tip at pixel (x, y)."""
    rows = ["#.......", "##......", "#o#.....", "#oo#....", "#ooo#...", "#oooo#..",
            "#ooooo#.", "#oo####.", "#o#.....", "##......"]
    for dy, row in enumerate(rows):
        for dx, ch in enumerate(row):
            if ch == "#":
                img.set(x + dx, y + dy, INK)
            elif ch == "o":
                img.set(x + dx, y + dy, WHITE)


def glyph_markieren():
    img = Image(SIZE, SIZE)
    x0, y0, x1, y1 = 2, 3, 17, 15
    perimeter = []
    perimeter += [(x, y0) for x in range(x0, x1)]
    perimeter += [(x1, y) for y in range(y0, y1)]
    perimeter += [(x, y1) for x in range(x1, x0, -1)]
    perimeter += [(x0, y) for y in range(y1, y0, -1)]
    for i, (x, y) in enumerate(perimeter):
        img.set(x, y, INK if (i // 2) % 2 == 0 else WHITE)
    arrow_pointer(img, 12, 10)
    return img


def glyph_stift():
    img = Image(SIZE, SIZE)
    # A pencil lying from lower left (the tip) to upper right.
    tip = (2.5, 18.5)
    ux, uy = 1 / math.sqrt(2), -1 / math.sqrt(2)  # along the pencil
    nx, ny = 1 / math.sqrt(2), 1 / math.sqrt(2)  # across it
    half = 2.6

    def at(t, s):
        return (tip[0] + ux * t + nx * s, tip[1] + uy * t + ny * s)

    cone = [at(0, 0), at(5.5, half), at(5.5, -half)]
    body = [at(5.5, half), at(18.5, half), at(18.5, -half), at(5.5, -half)]
    band = [at(16.0, half), at(18.5, half), at(18.5, -half), at(16.0, -half)]
    eraser = [at(18.5, half), at(21.0, half), at(21.0, -half), at(18.5, -half)]
    lead = [at(0, 0), at(2.2, half * 0.4), at(2.2, -half * 0.4)]
    full = sd_union(sd_polygon(cone), sd_polygon(body), sd_polygon(eraser))
    img.fill(sd_polygon(eraser), rgb("#e9828c"))
    img.fill(sd_polygon(body), vertical_gradient(rgb("#ffd84a"), rgb("#e0a515"), 2, 16))
    img.fill(sd_polygon(band), rgb("#b9bcc2"))
    img.fill(sd_polygon(cone), rgb("#f0cf9c"))
    img.fill(sd_polygon(lead), rgb("#202020"))
    # A line along the body's middle gives the hexagonal pencil its facet.
    a, b = at(5.5, 0), at(16.0, 0)
    img.fill(sd_segment(a[0], a[1], b[0], b[1], 0.8), rgb("#b07d0c"), alpha=0.8)
    img.stroke(full, 1.0, OUTLINE)
    return img


def glyph_line():
    img = Image(SIZE, SIZE)
    img.fill(sd_segment(3.5, 17.5, 17.5, 3.5, 1.7), INK)
    return img


def glyph_rectangle():
    img = Image(SIZE, SIZE)
    crisp_frame(img, 3, 5, 17, 15, INK)
    return img


def glyph_roundrect():
    img = Image(SIZE, SIZE)
    img.stroke(sd_round_box(3.5, 5.5, 17.5, 15.5, 4.0), 1.25, INK)
    return img


def glyph_ellipse():
    img = Image(SIZE, SIZE)
    img.stroke(sd_ellipse(10.5, 10.5, 7.6, 4.9), 1.25, INK)
    return img


def glyph_kreis():
    img = Image(SIZE, SIZE)
    img.stroke(sd_circle(10.5, 10.5, 7.4), 1.25, INK)
    return img


def letter_a(img, x0, y0, height, colour, scale=1.0):
    """A serif capital A whose box starts at x0, y0 and is height tall."""
    h = height
    w = h * 0.9
    apex = (x0 + w * 0.5, y0 + 0.6)
    left_foot = (x0 + w * 0.08, y0 + h - 0.6)
    right_foot = (x0 + w * 0.92, y0 + h - 0.6)
    thin, thick = 1.05 * scale, 1.9 * scale
    img.fill(sd_segment(*apex, *left_foot, thin), colour)
    img.fill(sd_segment(apex[0] + 0.3 * scale, apex[1], right_foot[0] - 0.4 * scale,
                        right_foot[1], thick), colour)
    bar_y = y0 + h * 0.64
    img.fill(sd_segment(x0 + w * 0.3, bar_y, x0 + w * 0.72, bar_y, 1.0 * scale), colour)
    foot = h - 0.6 + y0
    img.fill(sd_segment(x0 - 0.2, foot, x0 + w * 0.3, foot, 1.0 * scale), colour)
    img.fill(sd_segment(x0 + w * 0.68, foot, x0 + w + 0.3, foot, 1.0 * scale), colour)


def schreibe(colour, caret_colour):
    img = Image(SIZE, SIZE)
    letter_a(img, 1.5, 3.0, 14.0, colour)
    # The text caret right of the letter.
    img.rect(17, 3, 18, 18, caret_colour)
    img.rect(15, 3, 17, 4, caret_colour)
    img.rect(18, 3, 20, 4, caret_colour)
    img.rect(15, 17, 17, 18, caret_colour)
    img.rect(18, 17, 20, 18, caret_colour)
    return img


def glyph_schreibe():
    return schreibe(INK, INK)


def glyph_schreibe_down():
    img = Image(SIZE, SIZE)
    # The text being typed: the letter underlined by a marked line, caret in colour.
    img.paste(schreibe(INK, BLUE), 0, 0)
    img.rect(1, 19, 15, 20, BLUE)
    return img


def glyph_clearbrush():
    img = Image(SIZE, SIZE)
    crisp_frame(img, 4, 4, 16, 16, INK)
    return img


def glyph_solidbrush():
    img = Image(SIZE, SIZE)
    img.rect(4, 4, 17, 17, INK)
    return img


def swatch(fill, inner):
    img = Image(SIZE, SIZE)
    # Shadow, frame, colour, and a bevel line inside.
    img.rect(5, 5, 19, 19, INK, alpha=0.25)
    img.rect(3, 3, 17, 17, INK)
    img.rect(4, 4, 16, 16, fill)
    crisp_frame(img, 4, 4, 15, 15, inner)
    return img


def glyph_hweis():
    return swatch(WHITE, rgb("#e2e2e2"))


def glyph_hschwarz():
    return swatch(INK, rgb("#4a4a4a"))


def glyph_schriftart():
    img = Image(SIZE, SIZE)
    # A little dialog window: title bar, white client, a letter and an ellipsis.
    img.rect(1, 2, 20, 19, rgb("#404040"))
    img.rect(2, 3, 19, 6, BLUE)
    img.rect(16, 4, 18, 5, WHITE)
    img.rect(2, 6, 19, 18, WHITE)
    letter_a(img, 3.5, 7.0, 10.0, INK, scale=0.85)
    for x in (14, 16, 18):
        img.rect(x - 1, 15, x, 16, INK)
    return img


# 5 x 5 pixel signs for the palette button's cells.
PALETTE_SIGNS = {
    "arrow": ["..#..", "...#.", "#####", "...#.", "..#.."],
    "pi": ["#####", ".#.#.", ".#.#.", ".#.#.", ".#..#"],
    "alpha": [".....", ".##.#", "#..#.", "#..#.", ".##.#"],
    "sigma": ["#####", ".#...", "..#..", ".#...", "#####"],
}


def glyph_zeichentabelle():
    img = Image(SIZE, SIZE)
    # A table of 2 x 2 cells with a calculator sign in each; the top left one is chosen.
    img.rect(1, 1, 20, 20, rgb("#404040"))
    signs = [["arrow", "pi"], ["alpha", "sigma"]]
    for row in range(2):
        for column in range(2):
            x0, y0 = 2 + 9 * column, 2 + 9 * row
            chosen = row == 0 and column == 0
            img.rect(x0, y0, x0 + 8, y0 + 8, BLUE if chosen else WHITE)
            for dy, line in enumerate(PALETTE_SIGNS[signs[row][column]]):
                for dx, ch in enumerate(line):
                    if ch == "#":
                        img.set(x0 + 2 + dx, y0 + 2 + dy, WHITE if chosen else INK)
    return img

def basket(img, top):
    """A metal waste basket whose rim is at row top; its foot is on row 19."""
    x0, x1 = 3.5, 17.5
    fx0, fx1 = 5.5, 15.5
    bottom = 19.5
    outline = sd_polygon([(x0, top + 1), (x1, top + 1), (fx1, bottom), (fx0, bottom)])
    metal = vertical_gradient(rgb("#c9cdd3"), rgb("#8e949c"), top, bottom)

    def shade(x, y):
        base = metal(x, y)
        t = max(0.0, (x - 10.5) / 7.0)
        return tuple(c * (1.0 - 0.25 * t) for c in base)

    img.fill(outline, shade)
    # Ribs.
    for k in (-1, 0, 1):
        xa = 10.5 + k * 3.4
        xb = 10.5 + k * 2.4
        img.fill(sd_segment(xa, top + 3.2, xb, bottom - 1.8, 0.9), rgb("#6d737b"))
    img.stroke(outline, 1.0, OUTLINE)
    # The rim.
    rim = sd_round_box(x0 - 1.0, top, x1 + 1.0, top + 2.2, 1.1)
    img.fill(rim, rgb("#dfe2e6"))
    img.stroke(rim, 0.9, OUTLINE)


def glyph_papierkorb():
    img = Image(SIZE, SIZE)
    basket(img, 5.5)
    return img


def glyph_papierkorb_full():
    img = Image(SIZE, SIZE)
    # A small picture dropping into the basket: drawn first, so the basket hides its
    # lower edge.
    img.rect(6, 1, 16, 12, WHITE)
    crisp_frame(img, 5, 0, 16, 12, INK)
    art = ["..........",
           "......##..",
           "......##..",
           "..#.......",
           ".###......",
           "#####.#...",
           "#########.",
           ]
    for dy, row in enumerate(art):
        for dx, ch in enumerate(row):
            if ch == "#":
                img.set(6 + dx, 2 + dy, INK)
    # Motion streaks beside it.
    for x in (2, 19):
        img.rect(x, 1, x + 1, 7, rgb("#6a6a6a"), alpha=0.7)
    basket(img, 9.5)
    return img


ALL = {
    "glyph_markieren": glyph_markieren,
    "glyph_stift": glyph_stift,
    "glyph_line": glyph_line,
    "glyph_rectangle": glyph_rectangle,
    "glyph_roundrect": glyph_roundrect,
    "glyph_ellipse": glyph_ellipse,
    "glyph_kreis": glyph_kreis,
    "glyph_schreibe": glyph_schreibe,
    "glyph_schreibe_down": glyph_schreibe_down,
    "glyph_clearbrush": glyph_clearbrush,
    "glyph_solidbrush": glyph_solidbrush,
    "glyph_hweis": glyph_hweis,
    "glyph_hschwarz": glyph_hschwarz,
    "glyph_schriftart": glyph_schriftart,
    "glyph_zeichentabelle": glyph_zeichentabelle,
    "glyph_papierkorb": glyph_papierkorb,
    "glyph_papierkorb_full": glyph_papierkorb_full,
}
