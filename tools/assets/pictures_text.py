"""Pictures that carry Chinese text: the about box's title picture and the setup program's
five 300 x 120 notes. Saved as 24-bit BMP, the form a BITMAP resource takes."""
import re

from PIL import Image, ImageDraw

from artkit import CHINESE, font, rgb
from trayicons import smooth_leaf

PRODUCT = "松岩月笺"

# The setup program's notes, by the role of each picture.
SETUP_NOTES = (
    ("SetupNotSupport.bmp", "抱歉！松岩月笺没有在这个版本的 Windows 上测试过，建议不要在本系统上运行。"),
    ("SetupWin2K.bmp", "在 Windows 2000 上松岩月笺无需安装即可运行。请打开活动桌面 Active Desktop，"
                       "并把 GDIPlus.dll 放进 System32 文件夹。"),
    ("SetupWinXP.bmp", "在这个系统上松岩月笺无需安装，直接从它所在的文件夹运行即可。"),
    ("SetupVistaInstall.bmp", "请以管理员身份运行本程序，先用下面的“安装”按钮注册组件，然后再使用松岩月笺。"),
    ("SetupVistaUninstall.bmp", "请以管理员身份运行本程序，用下面的“卸载”按钮注销组件，"
                                "然后删除松岩月笺所在的文件夹。"),
)

BACK_TOP, BACK_BOTTOM = rgb("FBF6EA"), rgb("F0E3C8")
INK = rgb("3A2A1A")
ACCENT = rgb("9E2A1E")


def gradient(w, h):
    img = Image.new("RGB", (w, h))
    d = ImageDraw.Draw(img)
    for y in range(h):
        t = y / max(1, h - 1)
        d.line([(0, y), (w - 1, y)], fill=tuple(round(a + (b - a) * t) for a, b in zip(BACK_TOP, BACK_BOTTOM)))
    return img


def tokens(text):
    """Latin words stay whole; every Chinese character is a break point of its own."""
    return re.findall(r"[A-Za-z0-9.]+| |.", text)


def wrap(text, f, width):
    """Breaks the text into lines no wider than width; a closing mark never starts a line."""
    lines, line = [], ""
    for tok in tokens(text):
        if f.getlength(line + tok) > width and line.strip() and tok not in "，。！？、）”":
            lines.append(line.rstrip())
            line = tok.lstrip()
        else:
            line += tok
    if line:
        lines.append(line.rstrip())
    return lines


def note_picture(text, w=300, h=120):
    img = gradient(w, h).convert("RGBA")
    img.alpha_composite(smooth_leaf(48, "1"), (12, (h - 48) // 2))
    d = ImageDraw.Draw(img)
    title = font(CHINESE, 18)
    body = font(CHINESE, 13)
    left = 74
    d.text((left, 10), PRODUCT, font=title, fill=ACCENT)
    y = 38
    for line in wrap(text, body, w - left - 10):
        d.text((left, y), line, font=body, fill=INK)
        y += 19
    if y > h:
        raise ValueError("the note does not fit its picture: " + text)
    return img.convert("RGB")


def about_title(w=250, h=61):
    img = gradient(w, h).convert("RGBA")
    img.alpha_composite(smooth_leaf(48, "1"), (10, (h - 48) // 2))
    d = ImageDraw.Draw(img)
    d.text((70, 6), PRODUCT, font=font(CHINESE, 26), fill=ACCENT)
    d.text((72, 38), "农历桌面日历", font=font(CHINESE, 13), fill=INK)
    return img.convert("RGB")


def text_pictures():
    yield "AboutTitle.bmp", about_title()
    for name, text in SETUP_NOTES:
        yield name, note_picture(text)
