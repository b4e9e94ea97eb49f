"""The tray icon's pictures: a calendar leaf with the day number, in a smooth set (32-bit with
alpha) and a flat set (16 colours, no partial alpha) that Windows 2000 and the flat option use;
and the two fallback icons with a question mark in the same two styles."""
from PIL import Image, ImageDraw

from artkit import DIGITS_BOLD, Canvas, place_ink, rgb, rgba

SMOOTH_BAND = rgba("D8402F")
SMOOTH_EDGE = rgba("8E2418")
SMOOTH_PAPER = rgba("FFFDF6")
SMOOTH_INK = rgba("262626")

# The flat set's 16-colour table. Its greys stay clear of 808080, C0C0C0 and DFDFDF, which
# LR_LOADMAP3DCOLORS would replace with the user's 3D colours.
# Entry 0 is what the transparent pixels carry.
FLAT_PALETTE = (rgb("000000"), rgb("C8321E"), rgb("202020"), rgb("F8F4E8"))
FLAT_BAND, FLAT_INK, FLAT_PAPER = (c + (255,) for c in FLAT_PALETTE[1:])
FLAT_EDGE = FLAT_BAND


def smooth_leaf(size, text):
    """A torn-off calendar leaf: red band with two rings, the text on the paper below."""
    k = size / 16
    c = Canvas(size, size)
    c.rect(0.5 * k, 0.5 * k, 15.5 * k, 15.5 * k, fill=SMOOTH_EDGE, radius=2.2 * k)
    c.rect(1.5 * k, 1.5 * k, 14.5 * k, 14.5 * k, fill=SMOOTH_PAPER, radius=1.4 * k)
    c.rect(1.5 * k, 1.5 * k, 14.5 * k, 4.5 * k, fill=SMOOTH_BAND, radius=1.4 * k)
    c.rect(1.5 * k, 3 * k, 14.5 * k, 4.5 * k, fill=SMOOTH_BAND)
    img = c.finish()
    # Digits at the final size: FreeType's hinting keeps them sharp at 16 pixels.
    place_ink(img, text, DIGITS_BOLD, (round(1.5 * k), round(5 * k), round(14.5 * k), round(14.5 * k)),
              SMOOTH_INK)
    return img


def flat_leaf(size, text):
    """The same leaf in plain squares of the flat palette, digits unsmoothed."""
    k = size // 16
    img = Image.new("RGBA", (size, size), (0, 0, 0, 0))
    d = ImageDraw.Draw(img)
    d.rectangle([0, 0, size - 1, size - 1], fill=FLAT_EDGE)
    d.rectangle([k, k, size - 1 - k, size - 1 - k], fill=FLAT_PAPER)
    d.rectangle([k, k, size - 1 - k, 4 * k], fill=FLAT_BAND)
    place_ink(img, text, DIGITS_BOLD, (k, 5 * k + 1, size - k, size - k), FLAT_INK, sharp=True)
    return img


def day_icon_smooth(day):
    return smooth_leaf(16, str(day))


def day_icon_flat(day):
    return flat_leaf(16, str(day))


def lost_icons():
    """Lost.ico's 16 and 32 pixel pictures."""
    return smooth_leaf(16, "?"), smooth_leaf(32, "?")


def lost_icons_poor():
    return flat_leaf(16, "?"), flat_leaf(32, "?")
