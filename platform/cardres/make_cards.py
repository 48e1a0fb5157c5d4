#!/usr/bin/env python3
"""Draws every picture of the card-resource library and writes its resource script.

Usage: make_cards.py OUTPUT_DIR
Writes OUTPUT_DIR/<number>.bmp for every catalogued card picture and OUTPUT_DIR/qocardres.rc.
Faces are numbered suit x 13 + rank index (suits diamonds, clubs, hearts, spades; ranks 3 to
K, A, 2), 52 the small joker, 53 the big joker.
"""

import math
import os
import sys

sys.path.insert(
    0,
    os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "resources", "generators"),
)

from PIL import Image, ImageDraw  # noqa: E402

import assetlib  # noqa: E402
from suits import BLACK, RED, SUIT_COLOURS, suit_image  # noqa: E402

RANKS = ["3", "4", "5", "6", "7", "8", "9", "10", "J", "Q", "K", "A", "2"]
CARD_WHITE = (252, 252, 246)
BORDER = (96, 96, 104)
GOLD = (214, 168, 40)

FACE_UPRIGHT, FACE_SIDEWAYS, FACE_SMALL = 28600, 28660, 28720
MASKS = {28596: (71, 96), 28597: (71, 96), 28598: (68, 50), 28599: (50, 68)}

RANK_FONT = "DejaVuSansCondensed-Bold.ttf"
COURT_FONT = "DejaVuSerif-Bold.ttf"


def card_shape(size, radius):
    """The mask: black where the card is drawn, white where the table shows."""
    w, h = size
    mask = Image.new("L", size, 255)
    ImageDraw.Draw(mask).rounded_rectangle([0, 0, w - 1, h - 1], radius=radius, fill=0)
    return mask


def finish(card, mask):
    """Blacks out what lies outside the mask and draws the border just inside it."""
    w, h = card.size
    out = Image.new("RGB", card.size, (0, 0, 0))
    inside = mask.point(lambda v: 255 if v == 0 else 0)
    out.paste(card.convert("RGB"), (0, 0), inside)
    px = out.load()
    m = mask.load()
    for y in range(h):
        for x in range(w):
            if m[x, y] != 0:
                continue
            edge = x == 0 or y == 0 or x == w - 1 or y == h - 1
            if not edge:
                edge = m[x - 1, y] or m[x + 1, y] or m[x, y - 1] or m[x, y + 1]
            if edge:
                px[x, y] = BORDER
    return out


def rank_image(rank, height, colour, max_width):
    return assetlib.text_image(rank, RANK_FONT, height, colour, max_width=max_width)


def joker_column(colour, letter_height):
    """ "JOKER" written downwards, one letter under the other."""
    letters = [
        assetlib.text_image(c, RANK_FONT, letter_height, colour, max_width=letter_height)
        for c in "JOKER"
    ]
    w = max(l.size[0] for l in letters)
    gap = 1
    column = Image.new("RGBA", (w, len(letters) * (letter_height + gap)), colour + (0,))
    for i, l in enumerate(letters):
        column.alpha_composite(l, ((w - l.size[0]) // 2, i * (letter_height + gap)))
    return column


def place_index(card, face, layout, corners):
    """Rank and suit at the corners. layout: (rank height, rank max width, suit size, gap,
    horizontal); corners: list of (x, y, mirrored) with x, y the index's top-left corner (for
    mirrored corners the bottom-right one, the index turned by 180 degrees)."""
    rank_h, rank_w, suit_size, gap, horizontal = layout
    if face >= 52:
        colour = RED if face == 53 else BLACK
        index = joker_column(colour, max(6, (rank_h * 3) // 4))
    else:
        suit, rank = divmod(face, 13)
        colour = SUIT_COLOURS[suit]
        r = rank_image(RANKS[rank], rank_h, colour, rank_w)
        s = suit_image(suit, suit_size)
        if horizontal:
            w = r.size[0] + gap + s.size[0]
            index = Image.new("RGBA", (w, max(rank_h, s.size[1])), colour + (0,))
            index.alpha_composite(r, (0, 0))
            index.alpha_composite(s, (r.size[0] + gap - 1, (rank_h - s.size[1]) // 2 + 1))
        else:
            w = max(r.size[0], s.size[0])
            index = Image.new("RGBA", (w, rank_h + gap + s.size[1]), colour + (0,))
            index.alpha_composite(r, ((w - r.size[0]) // 2, 0))
            index.alpha_composite(s, ((w - s.size[0]) // 2, rank_h + gap))
    for x, y, mirrored in corners:
        if mirrored:
            turned = index.rotate(180)
            card.alpha_composite(turned, (x - turned.size[0], y - turned.size[1]))
        elif x < 0:
            card.alpha_composite(index, (card.size[0] + x - index.size[0], y))
        else:
            card.alpha_composite(index, (x, y))
    return index.size


PIP_ROWS = {
    2: [("M", 0), ("M", 1)],
    3: [("M", 0), ("M", 0.5), ("M", 1)],
    4: [("L", 0), ("R", 0), ("L", 1), ("R", 1)],
    5: [("L", 0), ("R", 0), ("M", 0.5), ("L", 1), ("R", 1)],
    6: [("L", 0), ("R", 0), ("L", 0.5), ("R", 0.5), ("L", 1), ("R", 1)],
    7: [("L", 0), ("R", 0), ("M", 0.25), ("L", 0.5), ("R", 0.5), ("L", 1), ("R", 1)],
    8: [("L", 0), ("R", 0), ("M", 0.25), ("L", 0.5), ("R", 0.5), ("M", 0.75), ("L", 1), ("R", 1)],
    9: [
        ("L", 0),
        ("R", 0),
        ("L", 1 / 3),
        ("R", 1 / 3),
        ("M", 0.5),
        ("L", 2 / 3),
        ("R", 2 / 3),
        ("L", 1),
        ("R", 1),
    ],
    10: [
        ("L", 0),
        ("R", 0),
        ("M", 1 / 6),
        ("L", 1 / 3),
        ("R", 1 / 3),
        ("L", 2 / 3),
        ("R", 2 / 3),
        ("M", 5 / 6),
        ("L", 1),
        ("R", 1),
    ],
}


def draw_pips(card, suit, count, box, pip):
    left, top, right, bottom = box
    xs = {"L": left + pip / 2, "M": (left + right) / 2, "R": right - pip / 2}
    for column, row in PIP_ROWS[count]:
        y = top + pip / 2 + row * (bottom - top - pip)
        image = suit_image(suit, pip, upside_down=row > 0.5)
        assetlib.paste_centred(card, image, xs[column], y)


def draw_crown(draw, cx, top, width, height, colour, points):
    base = top + height
    xs = [cx - width / 2 + i * width / (points - 1) for i in range(points)]
    outline = [(cx - width / 2, base)]
    for i, x in enumerate(xs):
        outline.append((x, top if i % 2 == 0 else top + height * 0.55))
    outline.append((cx + width / 2, base))
    draw.polygon(outline, fill=colour + (255,))
    for i, x in enumerate(xs):
        if i % 2 == 0:
            r = height * 0.12
            draw.ellipse([x - r, top - r, x + r, top + r], fill=colour + (255,))


def court_half(face, size):
    """The upper half of a court card's picture, which is mirrored into the lower half."""
    suit, rank = divmod(face, 13)
    colour = SUIT_COLOURS[suit]
    w, h = size
    k = assetlib.SUPERSAMPLE
    half = Image.new("RGBA", (w * k, h * k), (0, 0, 0, 0))
    draw = ImageDraw.Draw(half)
    letter = RANKS[rank]
    if letter == "K":
        draw_crown(draw, w * k / 2, h * k * 0.12, w * k * 0.62, h * k * 0.22, GOLD, 5)
    elif letter == "Q":
        draw_crown(draw, w * k / 2, h * k * 0.16, w * k * 0.5, h * k * 0.16, GOLD, 3)
    else:
        draw.polygon(
            [
                (w * k * 0.3, h * k * 0.34),
                (w * k * 0.72, h * k * 0.06),
                (w * k * 0.62, h * k * 0.34),
            ],
            fill=GOLD + (255,),
        )
    half = half.resize(size, Image.LANCZOS)
    big = assetlib.text_image(letter, COURT_FONT, int(h * 0.5), colour, max_width=int(w * 0.56))
    half.alpha_composite(big, (int(w * 0.08), int(h * 0.42)))
    s = suit_image(suit, h * 0.32)
    half.alpha_composite(s, (int(w * 0.92) - s.size[0], int(h * 0.56)))
    return half


def draw_court(card, face, box):
    left, top, right, bottom = box
    suit = face // 13
    colour = SUIT_COLOURS[suit]
    draw = ImageDraw.Draw(card)
    draw.rectangle([left, top, right, bottom], fill=(250, 236, 196, 255), outline=colour + (255,))
    draw.rectangle([left + 2, top + 2, right - 2, bottom - 2], outline=GOLD + (255,))
    inner = (right - left - 5, (bottom - top - 5) // 2)
    half = court_half(face, inner)
    card.alpha_composite(half, (left + 3, top + 3))
    card.alpha_composite(half.rotate(180), (left + 3, bottom - 2 - inner[1]))
    mid = (top + bottom) // 2
    draw.line([left + 4, mid, right - 4, mid], fill=colour + (255,))


def draw_joker_picture(card, face, box):
    left, top, right, bottom = box
    big = face == 53
    w, h = right - left + 1, bottom - top + 1
    panel = (250, 224, 120) if big else (226, 228, 232)
    ring = RED if big else BLACK
    star = (236, 40, 40) if big else (64, 64, 72)

    def paint(draw, k):
        draw.rounded_rectangle(
            [0, 0, w * k - 1, h * k - 1],
            radius=4 * k,
            fill=panel + (255,),
            outline=ring + (255,),
            width=k,
        )
        cx, cy = w * k / 2, h * k * 0.4
        outer = min(w, h) * k * 0.42
        draw.polygon(assetlib.star_points(cx, cy, outer, outer * 0.42), fill=star + (255,))
        if big:
            draw.polygon(
                assetlib.star_points(cx, cy, outer * 0.45, outer * 0.19), fill=GOLD + (255,)
            )
        else:
            draw.polygon(
                assetlib.star_points(cx, cy, outer * 0.45, outer * 0.19), fill=(250, 250, 250, 255)
            )

    picture = assetlib.supersampled((w, h), paint)
    card.alpha_composite(picture, (left, top))
    text = assetlib.cjk_font(14)
    label = "大王" if big else "小王"
    draw = ImageDraw.Draw(card)
    tw = draw.textlength(label, font=text)
    draw.text(((left + right + 1 - tw) / 2, top + h * 0.72), label, font=text, fill=ring + (255,))


def upright_face(face):
    size = (71, 96)
    card = Image.new("RGBA", size, CARD_WHITE + (255,))
    layout = (13, 12, 10, 2, False)
    if face >= 52:
        place_index(card, face, layout, [(3, 4, False), (-3, 4, False)])
    else:
        w, _ = place_index(card, face, layout, [(2, 3, False), (-2, 3, False)])
        place_index(card, face, layout, [(69, 93, True), (2 + w, 93, True)])
    if face >= 52:
        draw_joker_picture(card, face, (16, 8, 54, 88))
    else:
        suit, rank = divmod(face, 13)
        letter = RANKS[rank]
        if letter in ("J", "Q", "K"):
            draw_court(card, face, (16, 8, 54, 87))
        elif letter == "A":
            assetlib.paste_centred(card, suit_image(suit, 30), 35.5, 48)
        else:
            count = 2 if letter == "2" else int(letter)
            draw_pips(card, suit, count, (16, 9, 55, 87), 11)
    return finish(card, card_shape(size, 5))


def centre_label(card, face, box, height):
    """Big rank and suit side by side (or the joker's star) in the middle of a small card."""
    left, top, right, bottom = box
    cx, cy = (left + right) / 2, (top + bottom) / 2
    if face >= 52:
        # A star and the joker's name, side by side when the card lies, else one over the other.
        colour = RED if face == 53 else BLACK
        w, h = right - left, bottom - top
        across = card.size[0] > card.size[1]
        label = "大王" if face == 53 else "小王"
        text = assetlib.cjk_font(11)
        draw = ImageDraw.Draw(card)
        tw = draw.textlength(label, font=text)
        r = (h * 0.42) if across else (h * 0.3)
        sx, sy = (
            (left + w / 2 - (2 * r + 2 + tw) / 2 + r, top + h / 2)
            if across
            else (left + w / 2, top + r + 1)
        )

        def paint(d, k):
            d.polygon(
                assetlib.star_points(sx * k, sy * k, r * k, r * k * 0.42), fill=colour + (255,)
            )

        card.alpha_composite(assetlib.supersampled(card.size, paint))
        if across:
            draw.text((sx + r + 2, top + h / 2 - 7), label, font=text, fill=colour + (255,))
        else:
            draw.text(
                (left + (w - tw) / 2, top + 2 * r + 2), label, font=text, fill=colour + (255,)
            )
        return
    suit, rank = divmod(face, 13)
    colour = SUIT_COLOURS[suit]
    r = rank_image(RANKS[rank], height, colour, int(height * 1.1))
    s = suit_image(suit, height * 0.9)
    total = r.size[0] + 2 + s.size[0]
    card.alpha_composite(r, (int(cx - total / 2), int(cy - height / 2)))
    card.alpha_composite(s, (int(cx - total / 2) + r.size[0] + 1, int(cy - s.size[1] / 2)))


def sideways_face(face):
    size = (68, 50)
    card = Image.new("RGBA", size, CARD_WHITE + (255,))
    layout = (10, 11, 8, 1, True)
    if face >= 52:
        # The letters of JOKER across the top and bottom strips.
        colour = RED if face == 53 else BLACK
        word = assetlib.text_image("JOKER", RANK_FONT, 9, colour)
        right, bottom = size[0] - 3 - word.size[0], size[1] - 2 - word.size[1]
        for corner in ((3, 2), (right, 2), (3, bottom), (right, bottom)):
            card.alpha_composite(word, corner)
    else:
        w, h = place_index(card, face, layout, [(2, 1, False), (-2, 1, False)])
        place_index(card, face, layout, [(2, size[1] - 1 - h, False), (-2, size[1] - 1 - h, False)])
    centre_label(card, face, (4, 12, 64, 38), 20)
    return finish(card, card_shape(size, 4))


def small_face(face):
    size = (50, 68)
    card = Image.new("RGBA", size, CARD_WHITE + (255,))
    layout = (11, 10, 8, 1, False)
    if face >= 52:
        colour = RED if face == 53 else BLACK
        column = joker_column(colour, 8)
        card.alpha_composite(column, (2, 3))
        card.alpha_composite(column, (size[0] - 2 - column.size[0], 3))
    else:
        w, h = place_index(card, face, layout, [(2, 2, False), (-2, 2, False)])
        place_index(card, face, layout, [(48, 66, True), (2 + w, 66, True)])
    centre_label(card, face, (11, 22, 39, 46) if face < 52 else (11, 18, 39, 50), 15)
    return finish(card, card_shape(size, 4))


BACKS = {
    # number: (size, main colour, second colour, pattern)
    28785: ((71, 96), (22, 110, 52), (236, 214, 120), "dots"),
    28786: ((71, 96), (92, 40, 128), (230, 200, 240), "stripes"),
    28787: ((71, 96), (164, 86, 20), (252, 226, 170), "checks"),
    28788: ((71, 96), (26, 62, 150), (150, 190, 246), "lattice"),
    28789: ((68, 50), (26, 62, 150), (150, 190, 246), "lattice"),
    28790: ((50, 68), (26, 62, 150), (150, 190, 246), "lattice"),
    28791: ((71, 96), (16, 112, 120), (176, 236, 230), "waves"),
    28792: ((50, 68), (150, 24, 36), (246, 170, 150), "lattice"),
    28714: ((68, 50), (150, 24, 36), (246, 170, 150), "lattice"),
    28715: ((68, 50), (22, 110, 52), (236, 214, 120), "dots"),
}


def back(size, main, second, pattern):
    w, h = size
    k = assetlib.SUPERSAMPLE

    def paint(draw, _):
        draw.rectangle([0, 0, w * k, h * k], fill=CARD_WHITE + (255,))
        m = 4 * k
        draw.rounded_rectangle(
            [m, m, w * k - m - 1, h * k - m - 1], radius=2 * k, fill=main + (255,)
        )
        step = 6 * k
        if pattern == "lattice":
            for d in range(-h * k, w * k + h * k, step):
                draw.line([(d, 0), (d + h * k, h * k)], fill=second + (255,), width=k)
                draw.line([(d, h * k), (d + h * k, 0)], fill=second + (255,), width=k)
        elif pattern == "dots":
            for y in range(0, h * k, step):
                for x in range((y // step % 2) * step // 2, w * k, step):
                    draw.ellipse([x - k, y - k, x + k, y + k], fill=second + (255,))
        elif pattern == "stripes":
            for d in range(-h * k, w * k, step):
                draw.line([(d, h * k), (d + h * k, 0)], fill=second + (255,), width=2 * k)
        elif pattern == "checks":
            for y in range(0, h * k, step):
                for x in range(0, w * k, step):
                    if (x // step + y // step) % 2 == 0:
                        draw.rectangle([x, y, x + step - 1, y + step - 1], fill=second + (255,))
        else:
            for y in range(0, h * k, step):
                points = [(x, y + math.sin(x / (3.0 * k)) * 1.5 * k) for x in range(0, w * k, k)]
                draw.line(points, fill=second + (255,), width=k)
        # Cover what the pattern drew over the white frame, then the emblem.
        for box in (
            [0, 0, w * k, m - 1],
            [0, h * k - m, w * k, h * k],
            [0, 0, m - 1, h * k],
            [w * k - m, 0, w * k, h * k],
        ):
            draw.rectangle(box, fill=CARD_WHITE + (255,))
        draw.rounded_rectangle(
            [m, m, w * k - m - 1, h * k - m - 1], radius=2 * k, outline=main + (255,), width=k
        )
        cx, cy = w * k / 2, h * k / 2
        r = min(w, h) * k * 0.24
        draw.ellipse(
            [cx - r, cy - r, cx + r, cy + r], fill=main + (255,), outline=GOLD + (255,), width=k
        )
        draw.polygon(assetlib.star_points(cx, cy, r * 0.8, r * 0.34), fill=GOLD + (255,))

    image = assetlib.supersampled(size, paint)
    return finish(image, card_shape(size, 5 if size == (71, 96) else 4))


def pictures():
    """Number -> image of every catalogued card picture."""
    out = {}
    for face in range(54):
        out[FACE_UPRIGHT + face] = upright_face(face)
        out[FACE_SIDEWAYS + face] = sideways_face(face)
        out[FACE_SMALL + face] = small_face(face)
    for number, (size, main, second, pattern) in BACKS.items():
        out[number] = back(size, main, second, pattern)
    for number, size in MASKS.items():
        out[number] = card_shape(size, 5 if size == (71, 96) else 4)
    return out


def main():
    out_dir = sys.argv[1]
    sizes = assetlib.catalogue_sizes("cardres", "bitmap")
    images = pictures()
    if set(sizes) != {str(n) for n in images}:
        raise SystemExit(
            "card pictures and catalogue differ: %s" % sorted(set(sizes) ^ {str(n) for n in images})
        )
    lines = []
    for number in sorted(images):
        image = images[number]
        if image.size != sizes[str(number)]:
            raise SystemExit(
                "picture %d is %s, the catalogue says %s" % (number, image.size, sizes[str(number)])
            )
        path = os.path.join(out_dir, "%d.bmp" % number)
        # Masks are monochrome bitmaps, as the masked drawing of the cards needs them.
        if number in MASKS:
            assetlib.save_mono_bmp(image, path)
        else:
            assetlib.save_bmp(image, path)
        lines.append('%d BITMAP "%s"' % (number, assetlib.rc_path(os.path.abspath(path))))
    assetlib.write_resource_script(
        os.path.join(out_dir, "qocardres.rc"), "Card pictures by number.", lines
    )


if __name__ == "__main__":
    main()
