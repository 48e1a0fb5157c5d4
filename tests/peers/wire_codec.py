"""Codec layers, message records and packets of the game-server protocol.

Written from the protocol tables: every integer is unsigned 32-bit little-endian.
"""

import struct
import zlib

from cryptography.hazmat.primitives.ciphers import Cipher, algorithms, modes

METHOD_STORED = 0
METHOD_AES = 0x100
METHOD_DEFLATE = 0x400

LAYER = struct.Struct("<5I")  # method, source length, 0, 0, payload length
PACKET_HEAD = struct.Struct("<I13II")  # N, 13 header words, payload length
MSG_HEAD = struct.Struct("<6Ii")  # kind, code, 4 reserved, body length
MAX_FRAGMENT = 4000
GREETING = b"Hello! Tarvelmonoch.\x00"


class ProtocolError(Exception):
    pass


def layer(method, source_length, payload):
    return LAYER.pack(method, source_length, 0, 0, len(payload)) + payload


def read_layer(data):
    if len(data) < LAYER.size:
        raise ProtocolError("layer shorter than its header")
    method, source, r1, r2, payload_length = LAYER.unpack_from(data)
    return method, source, data[LAYER.size:], payload_length


def aes_ecb(key, data, decrypt=False):
    cipher = Cipher(algorithms.AES(key), modes.ECB())
    op = cipher.decryptor() if decrypt else cipher.encryptor()
    return op.update(data) + op.finalize()


def deflate(data, mode):
    """mode 'sync': an unfinished stream of sync-flushed pieces; 'finished': a whole stream."""
    if mode == "finished":
        return zlib.compress(data)
    c = zlib.compressobj()
    out = b""
    for i in range(0, len(data), 32768):
        out += c.compress(data[i:i + 32768]) + c.flush(zlib.Z_SYNC_FLUSH)
    return out


def encode_layers(data, key, compress="none", cipher=True):
    """compress: 'none' (stored), 'sync' or 'finished'."""
    if compress == "none":
        inner = layer(METHOD_STORED, len(data), data)
    else:
        inner = layer(METHOD_DEFLATE, len(data), deflate(data, compress))
    if not cipher:
        return layer(METHOD_STORED, len(inner), inner)
    padded_length = len(inner) - len(inner) % 16 + 16
    padded = inner + b"\x00" * (padded_length - len(inner))
    return layer(METHOD_AES, len(inner), aes_ecb(key, padded))


def decode_layers(data, key):
    method, source, rest, payload_length = read_layer(data)
    if method == METHOD_AES:
        if len(rest) != payload_length or source > payload_length or len(rest) % 16:
            raise ProtocolError("bad cipher layer")
        inner = aes_ecb(key, rest, decrypt=True)[:source]
    elif method == METHOD_STORED:
        inner = rest
    else:
        raise ProtocolError("unknown cipher method %#x" % method)
    method, source, rest, payload_length = read_layer(inner)
    if method == METHOD_STORED:
        return rest
    if method != METHOD_DEFLATE or len(rest) != payload_length:
        raise ProtocolError("bad compression layer")
    d = zlib.decompressobj()
    return d.decompress(rest)


def check_client_layers(data, key):
    """The client's form: an AES layer of the padded length, whose padding (a whole zero block
    when the stored layer fills whole blocks) decrypts to zeros, over a stored layer."""
    method, source, rest, payload_length = read_layer(data)
    if method != METHOD_AES:
        raise ProtocolError("client cipher method %#x" % method)
    if payload_length != source - source % 16 + 16 or len(rest) != payload_length:
        raise ProtocolError("cipher payload %d for %d bytes" % (payload_length, source))
    plain = aes_ecb(key, rest, decrypt=True)
    if plain[source:] != b"\x00" * (payload_length - source):
        raise ProtocolError("padding is not zero")
    method, source2, rest2, payload_length2 = read_layer(plain[:source])
    if method != METHOD_STORED or source2 != payload_length2 or len(rest2) != payload_length2:
        raise ProtocolError("client compression layer (%#x, %d, %d)" % (method, source2,
                                                                       payload_length2))


def message(code, body, kind=0):
    return MSG_HEAD.pack(kind, code, 0, 0, 0, 0, len(body)) + body


def read_message(data):
    if len(data) < MSG_HEAD.size:
        raise ProtocolError("message shorter than its header")
    fields = MSG_HEAD.unpack_from(data)
    kind, code, length = fields[0], fields[1], fields[6]
    body = data[MSG_HEAD.size:]
    if length < 0 or length > len(body):
        raise ProtocolError("bad body length")
    return kind, code, body[:length]


def split(encoded, maximum=MAX_FRAGMENT):
    return [encoded[i:i + maximum] for i in range(0, len(encoded), maximum)]


def packet(ptype, seq, msg_id, fragment, last, reply_wanted, payload, crc=True,
           corrupt_crc=False, payload_length=None):
    n = 56 + len(payload)
    plen = len(payload) if payload_length is None else payload_length
    words = [ptype, seq, 0, 0, 0, 0, msg_id, fragment, 1 if last else 0, 0,
             1 if reply_wanted else 0, 0, 0]
    unit = PACKET_HEAD.pack(n, *words, plen) + payload
    if crc:
        value = zlib.crc32(unit) & 0xFFFFFFFF
        if corrupt_crc:
            value ^= 0x5A5A5A5A
        words[2], words[3] = 1, value
        unit = PACKET_HEAD.pack(n, *words, plen) + payload
    return unit


def check_packet(unit):
    """Returns the header words and the payload of a whole unit, or raises."""
    n = struct.unpack_from("<I", unit)[0]
    if n + 4 != len(unit) or n <= 56 or n > 56 + MAX_FRAGMENT:
        raise ProtocolError("bad unit length %d" % n)
    fields = PACKET_HEAD.unpack_from(unit)
    words, plen = list(fields[1:14]), fields[14]
    if plen != n - 56:
        raise ProtocolError("payload length %d in a unit of %d" % (plen, n))
    if words[2]:
        blank = PACKET_HEAD.pack(n, *(words[:2] + [0, 0] + words[4:]), plen) + unit[60:]
        if zlib.crc32(blank) & 0xFFFFFFFF != words[3]:
            raise ProtocolError("bad CRC")
    return words, unit[60:]


def pattern(size, seed=0):
    """Compressible but not trivial bytes."""
    words = [b"spade", b"heart", b"club", b"diamond", b"joker", b"level", b"tribute"]
    out = bytearray()
    i = seed
    while len(out) < size:
        out += words[(i * 7 + i // 5) % len(words)] + bytes([48 + (i * 13) % 10, 32])
        i += 1
    return bytes(out[:size])
