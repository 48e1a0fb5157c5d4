#!/usr/bin/env python3
"""Writes the default skin folders of one program: skins/skin1, skins/skin2, each with its
skin.ini, bitmaps, icons and px.zip.

Usage: make_skins.py EDITION SKINS_DIR   (EDITION: vomb or tazu)
"""

import io
import math
import os
import sys
import zipfile

from PIL import Image, ImageDraw

import assetlib
import pictures
import suits

WHITE = (255, 255, 255)
BLACK = (0, 0, 0)
MAGENTA = (255, 0, 255)
EFFECT_KEY = (82, 112, 88)

THEMES = {
    "skin1": {
        "name": "翠绿桌面",
        "felt": (18, 104, 58),
        "felt_light": (36, 130, 76),
        "accent": (214, 172, 60),
        "plate": (20, 52, 34),
        "bar": (46, 86, 60),
        "bar_light": (120, 170, 128),
        "pane": (58, 42, 30),
        "face": (212, 226, 214),
        "wait_fg": (46, 70, 26),
        "wait_bg": (115, 148, 66),
    },
    "skin2": {
        "name": "深蓝夜色",
        "felt": (20, 58, 112),
        "felt_light": (40, 84, 144),
        "accent": (226, 200, 120),
        "plate": (16, 30, 64),
        "bar": (40, 60, 96),
        "bar_light": (130, 156, 204),
        "pane": (30, 36, 58),
        "face": (210, 218, 234),
        "wait_fg": (30, 50, 110),
        "wait_bg": (110, 140, 200),
    },
}

# Key in skin.ini -> file name in the skin folder.
BITMAP_FILES = {
    "SplitterVerBK": "splitter_ver.bmp",
    "SplitterHorBK": "splitter_hor.bmp",
    "OperateBK": "operate.bmp",
    "CornerRightTop": "corner.bmp",
    "TableCloth": "tablecloth.bmp",
    "tablecenter": "tablecenter.bmp",
    "CommDlgBK": "commdlg.bmp",
    "wait": "wait.bmp",
    "wait2": "wait2.bmp",
    "waitming": "waitming.bmp",
    "waitjg": "waitjg.bmp",
    "waithg": "waithg.bmp",
    "waitbdbs": "waitbdbs.bmp",
    "waitfg": "waitfg.bmp",
    "daguo": "daguo.bmp",
    "xiaoguo": "xiaoguo.bmp",
    "zuoche": "zuoche.bmp",
    "dapiro": "dapiro.bmp",
    "pangguan": "pangguan.bmp",
}

WAIT_TEXTS = {
    "wait": "请稍候…",
    "wait2": "等待其他玩家…",
    "waitming": "等待亮牌",
    "waitjg": "等待进贡",
    "waithg": "等待还贡",
    "waitbdbs": "等待表态",
    "waitfg": "等待分贡",
}

PX_TEXTS = {
    "px_l2.bmp": "连对",
    "px_l3.bmp": "三连",
    "px_3d2.bmp": "三带二",
    "px_sz.bmp": "顺子",
    "px_z.bmp": "炸弹",
}


def felt(size, theme, seed):
    """Cloth with a fine weave; every pattern period divides 128, so it tiles."""
    w, h = size
    base = theme["felt"]
    rnd = assetlib.noise(seed)
    image = Image.new("RGB", size)
    px = image.load()
    for y in range(h):
        for x in range(w):
            v = int(rnd() * 7) - 3 + (2 if (x + y) % 4 == 0 else 0) - (1 if (x - y) % 8 == 0 else 0)
            px[x, y] = tuple(max(0, min(255, c + v)) for c in base)
    return image


def table_centre(size, theme):
    w, h = size
    image = felt(size, theme, 77)
    ring = Image.new("RGBA", size, (0, 0, 0, 0))

    def paint(draw, k):
        W, H = w * k, h * k
        draw.ellipse(
            [6 * k, 6 * k, W - 6 * k, H - 6 * k],
            fill=theme["felt_light"] + (90,),
            outline=theme["accent"] + (255,),
            width=2 * k,
        )
        draw.ellipse(
            [14 * k, 14 * k, W - 14 * k, H - 14 * k], outline=theme["accent"] + (140,), width=k
        )

    ring = assetlib.supersampled(size, paint)
    out = image.convert("RGBA")
    out.alpha_composite(ring)
    # The four suits around the middle, faint.
    for i, (dx, dy) in enumerate(((0, -1), (1, 0), (0, 1), (-1, 0))):
        symbol = suits.suit_image(i, 22, colour=theme["accent"])
        alpha = symbol.getchannel("A").point(lambda a: a * 2 // 3)
        symbol.putalpha(alpha)
        assetlib.paste_centred(out, symbol, w / 2 + dx * w * 0.3, h / 2 + dy * h * 0.3)
    return out.convert("RGB")


def bar(size, theme, vertical):
    """A raised bar: light in the middle, dark at the edges, across its width or height."""
    w, h = size
    image = Image.new("RGB", size)
    px = image.load()
    span = w if vertical else h
    for y in range(h):
        for x in range(w):
            t = (x if vertical else y) / max(1, span - 1)
            light = 1 - abs(t - 0.4) * 2
            px[x, y] = tuple(
                int(d + (l - d) * max(0.0, light)) for d, l in zip(theme["bar"], theme["bar_light"])
            )
    return image


def operate_background(size, theme):
    w, h = size
    rnd = assetlib.noise(31)
    image = Image.new("RGB", size)
    px = image.load()
    for y in range(h):
        for x in range(w):
            grain = int(6 * math.sin((y + 3 * math.sin(x / 9.0)) / 2.5)) + int(rnd() * 5)
            px[x, y] = tuple(max(0, min(255, c + grain)) for c in theme["pane"])
    return image


def corner(size, theme):
    w, h = size
    image = Image.new("RGB", size, MAGENTA)
    draw = ImageDraw.Draw(image)
    for y in range(h):
        width = max(0, w - y * w // h)
        if width:
            draw.line([w - width, y, w - 1, y], fill=theme["accent"])
    return image


def dialog_background(size, theme):
    w, h = size
    image = Image.new("RGB", size)
    px = image.load()
    top, bottom = (246, 246, 240), theme["face"]
    for y in range(h):
        t = y / (h - 1)
        colour = tuple(int(a + (b - a) * t) for a, b in zip(top, bottom))
        for x in range(w):
            px[x, y] = colour
    draw = ImageDraw.Draw(image)
    draw.rectangle([0, 0, w - 1, h - 1], outline=theme["bar"])
    draw.rectangle([2, 2, w - 3, h - 3], outline=theme["accent"])
    return image


def wait_picture(size, text, theme):
    return pictures.plate(
        size,
        text,
        theme["plate"],
        (255, 226, 90),
        WHITE,
        radius=10,
        border=theme["accent"],
        font_size=26,
    )


def effect_frames(size, columns, rows, painter):
    """A strip of frames on the effect key colour; painter(draw, frame, frame size, scale)."""
    fw, fh = size
    sheet = Image.new("RGB", (fw * columns, fh * rows), EFFECT_KEY)
    for frame in range(columns * rows):

        def paint(draw, k, frame=frame):
            painter(draw, frame, (fw * k, fh * k), k)

        image = assetlib.supersampled((fw, fh), paint)
        sheet.paste(
            assetlib.harden(image, EFFECT_KEY), ((frame % columns) * fw, (frame // columns) * fh)
        )
    return sheet


def burst(colour, core, points):
    def painter(draw, frame, size, k):
        W, H = size
        t = (frame + 1) / 8.0
        outer = min(W, H) * (0.2 + 0.28 * t)
        rotation = frame * math.pi / 10
        draw.polygon(
            assetlib.star_points(W / 2, H / 2, outer, outer * 0.45, points, rotation),
            fill=colour + (255,),
        )
        draw.polygon(
            assetlib.star_points(W / 2, H / 2, outer * 0.5, outer * 0.22, points, -rotation),
            fill=core + (255,),
        )
        for i in range(6):
            a = i * math.pi / 3 + rotation
            r = outer * 1.15
            x, y = W / 2 + math.cos(a) * r, H / 2 + math.sin(a) * r * 0.8
            draw.ellipse([x - 2 * k, y - 2 * k, x + 2 * k, y + 2 * k], fill=core + (255,))

    return painter


def car(draw, frame, size, k):
    W, H = size
    x = W * (0.1 + frame * 0.12)
    y = H * 0.36 + (k if frame % 2 else 0)
    body = [x, y, x + W * 0.42, y + H * 0.3]
    draw.rounded_rectangle(
        body, radius=3 * k, fill=(220, 40, 40, 255), outline=(80, 10, 10, 255), width=k
    )
    draw.rectangle([x + W * 0.08, y - H * 0.16, x + W * 0.3, y + 1], fill=(220, 40, 40, 255))
    draw.rectangle([x + W * 0.11, y - H * 0.12, x + W * 0.27, y - 1], fill=(200, 230, 250, 255))
    for wx in (x + W * 0.09, x + W * 0.33):
        draw.ellipse(
            [wx - 5 * k, y + H * 0.22, wx + 5 * k, y + H * 0.22 + 10 * k], fill=(30, 30, 30, 255)
        )
    for i in range(frame + 1):
        draw.line(
            [
                x - (4 + 5 * i) * k,
                y + H * 0.1 + i * 2 * k,
                x - (1 + 5 * i) * k,
                y + H * 0.1 + i * 2 * k,
            ],
            fill=(250, 250, 250, 255),
            width=k,
        )


def puff(draw, frame, size, k):
    W, H = size
    grow = 1.0 + 0.35 * frame
    for dx, dy, r in ((0.35, 0.55, 0.18), (0.5, 0.45, 0.22), (0.65, 0.55, 0.18), (0.5, 0.62, 0.16)):
        rr = r * H * grow
        draw.ellipse(
            [W * dx - rr, H * dy - rr, W * dx + rr, H * dy + rr], fill=(180, 160, 110, 255)
        )
    draw.ellipse([W * 0.45, H * 0.42, W * 0.55, H * 0.52], fill=(120, 100, 60, 255))


def icon_picture(kind, theme):
    """32 x 32 with the drawing inside the middle 20 x 20, as the buttons that show them are
    24 x 24."""
    size = (32, 32)

    def paint(draw, k):
        o = 6 * k
        S = 20 * k
        ink = (30, 30, 40, 255)
        fill = theme["accent"] + (255,)
        card_fill = (250, 250, 245, 255)
        if kind in ("arrow_left.ico", "arrow_right.ico"):
            points = [
                (o + S * 0.1, o + S / 2),
                (o + S * 0.55, o + S * 0.1),
                (o + S * 0.55, o + S * 0.32),
                (o + S * 0.92, o + S * 0.32),
                (o + S * 0.92, o + S * 0.68),
                (o + S * 0.55, o + S * 0.68),
                (o + S * 0.55, o + S * 0.9),
            ]
            if kind == "arrow_right.ico":
                points = [(2 * o + S - x, y) for x, y in points]
            draw.polygon(points, fill=fill, outline=ink)
        elif kind == "count.ico":
            for i, height in enumerate((0.35, 0.6, 0.85)):
                x = o + S * (0.08 + i * 0.32)
                draw.rectangle(
                    [x, o + S * (1 - height), x + S * 0.24, o + S - 1], fill=fill, outline=ink
                )
        elif kind.startswith("Count"):
            n = int(kind[5])
            for i in range(n):
                x = o + S * (0.05 + i * 0.2)
                y = o + S * (0.05 + (n - 1 - i) * 0.04)
                draw.rounded_rectangle(
                    [x, y, x + S * 0.5, y + S * 0.85],
                    radius=2 * k,
                    fill=card_fill,
                    outline=ink,
                    width=k,
                )
            suits.draw_suit(
                draw, 3, o + S * (0.3 + (n - 1) * 0.2), o + S * 0.5, S * 0.28, (200, 16, 32)
            )
        elif kind == "bomb.ico":
            draw.ellipse(
                [o + S * 0.05, o + S * 0.25, o + S * 0.75, o + S * 0.95], fill=(40, 40, 48, 255)
            )
            draw.ellipse(
                [o + S * 0.18, o + S * 0.38, o + S * 0.32, o + S * 0.52], fill=(150, 150, 160, 255)
            )
            draw.line(
                [o + S * 0.55, o + S * 0.32, o + S * 0.75, o + S * 0.1],
                fill=(150, 110, 60, 255),
                width=2 * k,
            )
            draw.polygon(
                assetlib.star_points(o + S * 0.8, o + S * 0.08, S * 0.16, S * 0.06),
                fill=(255, 160, 20, 255),
            )
        else:
            draw.ellipse(
                [2 * k, 2 * k, 30 * k, 30 * k],
                fill=theme["felt"] + (255,),
                outline=fill,
                width=2 * k,
            )
            draw.polygon(assetlib.star_points(16 * k, 16 * k, 11 * k, 4.5 * k), fill=fill)

    return assetlib.supersampled(size, paint)


def ini_text(theme, keys):
    def rgb(c):
        return "%d %d %d" % c

    lines = [
        "[SKIN]",
        "Name=" + theme["name"],
        "",
        "[BitmapResource]",
    ]
    lines += ["%s=%s" % (k, BITMAP_FILES[k]) for k in keys]
    lines += [
        "DlgBarBKLeftWidth=0",
        "",
        "[JPGResource]",
        "",
        "[CommColors]",
        "TableColor=" + rgb(theme["felt"]),
        "WaitBarfg=" + rgb(theme["wait_fg"]),
        "WaitBarbg=" + rgb(theme["wait_bg"]),
        "",
        "[DLGBAR]",
        "AdvertLeft=3",
        "AdvertTop=3",
        "BTNWidth=64",
        "BTNHeight=24",
        "BTNTopOffset=0",
        "BTNInterval=4",
        "",
        "[SPLITTER]",
        "VerWidth=8",
        "HorHeight=6",
        "",
        "[FRAMECOLOR]",
        "LeftIn=0 0 0",
        "LeftOut=" + rgb(theme["bar"]),
        "RightIn=" + rgb(theme["bar_light"]),
        "RightOut=255 255 255",
        "",
        "[SkinColors]",
        "Color15=" + rgb(theme["face"]),
        "Color16=" + rgb(theme["bar"]),
        "Color20=255 255 255",
        "",
    ]
    return "\r\n".join(lines).encode("gbk")


def px_zip(theme):
    buf = io.BytesIO()
    with zipfile.ZipFile(buf, "w", zipfile.ZIP_DEFLATED) as z:
        for name, text in PX_TEXTS.items():
            image = pictures.plate(
                (96, 32),
                text,
                theme["plate"],
                (255, 226, 90),
                WHITE,
                radius=6,
                border=theme["accent"],
                font_size=18,
            )
            info = zipfile.ZipInfo(name, date_time=(2000, 1, 1, 0, 0, 0))
            info.compress_type = zipfile.ZIP_DEFLATED
            info.external_attr = 0o644 << 16
            z.writestr(info, assetlib.bmp_bytes(image))
    return buf.getvalue()


def skin_bitmaps(theme):
    made = {
        "SplitterVerBK": bar((8, 64), theme, True),
        "SplitterHorBK": bar((64, 6), theme, False),
        "OperateBK": operate_background((64, 64), theme),
        "CornerRightTop": corner((5, 32), theme),
        "TableCloth": felt((128, 128), theme, 5),
        "tablecenter": table_centre((240, 180), theme),
        "CommDlgBK": dialog_background((312, 74), theme),
        "daguo": effect_frames((64, 48), 4, 2, burst((255, 200, 40), (255, 90, 30), 8)),
        "xiaoguo": effect_frames((64, 48), 4, 2, burst((200, 220, 240), (120, 160, 250), 5)),
        "zuoche": effect_frames((64, 48), 5, 1, car),
        "dapiro": effect_frames((64, 48), 2, 1, puff),
        "pangguan": pictures.plate(
            (60, 25), "旁观", (70, 80, 110), (255, 255, 255), BLACK, radius=5, font_size=15
        ),
    }
    for key, text in WAIT_TEXTS.items():
        made[key] = wait_picture((200, 56), text, theme)
    return made


def main():
    edition, skins_dir = sys.argv[1], sys.argv[2]
    catalogue = [e for e in assetlib.read_catalogue() if e.place in ("skin", "zip")]
    for folder, theme in THEMES.items():
        out = os.path.join(skins_dir, folder)
        made = skin_bitmaps(theme)
        keys = [
            e.key
            for e in catalogue
            if e.place == "skin" and e.kind == "bitmap" and e.for_edition(edition)
        ]
        for e in catalogue:
            if e.place == "skin" and e.kind == "bitmap":
                if not e.for_edition(edition):
                    continue
                image = made[e.key]
                if image.size != e.size:
                    raise SystemExit(
                        "%s is %s, the catalogue says %s" % (e.key, image.size, e.size)
                    )
                assetlib.save_bmp(image, os.path.join(out, BITMAP_FILES[e.key]))
            elif e.place == "skin" and e.kind == "icon":
                image = icon_picture(e.key, theme)
                assetlib.save_ico([image], os.path.join(out, e.key))
            elif e.place == "zip" and e.key not in PX_TEXTS:
                raise SystemExit("no picture for " + e.key)
        assetlib.write_if_changed(os.path.join(out, "skin.ini"), ini_text(theme, keys))
        assetlib.write_if_changed(os.path.join(out, "px.zip"), px_zip(theme))


if __name__ == "__main__":
    main()
