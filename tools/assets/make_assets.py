#!/usr/bin/python3
"""Writes every picture of the program folder and of the programs' resources into OUTDIR:

  Images/      the 17 PNG icons, Lost.ico (32-bit) and Lost_poor.ico (16 colours)
  dates/       the 62 day icons and Dates.rc, the script of the resource library Dates.rsc
  cursors/     the overlay's eight step cursors (included by the main program's resources)
  pictures/    the about box's title picture and the setup program's five notes (24-bit BMP)

Everything is drawn here in code with Pillow and the Debian fonts; the same machine gives
the same bytes on every run.

usage: make_assets.py OUTDIR
"""
import os
import sys

# The modules beside this script are imported from the source tree, which stays clean of caches.
sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import iconfile  # noqa: E402
from artkit import save_png  # noqa: E402
from cursors import HOTSPOT, cursor_set  # noqa: E402
from pictures_png import PNG_ICONS  # noqa: E402
from pictures_text import text_pictures  # noqa: E402
from trayicons import (FLAT_PALETTE, day_icon_flat, day_icon_smooth,  # noqa: E402
                       lost_icons, lost_icons_poor)

# The tray's resource ids: day d is d + 100, or d + 133 in the flat set.
SMOOTH_BASE, FLAT_BASE = 100, 133


def write_images(out):
    d = os.path.join(out, "Images")
    os.makedirs(d, exist_ok=True)
    for name, draw in PNG_ICONS:
        save_png(draw(), os.path.join(d, name))
    iconfile.icon_32(os.path.join(d, "Lost.ico"), *lost_icons())
    iconfile.icon_4(os.path.join(d, "Lost_poor.ico"), FLAT_PALETTE, *lost_icons_poor())


def write_dates(out):
    d = os.path.join(out, "dates")
    os.makedirs(d, exist_ok=True)
    lines = ["// Dates.rsc: the tray's day icons, 16 x 16. Written by make_assets.py.\n"]
    for base, draw, write in ((SMOOTH_BASE, day_icon_smooth, iconfile.icon_32),
                              (FLAT_BASE, day_icon_flat,
                               lambda p, img: iconfile.icon_4(p, FLAT_PALETTE, img))):
        for day in range(1, 32):
            name = "Day%d.ico" % (base + day)
            write(os.path.join(d, name), draw(day))
            lines.append('%d ICON "%s"\n' % (base + day, name))
    with open(os.path.join(d, "Dates.rc"), "w", newline="\n") as f:
        f.writelines(lines)


def write_cursors(out):
    d = os.path.join(out, "cursors")
    os.makedirs(d, exist_ok=True)
    for name, img in cursor_set():
        iconfile.cursor_32(os.path.join(d, name), img, HOTSPOT)


def write_pictures(out):
    d = os.path.join(out, "pictures")
    os.makedirs(d, exist_ok=True)
    for name, img in text_pictures():
        img.save(os.path.join(d, name), "BMP")


def main(argv):
    if len(argv) != 2:
        sys.stderr.write(__doc__)
        return 2
    out = argv[1]
    for step in (write_images, write_dates, write_cursors, write_pictures):
        step(out)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
