#!/usr/bin/env python3
"""Counts how far the three HP 48 fonts are fonts of their own:

    python3 scripts/artwork/font_measure.py

prints, per font, the groups of codes that share one glyph, and for the large font how many
glyphs equal the medium glyph as it is, or with one of its rows doubled or a blank row put in."""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import hp48_glyphs  # noqa: E402


def cells(font):
    """{code: tuple of ROWS[font] row strings, '#' ink, '.' white} for the codes 32-255."""
    glyphs = hp48_glyphs.font_glyphs(font)
    out = {}
    for code in range(32, 256):
        rows = glyphs.get(code, [])
        width = 8
        padded = [(rows[r] if r < len(rows) else "").replace(" ", ".") for r in range(hp48_glyphs.ROWS[font])]
        out[code] = tuple("".join("#" if ch == "#" else "." for ch in row).ljust(width, ".") for row in padded)
    return out


def shared_groups(font):
    by_glyph = {}
    for code, cell in cells(font).items():
        if any("#" in row for row in cell):
            by_glyph.setdefault(cell, []).append(code)
    return sorted(codes for codes in by_glyph.values() if len(codes) > 1)


def stretchings(rows):
    """Every cell one row taller made from `rows` by doubling one row or putting in a blank."""
    blank = "." * len(rows[0])
    out = set()
    for i in range(len(rows)):
        out.add(tuple(rows[: i + 1]) + tuple(rows[i:]))
    for i in range(len(rows) + 1):
        out.add(tuple(rows[:i]) + (blank,) + tuple(rows[i:]))
    return out


def large_from_medium():
    """(identical codes, stretched codes): large glyphs that are the medium glyph as it is or
    one row taller by a doubled or inserted row (compared over the large cell's first 9 rows,
    its 10th being white)."""
    medium, large = cells(2), cells(3)
    identical, stretched = [], []
    for code in range(33, 256):
        big = large[code][:9]
        if not any("#" in row for row in big):
            continue
        small = medium[code]
        if big == small + ("." * 8,):
            identical.append(code)
        elif big in stretchings(list(small)):
            stretched.append(code)
    return identical, stretched


def main():
    for font in (1, 2, 3):
        groups = shared_groups(font)
        print("font %d: %d groups of codes sharing a glyph" % (font, len(groups)))
        for codes in groups:
            print("   ", " ".join("%d(%s)" % (c, bytes([c]).decode("latin-1") if c >= 160 or c < 127 else "#") for c in codes))
    identical, stretched = large_from_medium()
    print("large = medium: %d %s" % (len(identical), identical))
    print("large = medium with a row doubled or put in: %d %s" % (len(stretched), stretched))


if __name__ == "__main__":
    main()
