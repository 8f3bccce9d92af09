#!/usr/bin/env python3
"""Draws every picture of the program and writes them into resources/, and the glyphs of the
HP 48 fonts into src/edit/hp48_glyph_data.inc with their contact sheet
docs/screenshots/hp48_fonts.png.

    python3 scripts/artwork/make_artwork.py            # writes the committed pictures
    python3 scripts/artwork/make_artwork.py --preview /tmp/out
                                                        # also a contact sheet, 4x

Pure Python 3 (zlib only) and deterministic: the same run gives the same bytes."""

import argparse
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from raster import Image, rgb  # noqa: E402
import case  # noqa: E402
import cursors  # noqa: E402
import glyphs  # noqa: E402
import hp48_glyphs  # noqa: E402
import icons  # noqa: E402

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
IMAGES = os.path.join(ROOT, "resources", "images")
ICONS = os.path.join(ROOT, "resources", "icons")


def pictures():
    out = {}
    for name, picture in case.draw_case().items():
        if not name.startswith("_"):
            out[name] = picture
    for name, draw in glyphs.ALL.items():
        out[name] = draw()
    out.update(cursors.all_cursors())
    out["caret"] = cursors.caret()
    out["monopx_icon"] = icons.icon(32)
    out["info_picture"] = icons.info_picture()
    return out


def write_qrc(names):
    lines = ['<!DOCTYPE RCC>', '<RCC version="1.0">', '<qresource prefix="/images">']
    for name in names:
        lines.append('    <file alias="%s">images/%s</file>' % (name, name))
    lines += ["</qresource>", "</RCC>", ""]
    with open(os.path.join(ROOT, "resources", "images.qrc"), "w") as f:
        f.write("\n".join(lines))


def write_hot_spots():
    with open(os.path.join(IMAGES, "cursors.txt"), "w") as f:
        for name, (x, y) in cursors.HOT_SPOTS.items():
            f.write("%s %d %d\n" % (name, x, y))


def contact_sheet(named, path):
    """All pictures on a button-grey ground, for looking at them."""
    pad = 6
    x = y = pad
    row_h = 0
    placed = []
    width = 600
    for name, img in named.items():
        if x + img.width + pad > width:
            x = pad
            y += row_h + pad
            row_h = 0
        placed.append((img, x, y))
        x += img.width + pad
        row_h = max(row_h, img.height)
    sheet = Image(width, y + row_h + pad)
    sheet.rect(0, 0, sheet.width, sheet.height, rgb("#c0c0c0"))
    for img, px, py in placed:
        sheet.paste(img, px, py)
    sheet.save_png(path)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--preview", help="folder for a contact sheet of every picture")
    args = parser.parse_args()

    os.makedirs(IMAGES, exist_ok=True)
    os.makedirs(ICONS, exist_ok=True)
    named = pictures()
    for name, img in named.items():
        img.save_png(os.path.join(IMAGES, name + ".png"))
    for size in icons.DESKTOP_SIZES:
        icons.icon(size).save_png(os.path.join(ICONS, "monopx-%d.png" % size))
    with open(os.path.join(ICONS, "monopx.svg"), "w") as f:
        f.write(icons.icon_svg())
    write_hot_spots()
    hp48_glyphs.write_cpp(ROOT)
    hp48_glyphs.contact_sheet(os.path.join(ROOT, "docs", "screenshots", "hp48_fonts.png"))
    write_qrc(sorted(n + ".png" for n in named) + ["cursors.txt"])
    if args.preview:
        os.makedirs(args.preview, exist_ok=True)
        extra = {"monopx-%d" % size: icons.icon(size) for size in icons.DESKTOP_SIZES}
        contact_sheet({**named, **extra}, os.path.join(args.preview, "sheet.png"))


if __name__ == "__main__":
    main()
