"""The overlay's eight step cursors: a block arrow pointing up, down, left or right, shown in
the edge zone that steps the month or year that way. The plain style is white with a dark
outline and a soft shadow; the flat style is one solid colour with a white rim and no partial
alpha. 32 x 32, hot spot in the middle, so the point that counts is where the arrow sits."""
from PIL import Image, ImageDraw

from artkit import Canvas, rgba, rotate

SIZE = 32
HOTSPOT = (16, 16)

# The up arrow, in pixels of the 32 x 32 cursor.
UP_ARROW = [(16, 3), (28, 15), (21, 15), (21, 28), (11, 28), (11, 15), (4, 15)]

# Direction → degrees of clockwise rotation of the up arrow.
DIRECTIONS = (("Up", 0), ("Down", 180), ("Left", 270), ("Right", 90))


def plain_arrow(degrees):
    pts = rotate(UP_ARROW, degrees, 16, 16)
    c = Canvas(SIZE, SIZE)
    c.polygon([(x + 1.5, y + 1.5) for x, y in pts], fill=rgba("000000", 70))
    c.polygon(pts, fill=rgba("FFFFFF"), outline=rgba("1A1A1A"), width=1.4)
    return c.finish()


def flat_arrow(degrees):
    """Drawn straight at the final size, so every pixel is fully on or off."""
    pts = rotate(UP_ARROW, degrees, 16, 16)
    img = Image.new("RGBA", (SIZE, SIZE), (0, 0, 0, 0))
    d = ImageDraw.Draw(img)
    d.polygon([(round(x), round(y)) for x, y in pts], fill=rgba("1E5AA0"), outline=rgba("FFFFFF"))
    return img


# File name → picture; every cursor has the hot spot HOTSPOT. Resource ids: app/shell/res/CursorIds.h.
def cursor_set():
    out = []
    for name, degrees in DIRECTIONS:
        out.append(("Arrow%s.cur" % name, plain_arrow(degrees)))
    for name, degrees in DIRECTIONS:
        out.append(("Arrow%sFlat.cur" % name, flat_arrow(degrees)))
    return out
