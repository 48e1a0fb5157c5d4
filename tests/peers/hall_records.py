#!/usr/bin/python3
"""Crafted lobby records for the lobby link's tests, encrypted as the lobby sends them.

  hall_records.py OUTDIR KEYHEX LOBBYWINDOW

Writes OUTDIR/NAME.bin for every case and OUTDIR/index.txt with one line per case:
"NAME KIND SENDER EXPECT" (SENDER lobby|other; EXPECT taken|refused|ignored). Records are
built from the layout's offsets: room 444 bytes, table 176 (counts at 8 and 12), player 320
(user 0, flags 4, name 20, portrait 72, chair 144, looker-on 148), player-left 16. The client
runs as user 1001 in chair 1, seated, at table 2.
"""
import os
import struct
import sys

from cryptography.hazmat.primitives.ciphers import Cipher, algorithms, modes

OWN_USER = 1001
OWN_CHAIR = 1
TABLE = 2


def player(user, chair, looker=0, name=b"", portrait=0):
    record = bytearray(320)
    struct.pack_into("<ii", record, 0, user, 0)
    record[20:20 + len(name)] = name
    struct.pack_into("<i", record, 72, portrait)
    struct.pack_into("<ii", record, 144, chair, looker)
    return bytes(record)


def room(seats, lookers, seat_count=None, looker_count=None):
    head = bytearray(444)
    struct.pack_into("<ii", head, 12, 7, 4)
    head[20:24] = b"room"
    table = bytearray(176)
    struct.pack_into("<ii", table, 8, len(seats) if seat_count is None else seat_count,
                     len(lookers) if looker_count is None else looker_count)
    return bytes(head) + bytes(table) + b"".join(seats) + b"".join(lookers)


def seal(key, record, extra=b""):
    padded = record + b"\x00" * (-len(record) % 16)
    encryptor = Cipher(algorithms.AES(key), modes.ECB()).encryptor()
    return encryptor.update(padded) + encryptor.finalize() + extra


def cases(key, lobby_window):
    other_key = bytes(b ^ 0x5A for b in key)
    me = player(OWN_USER, OWN_CHAIR, name=b"me")
    seats = [player(500, 0, name=b"other"), me]
    good = room(seats, [player(700, 0, 1, b"watcher")])
    nine = [player(2000 + i, i) for i in range(9)]
    nine[1] = me
    left = struct.pack("<Iiii", lobby_window, 500, TABLE, 0)
    yield "room_ok", 1, "lobby", "taken", seal(key, good)
    yield "room_from_another_window", 1, "other", "ignored", seal(key, good)
    yield "room_under_another_key", 1, "lobby", "refused", seal(other_key, good)
    yield "seat_record_1_holds_chair_2", 1, "lobby", "refused", seal(
        key, room([seats[0], player(OWN_USER, 2)], []))
    yield "own_record_looks_on", 1, "lobby", "refused", seal(
        key, room([seats[0], player(OWN_USER, OWN_CHAIR, 1)], []))
    yield "own_chair_differs", 1, "lobby", "refused", seal(
        key, room([seats[0], player(1002, 1), player(OWN_USER, 2)], []))
    yield "own_user_missing", 1, "lobby", "refused", seal(
        key, room([seats[0], player(1002, 1)], []))
    yield "nine_seat_records", 1, "lobby", "refused", seal(key, room(nine, []))
    yield "sixty_five_lookers", 1, "lobby", "refused", seal(
        key, room(seats, [player(3000 + i, 0, 1) for i in range(65)]))
    yield "negative_seat_count", 1, "lobby", "refused", seal(key, room(seats, [], seat_count=-1))
    yield "negative_looker_count", 1, "lobby", "refused", seal(
        key, room(seats, [], looker_count=-2))
    yield "short_of_its_lookers", 1, "lobby", "refused", seal(
        key, room(seats, [player(700, 0, 1)], looker_count=2))
    yield "not_whole_blocks", 1, "lobby", "refused", seal(key, good, b"\x01\x02\x03")
    yield "shorter_than_the_head", 1, "lobby", "refused", seal(key, good[:600])
    yield "empty", 1, "lobby", "refused", b""
    yield "looker_enters", 4, "lobby", "taken", seal(key, player(800, 0, 1, b"late"))
    yield "looker_record_short", 4, "lobby", "refused", seal(key, player(801, 0, 1)[:300])
    yield "looker_from_another_window", 4, "other", "ignored", seal(key, player(802, 0, 1))
    yield "player_details", 7, "lobby", "taken", seal(key, player(500, 0, 0, b"other"))
    yield "player_left", 6, "lobby", "taken", seal(key, left)
    yield "player_left_other_table", 6, "lobby", "ignored", seal(
        key, struct.pack("<Iiii", lobby_window, 500, TABLE + 1, 0))
    yield "player_left_other_lobby", 6, "lobby", "ignored", seal(
        key, struct.pack("<Iiii", lobby_window ^ 0x10, 500, TABLE, 0))
    yield "player_left_short", 6, "lobby", "refused", seal(key, left)[:8]


def main(argv):
    if len(argv) != 4:
        sys.stderr.write(__doc__)
        return 2
    out, key, window = argv[1], bytes.fromhex(argv[2]), int(argv[3])
    os.makedirs(out, exist_ok=True)
    with open(os.path.join(out, "index.txt"), "w") as index:
        for name, kind, sender, expect, payload in cases(key, window):
            with open(os.path.join(out, name + ".bin"), "wb") as f:
                f.write(payload)
            index.write("%s %d %s %s\n" % (name, kind, sender, expect))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
