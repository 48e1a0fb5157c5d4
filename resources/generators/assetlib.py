"""Shared pieces of the asset generators: the catalogue, file writers, fonts and drawing helpers.

Every writer produces the same bytes for the same input: no time stamps, no randomness that
is not seeded from the picture's own key.
"""

import math
import os
import struct
import wave

from PIL import Image, ImageDraw, ImageFont

HERE = os.path.dirname(os.path.abspath(__file__))
CATALOGUE = os.path.join(HERE, "..", "catalogue.txt")

FONT_DIRS = ["/usr/share/fonts/truetype/dejavu", "/usr/share/fonts/truetype/wqy"]
SUPERSAMPLE = 4


class Entry:
    """One catalogue line with its key range expanded."""

    def __init__(self, place, kind, key, size, edition, user, description):
        self.place = place
        self.kind = kind
        self.key = key
        self.edition = edition
        self.user = user
        self.description = description
        self.fixed = size.startswith("=")
        if size == "-":
            self.width = self.height = 0
        else:
            w, h = size.lstrip("=~").split("x")
            self.width, self.height = int(w), int(h)

    @property
    def size(self):
        return (self.width, self.height)

    def keys(self):
        first, sep, last = self.key.partition("-")
        if sep and first.isdigit() and last.isdigit():
            return [str(k) for k in range(int(first), int(last) + 1)]
        return [self.key]

    def for_edition(self, edition):
        return self.edition in ("both", edition)


def read_catalogue(path=CATALOGUE):
    entries = []
    with open(path, encoding="utf-8") as f:
        for line in f:
            line = line.strip()
            if not line or line.startswith("#"):
                continue
            parts = line.split(None, 6)
            if len(parts) < 7:
                raise ValueError("short catalogue line: " + line)
            entries.append(Entry(*parts))
    return entries


def catalogue_sizes(place, kind, edition="vomb"):
    """Key -> (width, height) of every catalogued item of one place and kind."""
    sizes = {}
    for e in read_catalogue():
        if e.place == place and e.kind == kind and e.for_edition(edition):
            for k in e.keys():
                sizes[k] = e.size
    return sizes


def write_if_changed(path, data):
    """Writes bytes unless the file already holds them, so time stamps only move on change."""
    os.makedirs(os.path.dirname(path) or ".", exist_ok=True)
    if os.path.exists(path):
        with open(path, "rb") as f:
            if f.read() == data:
                return
    with open(path, "wb") as f:
        f.write(data)


def bmp_bytes(image):
    """A 24-bit bottom-up BMP with a 40-byte information header and no resolution."""
    image = image.convert("RGB")
    w, h = image.size
    raw = image.tobytes()
    stride = (w * 3 + 3) & ~3
    rows = []
    for y in range(h - 1, -1, -1):
        row = bytearray(raw[y * w * 3 : (y + 1) * w * 3])
        row[0::3], row[2::3] = row[2::3], row[0::3]
        rows.append(bytes(row) + b"\0" * (stride - w * 3))
    data = b"".join(rows)
    header = struct.pack("<2sIHHI", b"BM", 54 + len(data), 0, 0, 54)
    info = struct.pack("<IiiHHIIiiII", 40, w, h, 1, 24, 0, len(data), 0, 0, 0, 0)
    return header + info + data


def save_bmp(image, path):
    write_if_changed(path, bmp_bytes(image))


def mono_bmp_bytes(image):
    """A 1-bit bottom-up BMP (palette black, white): pixels brighter than mid-grey are white."""
    image = image.convert("L")
    w, h = image.size
    px = image.load()
    stride = ((w + 31) // 32) * 4
    rows = []
    for y in range(h - 1, -1, -1):
        row = bytearray(stride)
        for x in range(w):
            if px[x, y] >= 128:
                row[x // 8] |= 0x80 >> (x % 8)
        rows.append(bytes(row))
    data = b"".join(rows)
    palette = b"\0\0\0\0\xff\xff\xff\0"
    offset = 54 + len(palette)
    header = struct.pack("<2sIHHI", b"BM", offset + len(data), 0, 0, offset)
    info = struct.pack("<IiiHHIIiiII", 40, w, h, 1, 1, 0, len(data), 0, 0, 2, 2)
    return header + info + palette + data


def save_mono_bmp(image, path):
    write_if_changed(path, mono_bmp_bytes(image))


def ico_bytes(images):
    """An icon file of 32-bit images (RGBA), each with its AND mask from the alpha."""
    entries = []
    blobs = []
    for image in images:
        image = image.convert("RGBA")
        w, h = image.size
        px = image.load()
        xor = bytearray()
        for y in range(h - 1, -1, -1):
            for x in range(w):
                r, g, b, a = px[x, y]
                xor += bytes((b, g, r, a))
        mask_stride = ((w + 31) // 32) * 4
        mask = bytearray()
        for y in range(h - 1, -1, -1):
            row = bytearray(mask_stride)
            for x in range(w):
                if px[x, y][3] < 128:
                    row[x // 8] |= 0x80 >> (x % 8)
            mask += row
        info = struct.pack("<IiiHHIIiiII", 40, w, h * 2, 1, 32, 0, len(xor) + len(mask), 0, 0, 0, 0)
        blobs.append(info + bytes(xor) + bytes(mask))
        entries.append((w, h))
    out = struct.pack("<HHH", 0, 1, len(images))
    offset = 6 + 16 * len(images)
    for (w, h), blob in zip(entries, blobs):
        out += struct.pack("<BBBBHHII", w % 256, h % 256, 0, 0, 1, 32, len(blob), offset)
        offset += len(blob)
    return out + b"".join(blobs)


def save_ico(images, path):
    write_if_changed(path, ico_bytes(images))


def wav_bytes(samples, rate):
    """16-bit mono PCM from floats in [-1, 1]."""
    import io

    frames = b"".join(
        struct.pack("<h", max(-32767, min(32767, int(round(s * 32767))))) for s in samples
    )
    buf = io.BytesIO()
    with wave.open(buf, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(rate)
        w.writeframes(frames)
    return buf.getvalue()


_fonts = {}


def font(name, size):
    """A TrueType font by file name from the system's font folders."""
    key = (name, size)
    if key not in _fonts:
        for d in FONT_DIRS:
            path = os.path.join(d, name)
            if os.path.exists(path):
                _fonts[key] = ImageFont.truetype(path, size)
                break
        else:
            raise FileNotFoundError(name)
    return _fonts[key]


def cjk_font(size):
    return font("wqy-microhei.ttc", size)


def text_image(text, font_name, height, colour, max_width=None, stroke=0, stroke_colour=None):
    """The text drawn supersampled and scaled to the given height (and at most max_width), as
    an RGBA image whose alpha is the coverage."""
    big = font(font_name, height * SUPERSAMPLE * 2)
    left, top, right, bottom = big.getbbox(text, stroke_width=stroke * SUPERSAMPLE)
    w, h = right - left, bottom - top
    canvas = Image.new("RGBA", (w + 2, h + 2), colour + (0,))
    draw = ImageDraw.Draw(canvas)
    draw.text(
        (1 - left, 1 - top),
        text,
        font=big,
        fill=colour + (255,),
        stroke_width=stroke * SUPERSAMPLE,
        stroke_fill=(stroke_colour or colour) + (255,),
    )
    scale = height / canvas.size[1]
    tw = max(1, int(round(canvas.size[0] * scale)))
    if max_width is not None and tw > max_width:
        tw = max_width
    return canvas.resize((tw, height), Image.LANCZOS)


def paste_centred(target, image, cx, cy):
    w, h = image.size
    target.alpha_composite(image, (int(round(cx - w / 2)), int(round(cy - h / 2))))


def supersampled(size, painter, background=(0, 0, 0, 0)):
    """Calls painter(draw, scale) on a canvas SUPERSAMPLE times larger and scales it down."""
    w, h = size
    big = Image.new("RGBA", (w * SUPERSAMPLE, h * SUPERSAMPLE), background)
    painter(ImageDraw.Draw(big), SUPERSAMPLE)
    return big.resize(size, Image.LANCZOS)


def flatten(image, background):
    """RGBA over a solid colour."""
    base = Image.new("RGBA", image.size, background + (255,))
    base.alpha_composite(image)
    return base.convert("RGB")


def harden(image, key, threshold=128):
    """RGBA to RGB with every pixel below the alpha threshold set to the key colour, and the
    others opaque, so that a colour-keyed copy shows no fringe."""
    image = image.convert("RGBA")
    out = Image.new("RGB", image.size, key)
    alpha = image.getchannel("A").point(lambda a: 255 if a >= threshold else 0)
    out.paste(image.convert("RGB"), (0, 0), alpha)
    return out


def noise(seed):
    """A small deterministic generator of floats in [0, 1)."""
    state = (seed * 2654435761 + 1) & 0xFFFFFFFF

    def next_value():
        nonlocal state
        state = (state * 1664525 + 1013904223) & 0xFFFFFFFF
        return state / 4294967296.0

    return next_value


def star_points(cx, cy, outer, inner, count=5, rotation=-math.pi / 2):
    points = []
    for i in range(count * 2):
        r = outer if i % 2 == 0 else inner
        a = rotation + i * math.pi / count
        points.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return points


def rc_path(path):
    return path.replace("\\", "/")


def write_resource_script(path, header, lines):
    """Writes a resource script naming generated files; its first line carries a digest of
    those files, so that the script changes, and is compiled again, whenever one of them does."""
    import hashlib

    digest = hashlib.sha1()
    for line in lines:
        name = line.split('"')[1]
        with open(name, "rb") as f:
            digest.update(f.read())
    text = "// %s\n// content %s\n%s\n" % (header, digest.hexdigest(), "\n".join(lines))
    write_if_changed(path, text.encode())
