#!/usr/bin/env python3
"""Writes the zip archives of the resource reader's tests; --check compares instead."""
import io
import struct
import sys
import zipfile
import zlib
from pathlib import Path

HERE = Path(__file__).resolve().parent / "fixtures"
DATE = (2020, 1, 2, 3, 4, 6)
LONG_NAME = "long/" + "n" * 250 + ".bmp"  # 259 characters
PAYLOAD = bytes(range(256)) * 40


def with_zipfile(entries):
    out = io.BytesIO()
    with zipfile.ZipFile(out, "w") as archive:
        for name, data, method in entries:
            info = zipfile.ZipInfo(name, DATE)
            info.compress_type = method
            archive.writestr(info, data)
    return out.getvalue()


def crc_byte(crc, byte):
    return zlib.crc32(bytes([byte]), crc ^ 0xFFFFFFFF) ^ 0xFFFFFFFF


class ZipCrypto:
    """The traditional zip encryption, from the format's description."""

    def __init__(self, password):
        self.keys = [0x12345678, 0x23456789, 0x34567890]
        for byte in password:
            self.update(byte)

    def update(self, byte):
        k0, k1, k2 = self.keys
        k0 = crc_byte(k0, byte)
        k1 = ((k1 + (k0 & 0xFF)) * 134775813 + 1) & 0xFFFFFFFF
        k2 = crc_byte(k2, k1 >> 24)
        self.keys = [k0, k1, k2]

    def encrypt(self, data):
        out = bytearray()
        for byte in data:
            temp = (self.keys[2] | 2) & 0xFFFF
            out.append(byte ^ (((temp * (temp ^ 1)) >> 8) & 0xFF))
            self.update(byte)
        return bytes(out)


def hand_made(entries):
    """Entries written field by field; (name, data, password or None, deflated)."""
    local = bytearray()
    central = bytearray()
    for name, data, password, deflated in entries:
        crc = zlib.crc32(data)
        flag = 0
        body = data
        method = 0
        if deflated:
            packer = zlib.compressobj(9, zlib.DEFLATED, -15)
            body = packer.compress(data) + packer.flush()
            method = 8
        if password is not None:
            flag = 1
            header = bytes(range(1, 12)) + bytes([crc >> 24])
            body = ZipCrypto(password).encrypt(header + body)
        raw = name.encode()
        offset = len(local)
        fields = struct.pack("<HHHHHIIIHH", 20, flag, method, 0x1862, 0x5022, crc, len(body),
                             len(data), len(raw), 0)
        local += b"PK\x03\x04" + fields + raw + body
        central += (b"PK\x01\x02" + struct.pack("<H", 20) + fields +
                    struct.pack("<HHHII", 0, 0, 0, 0, offset) + raw)
    end = struct.pack("<4sHHHHIIH", b"PK\x05\x06", 0, 0, len(entries), len(entries),
                      len(central), len(local), 0)
    return bytes(local + central + end)


def patch_entry(archive, name, crc=None, size=None):
    """Rewrites the CRC or the unpacked size of one entry in both of its headers."""
    data = bytearray(archive)
    raw = name.encode()
    for signature, crc_at in ((b"PK\x03\x04", 14), (b"PK\x01\x02", 16)):
        start = 0
        while (at := data.find(signature, start)) >= 0:
            name_at = at + (30 if signature == b"PK\x03\x04" else 46)
            if data[name_at:name_at + len(raw)] == raw:
                if crc is not None:
                    struct.pack_into("<I", data, at + crc_at, crc)
                if size is not None:
                    struct.pack_into("<I", data, at + crc_at + 8, size)
            start = at + 4
    return bytes(data)


def archives():
    stored = with_zipfile([
        ("px/PX_L2.bmp", b"stored picture", zipfile.ZIP_STORED),
        ("empty.txt", b"", zipfile.ZIP_STORED),
        (LONG_NAME, b"long name", zipfile.ZIP_STORED),
    ])
    deflated = with_zipfile([("Data.bin", PAYLOAD, zipfile.ZIP_DEFLATED)])
    yield "stored.zip", stored
    yield "deflated.zip", deflated
    yield "password.zip", hand_made([("secret.txt", b"behind a password", b"pw", False),
                                     ("plain.txt", b"in the clear", None, False),
                                     ("packed.bin", PAYLOAD, b"pw", True)])
    yield "truncated.zip", deflated[:len(deflated) // 2]
    yield "short.zip", patch_entry(deflated, "Data.bin", size=len(PAYLOAD) + 100)
    yield "bad_crc.zip", patch_entry(deflated, "Data.bin", crc=zlib.crc32(PAYLOAD) ^ 1)
    yield "huge.zip", patch_entry(deflated, "Data.bin", size=0xFFFFFF00)


def self_check(name, data):
    """The archives read as intended by Python's own reader."""
    if name == "password.zip":
        with zipfile.ZipFile(io.BytesIO(data)) as archive:
            assert archive.read("secret.txt", pwd=b"pw") == b"behind a password"
            assert archive.read("plain.txt") == b"in the clear"
            assert archive.read("packed.bin", pwd=b"pw") == PAYLOAD
    if name == "stored.zip":
        with zipfile.ZipFile(io.BytesIO(data)) as archive:
            assert archive.read(LONG_NAME) == b"long name"
            assert len(LONG_NAME) == 259


def main():
    check = "--check" in sys.argv[1:]
    stale = []
    for name, data in archives():
        self_check(name, data)
        path = HERE / name
        if check:
            if not path.exists() or path.read_bytes() != data:
                stale.append(name)
        else:
            HERE.mkdir(exist_ok=True)
            path.write_bytes(data)
    if stale:
        print("stale zip fixtures (run make_zip_fixtures.py):", ", ".join(stale))
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
