"""The seventeen PNG icons of Images\\: menu items and the leaf 16 x 16, the settings pages
24 x 24, the big unlock sign and the power actions 32 x 32."""
import math

from artkit import CHINESE, LATIN_BOLD, Canvas, arc_points, rgba, rotate

INK = rgba("2B2B2B")
PAPER = rgba("FFFDF6")
RED = rgba("D8402F")
RED_DARK = rgba("9E2A1E")
GOLD = rgba("E8B431")
GOLD_DARK = rgba("A5761A")
STEEL = rgba("8C96A3")
STEEL_DARK = rgba("5A6270")
GREEN = rgba("4CA64C")
GREEN_DARK = rgba("2F7332")
BLUE = rgba("3A78C9")
BLUE_DARK = rgba("24508A")


def calendar_edit():
    c = Canvas(16, 16)
    c.rect(1, 2, 13, 15, fill=PAPER, outline=RED_DARK, width=1, radius=1.5)
    c.rect(1, 2, 13, 6, fill=RED, radius=1.5)
    c.rect(1, 4.5, 13, 6, fill=RED)
    for x in (4, 10):
        c.line([(x, 1), (x, 3.5)], STEEL_DARK, 1.2)
    for y in (8.5, 11.5):
        for x in (3.5, 6.5, 9.5):
            c.rect(x - 0.8, y - 0.8, x + 0.8, y + 0.8, fill=STEEL)
    # A pencil across the lower right corner.
    body = rotate([(7.5, 10.5), (17.5, 10.5), (17.5, 13), (7.5, 13)], -45, 12, 11.75)
    tip = rotate([(7.5, 10.5), (7.5, 13), (5.5, 11.75)], -45, 12, 11.75)
    c.polygon(body, fill=GOLD, outline=GOLD_DARK, width=0.6)
    c.polygon(tip, fill=rgba("F2D9A8"), outline=GOLD_DARK, width=0.6)
    return c.finish()


def jump():
    c = Canvas(16, 16)
    c.arc(8, 10, 5.2, 185, 345, BLUE, 2)
    head = [(10.6, 8.2), (15.8, 8.2), (13.2, 12.2)]
    c.polygon(head, fill=BLUE_DARK)
    c.rect(1, 13, 5, 15, fill=STEEL, radius=0.8)
    c.rect(11, 13, 15, 15, fill=GREEN, radius=0.8)
    return c.finish()


def padlock(size, opened):
    c = Canvas(size, size)
    k = size / 16
    body = (2.5 * k, 7 * k, 13.5 * k, 15 * k)
    if opened:
        cx = 11.2 * k
        c.arc(cx, 5.2 * k, 2.6 * k, 180, 360, STEEL_DARK, 1.6 * k)
        c.line([(cx + 2.6 * k, 5.2 * k), (cx + 2.6 * k, 6.5 * k)], STEEL_DARK, 1.6 * k, round_caps=False)
    else:
        cx = 8 * k
        c.arc(cx, 5.2 * k, 3.1 * k, 180, 360, STEEL_DARK, 1.6 * k)
        for x in (cx - 3.1 * k, cx + 3.1 * k):
            c.line([(x, 5.2 * k), (x, 7.5 * k)], STEEL_DARK, 1.6 * k, round_caps=False)
    c.rect(*body, fill=GOLD, outline=GOLD_DARK, width=max(0.8, 0.8 * k), radius=1.5 * k)
    c.ellipse(7 * k, 9.3 * k, 9 * k, 11.3 * k, fill=rgba("5C3D0A"))
    c.line([(8 * k, 10.5 * k), (8 * k, 13 * k)], rgba("5C3D0A"), 1 * k)
    return c.finish()


def gear(size, colour, dark, teeth=8):
    c = Canvas(size, size)
    cx = cy = size / 2
    r_out, r_in, r_hole = size * 0.47, size * 0.34, size * 0.15
    pts = []
    for i in range(teeth):
        a = 360 / teeth * i
        half = 360 / teeth / 4.6
        for da, r in ((-half * 1.6, r_in), (-half, r_out), (half, r_out), (half * 1.6, r_in)):
            t = math.radians(a + da)
            pts.append((cx + r * math.cos(t), cy + r * math.sin(t)))
    c.polygon(pts, fill=colour, outline=dark, width=size / 24)
    c.ellipse(cx - r_in * 0.95, cy - r_in * 0.95, cx + r_in * 0.95, cy + r_in * 0.95, fill=colour)
    c.ellipse(cx - r_hole, cy - r_hole, cx + r_hole, cy + r_hole, fill=(0, 0, 0, 0), outline=dark,
              width=size / 24)
    return c.finish()


def exit_door():
    c = Canvas(16, 16)
    c.rect(2, 1, 10, 15, fill=rgba("B9783F"), outline=rgba("6E4220"), width=1, radius=0.8)
    c.rect(3.5, 2.5, 8.5, 13.5, fill=rgba("D79A5E"))
    c.ellipse(6.8, 7.5, 8.2, 8.9, fill=GOLD)
    c.line([(7.5, 11.5), (13.2, 11.5)], RED, 1.8)
    c.polygon([(12, 8.6), (15.6, 11.5), (12, 14.4)], fill=RED)
    return c.finish()


def leaf():
    c = Canvas(16, 16)
    # Two circular arcs meeting at the stalk and at the tip make the blade.
    upper = arc_points(12.5, 12.5, 10.5, 180, 270)
    lower = arc_points(3.5, 3.5, 10.5, 0, 90)
    c.polygon(upper + lower, fill=GREEN, outline=GREEN_DARK, width=0.8)
    c.line([(2.5, 13.5), (12.5, 3.5)], rgba("D9F0C8"), 0.9)
    c.line([(1, 15), (3.2, 12.8)], GREEN_DARK, 1.2)
    return c.finish()


def page_general():
    c = Canvas(24, 24)
    c.rect(2, 3, 22, 21, fill=PAPER, outline=BLUE_DARK, width=1.2, radius=2)
    c.rect(2, 3, 22, 7, fill=BLUE, radius=2)
    c.rect(2, 5.5, 22, 7, fill=BLUE)
    for i, y in enumerate((10.5, 14, 17.5)):
        c.rect(5, y - 1.3, 7.6, y + 1.3, fill=PAPER, outline=INK, width=0.8)
        if i != 1:
            c.line([(5.4, y), (6.3, y + 0.9), (7.4, y - 1.4)], GREEN_DARK, 1)
        c.line([(9.5, y), (19, y)], STEEL, 1.2)
    return c.finish()


def page_color():
    c = Canvas(24, 24)
    c.ellipse(1.5, 2.5, 22.5, 21.5, fill=rgba("F4E4C8"), outline=rgba("9C7B4E"), width=1)
    c.ellipse(13.5, 13, 18, 17.5, fill=(0, 0, 0, 0), outline=rgba("9C7B4E"), width=1)
    for (x, y), col in zip(((7, 8), (12, 6.2), (17, 8.2), (6.2, 13.5), (9.5, 17.5)),
                           ("E0412F", "F2B632", "3DA04A", "3A78C9", "8E4DB8")):
        c.ellipse(x - 2, y - 2, x + 2, y + 2, fill=rgba(col))
    return c.finish()


def page_font():
    c = Canvas(24, 24)
    c.rect(1.5, 1.5, 22.5, 22.5, fill=PAPER, outline=STEEL_DARK, width=1, radius=2.5)
    c.text((12, 12.5), "字", CHINESE, 17, INK)
    return c.finish()


def page_order():
    c = Canvas(24, 24)
    for i, (y, length, col) in enumerate(((5, 12, RED), (11, 9, GOLD), (17, 6, GREEN))):
        c.rect(2, y - 2, 2 + length, y + 2, fill=col, radius=1)
    c.line([(19, 4), (19, 20)], BLUE_DARK, 1.6)
    c.polygon([(15.5, 7), (19, 2.5), (22.5, 7)], fill=BLUE_DARK)
    c.polygon([(15.5, 17), (19, 21.5), (22.5, 17)], fill=BLUE_DARK)
    return c.finish()


def page_hotkey():
    c = Canvas(24, 24)
    c.rect(1.5, 4, 22.5, 21, fill=rgba("9AA3AF"), radius=3)
    c.rect(3, 4.5, 21, 17.5, fill=rgba("F7F8FA"), outline=rgba("707A88"), width=0.8, radius=2.5)
    c.text((12, 11), "Alt", LATIN_BOLD, 8.5, INK)
    return c.finish()


def power_disc(colour, dark):
    c = Canvas(32, 32)
    c.ellipse(1.5, 1.5, 30.5, 30.5, fill=dark)
    c.ellipse(2.5, 2, 29.5, 29, fill=colour)
    c.ellipse(7, 4, 25, 13, fill=(255, 255, 255, 60))
    return c


def shutdown():
    c = power_disc(rgba("D8402F"), rgba("8E2418"))
    white = rgba("FFFFFF")
    c.arc(16, 16.5, 8, -50, 230, white, 2.6)
    c.line([(16, 6.5), (16, 15.5)], white, 2.6)
    return c.finish()


def restart():
    c = power_disc(rgba("3FA34D"), rgba("236B2D"))
    white = rgba("FFFFFF")
    c.arc(16, 16.5, 8, -20, 270, white, 2.6)
    c.polygon([(15, 4.2), (21.5, 8.5), (15, 12.8)], fill=white)
    return c.finish()


def suspend():
    c = power_disc(rgba("3A78C9"), rgba("1F4A86"))
    c.ellipse(8, 7, 24, 23, fill=rgba("F6D04D"))
    c.ellipse(12, 4.5, 27, 19.5, fill=rgba("3A78C9"))
    return c.finish()


def sleep():
    c = power_disc(rgba("4A4F9E"), rgba("2A2D63"))
    white = rgba("FFFFFF")
    c.text((13, 19), "Z", LATIN_BOLD, 13, white)
    c.text((22, 10.5), "z", LATIN_BOLD, 8, white)
    return c.finish()


# File name under Images\ → the function that draws it, in the image cache's load order.
PNG_ICONS = (
    ("CalendarEdit_small.png", calendar_edit),
    ("Jump_small.png", jump),
    ("Lock_small.png", lambda: padlock(16, False)),
    ("Unlock_small.png", lambda: padlock(16, True)),
    ("Settings_small.png", lambda: gear(16, STEEL, STEEL_DARK)),
    ("Exit_small.png", exit_door),
    ("Leaf_small.png", leaf),
    ("Unlock_big.png", lambda: padlock(32, True)),
    ("General.png", page_general),
    ("Color.png", page_color),
    ("Font.png", page_font),
    ("Order.png", page_order),
    ("HotKey.png", page_hotkey),
    ("Shutdown.png", shutdown),
    ("Restart.png", restart),
    ("Suspend.png", suspend),
    ("Sleep.png", sleep),
)
