"""The program icon (a little calculator with a picture and a pencil) and the INFO picture.

The calculator is laid out on a 32-unit grid so that at 32 and 128 pixels every edge of the
keys and the screen falls on whole pixels."""

import math

from raster import (Image, clamp, rgb, sd_polygon, sd_round_box, sd_segment, sd_union,
                    vertical_gradient)

# 17 x 10 picture on the icon's screen: hills under a sun.
ICON_ART = [
    ".................",
    "............###..",
    "...........#####.",
    "............###..",
    ".....#...........",
    "....###..........",
    "...#####...#.....",
    "..#######.###....",
    ".###############.",
    "#################",
]

# 23 x 13 picture on the INFO calculator's screen.
INFO_ART = [
    ".......................",
    ".................###...",
    "................#####..",
    "................#####..",
    ".................###...",
    ".......#...............",
    "......###..............",
    ".....#####.......#.....",
    "....#######.....###....",
    "...#########...#####...",
    "..###########.#######..",
    ".#####################.",
    "#######################",
]

LCD = rgb("#eef1e8")
LCD_INK = rgb("#1c1f1a")


def downsample(img, factor):
    """Box filter in premultiplied alpha."""
    w, h = img.width // factor, img.height // factor
    out = Image(w, h)
    n = factor * factor
    for y in range(h):
        for x in range(w):
            acc = [0.0, 0.0, 0.0, 0.0]
            for dy in range(factor):
                for dx in range(factor):
                    p = img.get(x * factor + dx, y * factor + dy)
                    acc[0] += p[0] * p[3]
                    acc[1] += p[1] * p[3]
                    acc[2] += p[2] * p[3]
                    acc[3] += p[3]
            a = acc[3] / n
            if a > 0:
                out.px[y * w + x] = [acc[0] / acc[3], acc[1] / acc[3], acc[2] / acc[3], a]
    return out


def draw_calculator(img, ox, oy, s, art, pixel):
    """Calculator body 23 x 32 units with its top-left at ox, oy (pixels), s pixels per
    unit.  art is drawn with `pixel` pixels per picture pixel, centred on the screen."""

    def u(x, y):
        return ox + x * s, oy + y * s

    def box(x0, y0, x1, y1, r):
        a, b = u(x0, y0)
        c, d = u(x1, y1)
        return sd_round_box(a, b, c, d, r * s), (a, b, c, d)

    body, bb = box(0, 0, 23, 32, 3)
    img.fill(body, vertical_gradient(rgb("#474a50"), rgb("#25272b"), bb[1], bb[3]), bb)
    img.stroke(body, max(0.8, 0.35 * s), rgb("#141518"), bb)
    bezel, zb = box(2, 2, 21, 14, 0.8)
    img.fill(bezel, rgb("#121315"), zb)
    lcd, lb = box(3, 3, 20, 13, 0.2)
    img.fill(lcd, LCD, lb)
    aw, ah = len(art[0]) * pixel, len(art) * pixel
    ax = int(round((lb[0] + lb[2] - aw) / 2.0))
    ay = int(round((lb[1] + lb[3] - ah) / 2.0))
    for j, row in enumerate(art):
        for i, ch in enumerate(row):
            if ch == "#":
                img.rect(ax + i * pixel, ay + j * pixel, ax + (i + 1) * pixel,
                         ay + (j + 1) * pixel, LCD_INK)
    # Keys: a row of white menu keys, then dark keys; 5 columns of 3 units.
    for row in range(5):
        y0 = 16 + row * 3
        for col in range(5):
            x0 = 2 + col * 4
            key, kb = box(x0, y0, x0 + 3, y0 + 2, 0.45)
            if row == 0:
                img.fill(key, rgb("#e8e8e2"), kb)
            elif row == 1 and col == 0:
                img.fill(key, rgb("#a47ad6"), kb)
            elif row == 1 and col == 1:
                img.fill(key, rgb("#4fb57c"), kb)
            else:
                img.fill(key, vertical_gradient(rgb("#6a6d74"), rgb("#50535a"), kb[1], kb[3]),
                         kb)


def draw_pencil(img, tip, direction_deg, length, width):
    """A pencil whose graphite tip is at `tip` (pixels), lying towards direction_deg
    (0 = right, 90 = down)."""
    a = math.radians(direction_deg)
    ux, uy = math.cos(a), math.sin(a)
    nx, ny = -uy, ux
    half = width / 2.0

    def at(t, q):
        return (tip[0] + ux * t + nx * q * half, tip[1] + uy * t + ny * q * half)

    cone_len = width * 1.25
    cone = sd_polygon([at(0, 0), at(cone_len, 1), at(cone_len, -1)])
    body = sd_polygon([at(cone_len, 1), at(length * 0.86, 1), at(length * 0.86, -1),
                       at(cone_len, -1)])
    band = sd_polygon([at(length * 0.78, 1), at(length * 0.86, 1), at(length * 0.86, -1),
                       at(length * 0.78, -1)])
    eraser = sd_polygon([at(length * 0.86, 1), at(length, 1), at(length, -1),
                         at(length * 0.86, -1)])
    lead = sd_polygon([at(0, 0), at(cone_len * 0.4, 0.4), at(cone_len * 0.4, -0.4)])
    outline = sd_union(cone, body, eraser)
    # A drop shadow first.
    img.fill(lambda x, y: outline(x - width * 0.25, y - width * 0.3), rgb("#000000"),
             alpha=0.35, soft=1.5)

    def facet(x, y):
        # Lighter on one side of the axis, darker on the other.
        q = ((x - tip[0]) * nx + (y - tip[1]) * ny) / half
        return tuple(c * (1.0 - 0.18 * clamp(q + 0.2, 0, 1))
                     for c in rgb("#ffd23c"))

    img.fill(eraser, rgb("#ea8590"))
    img.fill(body, facet)
    img.fill(band, rgb("#c3c6cc"))
    img.fill(cone, rgb("#f2d3a2"))
    img.fill(lead, rgb("#222222"))
    img.stroke(outline, max(0.8, width * 0.12), rgb("#2a2c30"))


# The sizes a desktop asks for (hicolor icon theme folders).
DESKTOP_SIZES = (16, 32, 48, 64, 128, 256)


def icon(size):
    """The window/desktop icon at one of DESKTOP_SIZES.  Multiples of 32 are drawn directly,
    so that every edge of the keys and the screen falls on whole pixels; 16 and 48 are
    drawn at twice their size and reduced, which keeps the keys apart where half units
    would smear them."""
    if size in (16, 48):
        return downsample(icon_at(2 * size, size / 16.0), 2)
    if size % 32 != 0:
        raise ValueError("no icon at %d pixels" % size)
    return icon_at(size, size / 32.0)


def icon_at(size, s):
    img = Image(size, size)
    pixel = max(1, int(s))
    draw_calculator(img, 2 * s, 0, s, ICON_ART, pixel)
    draw_pencil(img, (19.5 * s, 11.0 * s), 45, 14.0 * s, 4.2 * s)
    return img


def info_picture():
    img = Image(97, 93)
    s = 2.75
    draw_calculator(img, 8, 2, s, INFO_ART, 2)
    draw_pencil(img, (63.0, 36.0), 50, 46.0, 10.0)
    return img


def icon_svg():
    """The same icon as a scalable drawing (hicolor/scalable), on the 32-unit grid of
    icon_at with one unit per SVG user unit.  Only the drop shadow differs: a flat
    translucent copy instead of a blurred one."""

    def num(v):
        text = "%.3f" % v
        return text.rstrip("0").rstrip(".") if "." in text else text

    def hexcol(c):
        return "#%02x%02x%02x" % tuple(int(round(clamp(k) * 255)) for k in c)

    def rect(x0, y0, x1, y1, r, fill, extra=""):
        return ('<rect x="%s" y="%s" width="%s" height="%s" rx="%s" fill="%s"%s/>'
                % (num(x0), num(y0), num(x1 - x0), num(y1 - y0), num(r), fill, extra))

    def polygon(points, fill, extra=""):
        return '<polygon points="%s" fill="%s"%s/>' % (
            " ".join("%s,%s" % (num(x), num(y)) for x, y in points), fill, extra)

    def gradient(name, x1, y1, x2, y2, stops):
        return ('<linearGradient id="%s" gradientUnits="userSpaceOnUse" x1="%s" y1="%s" '
                'x2="%s" y2="%s">%s</linearGradient>'
                % (name, num(x1), num(y1), num(x2), num(y2),
                   "".join('<stop offset="%s" stop-color="%s"/>' % (num(o), c)
                           for o, c in stops)))

    ox = 2.0
    defs = [gradient("body", 0, 0, 0, 32, [(0, "#474a50"), (1, "#25272b")])]
    shapes = [rect(ox, 0, ox + 23, 32, 3, "url(#body)",
                   ' stroke="#141518" stroke-width="0.5"'),
              rect(ox + 2, 2, ox + 21, 14, 0.8, "#121315"),
              rect(ox + 3, 3, ox + 20, 13, 0.2, hexcol(LCD))]
    # The picture fills the screen exactly: 17 x 10 pixels of one unit.
    ink = []
    for j, row in enumerate(ICON_ART):
        for i, ch in enumerate(row):
            if ch == "#":
                ink.append("M%s %sh1v1h-1z" % (num(ox + 3 + i), num(3 + j)))
    shapes.append('<path d="%s" fill="%s"/>' % ("".join(ink), hexcol(LCD_INK)))
    for row in range(5):
        y0 = 16 + row * 3
        # The dark keys of a row share one gradient over their height.
        defs.append(gradient("keys%d" % row, 0, y0, 0, y0 + 2,
                             [(0, "#6a6d74"), (1, "#50535a")]))
        for col in range(5):
            x0 = ox + 2 + col * 4
            if row == 0:
                fill = "#e8e8e2"
            elif row == 1 and col == 0:
                fill = "#a47ad6"
            elif row == 1 and col == 1:
                fill = "#4fb57c"
            else:
                fill = "url(#keys%d)" % row
            shapes.append(rect(x0, y0, x0 + 3, y0 + 2, 0.45, fill))

    # The pencil of draw_pencil: tip, direction 45 degrees, length 14, width 4.2.
    tip, length, width = (19.5, 11.0), 14.0, 4.2
    a = math.radians(45)
    ux, uy = math.cos(a), math.sin(a)
    nx, ny = -uy, ux
    half = width / 2.0

    def at(t, q):
        return (tip[0] + ux * t + nx * q * half, tip[1] + uy * t + ny * q * half)

    cone_len = width * 1.25
    outline = [at(0, 0), at(cone_len, 1), at(length, 1), at(length, -1), at(cone_len, -1)]
    sx, sy = width * 0.25, width * 0.3
    shapes.append(polygon([(x + sx, y + sy) for x, y in outline], "#000000",
                          ' fill-opacity="0.35"'))
    shapes.append(polygon([at(length * 0.86, 1), at(length, 1), at(length, -1),
                           at(length * 0.86, -1)], "#ea8590"))
    # Lighter on one side of the axis, darker on the other, as the raster facet.
    full = rgb("#ffd23c")
    dark = tuple(c * 0.82 for c in full)
    g0, g1 = at(0, -1), at(0, 1)
    defs.append(gradient("facet", g0[0], g0[1], g1[0], g1[1],
                         [(0, hexcol(full)), (0.4, hexcol(full)), (0.9, hexcol(dark)),
                          (1, hexcol(dark))]))
    shapes.append(polygon([at(cone_len, 1), at(length * 0.86, 1), at(length * 0.86, -1),
                           at(cone_len, -1)], "url(#facet)"))
    shapes.append(polygon([at(length * 0.78, 1), at(length * 0.86, 1), at(length * 0.86, -1),
                           at(length * 0.78, -1)], "#c3c6cc"))
    shapes.append(polygon([at(0, 0), at(cone_len, 1), at(cone_len, -1)], "#f2d3a2"))
    shapes.append(polygon([at(0, 0), at(cone_len * 0.4, 0.4), at(cone_len * 0.4, -0.4)],
                          "#222222"))
    shapes.append(polygon(outline, "none",
                          ' stroke="#2a2c30" stroke-width="0.5" stroke-linejoin="round"'))
    lines = ['<?xml version="1.0" encoding="UTF-8"?>',
             '<svg xmlns="http://www.w3.org/2000/svg" width="256" height="256" '
             'viewBox="0 0 32 32">',
             "<defs>"] + ["  " + d for d in defs] + ["</defs>"] + shapes + ["</svg>", ""]
    return "\n".join(lines)
