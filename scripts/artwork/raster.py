"""A tiny deterministic RGBA rasteriser for the program's pictures.

Shapes are signed distance functions in pixel units: a pixel (i, j) is sampled at its centre
(i + 0.5, j + 0.5), negative distances are inside.  Coverage is 0.5 - distance clamped to
0..1, which gives a one-pixel antialiased edge without supersampling.  Colours are (r, g, b)
tuples of floats 0..1; images keep straight (not premultiplied) alpha.
"""

import math
import struct
import zlib


def clamp(v, lo=0.0, hi=1.0):
    return lo if v < lo else hi if v > hi else v


def rgb(hex_text):
    """'#rrggbb' -> (r, g, b) floats."""
    h = hex_text.lstrip("#")
    return tuple(int(h[i:i + 2], 16) / 255.0 for i in (0, 2, 4))


def mix(a, b, t):
    return tuple(x + (y - x) * t for x, y in zip(a, b))


class Image:
    def __init__(self, width, height):
        self.width = width
        self.height = height
        self.px = [[0.0, 0.0, 0.0, 0.0] for _ in range(width * height)]

    # --- pixel access -------------------------------------------------------------------
    def blend(self, x, y, colour, alpha):
        """Composites colour with the given alpha over pixel (x, y)."""
        if alpha <= 0.0 or x < 0 or y < 0 or x >= self.width or y >= self.height:
            return
        p = self.px[y * self.width + x]
        if alpha >= 1.0:
            p[0], p[1], p[2], p[3] = colour[0], colour[1], colour[2], 1.0
            return
        out_a = alpha + p[3] * (1.0 - alpha)
        for k in range(3):
            p[k] = (colour[k] * alpha + p[k] * p[3] * (1.0 - alpha)) / out_a
        p[3] = out_a

    def set(self, x, y, colour, alpha=1.0):
        if 0 <= x < self.width and 0 <= y < self.height:
            self.px[y * self.width + x] = [colour[0], colour[1], colour[2], alpha]

    def get(self, x, y):
        return self.px[y * self.width + x]

    def crop(self, x0, y0, w, h):
        out = Image(w, h)
        for y in range(h):
            for x in range(w):
                out.px[y * w + x] = list(self.px[(y0 + y) * self.width + x0 + x])
        return out

    def paste(self, other, x0, y0):
        for y in range(other.height):
            for x in range(other.width):
                p = other.px[y * other.width + x]
                self.blend(x0 + x, y0 + y, p[:3], p[3])

    # --- shapes ------------------------------------------------------------------------
    def fill(self, sdf, colour, bbox=None, alpha=1.0, soft=1.0):
        """Fills the inside of sdf.  colour is a tuple or a function (x, y) -> tuple of
        the pixel centre.  bbox (x0, y0, x1, y1) in pixels limits the work; soft widens
        the antialiased edge (in pixels) for shadows."""
        if bbox is None:
            bbox = (0, 0, self.width, self.height)
        x0, y0, x1, y1 = bbox
        x0 = max(0, int(math.floor(x0)) - 1)
        y0 = max(0, int(math.floor(y0)) - 1)
        x1 = min(self.width, int(math.ceil(x1)) + 1)
        y1 = min(self.height, int(math.ceil(y1)) + 1)
        func = callable(colour)
        for y in range(y0, y1):
            cy = y + 0.5
            for x in range(x0, x1):
                cx = x + 0.5
                d = sdf(cx, cy)
                cov = clamp(0.5 - d / soft)
                if cov > 0.0:
                    self.blend(x, y, colour(cx, cy) if func else colour, cov * alpha)

    def stroke(self, sdf, width, colour, bbox=None, alpha=1.0):
        half = width / 2.0
        self.fill(lambda x, y: abs(sdf(x, y)) - half, colour, bbox, alpha)

    def rect(self, x0, y0, x1, y1, colour, alpha=1.0):
        """Crisp fill of whole pixels x0..x1-1, y0..y1-1."""
        for y in range(max(0, y0), min(self.height, y1)):
            for x in range(max(0, x0), min(self.width, x1)):
                self.blend(x, y, colour, alpha)

    # --- output -------------------------------------------------------------------------
    def save_png(self, path):
        raw = bytearray()
        for y in range(self.height):
            raw.append(0)
            for x in range(self.width):
                p = self.px[y * self.width + x]
                a = clamp(p[3])
                if a <= 0.0:
                    raw += b"\0\0\0\0"
                else:
                    raw += bytes(int(round(clamp(c) * 255)) for c in p[:3])
                    raw.append(int(round(a * 255)))
        write_png(path, self.width, self.height, bytes(raw))


def write_png(path, width, height, raw_rgba_rows):
    """Writes an 8-bit RGBA PNG; raw_rgba_rows holds each row prefixed by filter byte 0."""

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))

    png = b"\x89PNG\r\n\x1a\n"
    png += chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(raw_rgba_rows, 9))
    png += chunk(b"IEND", b"")
    with open(path, "wb") as f:
        f.write(png)


# --- signed distance functions -----------------------------------------------------------

def sd_round_box(x0, y0, x1, y1, r):
    """Box with corners x0,y0 .. x1,y1 (continuous coordinates) and corner radius r."""
    cx, cy = (x0 + x1) / 2.0, (y0 + y1) / 2.0
    hx, hy = (x1 - x0) / 2.0 - r, (y1 - y0) / 2.0 - r

    def f(x, y):
        qx = abs(x - cx) - hx
        qy = abs(y - cy) - hy
        out = math.hypot(max(qx, 0.0), max(qy, 0.0))
        return out + min(max(qx, qy), 0.0) - r

    return f


def sd_circle(cx, cy, r):
    return lambda x, y: math.hypot(x - cx, y - cy) - r


def sd_ellipse(cx, cy, a, b):
    def f(x, y):
        px, py = (x - cx), (y - cy)
        k0 = math.hypot(px / a, py / b)
        k1 = math.hypot(px / (a * a), py / (b * b))
        if k1 == 0.0:
            return -min(a, b)
        return k0 * (k0 - 1.0) / k1

    return f


def sd_segment(ax, ay, bx, by, width):
    """A capsule of the given width around the segment a-b."""
    dx, dy = bx - ax, by - ay
    ll = dx * dx + dy * dy

    def f(x, y):
        px, py = x - ax, y - ay
        t = 0.0 if ll == 0 else clamp((px * dx + py * dy) / ll)
        return math.hypot(px - dx * t, py - dy * t) - width / 2.0

    return f


def sd_polyline(points, width):
    segs = [sd_segment(*points[i], *points[i + 1], width) for i in range(len(points) - 1)]
    return lambda x, y: min(s(x, y) for s in segs)


def sd_polygon(points):
    """Signed distance to a simple polygon given as [(x, y), ...]."""
    n = len(points)

    def f(x, y):
        d = (x - points[0][0]) ** 2 + (y - points[0][1]) ** 2
        s = 1.0
        j = n - 1
        for i in range(n):
            vi, vj = points[i], points[j]
            ex, ey = vj[0] - vi[0], vj[1] - vi[1]
            wx, wy = x - vi[0], y - vi[1]
            ee = ex * ex + ey * ey
            t = clamp((wx * ex + wy * ey) / ee) if ee else 0.0
            bx, by = wx - ex * t, wy - ey * t
            d = min(d, bx * bx + by * by)
            c1 = y >= vi[1]
            c2 = y < vj[1]
            c3 = ex * wy > ey * wx
            if (c1 and c2 and c3) or (not c1 and not c2 and not c3):
                s = -s
            j = i
        return s * math.sqrt(d)

    return f


def sd_union(*fs):
    return lambda x, y: min(f(x, y) for f in fs)


def sd_subtract(a, b):
    """a without b."""
    return lambda x, y: max(a(x, y), -b(x, y))


def sd_intersect(*fs):
    return lambda x, y: max(f(x, y) for f in fs)


def vertical_gradient(top_colour, bottom_colour, y0, y1):
    def f(x, y):
        return mix(top_colour, bottom_colour, clamp((y - y0) / (y1 - y0)))

    return f
