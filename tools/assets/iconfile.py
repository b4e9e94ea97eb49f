"""ICO and CUR files whose images are BMP (DIB) data.

Windows 2000 and XP load only this form; PNG inside an icon file arrived with Vista. Pillow
gives the pixels, this module only lays them out: per image a BITMAPINFOHEADER with the
doubled height, the colour table (palette images), the colour rows and the 1-bit AND mask,
all rows bottom-up and padded to 32 bits.
"""
import struct

ICON, CURSOR = 1, 2

# LR_LOADMAP3DCOLORS replaces these palette entries with the user's 3D colours.
MAPPED_GREYS = ((0x80, 0x80, 0x80), (0xC0, 0xC0, 0xC0), (0xDF, 0xDF, 0xDF))


def _row_bytes(bits_per_row):
    return ((bits_per_row + 31) // 32) * 4


def _and_mask(img):
    """1 where the pixel is transparent, so old systems without alpha show the screen there."""
    w, h = img.size
    alpha = img.getchannel("A").load()
    out = bytearray()
    stride = _row_bytes(w)
    for y in range(h - 1, -1, -1):
        row = bytearray(stride)
        for x in range(w):
            if alpha[x, y] < 128:
                row[x // 8] |= 0x80 >> (x % 8)
        out += row
    return bytes(out)


def _info_header(w, h, bpp, image_size, colours):
    return struct.pack("<IiiHHIIiiII", 40, w, 2 * h, 1, bpp, 0, image_size, 0, 0, colours, 0)


def dib_32(img):
    """A 32-bit image with straight alpha; fully transparent pixels carry black so that the
    AND/XOR pair of a system without alpha leaves the screen untouched there."""
    img = img.convert("RGBA")
    w, h = img.size
    px = img.load()
    colour = bytearray()
    for y in range(h - 1, -1, -1):
        for x in range(w):
            r, g, b, a = px[x, y]
            colour += bytes((0, 0, 0, 0)) if a == 0 else bytes((b, g, r, a))
    mask = _and_mask(img)
    return _info_header(w, h, 32, len(colour) + len(mask), 0) + bytes(colour) + mask, 32, 0


def dib_4(img, palette):
    """A 16-colour image. Every opaque pixel must be one of the palette's colours exactly (the
    artwork is drawn without smoothing for this), and alpha is only on or off."""
    if len(palette) > 16:
        raise ValueError("a 4-bit image has at most 16 colours")
    for c in palette:
        if tuple(c) in MAPPED_GREYS:
            raise ValueError("palette colour %02X%02X%02X is remapped by LR_LOADMAP3DCOLORS" % tuple(c))
    img = img.convert("RGBA")
    w, h = img.size
    px = img.load()
    index = {tuple(c): i for i, c in enumerate(palette)}
    stride = _row_bytes(4 * w)
    colour = bytearray()
    for y in range(h - 1, -1, -1):
        row = bytearray(stride)
        for x in range(w):
            r, g, b, a = px[x, y]
            if a not in (0, 255):
                raise ValueError("partial alpha at %d,%d in a 4-bit image" % (x, y))
            i = 0 if a == 0 else index.get((r, g, b))
            if i is None:
                raise ValueError("colour %02X%02X%02X at %d,%d is not in the palette" % (r, g, b, x, y))
            row[x // 2] |= i << (4 if x % 2 == 0 else 0)
        colour += row
    table = b"".join(struct.pack("<BBBB", b, g, r, 0) for r, g, b in palette)
    table += b"\0\0\0\0" * (16 - len(palette))
    mask = _and_mask(img)
    body = table + bytes(colour) + mask
    return _info_header(w, h, 4, len(colour) + len(mask), 16) + body, 4, 16


def write(path, kind, images, hotspot=(0, 0)):
    """images: a list of (dib bytes, bits per pixel, colour count, width, height)."""
    header = struct.pack("<HHH", 0, kind, len(images))
    offset = 6 + 16 * len(images)
    entries, blobs = b"", b""
    for dib, bpp, colours, w, h in images:
        if kind == CURSOR:
            planes, bits = hotspot
        else:
            planes, bits = 1, bpp
        entries += struct.pack("<BBBBHHII", w % 256, h % 256, colours, 0, planes, bits, len(dib), offset)
        blobs += dib
        offset += len(dib)
    with open(path, "wb") as f:
        f.write(header + entries + blobs)


def icon_32(path, *imgs):
    write(path, ICON, [dib_32(i) + i.size for i in imgs])


def icon_4(path, palette, *imgs):
    write(path, ICON, [dib_4(i, palette) + i.size for i in imgs])


def cursor_32(path, img, hotspot):
    write(path, CURSOR, [dib_32(img) + img.size], hotspot)
