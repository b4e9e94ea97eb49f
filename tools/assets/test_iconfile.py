#!/usr/bin/python3
"""The icon writer refuses what old Windows would misdraw, and writes what it reads back."""
import os
import struct
import sys
import tempfile
import unittest

# The modules beside this script are imported from the source tree, which stays clean of caches.
sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from PIL import Image  # noqa: E402

import iconfile  # noqa: E402

PALETTE = ((0, 0, 0), (200, 50, 30), (248, 244, 232))


def picture(colour, alpha=255, size=16):
    img = Image.new("RGBA", (size, size), (0, 0, 0, 0))
    img.paste(colour + (alpha,), (2, 2, size - 2, size - 2))
    return img


class RefusedFourBitImages(unittest.TestCase):
    CASES = (
        ("a palette grey that LR_LOADMAP3DCOLORS remaps", PALETTE + ((0xC0, 0xC0, 0xC0),), picture((200, 50, 30))),
        ("the dark grey 808080", PALETTE + ((0x80, 0x80, 0x80),), picture((200, 50, 30))),
        ("the light grey DFDFDF", PALETTE + ((0xDF, 0xDF, 0xDF),), picture((200, 50, 30))),
        ("partial alpha", PALETTE, picture((200, 50, 30), alpha=128)),
        ("a colour outside the palette", PALETTE, picture((201, 50, 30))),
        ("more than 16 colours", tuple((i, i, 1) for i in range(17)), picture((1, 1, 1))),
    )

    def test_each_case_is_refused(self):
        for what, palette, img in self.CASES:
            with self.subTest(what):
                with self.assertRaises(ValueError):
                    iconfile.dib_4(img, palette)


class WrittenIcons(unittest.TestCase):
    def test_four_bit_icon_reads_back_with_its_pixels_and_mask(self):
        img = picture((200, 50, 30))
        with tempfile.TemporaryDirectory() as d:
            path = os.path.join(d, "t.ico")
            iconfile.icon_4(path, PALETTE, img)
            data = open(path, "rb").read()
            w, h, colours, _, planes, bits = struct.unpack_from("<BBBBHH", data, 6)
            self.assertEqual((w, h, colours, planes, bits), (16, 16, 16, 1, 4))
            with Image.open(path) as back:
                back = back.convert("RGBA")
                self.assertEqual(back.getpixel((0, 0))[3], 0)
                self.assertEqual(back.getpixel((8, 8)), (200, 50, 30, 255))

    def test_clear_pixels_of_a_32_bit_image_are_black_and_masked(self):
        # Without alpha (Windows 2000) the AND mask alone decides, and a clear pixel's colour is XORed.
        img = picture((10, 20, 30), alpha=255)
        img.putpixel((0, 0), (255, 255, 255, 0))
        dib, bpp, _ = iconfile.dib_32(img)
        self.assertEqual(bpp, 32)
        first_row_bottom_up = 40 + 4 * 16 * 15          # the top row is stored last
        self.assertEqual(dib[first_row_bottom_up:first_row_bottom_up + 4], b"\0\0\0\0")
        mask = dib[40 + 4 * 16 * 16:]
        self.assertEqual(mask[15 * 4] & 0x80, 0x80)      # top-left masked
        self.assertEqual(mask[7 * 4] & 0x20, 0)          # (2, 8) opaque, not masked

    def test_cursor_carries_its_hot_spot(self):
        with tempfile.TemporaryDirectory() as d:
            path = os.path.join(d, "t.cur")
            iconfile.cursor_32(path, picture((0, 0, 0), size=32), (16, 16))
            data = open(path, "rb").read()
            self.assertEqual(struct.unpack_from("<HHH", data), (0, 2, 1))
            self.assertEqual(struct.unpack_from("<HH", data, 10), (16, 16))


if __name__ == "__main__":
    unittest.main()
