"""Small pictures shared by the generators: labelled plates, figures and emblems."""

import math

from PIL import Image, ImageDraw

import assetlib


def plate(size, text, fill, ink, key, radius=5, border=None, font_size=None, font_name=None):
    """A rounded plate with a centred text on a key colour; hard edges against the key, so a
    colour-keyed copy leaves no fringe."""
    w, h = size
    image = Image.new("RGBA", size, key + (0,))
    draw = ImageDraw.Draw(image)
    draw.rounded_rectangle(
        [0, 0, w - 1, h - 1], radius=radius, fill=fill + (255,), outline=(border or fill) + (255,)
    )
    if text:
        size_px = font_size or int(h * 0.62)
        face = assetlib.font(font_name, size_px) if font_name else assetlib.cjk_font(size_px)
        left, top, right, bottom = draw.textbbox((0, 0), text, font=face)
        draw.text(
            ((w - (right - left)) / 2 - left, (h - (bottom - top)) / 2 - top),
            text,
            font=face,
            fill=ink + (255,),
        )
    return assetlib.harden(image, key)


def figure(size, skin, shirt, hair, style=0):
    """Head and shoulders of a person, drawn supersampled, on transparency (RGBA)."""
    w, h = size

    def paint(draw, k):
        W, H = w * k, h * k
        draw.ellipse([W * 0.12, H * 0.62, W * 0.88, H * 1.3], fill=shirt + (255,))
        draw.rectangle([W * 0.42, H * 0.52, W * 0.58, H * 0.7], fill=skin + (255,))
        draw.ellipse([W * 0.27, H * 0.16, W * 0.73, H * 0.66], fill=skin + (255,))
        if style == 0:
            draw.chord([W * 0.25, H * 0.1, W * 0.75, H * 0.52], 180, 360, fill=hair + (255,))
        elif style == 1:
            draw.ellipse([W * 0.22, H * 0.08, W * 0.78, H * 0.42], fill=hair + (255,))
            draw.rectangle([W * 0.22, H * 0.25, W * 0.3, H * 0.62], fill=hair + (255,))
            draw.rectangle([W * 0.7, H * 0.25, W * 0.78, H * 0.62], fill=hair + (255,))
        elif style == 2:
            draw.rectangle([W * 0.2, H * 0.18, W * 0.8, H * 0.26], fill=hair + (255,))
            draw.rectangle([W * 0.32, H * 0.02, W * 0.68, H * 0.2], fill=hair + (255,))
        else:
            for i in range(5):
                x = W * (0.3 + i * 0.1)
                draw.polygon(
                    [(x - W * 0.07, H * 0.3), (x, H * 0.08), (x + W * 0.07, H * 0.3)],
                    fill=hair + (255,),
                )
        eye = (30, 30, 40, 255)
        r = W * 0.035
        for ex in (0.41, 0.59):
            draw.ellipse([W * ex - r, H * 0.4 - r, W * ex + r, H * 0.4 + r], fill=eye)
        draw.arc([W * 0.42, H * 0.44, W * 0.58, H * 0.56], 20, 160, fill=eye, width=max(1, k))

    return assetlib.supersampled(size, paint)


def smiley(size, colour, mood, background=None):
    """A round face; mood picks the eyes and mouth."""
    w, h = size

    def paint(draw, k):
        W, H = w * k, h * k
        ink = (40, 28, 20, 255)
        draw.ellipse([k, k, W - k - 1, H - k - 1], fill=colour + (255,), outline=ink, width=k)
        ey = H * 0.4
        r = W * 0.07
        eyes, mouth = mood
        for ex in (0.35, 0.65):
            x = W * ex
            if eyes == "dot":
                draw.ellipse([x - r, ey - r, x + r, ey + r], fill=ink)
            elif eyes == "line":
                draw.line([x - r * 1.5, ey, x + r * 1.5, ey], fill=ink, width=k)
            elif eyes == "happy":
                draw.arc(
                    [x - r * 1.6, ey - r, x + r * 1.6, ey + r * 2], 200, 340, fill=ink, width=k
                )
            elif eyes == "wink" and ex > 0.5:
                draw.line([x - r * 1.5, ey, x + r * 1.5, ey], fill=ink, width=k)
            elif eyes == "cross":
                draw.line([x - r, ey - r, x + r, ey + r], fill=ink, width=k)
                draw.line([x - r, ey + r, x + r, ey - r], fill=ink, width=k)
            elif eyes == "big":
                draw.ellipse(
                    [x - r * 1.7, ey - r * 1.7, x + r * 1.7, ey + r * 1.7],
                    fill=(255, 255, 255, 255),
                    outline=ink,
                    width=k,
                )
                draw.ellipse([x - r * 0.7, ey - r * 0.7, x + r * 0.7, ey + r * 0.7], fill=ink)
            elif eyes == "heart":
                draw.polygon(
                    [
                        (x - r * 1.6, ey - r * 0.6),
                        (x, ey + r * 1.6),
                        (x + r * 1.6, ey - r * 0.6),
                        (x, ey - r * 0.2),
                    ],
                    fill=(220, 30, 60, 255),
                )
            else:
                draw.ellipse([x - r, ey - r, x + r, ey + r], fill=ink)
        m = [W * 0.3, H * 0.5, W * 0.7, H * 0.78]
        if mouth == "smile":
            draw.arc(m, 20, 160, fill=ink, width=k)
        elif mouth == "grin":
            draw.chord(m, 0, 180, fill=(150, 30, 30, 255), outline=ink)
        elif mouth == "sad":
            draw.arc([W * 0.32, H * 0.62, W * 0.68, H * 0.86], 200, 340, fill=ink, width=k)
        elif mouth == "o":
            draw.ellipse([W * 0.42, H * 0.6, W * 0.58, H * 0.78], fill=(150, 30, 30, 255))
        elif mouth == "flat":
            draw.line([W * 0.35, H * 0.68, W * 0.65, H * 0.68], fill=ink, width=k)
        elif mouth == "tongue":
            draw.arc(m, 20, 160, fill=ink, width=k)
            draw.ellipse([W * 0.44, H * 0.68, W * 0.6, H * 0.84], fill=(230, 90, 110, 255))
        elif mouth == "wave":
            points = [
                (W * (0.3 + i * 0.05), H * (0.7 + (0.04 if i % 2 else -0.04))) for i in range(9)
            ]
            draw.line(points, fill=ink, width=k)

    image = assetlib.supersampled(size, paint)
    return image if background is None else assetlib.flatten(image, background)


def symbol(size, kind, colour, background=None):
    """A small emblem: heart, star, flower, sun, moon, drop, note, bolt, gift, cup."""
    w, h = size

    def paint(draw, k):
        W, H = w * k, h * k
        fill = colour + (255,)
        ink = (60, 40, 20, 255)
        cx, cy = W / 2, H / 2
        if kind == "heart":
            r = W * 0.24
            draw.ellipse([cx - 2 * r, cy - r * 1.6, cx, cy + r * 0.4], fill=fill)
            draw.ellipse([cx, cy - r * 1.6, cx + 2 * r, cy + r * 0.4], fill=fill)
            draw.polygon(
                [(cx - 1.95 * r, cy - r * 0.4), (cx + 1.95 * r, cy - r * 0.4), (cx, cy + r * 1.9)],
                fill=fill,
            )
        elif kind == "star":
            draw.polygon(
                assetlib.star_points(cx, cy + H * 0.04, W * 0.46, W * 0.2), fill=fill, outline=ink
            )
        elif kind == "flower":
            for i in range(5):
                a = i * 2 * math.pi / 5
                x, y = cx + math.cos(a) * W * 0.22, cy + math.sin(a) * H * 0.22
                draw.ellipse([x - W * 0.17, y - H * 0.17, x + W * 0.17, y + H * 0.17], fill=fill)
            draw.ellipse(
                [cx - W * 0.12, cy - H * 0.12, cx + W * 0.12, cy + H * 0.12],
                fill=(250, 210, 40, 255),
            )
        elif kind == "sun":
            for i in range(8):
                a = i * math.pi / 4
                draw.line(
                    [
                        cx + math.cos(a) * W * 0.28,
                        cy + math.sin(a) * H * 0.28,
                        cx + math.cos(a) * W * 0.47,
                        cy + math.sin(a) * H * 0.47,
                    ],
                    fill=fill,
                    width=2 * k,
                )
            draw.ellipse([cx - W * 0.25, cy - H * 0.25, cx + W * 0.25, cy + H * 0.25], fill=fill)
        elif kind == "moon":
            draw.ellipse([W * 0.12, H * 0.1, W * 0.88, H * 0.9], fill=fill)
            draw.ellipse([W * 0.32, H * 0.02, W * 1.0, H * 0.78], fill=(0, 0, 0, 0))
        elif kind == "drop":
            draw.ellipse([W * 0.25, H * 0.38, W * 0.75, H * 0.9], fill=fill)
            draw.polygon([(cx, H * 0.06), (W * 0.27, H * 0.58), (W * 0.73, H * 0.58)], fill=fill)
        elif kind == "note":
            draw.ellipse([W * 0.18, H * 0.62, W * 0.5, H * 0.9], fill=fill)
            draw.rectangle([W * 0.42, H * 0.12, W * 0.5, H * 0.76], fill=fill)
            draw.polygon(
                [(W * 0.5, H * 0.12), (W * 0.82, H * 0.26), (W * 0.5, H * 0.38)], fill=fill
            )
        elif kind == "bolt":
            draw.polygon(
                [
                    (W * 0.58, H * 0.04),
                    (W * 0.22, H * 0.56),
                    (W * 0.48, H * 0.56),
                    (W * 0.38, H * 0.96),
                    (W * 0.8, H * 0.4),
                    (W * 0.54, H * 0.4),
                ],
                fill=fill,
                outline=ink,
            )
        elif kind == "gift":
            draw.rectangle([W * 0.14, H * 0.38, W * 0.86, H * 0.9], fill=fill)
            draw.rectangle([W * 0.08, H * 0.26, W * 0.92, H * 0.4], fill=fill)
            draw.rectangle([W * 0.44, H * 0.26, W * 0.56, H * 0.9], fill=(250, 220, 60, 255))
            draw.ellipse(
                [W * 0.26, H * 0.06, W * 0.5, H * 0.3], outline=(250, 220, 60, 255), width=k * 2
            )
            draw.ellipse(
                [W * 0.5, H * 0.06, W * 0.74, H * 0.3], outline=(250, 220, 60, 255), width=k * 2
            )
        else:
            draw.polygon(
                [
                    (W * 0.16, H * 0.14),
                    (W * 0.84, H * 0.14),
                    (W * 0.66, H * 0.62),
                    (W * 0.34, H * 0.62),
                ],
                fill=fill,
            )
            draw.rectangle([W * 0.46, H * 0.6, W * 0.54, H * 0.8], fill=fill)
            draw.rectangle([W * 0.3, H * 0.8, W * 0.7, H * 0.9], fill=fill)

    image = assetlib.supersampled(size, paint)
    return image if background is None else assetlib.flatten(image, background)
