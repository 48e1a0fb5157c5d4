#!/usr/bin/env python3
"""Draws the programs' own bitmaps and icons, synthesises their sounds and writes the
resource script that holds them.

Usage: make_program_assets.py EDITION OUTPUT_DIR   (EDITION: vomb or tazu)
Writes the files and OUTPUT_DIR/program_assets.rc.
"""

import math
import os
import sys

from PIL import Image, ImageDraw

import assetlib
import pictures

RATE = 22050
GREEN_KEY = (0, 255, 0)
WHITE = (255, 255, 255)
BLACK = (0, 0, 0)


def digits():
    """Ten 13 x 23 cells, each a dark plate with a lit digit, green around the plates."""
    image = Image.new("RGBA", (130, 23), GREEN_KEY + (0,))
    draw = ImageDraw.Draw(image)
    for d in range(10):
        draw.rounded_rectangle([d * 13, 0, d * 13 + 12, 22], radius=3, fill=(28, 20, 16, 255))
    image = assetlib.harden(image, GREEN_KEY).convert("RGBA")
    for d in range(10):
        glyph = assetlib.text_image(
            str(d), "DejaVuSansMono-Bold.ttf", 17, (255, 214, 40), max_width=11
        )
        image.alpha_composite(glyph, (d * 13 + (13 - glyph.size[0]) // 2, 3))
    return image.convert("RGB")


def score_pattern(size):
    """A light paper texture with faint ruled lines, for dark text."""
    w, h = size
    rnd = assetlib.noise(w * 1000 + h)
    image = Image.new("RGB", size)
    px = image.load()
    for y in range(h):
        for x in range(w):
            v = int(rnd() * 8)
            ruled = 10 if y % 20 == 19 else 0
            px[x, y] = (244 - v - ruled, 236 - v - ruled, 214 - v - ruled // 2)
    draw = ImageDraw.Draw(image)
    draw.rectangle([0, 0, w - 1, h - 1], outline=(196, 170, 120))
    return image


def portrait_icon(size):
    return pictures.figure(size, (236, 206, 170), (120, 130, 150), (90, 90, 100))


def program_icon(size):
    """Three fanned cards with a red star."""
    w, h = size
    k = assetlib.SUPERSAMPLE
    W, H = w * k, h * k
    big = Image.new("RGBA", (W, H), (0, 0, 0, 0))
    for angle in (-18, 0, 18):
        card = Image.new("RGBA", (int(W * 0.5), int(H * 0.7)), (0, 0, 0, 0))
        ImageDraw.Draw(card).rounded_rectangle(
            [0, 0, card.size[0] - 1, card.size[1] - 1],
            radius=2 * k,
            fill=(250, 250, 245, 255),
            outline=(60, 60, 70, 255),
            width=k,
        )
        turned = card.rotate(-angle, resample=Image.BICUBIC, expand=True)
        big.alpha_composite(
            turned,
            (int(W / 2 - turned.size[0] / 2 + angle * W / 120), int(H * 0.52 - turned.size[1] / 2)),
        )
    ImageDraw.Draw(big).polygon(
        assetlib.star_points(W / 2, H * 0.5, W * 0.2, W * 0.09), fill=(210, 20, 30, 255)
    )
    return big.resize(size, Image.LANCZOS)


def bitmaps(edition):
    score = (250, 155) if edition == "vomb" else (250, 116)
    return {
        "160": digits(),
        "162": assetlib.flatten(portrait_icon((32, 32)), (210, 222, 236)),
        "271": score_pattern(score),
        "272": pictures.plate((44, 26), "断线", (150, 30, 30), (255, 255, 255), WHITE, font_size=15),
        "274": pictures.plate(
            (36, 20), "托管", (40, 90, 170), (255, 255, 255), BLACK, radius=4, font_size=13
        ),
        "287": pictures.plate((35, 25), "不出", (60, 60, 70), (255, 230, 90), WHITE, font_size=14),
        # Drawn with white transparent: the lettering must not be white.
        "290": pictures.plate((72, 24), "托管中", (40, 90, 170), (255, 236, 150), WHITE, font_size=15),
    }


def icons():
    return {
        "128": [program_icon((32, 32)), program_icon((16, 16))],
        "151": [portrait_icon((32, 32)), portrait_icon((16, 16))],
        "152": [pictures.smiley((16, 16), (252, 210, 60), ("dot", "smile"))],
    }


# Sounds --------------------------------------------------------------------------------------


def envelope(t, duration, attack=0.005, release=0.6):
    if t < attack:
        return t / attack
    return max(0.0, 1.0 - (t - attack) / max(1e-6, duration - attack)) ** (1.0 / release)


def tone(buf, start, duration, freq, volume=0.5, shape="sine", end_freq=None, harmonics=()):
    end_freq = end_freq or freq
    first = int(start * RATE)
    count = int(duration * RATE)
    phase = 0.0
    for i in range(count):
        t = i / RATE
        f = freq + (end_freq - freq) * (i / count)
        phase += 2 * math.pi * f / RATE
        if shape == "square":
            v = 1.0 if math.sin(phase) >= 0 else -1.0
            v *= 0.5
        elif shape == "triangle":
            v = 2 / math.pi * math.asin(math.sin(phase))
        else:
            v = math.sin(phase)
            for n, a in harmonics:
                v += a * math.sin(phase * n)
        index = first + i
        if index < len(buf):
            buf[index] += v * volume * envelope(t, duration)


def hiss(buf, start, duration, volume, seed, smooth=0.0, rising=False):
    rnd = assetlib.noise(seed)
    first = int(start * RATE)
    count = int(duration * RATE)
    last = 0.0
    for i in range(count):
        t = i / RATE
        v = rnd() * 2 - 1
        last = last * smooth + v * (1 - smooth)
        level = (i / count) if rising else envelope(t, duration, 0.002, 0.4)
        index = first + i
        if index < len(buf):
            buf[index] += last * volume * level


def knock(buf, start, seed):
    tone(buf, start, 0.07, 140, 0.7, end_freq=80)
    hiss(buf, start, 0.03, 0.3, seed, smooth=0.6)


SOUNDS = {
    2000: lambda b: hiss(b, 0, 0.03, 0.5, 2000, smooth=0.3),
    2001: lambda b: (
        hiss(b, 0, 0.06, 0.6, 2001, smooth=0.2),
        tone(b, 0, 0.08, 180, 0.4, end_freq=120),
    ),
    2002: lambda b: (tone(b, 0, 0.15, 660, 0.4), tone(b, 0.12, 0.2, 880, 0.4)),
    2005: lambda b: (tone(b, 0, 0.1, 440, 0.4, "square"), tone(b, 0.11, 0.14, 330, 0.4, "square")),
    2007: lambda b: hiss(b, 0, 0.28, 0.45, 2007, smooth=0.85, rising=True),
    2009: lambda b: [tone(b, i * 0.07, 0.14, f, 0.35) for i, f in enumerate((523, 659, 784))],
    2011: lambda b: [
        tone(b, i * 0.11, 0.2, f, 0.35, harmonics=((2, 0.3),))
        for i, f in enumerate((523, 659, 784, 1046))
    ],
    2012: lambda b: (knock(b, 0, 2012), knock(b, 0.13, 2013)),
    2027: lambda b: (tone(b, 0, 0.1, 784, 0.4), tone(b, 0.09, 0.16, 1046, 0.4)),
    2029: lambda b: tone(b, 0, 0.1, 600, 0.45, "triangle"),
    2030: lambda b: tone(b, 0, 0.14, 300, 0.45, "triangle", end_freq=240),
    2032: lambda b: (
        hiss(b, 0, 0.45, 0.7, 2032, smooth=0.7),
        tone(b, 0, 0.45, 70, 0.5, end_freq=40),
    ),
    2033: lambda b: (
        hiss(b, 0, 0.3, 0.7, 2033, smooth=0.6),
        hiss(b, 0.2, 0.35, 0.7, 2034, smooth=0.75),
        tone(b, 0, 0.5, 60, 0.5, end_freq=35),
    ),
    2034: lambda b: [tone(b, i * 0.05, 0.1, 1046 + i * 180, 0.3) for i in range(6)],
    29000: lambda b: (
        tone(b, 0, 0.12, 1568, 0.5, "square"),
        tone(b, 0.14, 0.16, 1568, 0.5, "square"),
    ),
    29010: lambda b: tone(b, 0, 0.025, 2000, 0.4, end_freq=1500),
    29012: lambda b: [
        tone(b, s, 0.4, 1318, 0.35, harmonics=((2.76, 0.4), (5.4, 0.2))) for s in (0, 0.45)
    ],
    29014: lambda b: tone(b, 0, 0.35, 988, 0.4, harmonics=((2, 0.25),)),
    29015: lambda b: (
        tone(b, 0, 0.22, 659, 0.4, harmonics=((3, 0.2),)),
        tone(b, 0.24, 0.3, 523, 0.4, harmonics=((3, 0.2),)),
    ),
    29016: lambda b: [knock(b, s, 29016 + i) for i, s in enumerate((0, 0.12, 0.24))],
    29017: lambda b: (tone(b, 0, 0.16, 392, 0.3, "square"), tone(b, 0.15, 0.3, 523, 0.3, "square")),
}


def clock_tick(seconds):
    return lambda b: tone(b, 0, 0.06, 880 + (6 - seconds) * 90, 0.45, "square")


def generic(number):
    """A short two-note signal of its own for the numbers no flow names."""
    base = 300 + (number % 100) * 37 + (number // 1000) * 5
    return lambda b: (
        tone(b, 0, 0.08, base, 0.35, "triangle"),
        tone(b, 0.07, 0.1, base * 1.25, 0.35),
    )


def sound(number):
    if number in SOUNDS:
        maker = SOUNDS[number]
    elif 29001 <= number <= 29006:
        maker = clock_tick(number - 29000)
    else:
        maker = generic(number)
    buf = [0.0] * int(RATE * 1.0)
    maker(buf)
    end = len(buf)
    while end > 1 and abs(buf[end - 1]) < 1e-4:
        end -= 1
    peak = max(1e-6, max(abs(v) for v in buf[:end]))
    scale = min(1.0, 0.9 / peak)
    return assetlib.wav_bytes([v * scale for v in buf[: end + int(RATE * 0.01)]], RATE)


def main():
    edition, out_dir = sys.argv[1], sys.argv[2]
    lines = []
    made = {"bitmap": bitmaps(edition), "icon": icons()}
    for e in assetlib.read_catalogue():
        if e.place != "program" or not e.for_edition(edition):
            continue
        for key in e.keys():
            if e.kind == "bitmap":
                image = made["bitmap"][key]
                if image.size != e.size:
                    raise SystemExit(
                        "bitmap %s is %s, the catalogue says %s" % (key, image.size, e.size)
                    )
                path = os.path.join(out_dir, "bitmap_%s.bmp" % key)
                assetlib.save_bmp(image, path)
                lines.append('%s BITMAP "%s"' % (key, assetlib.rc_path(os.path.abspath(path))))
            elif e.kind == "icon":
                images = made["icon"][key]
                if images[0].size != e.size:
                    raise SystemExit(
                        "icon %s is %s, the catalogue says %s" % (key, images[0].size, e.size)
                    )
                path = os.path.join(out_dir, "icon_%s.ico" % key)
                assetlib.save_ico(images, path)
                lines.append('%s ICON "%s"' % (key, assetlib.rc_path(os.path.abspath(path))))
            else:
                path = os.path.join(out_dir, "sound_%s.wav" % key)
                assetlib.write_if_changed(path, sound(int(key)))
                lines.append('%s SOUND "%s"' % (key, assetlib.rc_path(os.path.abspath(path))))
    assetlib.write_resource_script(
        os.path.join(out_dir, "program_assets.rc"),
        "The program's bitmaps, icons and sounds.",
        lines,
    )


if __name__ == "__main__":
    main()
