"""Suit symbols drawn from shapes: diamonds, clubs, hearts, spades (suit 0 to 3)."""

import math

import assetlib

RED = (200, 16, 32)
BLACK = (24, 24, 32)
SUIT_COLOURS = [RED, BLACK, RED, BLACK]


def draw_suit(draw, suit, cx, cy, size, colour):
    """A suit symbol filling a size x size box centred on (cx, cy)."""
    s = size / 2.0
    fill = colour + (255,)
    if suit == 0:
        draw.polygon(
            [(cx, cy - s), (cx + s * 0.78, cy), (cx, cy + s), (cx - s * 0.78, cy)], fill=fill
        )
    elif suit == 2:
        r = s * 0.52
        draw.ellipse(
            [cx - 2 * r + s * 0.02, cy - s * 0.62, cx + s * 0.02, cy - s * 0.62 + 2 * r], fill=fill
        )
        draw.ellipse(
            [cx - s * 0.02, cy - s * 0.62, cx + 2 * r - s * 0.02, cy - s * 0.62 + 2 * r], fill=fill
        )
        draw.polygon(
            [(cx - s * 0.98, cy - s * 0.02), (cx + s * 0.98, cy - s * 0.02), (cx, cy + s)],
            fill=fill,
        )
    elif suit == 3:
        r = s * 0.5
        draw.polygon(
            [(cx, cy - s), (cx + s * 0.96, cy + s * 0.12), (cx - s * 0.96, cy + s * 0.12)],
            fill=fill,
        )
        draw.ellipse(
            [cx - 2 * r + s * 0.03, cy - s * 0.28, cx + s * 0.03, cy - s * 0.28 + 2 * r], fill=fill
        )
        draw.ellipse(
            [cx - s * 0.03, cy - s * 0.28, cx + 2 * r - s * 0.03, cy - s * 0.28 + 2 * r], fill=fill
        )
        draw.polygon(
            [(cx, cy + s * 0.2), (cx + s * 0.34, cy + s), (cx - s * 0.34, cy + s)], fill=fill
        )
    else:
        r = s * 0.42
        for ox, oy in ((0, -s + r), (-s + r, s * 0.12), (s - r, s * 0.12)):
            draw.ellipse([cx + ox - r, cy + oy - r, cx + ox + r, cy + oy + r], fill=fill)
        draw.rectangle([cx - s * 0.2, cy - s * 0.3, cx + s * 0.2, cy + s * 0.3], fill=fill)
        draw.polygon(
            [(cx, cy + s * 0.05), (cx + s * 0.36, cy + s), (cx - s * 0.36, cy + s)], fill=fill
        )


def suit_image(suit, size, colour=None, upside_down=False):
    colour = colour or SUIT_COLOURS[suit]
    box = int(math.ceil(size)) + 2

    def paint(draw, k):
        draw_suit(draw, suit, box * k / 2.0, box * k / 2.0, size * k, colour)

    image = assetlib.supersampled((box, box), paint)
    return image.rotate(180) if upside_down else image
