"""Drawing helpers shared by every picture of the program: a supersampled canvas whose
coordinates are the final image's pixels, and the two Debian fonts (DejaVu for Latin letters
and digits, WenQuanYi Micro Hei for Chinese)."""
import math
import os

from PIL import Image, ImageDraw, ImageFont

FONT_DIRS = ("/usr/share/fonts/truetype/dejavu", "/usr/share/fonts/truetype/wqy")
DIGITS_BOLD = "DejaVuSansCondensed-Bold.ttf"
LATIN_BOLD = "DejaVuSans-Bold.ttf"
CHINESE = "wqy-microhei.ttc"


def font(name, size):
    for d in FONT_DIRS:
        path = os.path.join(d, name)
        if os.path.exists(path):
            return ImageFont.truetype(path, size)
    raise FileNotFoundError("font %s (fonts-dejavu-core, fonts-wqy-microhei)" % name)


def rgb(hex_text):
    v = int(hex_text.lstrip("#"), 16)
    return (v >> 16 & 255, v >> 8 & 255, v & 255)


def rgba(hex_text, alpha=255):
    return rgb(hex_text) + (alpha,)


class Canvas:
    """Draws at `scale` times the size and averages down, which gives smooth edges without any
    hand-made antialiasing. Coordinates and widths are in final pixels (floats allowed)."""

    def __init__(self, w, h, scale=8, background=(0, 0, 0, 0)):
        self.w, self.h, self.s = w, h, scale
        self.img = Image.new("RGBA", (w * scale, h * scale), background)
        self.draw = ImageDraw.Draw(self.img)

    def _layer(self, *colours):
        """Where a colour is translucent it must blend with what lies beneath, which
        ImageDraw alone does not do: such shapes are drawn on a layer of their own. A fully
        transparent colour still replaces, so that it can cut holes."""
        if any(c is not None and len(c) == 4 and 0 < c[3] < 255 for c in colours):
            return _Blend(self)
        return _Direct(self)

    def _p(self, pts):
        return [(x * self.s, y * self.s) for x, y in pts]

    def _box(self, x0, y0, x1, y1):
        return [x0 * self.s, y0 * self.s, x1 * self.s - 1, y1 * self.s - 1]

    def rect(self, x0, y0, x1, y1, fill=None, outline=None, width=1, radius=0):
        with self._layer(fill, outline) as d:
            d.rounded_rectangle(self._box(x0, y0, x1, y1), radius=radius * self.s,
                                fill=fill, outline=outline, width=round(width * self.s))

    def ellipse(self, x0, y0, x1, y1, fill=None, outline=None, width=1):
        with self._layer(fill, outline) as d:
            d.ellipse(self._box(x0, y0, x1, y1), fill=fill, outline=outline, width=round(width * self.s))

    def polygon(self, pts, fill=None, outline=None, width=1):
        with self._layer(fill, outline) as d:
            d.polygon(self._p(pts), fill=fill, outline=outline, width=round(width * self.s))

    def line(self, pts, fill, width=1, round_caps=True):
        w = round(width * self.s)
        with self._layer(fill) as d:
            d.line(self._p(pts), fill=fill, width=w, joint="curve")
        if round_caps:
            for x, y in (pts[0], pts[-1]):
                r = width / 2
                self.ellipse(x - r, y - r, x + r, y + r, fill=fill)

    def arc(self, cx, cy, r, start, end, fill, width=1):
        """An arc of the circle (cx, cy, r), angles in degrees clockwise from 3 o'clock."""
        box = self._box(cx - r - width / 2, cy - r - width / 2, cx + r + width / 2, cy + r + width / 2)
        with self._layer(fill) as d:
            d.arc(box, start, end, fill=fill, width=round(width * self.s))

    def text(self, xy, text, font_name, size, fill, anchor="mm"):
        f = font(font_name, round(size * self.s))
        with self._layer(fill) as d:
            d.text((xy[0] * self.s, xy[1] * self.s), text, font=f, fill=fill, anchor=anchor)

    def finish(self):
        small = self.img.convert("RGBa").resize((self.w, self.h), Image.BOX)
        return small.convert("RGBA")


class _Direct:
    def __init__(self, canvas):
        self.canvas = canvas

    def __enter__(self):
        return self.canvas.draw

    def __exit__(self, *exc):
        return False


class _Blend:
    def __init__(self, canvas):
        self.canvas = canvas
        self.layer = Image.new("RGBA", canvas.img.size, (0, 0, 0, 0))

    def __enter__(self):
        return ImageDraw.Draw(self.layer)

    def __exit__(self, *exc):
        if exc[0] is None:
            self.canvas.img.alpha_composite(self.layer)
        return False


def arc_points(cx, cy, r, start, end, steps=24):
    return [(cx + r * math.cos(math.radians(a)), cy + r * math.sin(math.radians(a)))
            for a in (start + (end - start) * i / steps for i in range(steps + 1))]


def rotate(pts, degrees, cx, cy):
    c, s = math.cos(math.radians(degrees)), math.sin(math.radians(degrees))
    return [(cx + (x - cx) * c - (y - cy) * s, cy + (x - cx) * s + (y - cy) * c) for x, y in pts]


def ink_box(text, font_name, size, sharp=False):
    """The box of the pixels a text really sets, relative to its origin at the left baseline."""
    f = font(font_name, size)
    probe = Image.new("L", (size * (len(text) + 2), size * 3), 0)
    d = ImageDraw.Draw(probe)
    if sharp:
        d.fontmode = "1"
    d.text((size, 2 * size), text, font=f, fill=255, anchor="ls")
    x0, y0, x1, y1 = probe.getbbox()
    return x0 - size, y0 - 2 * size, x1 - size, y1 - 2 * size


def fit_digits(text, font_name, max_w, max_h, sharp=False):
    """The largest size at which the text's ink fits max_w × max_h pixels."""
    for size in range(max_h * 2, 4, -1):
        x0, y0, x1, y1 = ink_box(text, font_name, size, sharp)
        if x1 - x0 <= max_w and y1 - y0 <= max_h:
            return size, (x0, y0, x1, y1)
    raise ValueError("%s does not fit %d x %d" % (text, max_w, max_h))


def place_ink(img, text, font_name, box, fill, sharp=False, max_size=None):
    """Draws the text with its ink centred in box (x0, y0, x1, y1), as large as fits."""
    bx0, by0, bx1, by1 = box
    size, (x0, y0, x1, y1) = fit_digits(text, font_name, bx1 - bx0, by1 - by0, sharp)
    if max_size and size > max_size:
        size = max_size
        x0, y0, x1, y1 = ink_box(text, font_name, size, sharp)
    ox = bx0 + ((bx1 - bx0) - (x1 - x0)) // 2 - x0
    oy = by0 + ((by1 - by0) - (y1 - y0)) // 2 - y0
    d = ImageDraw.Draw(img)
    if sharp:
        d.fontmode = "1"
    d.text((ox, oy), text, font=font(font_name, size), fill=fill, anchor="ls")


def save_png(img, path):
    # Pillow writes no time or text chunks unless asked, so equal pixels give equal files.
    img.save(path, "PNG", optimize=False, compress_level=9)
