#!/usr/bin/python3
"""Checks the generated pictures and the staged program folder against what the programs load.

It reads every file back with Pillow's own decoders and with a plain reader of the icon and
PE formats here, against its own table of names and sizes, so a slip of the generator shows
up rather than being restated.

usage:
  check_assets.py images DIR          the 17 PNGs, Lost.ico and Lost_poor.ico (DIR = Images\\)
  check_assets.py days DIR            the 62 day icon files and Dates.rc
  check_assets.py cursors DIR         the eight step cursors
  check_assets.py pictures DIR        the about title and the setup notes
  check_assets.py rsc FILE            Dates.rsc: its group icons and their images
  check_assets.py same GENERATOR REFERENCE SCRATCH   two fresh runs equal the reference
  check_assets.py text FILE SOURCE    a GBK, CR LF copy of the UTF-8 source
  check_assets.py chm FILE CHMLS TOPIC...            the help file lists every topic
"""
import filecmp
import os
import struct
import subprocess
import sys

from PIL import Image

PNG_SIZES = {
    "CalendarEdit_small.png": 16, "Jump_small.png": 16, "Lock_small.png": 16,
    "Unlock_small.png": 16, "Settings_small.png": 16, "Exit_small.png": 16, "Leaf_small.png": 16,
    "Unlock_big.png": 32,
    "General.png": 24, "Color.png": 24, "Font.png": 24, "Order.png": 24, "HotKey.png": 24,
    "Shutdown.png": 32, "Restart.png": 32, "Suspend.png": 32, "Sleep.png": 32,
}
SMOOTH_IDS = range(101, 132)
FLAT_IDS = range(134, 165)
CURSORS = ("ArrowUp", "ArrowDown", "ArrowLeft", "ArrowRight",
           "ArrowUpFlat", "ArrowDownFlat", "ArrowLeftFlat", "ArrowRightFlat")
CURSOR_HOTSPOT = (16, 16)
PICTURE_SIZES = {
    "AboutTitle.bmp": (250, 61), "SetupNotSupport.bmp": (300, 120), "SetupWin2K.bmp": (300, 120),
    "SetupWinXP.bmp": (300, 120), "SetupVistaInstall.bmp": (300, 120),
    "SetupVistaUninstall.bmp": (300, 120),
}
MAPPED_GREYS = {(0x80, 0x80, 0x80), (0xC0, 0xC0, 0xC0), (0xDF, 0xDF, 0xDF)}

failures = []


def fail(text):
    failures.append(text)


# ---- ICO / CUR ------------------------------------------------------------------------------

class DibImage:
    """One BMP image of an icon or cursor, decoded by hand: size, depth, palette, pixels."""

    def __init__(self, blob, what):
        (size, w, h2, planes, bpp, comp, _, _, _, used, _) = struct.unpack_from("<IiiHHIIiiII", blob)
        if size != 40 or comp != 0 or planes != 1:
            raise ValueError("%s: not a plain BITMAPINFOHEADER image" % what)
        if blob[:8] == b"\x89PNG\r\n\x1a\n":
            raise ValueError("%s: PNG image (Windows 2000/XP cannot load it)" % what)
        self.w, self.h, self.bpp = w, h2 // 2, bpp
        if h2 != 2 * w:
            raise ValueError("%s: height %d is not twice the width %d" % (what, h2, w))
        colours = used or (1 << bpp if bpp <= 8 else 0)
        pos = 40
        self.palette = [tuple(blob[pos + 4 * i + 2 - k] for k in range(3)) for i in range(colours)]
        pos += 4 * colours
        stride = ((self.w * bpp + 31) // 32) * 4
        mask_stride = ((self.w + 31) // 32) * 4
        need = pos + stride * self.h + mask_stride * self.h
        if len(blob) < need:
            raise ValueError("%s: %d bytes, %d needed" % (what, len(blob), need))
        self.pixels = {}   # (x, y) top-down → (r, g, b, a)
        for row in range(self.h):
            y = self.h - 1 - row
            base = pos + row * stride
            mbase = pos + stride * self.h + row * mask_stride
            for x in range(self.w):
                masked = blob[mbase + x // 8] & (0x80 >> (x % 8))
                if bpp == 32:
                    b, g, r, a = blob[base + 4 * x: base + 4 * x + 4]
                elif bpp == 4:
                    byte = blob[base + x // 2]
                    r, g, b = self.palette[(byte >> 4) if x % 2 == 0 else (byte & 15)]
                    a = 0 if masked else 255
                else:
                    raise ValueError("%s: %d bits per pixel" % (what, bpp))
                self.pixels[x, y] = (r, g, b, a, bool(masked))

    def partial_alpha(self):
        return [p for p, v in self.pixels.items() if v[3] not in (0, 255)]

    def mask_disagrees(self):
        """An opaque pixel hidden by the mask, or a clear one shown: wrong on systems without alpha."""
        return [p for p, v in self.pixels.items() if (v[3] >= 128) == v[4]]


def read_icon_file(path, kind):
    data = open(path, "rb").read()
    reserved, typ, count = struct.unpack_from("<HHH", data)
    if reserved != 0 or typ != kind or count == 0:
        raise ValueError("%s: not an %s file" % (path, "icon" if kind == 1 else "cursor"))
    out = []
    for i in range(count):
        w, h, colours, _, planes, bits, size, offset = struct.unpack_from("<BBBBHHII", data, 6 + 16 * i)
        img = DibImage(data[offset:offset + size], "%s image %d" % (path, i))
        if (w or 256) != img.w or (h or 256) != img.h:
            raise ValueError("%s: directory says %dx%d, image is %dx%d" % (path, w, h, img.w, img.h))
        if kind == 1 and (bits != img.bpp or planes != 1):
            raise ValueError("%s: directory says %d bits, image has %d" % (path, bits, img.bpp))
        out.append((img, (planes, bits)))
    return out


def check_poor(img, what):
    """Old systems and palette loading: only on/off alpha, no grey that LR_LOADMAP3DCOLORS maps."""
    if img.partial_alpha():
        fail("%s: partial alpha at %s" % (what, img.partial_alpha()[0]))
    greys = MAPPED_GREYS.intersection(img.palette)
    if greys:
        fail("%s: palette holds the mapped grey %02X%02X%02X" % ((what,) + sorted(greys)[0]))


def check_icon(path, bpp, sizes, poor):
    name = os.path.basename(path)
    try:
        images = read_icon_file(path, 1)
    except (ValueError, struct.error) as e:
        fail(str(e))
        return
    got = sorted((img.w, img.bpp) for img, _ in images)
    want = sorted((s, bpp) for s in sizes)
    if got != want:
        fail("%s: images %s, expected %s" % (name, got, want))
    for img, _ in images:
        what = "%s %dx%d" % (name, img.w, img.h)
        if img.mask_disagrees():
            fail("%s: AND mask disagrees with alpha at %s" % (what, img.mask_disagrees()[0]))
        if poor:
            check_poor(img, what)
        if not any(v[3] for v in img.pixels.values()):
            fail("%s: nothing is drawn" % what)
    # An independent decoder must read the same sizes.
    try:
        with Image.open(path) as im:
            if im.format != "ICO":
                fail("%s: Pillow reads it as %s" % (name, im.format))
            elif sorted(s[0] for s in im.info.get("sizes", [])) != sorted(sizes):
                fail("%s: Pillow sees sizes %s" % (name, im.info.get("sizes")))
    except Exception as e:  # noqa: BLE001 - any decoder error is the finding
        fail("%s: Pillow cannot read it: %s" % (name, e))


# ---- the commands ---------------------------------------------------------------------------

def cmd_images(d):
    names = set(os.listdir(d)) - {"Dates.rsc"}
    want = set(PNG_SIZES) | {"Lost.ico", "Lost_poor.ico"}
    if names != want:
        fail("Images: unexpected %s, missing %s" % (sorted(names - want), sorted(want - names)))
    for name, size in PNG_SIZES.items():
        path = os.path.join(d, name)
        if not os.path.exists(path):
            continue
        with Image.open(path) as im:
            im.load()
            if im.format != "PNG" or im.size != (size, size) or im.mode != "RGBA":
                fail("%s: %s %s %s, expected PNG RGBA %dx%d" % (name, im.format, im.mode, im.size, size, size))
            elif im.getchannel("A").getextrema()[1] == 0:
                fail("%s: fully transparent" % name)
    check_icon(os.path.join(d, "Lost.ico"), 32, (16, 32), poor=False)
    check_icon(os.path.join(d, "Lost_poor.ico"), 4, (16, 32), poor=True)


def cmd_days(d):
    rc = open(os.path.join(d, "Dates.rc"), encoding="ascii").read()
    ids = []
    for line in rc.splitlines():
        parts = line.split()
        if len(parts) == 3 and parts[1] == "ICON":
            ids.append(int(parts[0]))
            if parts[2].strip('"') != "Day%s.ico" % parts[0]:
                fail("Dates.rc: id %s names %s" % (parts[0], parts[2]))
    if ids != list(SMOOTH_IDS) + list(FLAT_IDS):
        fail("Dates.rc: ids %s" % ids)
    for i in SMOOTH_IDS:
        check_icon(os.path.join(d, "Day%d.ico" % i), 32, (16,), poor=False)
    for i in FLAT_IDS:
        check_icon(os.path.join(d, "Day%d.ico" % i), 4, (16,), poor=True)
    # Every day must look different from every other day of its set.
    for ids_ in (SMOOTH_IDS, FLAT_IDS):
        blobs = [open(os.path.join(d, "Day%d.ico" % i), "rb").read() for i in ids_]
        if len(set(blobs)) != len(blobs):
            fail("two day icons of ids %d.. are equal" % ids_[0])


def cmd_cursors(d):
    for name in CURSORS:
        path = os.path.join(d, name + ".cur")
        try:
            images = read_icon_file(path, 2)
        except (OSError, ValueError, struct.error) as e:
            fail(str(e))
            continue
        if len(images) != 1:
            fail("%s: %d images" % (name, len(images)))
            continue
        img, hotspot = images[0]
        if (img.w, img.h, img.bpp) != (32, 32, 32):
            fail("%s: %dx%d at %d bits" % (name, img.w, img.h, img.bpp))
        if hotspot != CURSOR_HOTSPOT:
            fail("%s: hot spot %s" % (name, hotspot))
        if img.mask_disagrees():
            fail("%s: AND mask disagrees with alpha" % name)
        if name.endswith("Flat") and img.partial_alpha():
            fail("%s: partial alpha in the flat style" % name)
        # The arrow must point its way: its widest line (the base of the head) lies on that side.
        ink = [(x, y) for (x, y), v in img.pixels.items() if v[3] >= 128]
        way = name[5:].replace("Flat", "")
        across = 1 if way in ("Up", "Down") else 0
        widths = [sum(1 for p in ink if p[across] == i) for i in range(32)]
        widest = widths.index(max(widths))
        if (widest < 16) != (way in ("Up", "Left")):
            fail("%s: the arrow does not point %s (widest line %d)" % (name, way.lower(), widest))
    sets = {}
    for name in CURSORS:
        sets.setdefault(open(os.path.join(d, name + ".cur"), "rb").read(), []).append(name)
    for names in sets.values():
        if len(names) > 1:
            fail("cursors %s are the same" % names)


def cmd_pictures(d):
    for name, size in PICTURE_SIZES.items():
        with Image.open(os.path.join(d, name)) as im:
            if im.format != "BMP" or im.size != size or im.mode != "RGB":
                fail("%s: %s %s %s" % (name, im.format, im.mode, im.size))


def pe_resources(path):
    """The resource tree of a PE file: {type: {name: [(language, data bytes)]}}."""
    data = open(path, "rb").read()
    if data[:2] != b"MZ":
        raise ValueError("%s: not a PE file" % path)
    pe = struct.unpack_from("<I", data, 0x3C)[0]
    if data[pe:pe + 4] != b"PE\0\0":
        raise ValueError("%s: no PE signature" % path)
    sections, opt_size = struct.unpack_from("<H", data, pe + 6)[0], struct.unpack_from("<H", data, pe + 20)[0]
    opt = pe + 24
    if struct.unpack_from("<H", data, opt)[0] != 0x10B:
        raise ValueError("%s: not a 32-bit image" % path)
    rsrc_rva = struct.unpack_from("<I", data, opt + 96 + 2 * 8)[0]
    table = opt + opt_size
    secs = [struct.unpack_from("<8sIIII", data, table + 40 * i) for i in range(sections)]

    def offset(rva):
        for _, vsize, va, rawsize, raw in secs:
            if va <= rva < va + max(vsize, rawsize):
                return raw + rva - va
        raise ValueError("rva %x outside every section" % rva)

    base = offset(rsrc_rva)

    def directory(off):
        named, ids = struct.unpack_from("<HH", data, off + 12)
        for i in range(named + ids):
            name, target = struct.unpack_from("<II", data, off + 16 + 8 * i)
            yield (("name", name) if name & 0x80000000 else name), target

    tree = {}
    for typ, t1 in directory(base):
        for name, t2 in directory(base + (t1 & 0x7FFFFFFF)):
            for lang, t3 in directory(base + (t2 & 0x7FFFFFFF)):
                rva, size = struct.unpack_from("<II", data, base + t3)
                tree.setdefault(typ, {}).setdefault(name, []).append((lang, data[offset(rva):offset(rva) + size]))
    return tree


RT_ICON, RT_GROUP_ICON = 3, 14


def cmd_rsc(path):
    tree = pe_resources(path)
    groups = tree.get(RT_GROUP_ICON, {})
    want = list(SMOOTH_IDS) + list(FLAT_IDS)
    if sorted(groups, key=str) != sorted(want, key=str):
        fail("Dates.rsc: group icons %s" % sorted(groups, key=str))
    icons = tree.get(RT_ICON, {})
    for gid, entries in groups.items():
        if gid not in want:
            continue
        blob = entries[0][1]
        _, typ, count = struct.unpack_from("<HHH", blob)
        if typ != 1 or count != 1:
            fail("group %s: type %d, %d images" % (gid, typ, count))
            continue
        w, h, colours, _, planes, bits, size, icon_id = struct.unpack_from("<BBBBHHIH", blob, 6)
        bpp = 32 if gid in SMOOTH_IDS else 4
        if (w, h, bits) != (16, 16, bpp):
            fail("group %s: %dx%d at %d bits, expected 16x16 at %d" % (gid, w, h, bits, bpp))
        if icon_id not in icons:
            fail("group %s: icon %d missing" % (gid, icon_id))
            continue
        try:
            img = DibImage(icons[icon_id][0][1], "icon of group %s" % gid)
        except ValueError as e:
            fail(str(e))
            continue
        if (img.w, img.bpp) != (16, bpp):
            fail("group %s: image %dx%d at %d bits" % (gid, img.w, img.h, img.bpp))
        if gid in FLAT_IDS:
            check_poor(img, "flat day icon %d" % gid)


def cmd_same(generator, reference, scratch):
    """Two fresh runs give the reference's bytes, file for file."""
    runs = []
    for n in ("a", "b"):
        out = os.path.join(scratch, n)
        subprocess.run(["rm", "-rf", out], check=True)
        subprocess.run([sys.executable, generator, out], check=True)
        runs.append(out)
    for run in runs:
        cmp = filecmp.dircmp(reference, run, ignore=["assets.stamp", "Dates.rsc", "Dates.res.o"])
        stack = [cmp]
        while stack:
            c = stack.pop()
            for name in c.left_only + c.right_only + c.diff_files + c.funny_files:
                fail("%s: %s differs from the build's copy" % (run, os.path.join(os.path.relpath(c.left, reference), name)))
            # dircmp compares shallowly by size and time; compare bytes.
            for name in c.same_files:
                if open(os.path.join(c.left, name), "rb").read() != open(os.path.join(c.right, name), "rb").read():
                    fail("%s: %s differs" % (run, name))
            stack.extend(c.subdirs.values())
    subprocess.run(["rm", "-rf", scratch], check=True)


def cmd_text(path, source):
    raw = open(path, "rb").read()
    try:
        text = raw.decode("gbk")
    except UnicodeDecodeError as e:
        fail("%s: not GBK: %s" % (path, e))
        return
    if raw.count(b"\n") != raw.count(b"\r\n") or raw.count(b"\r") != raw.count(b"\r\n"):
        fail("%s: a line does not end in CR LF" % path)
    want = open(source, encoding="utf-8").read().replace("\r\n", "\n")
    if text.replace("\r\n", "\n") != want:
        fail("%s: text differs from %s" % (path, source))
    if not text.strip():
        fail("%s: empty" % path)


def cmd_chm(path, chmls, *topics):
    if not os.path.exists(path) or os.path.getsize(path) == 0:
        fail("%s: missing or empty" % path)
        return
    listing = subprocess.run([chmls, "list", path], capture_output=True, text=True, errors="replace").stdout
    names = {line.split()[-1] for line in listing.splitlines() if line.strip().split()[:1] and line.split()[-1].startswith("/")}
    for topic in topics:
        if "/" + topic not in names:
            fail("%s: topic %s missing (%d entries listed)" % (path, topic, len(names)))
    system = subprocess.run([chmls, "extract", path, "/#SYSTEM", os.devnull], capture_output=True)
    if system.returncode != 0:
        fail("%s: no #SYSTEM entry" % path)


COMMANDS = {"images": cmd_images, "days": cmd_days, "cursors": cmd_cursors, "pictures": cmd_pictures,
            "rsc": cmd_rsc, "same": cmd_same, "text": cmd_text, "chm": cmd_chm}


def main(argv):
    if len(argv) < 3 or argv[1] not in COMMANDS:
        sys.stderr.write(__doc__)
        return 2
    try:
        COMMANDS[argv[1]](*argv[2:])
    except (OSError, ValueError, struct.error) as e:
        fail(str(e))
    for f in failures:
        print("FAIL:", f)
    print("%s: %s" % (argv[1], "ok" if not failures else "%d failures" % len(failures)))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
