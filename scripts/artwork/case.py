"""The calculator case around the canvas: one 481 x 399 drawing with the screen hole at
44,56 (393 x 192), cut into the four pictures top, left, right and bottom."""

import math

from raster import (Image, clamp, mix, rgb, sd_round_box, sd_polygon, sd_segment,
                    vertical_gradient)
from pixel_fonts import FONT_3X5, FONT_5X7, draw_text, draw_text_centred, text_width

WIDTH, HEIGHT = 481, 399
HOLE = (44, 56, 437, 248)  # left, top, right, bottom (exclusive), picture pixels

BODY_TOP = rgb("#383a3f")
BODY_BOTTOM = rgb("#2b2d31")
RIM = rgb("#5a5d63")
BEZEL = rgb("#141518")
BEZEL_GLASS = rgb("#1d1f23")
PLATE = rgb("#25272b")
SILVER = rgb("#cfd2d8")
DIM_SILVER = rgb("#8e9299")
KEY_FACE_TOP = rgb("#5d6066")
KEY_FACE_BOTTOM = rgb("#44474c")
KEY_LIP = rgb("#1b1c1f")
SOFT_FACE_TOP = rgb("#f1f1ec")
SOFT_FACE_BOTTOM = rgb("#cfd0ca")
SOFT_LIP = rgb("#8e8f8a")
KEY_TEXT = rgb("#f4f4f2")
LEFT_SHIFT = rgb("#b98ee6")
RIGHT_SHIFT = rgb("#62c98f")
ALPHA_TEXT = rgb("#dcdcd2")

COLUMNS = 6
KEY_W = 54.0
KEY_PITCH = (HOLE[2] - HOLE[0] - KEY_W) / (COLUMNS - 1)


def column_x(i):
    return HOLE[0] + i * KEY_PITCH


def noise(x, y):
    """Deterministic grain of the moulded body, -1..1."""
    n = (int(x) * 374761393 + int(y) * 668265263) & 0xFFFFFFFF
    n = ((n ^ (n >> 13)) * 1274126177) & 0xFFFFFFFF
    return ((n & 0xFFFF) / 32767.5) - 1.0


def draw_body(img):
    body = sd_round_box(0, 0, WIDTH, HEIGHT + 40, 18)

    def colour(x, y):
        c = mix(BODY_TOP, BODY_BOTTOM, clamp(y / HEIGHT))
        edge = clamp(1.0 - min(x, WIDTH - x) / 7.0)
        c = mix(c, RIM, edge * 0.55)
        g = noise(x, y) * 0.007
        return tuple(clamp(v + g) for v in c)

    img.fill(body, colour)
    # A fine light rim along the outline of the moulding.
    rim = sd_round_box(0.8, 0.8, WIDTH - 0.8, HEIGHT + 40, 17.2)
    img.stroke(rim, 0.9, rgb("#6c7077"), alpha=0.55)


def draw_top_plate(img):
    plate = sd_round_box(14, 9, WIDTH - 14, 35, 6)
    img.fill(plate, PLATE, (14, 9, WIDTH - 14, 35))
    # Engraved: dark upper edge, light lower edge.
    img.fill(lambda x, y: max(plate(x, y - 1.0), -plate(x, y)), rgb("#55585e"),
             (14, 9, WIDTH - 14, 37), alpha=0.6)
    img.fill(lambda x, y: max(plate(x, y + 1.0), -plate(x, y)), rgb("#111214"),
             (14, 7, WIDTH - 14, 35), alpha=0.7)
    # Name on the left, in letter-spaced silver with a faint shadow.
    draw_text(img, FONT_5X7, "MONOPX", 29, 19, rgb("#0c0d0e"), 0.6, spacing=3)
    draw_text(img, FONT_5X7, "MONOPX", 28, 18, SILVER, spacing=3)
    # A thin accent line and the screen's size on the right.
    label = "GRAPHIC 131 X 64"
    w = text_width(FONT_3X5, label)
    x = WIDTH - 28 - w
    draw_text(img, FONT_3X5, label, x, 20, DIM_SILVER)
    name_end = 28 + text_width(FONT_5X7, "MONOPX", 3)
    img.fill(sd_segment(name_end + 12, 22.5, x - 12, 22.5, 1.0), rgb("#4a4d53"),
             (name_end, 20, x, 25))


def draw_bezel(img):
    l, t, r, b = HOLE
    outer = sd_round_box(l - 17, t - 15, r + 17, b + 15, 9)
    box = (l - 19, t - 17, r + 19, b + 17)
    # The bezel is recessed: shadow above, light catching its lower edge.
    img.fill(lambda x, y: outer(x, y - 1.2), rgb("#75787e"), box, alpha=0.5)
    img.fill(lambda x, y: outer(x, y + 1.0), rgb("#0b0b0c"), box, alpha=0.8)
    img.fill(outer, vertical_gradient(rgb("#101113"), BEZEL, t - 15, b + 15), box)
    # A lighter band of glass framing the screen.
    glass = sd_round_box(l - 6, t - 6, r + 6, b + 6, 4)
    img.fill(glass, vertical_gradient(BEZEL_GLASS, rgb("#191a1e"), t - 6, b + 6), box)
    img.stroke(glass, 1.0, rgb("#2c2e33"), box, alpha=0.8)
    # A dark line right at the edge of the screen.
    hole_line = sd_round_box(l - 1, t - 1, r + 1, b + 1, 1)
    img.fill(hole_line, rgb("#050506"), (l - 2, t - 2, r + 2, b + 2))


def key_shadow(img, x0, y0, x1, y1, r):
    sh = sd_round_box(x0 + 0.5, y0 + 2.0, x1 + 0.5, y1 + 2.5, r + 1)
    img.fill(sh, rgb("#000000"), (x0 - 3, y0, x1 + 4, y1 + 6), alpha=0.55, soft=2.5)


def draw_soft_key(img, x0, y0, x1, y1):
    r = 3.5
    key_shadow(img, x0, y0, x1, y1, r)
    img.fill(sd_round_box(x0, y0, x1, y1, r), SOFT_LIP, (x0, y0, x1, y1))
    face = sd_round_box(x0 + 1, y0 + 0.6, x1 - 1, y1 - 2.6, r - 0.6)
    img.fill(face, vertical_gradient(SOFT_FACE_TOP, SOFT_FACE_BOTTOM, y0, y1 - 3),
             (x0, y0, x1, y1))
    img.fill(sd_segment(x0 + 4, y0 + 1.6, x1 - 4, y0 + 1.6, 0.9), rgb("#ffffff"),
             (x0, y0, x1, y0 + 4), alpha=0.8)


def draw_key(img, x0, y0, x1, y1):
    r = 4.0
    key_shadow(img, x0, y0, x1, y1, r)
    img.fill(sd_round_box(x0, y0, x1, y1, r), KEY_LIP, (x0, y0, x1, y1))
    face = sd_round_box(x0 + 1, y0 + 0.6, x1 - 1, y1 - 3.2, r - 0.8)
    img.fill(face, vertical_gradient(KEY_FACE_TOP, KEY_FACE_BOTTOM, y0, y1 - 3),
             (x0, y0, x1, y1))
    img.fill(sd_segment(x0 + 4, y0 + 1.7, x1 - 4, y0 + 1.7, 0.9), rgb("#ffffff"),
             (x0, y0, x1, y0 + 4), alpha=0.22)


def arrow(img, cx, cy, direction, colour, size=4.0):
    """A filled triangle pointing up, down, left or right, centred on cx, cy."""
    s = size
    shapes = {
        "up": [(cx - s, cy + s * 0.55), (cx + s, cy + s * 0.55), (cx, cy - s * 0.65)],
        "down": [(cx - s, cy - s * 0.55), (cx + s, cy - s * 0.55), (cx, cy + s * 0.65)],
        "left": [(cx + s * 0.55, cy - s), (cx + s * 0.55, cy + s), (cx - s * 0.65, cy)],
        "right": [(cx - s * 0.55, cy - s), (cx - s * 0.55, cy + s), (cx + s * 0.65, cy)],
    }
    pts = shapes[direction]
    img.fill(sd_polygon(pts), colour, (cx - s - 1, cy - s - 1, cx + s + 1, cy + s + 1))


def backspace_glyph(img, cx, cy, colour):
    pts = [(cx - 7, cy), (cx - 3, cy - 3.5), (cx + 6, cy - 3.5), (cx + 6, cy + 3.5),
           (cx - 3, cy + 3.5)]
    img.fill(sd_polygon(pts), colour, (cx - 8, cy - 5, cx + 7, cy + 5))
    dark = KEY_FACE_BOTTOM
    img.fill(sd_segment(cx - 1, cy - 1.6, cx + 2.6, cy + 1.6, 1.0), dark,
             (cx - 3, cy - 3, cx + 4, cy + 3))
    img.fill(sd_segment(cx - 1, cy + 1.6, cx + 2.6, cy - 1.6, 1.0), dark,
             (cx - 3, cy - 3, cx + 4, cy + 3))


def key_label(img, label, x0, y0, x1, y1):
    cx = (x0 + x1) / 2.0
    cy = y0 + (y1 - y0 - 3) / 2.0
    if label in ("up", "down", "left", "right"):
        arrow(img, cx, cy, label, KEY_TEXT)
    elif label == "backspace":
        backspace_glyph(img, cx, cy, KEY_TEXT)
    else:
        top = int(round(cy - 3.5))
        draw_text_centred(img, FONT_5X7, label, cx, top + 1, rgb("#111214"), 0.7)
        draw_text_centred(img, FONT_5X7, label, cx, top, KEY_TEXT)


def shift_labels(img, left, right, x0, x1, y):
    if left:
        draw_text(img, FONT_3X5, left, int(round(x0)) + 1, y, LEFT_SHIFT)
    if right:
        draw_text(img, FONT_3X5, right, int(round(x1)) - 1 - text_width(FONT_3X5, right), y,
                  RIGHT_SHIFT)


def alpha_letter(img, letter, x1, y1):
    draw_text(img, FONT_3X5, letter, int(round(x1)) + 3, int(round(y1)) - 6, ALPHA_TEXT)


# The status panels of the window cover the last 19 rows of the case, so the keys end
# above them.
SOFT_ROW_TOP = 268
SOFT_KEY_H = 14
ROWS = [
    # (top of the key row, [(label, left shift, right shift, alpha, columns), ...])
    (294, [("MTH", "SOLVE", "PLOT", "G", 1), ("PRG", "ALGB", "TIME", "H", 1),
           ("CST", "STAT", "I/O", "I", 1), ("VAR", "LIB", "MEM", "J", 1),
           ("up", "UP", "HOME", "K", 1), ("NXT", "PREV", "MODE", "L", 1)]),
    (325, [("'", "UNDO", "EQ", "M", 1), ("STO", "DEF", "RCL", "N", 1),
           ("EVAL", "NUM", "QUIT", "O", 1), ("left", "PICT", "", "P", 1),
           ("down", "VIEW", "REVW", "Q", 1), ("right", "SWAP", "", "R", 1)]),
    (356, [("ENTER", "EQUATN", "MATRIX", "", 2), ("+/-", "EDIT", "VISIT", "S", 1),
           ("EEX", "2D", "3D", "T", 1), ("DEL", "PURGE", "CLR", "U", 1),
           ("backspace", "DROP", "CLEAR", "V", 1)]),
]
KEY_H = 18


def draw_keyboard(img):
    for i in range(COLUMNS):
        x0 = column_x(i)
        x1 = x0 + KEY_W
        draw_soft_key(img, x0, SOFT_ROW_TOP, x1, SOFT_ROW_TOP + SOFT_KEY_H)
        alpha_letter(img, "ABCDEF"[i], x1, SOFT_ROW_TOP + SOFT_KEY_H)
    for top, keys in ROWS:
        col = 0
        for label, left, right, letter, span in keys:
            x0 = column_x(col)
            x1 = column_x(col + span - 1) + KEY_W
            draw_key(img, x0, top, x1, top + KEY_H)
            key_label(img, label, x0, top, x1, top + KEY_H)
            shift_labels(img, left, right, x0, x1, top - 7)
            if letter:
                alpha_letter(img, letter, x1, top + KEY_H)
            col += span


def draw_case():
    img = Image(WIDTH, HEIGHT)
    draw_body(img)
    draw_top_plate(img)
    draw_bezel(img)
    draw_keyboard(img)
    l, t, r, b = HOLE
    return {
        "case_top": img.crop(0, 0, WIDTH, t),
        "case_left": img.crop(0, t, l, b - t),
        "case_right": img.crop(r, t, WIDTH - r, b - t),
        "case_bottom": img.crop(0, b, WIDTH, HEIGHT - b),
        "_whole": img,
    }
