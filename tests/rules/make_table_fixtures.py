#!/usr/bin/env python3
"""Builds the table-record and settlement fixtures from the record tables and a reference
settlement in doubles with C-style integer division. With --check, compares instead of writing."""
import math
import random
import struct
import sys
from pathlib import Path

HERE = Path(__file__).resolve().parent / "fixtures"

# name, six-seat offset, four-seat offset (None: absent), kind ('i' int32, 'b' byte, 'c' chair
# records), count in six and four seats (None: one per chair)
CHAIR_FIELDS = [("chair", 0, "i"), ("handMark", 4, "b"), ("winFlag", 5, "b"), ("place", 6, "b"),
                ("team", 7, "b"), ("finished", 8, "b"), ("handMark2", 9, "b"),
                ("handValue1", 12, "i"), ("handValue2", 16, "i"), ("bonusCount", 20, "b"),
                ("heldCount", 21, "b"), ("level", 22, "b")]

GAME_STATE = (1628, 1612, [
    ("handCounter", 0, 0, "i", 1, 1), ("roundCount", 4, 4, "i", 1, 1), ("stake", 8, 8, "i", 1, 1),
    ("baseScore", 12, 12, "i", 1, 1), ("turnChair", 16, 16, "i", 1, 1),
    ("status", 20, 20, "i", 1, 1), ("firstDealChair", 24, 24, "i", 1, 1),
    ("firstPlayChair", 28, 28, "i", 1, 1), ("bidTime", 32, 32, "i", 1, 1),
    ("turnTime", 36, 36, "i", 1, 1), ("forcedMoveLimit", 40, 40, "i", 1, 1),
    ("delegatedTurnTime", 44, 44, "i", 1, 1), ("furtherTime", 48, 48, "i", 1, 1),
    ("anyFlag4000", 52, 52, "i", 1, 1), ("trickPlays", 56, 56, "i", 1, 1),
    ("lastPlayChair", 60, 60, "i", 1, 1), ("lastHandValue", 64, 64, "i", 1, 1),
    ("lastPlayCards", 68, 68, "i", 20, 30), ("heldCounts", 148, 188, "i", None, None),
    ("ownCards", 172, 204, "i", 20, 30), ("shownChairs", 252, 324, "i", 2, 2),
    ("hands", 260, 332, "i", 120, 120), ("trickPoints", 740, 812, "i", 1, 1),
    ("chairPoints", 744, 816, "i", None, None), ("levelChair", 768, 832, "i", 1, 1),
    ("chairRecords", 776, 840, "c", None, None), ("bidValue", 920, 936, "i", 1, 1),
    ("keptAsideCard", 928, 944, "i", 1, 1), ("flipCard", 932, 948, "i", 1, 1),
    ("drawnChair", 936, 952, "i", 1, 1), ("payTime", 940, 956, "b", 1, 1),
    ("payMark", 944, 960, "i", 1, 1), ("receiveMark", 948, 964, "i", 1, 1),
    ("matchRunning", 952, 968, "b", 1, 1), ("newMatch", 953, 969, "b", 1, 1),
    ("previousResult", 956, 972, "i", 1, 1), ("delegation", 964, 980, "b", None, None),
    ("totals", 972, 984, "i", None, None), ("lastPoints", 996, 1000, "i", None, None),
    ("declaration", 1020, 1016, "i", None, None), ("payState", 1044, 1032, "i", None, None),
    ("returnState", 1068, 1048, "i", None, None), ("offline", 1092, 1064, "b", None, None),
    ("tributeCards", 1100, 1068, "i", 120, 120), ("chairValues", 1580, 1548, "i", None, None),
    ("receivedTribute", None, 1564, "i", 8, 8), ("exitRequests", 1604, 1596, "i", None, None),
])

START_INFO = (468, 412, [
    ("handNumber", 0, 0, "i", 1, 1), ("stake", 4, 4, "i", 1, 1), ("baseScore", 8, 8, "i", 1, 1),
    ("turnChair", 12, 12, "i", 1, 1), ("levelChair", 16, 16, "i", 1, 1),
    ("firstDealChair", 20, 20, "i", 1, 1), ("firstPlayChair", 24, 24, "i", 1, 1),
    ("bidTime", 28, 28, "i", 1, 1), ("turnTime", 32, 32, "i", 1, 1),
    ("forcedMoveLimit", 36, 36, "i", 1, 1), ("delegatedTurnTime", 40, 40, "i", 1, 1),
    ("furtherTime", 44, 44, "i", 1, 1), ("anyFlag4000", 48, 48, "i", 1, 1),
    ("roundCount", 52, 52, "i", 1, 1), ("ownCards", 56, 56, "i", 20, 30),
    ("chairPoints", 136, 176, "i", None, None), ("chairRecords", 160, 192, "c", None, None),
    ("status", 304, 288, "i", 1, 1), ("keptAsideCard", 316, 300, "i", 1, 1),
    ("flipCard", 320, 304, "i", 1, 1), ("drawnChair", 324, 308, "i", 1, 1),
    ("payTime", 328, 312, "b", 1, 1), ("payMark", 332, 316, "i", 1, 1),
    ("receiveMark", 336, 320, "i", 1, 1), ("matchRunning", 340, 324, "b", 1, 1),
    ("newMatch", 341, 325, "b", 1, 1), ("previousResult", 344, 328, "i", 1, 1),
    ("totals", 348, 332, "i", None, None), ("lastPoints", 372, 348, "i", None, None),
    ("declaration", 396, 364, "i", None, None), ("payState", 420, 380, "i", None, None),
    ("returnState", 444, 396, "i", None, None),
])

RESULT_INFO = (1312, 1256, [
    ("endKind", 0, 0, "i", 1, 1), ("resultFlags", 4, 4, "i", 1, 1),
    ("chairCount", 8, 8, "i", 1, 1), ("gamesCounter", 12, 12, "i", 1, 1),
    ("bankerChair", 16, 16, "i", 1, 1), ("teams", 20, 20, "i", 8, 8),
    ("winner", 52, 52, "i", 1, 1), ("extra", 56, 56, "i", 8, 8),
    ("headPoints", 88, 88, "i", 8, 8), ("multipliers", 120, 120, "i", 8, 8),
    ("headBase", 152, 152, "i", 1, 1), ("headStake", 156, 156, "i", 1, 1),
    ("scoreBefore", 160, 160, "i", 8, 8), ("depositBefore", 192, 192, "i", 8, 8),
    ("baseParts", 224, 224, "i", 8, 8), ("stakeParts", 256, 256, "i", 8, 8),
    ("scoreChange", 288, 288, "i", 8, 8), ("depositChange", 320, 320, "i", 8, 8),
    ("fee", 352, 352, "i", 8, 8), ("levelAfter", 384, 384, "i", 8, 8),
    ("levelTitles", 416, 416, "b", 128, 128), ("nextStake", 544, 544, "i", 1, 1),
    ("roundCounter", 560, 560, "i", 1, 1), ("firstFinisher", 580, 580, "i", 1, 1),
    ("lastHolder", 584, 584, "i", 1, 1), ("roundCount", 604, 604, "i", 1, 1),
    ("hands", 608, 608, "i", 120, 120), ("chairPoints", 1088, 1088, "i", None, None),
    ("chairRecords", 1128, 1120, "c", None, None), ("resultText", 1272, 1216, "b", 15, 15),
    ("flipCard", 1288, 1232, "i", 1, 1), ("drawnChair", 1292, 1236, "i", 1, 1),
    ("payTime", 1296, 1240, "b", 1, 1), ("payMark", 1300, 1244, "i", 1, 1),
    ("receiveMark", 1304, 1248, "i", 1, 1), ("matchRunning", 1308, 1252, "b", 1, 1),
    ("newMatch", 1309, 1253, "b", 1, 1), ("levelChair", 1310, 1254, "b", 1, 1),
])


def build_record(record, name, six):
    size6, size4, fields = record
    size = size6 if six else size4
    chairs = 6 if six else 4
    data = bytearray(size)
    used = [False] * size
    lines = []
    serial = 0

    def put(offset, kind, value, label, index):
        width = 4 if kind == "i" else 1
        assert offset + width <= size, label
        for k in range(offset, offset + width):
            assert not used[k], "overlap at %s" % label
            used[k] = True
        if kind == "i":
            struct.pack_into("<i", data, offset, value)
        else:
            struct.pack_into("<B", data, offset, value)
        lines.append("%s %s %d %d" % (name, label, index, value))

    for field, off6, off4, kind, count6, count4 in fields:
        offset = off6 if six else off4
        if offset is None:
            continue
        count = (count6 if six else count4) or chairs
        for index in range(count):
            serial += 1
            if kind == "c":
                for sub, suboff, subkind in CHAIR_FIELDS:
                    serial += 1
                    value = serial * 7 % 250 + 1 if subkind == "b" else -serial * 1000 - index
                    put(offset + 24 * index + suboff, subkind, value, field + "." + sub, index)
            elif kind == "b":
                put(offset + index, "b", serial * 7 % 250 + 1, field, index)
            else:
                put(offset + 4 * index, "i", serial * 100003 - 5000000 + index, field, index)
    return bytes(data), lines


# The level-1 table record: name, offset, count, and a fixed value where the record derives the
# field (the chair count bounds the chair walks, the tick and the ready flag are computed).
TABLE_INFO = (444, [
    ("stakeStep", 0, 1, None), ("levelUnit", 4, 1, None), ("chairCount", 8, 1, 6),
    ("options", 12, 1, None), ("counterCap", 16, 1, None), ("chairValues", 20, 8, None),
    ("chairFlags", 52, 8, None), ("allChairs", 84, 3, None), ("params", 96, 5, None),
    ("roundCount", 120, 1, None), ("gamesCounter", 124, 1, None), ("bankerChair", 128, 1, None),
    ("teams", 132, 8, None), ("dice", 164, 4, None), ("status", 180, 1, None),
    ("turnChair", 184, 1, None), ("turnTimes", 188, 8, None), ("perChair4", 220, 8, None),
    ("perChair5", 252, 8, None), ("perChair6", 284, 8, None), ("baseScore", 316, 1, None),
    ("stake", 320, 1, None), ("endKind", 324, 1, None), ("chairPoints", 328, 8, None),
    ("multipliers", 360, 8, None), ("chairCounters", 392, 8, None), ("sinceTick", 424, 1, 250),
    ("lastResultFlags", 428, 1, None), ("anyReady", 432, 1, 1),
])


def build_table_info():
    size, fields = TABLE_INFO
    data = bytearray(size)
    used = [False] * size
    lines = []
    serial = 0
    for field, offset, count, fixed in fields:
        for index in range(count):
            serial += 1
            value = fixed if fixed is not None else serial * 100019 - 7000000 + index
            at = offset + 4 * index
            assert at + 4 <= size and not any(used[at:at + 4]), field
            used[at:at + 4] = [True] * 4
            struct.pack_into("<i", data, at, value)
            lines.append("TableInfo %s %d %d" % (field, index, value))
    return bytes(data), lines


def cdiv(a, b):
    q = abs(a) // abs(b)
    return q if (a >= 0) == (b > 0) else -q


def clamp_losses(deposits, changes, own_limit):
    changes = list(changes)
    incoming = list(changes)
    winnings = sum(c for c in incoming if c > 0)
    smallest = min(deposits)
    for c in range(len(changes)):
        limit = deposits[c] if own_limit else smallest
        if changes[c] >= 0 or changes[c] >= -limit:
            continue
        shortfall = -(changes[c] + limit)
        changes[c] = -limit
        for w in range(len(changes)):
            if incoming[w] <= 0:
                continue
            give = math.ceil(float(shortfall) / float(winnings) * incoming[w])
            left = changes[w] - give
            changes[w] = 0 if left < 0 else int(left)
    return changes


def fee_by_winnings(changes, unit):
    changes = list(changes)
    fees = [0] * len(changes)
    for c, won in enumerate(changes):
        if won <= 0:
            continue
        k = cdiv(won, 100)
        if won <= 100:
            fee = 0
        elif won <= 10000:
            fee = unit * k
        elif won <= 100000:
            fee = int(math.ceil(won * 0.00005)) * unit * k
        else:
            fee = 5 * unit * k
        fee = min(fee, 5 * k)
        changes[c] -= fee
        fees[c] += fee
    return changes, fees


def fixed_fee(changes, deposits, fixed):
    changes = list(changes)
    fees = [0] * len(changes)
    shortfall = 0
    for c in range(len(changes)):
        afford = changes[c] + deposits[c]
        paid = max(0, min(afford, fixed))
        shortfall += fixed - paid
        changes[c] -= paid
        fees[c] += paid
    for c in range(len(changes)):
        if shortfall <= 0:
            break
        if changes[c] <= 0:
            continue
        give = min(changes[c], shortfall)
        changes[c] -= give
        fees[c] += give
        shortfall -= give
    return changes, fees


def limit_loss(amount, stake, deposit, max_loss, percent):
    loss = amount * stake
    if deposit < -loss:
        loss = -deposit
    if max_loss != 0 and max_loss < -loss:
        loss = -max_loss
    return loss, cdiv(loss * percent, -100)


def split_amount(teams, chair, payer, amount):
    if chair == payer:
        return 0
    team = teams[payer]
    n = sum(1 for t in teams if t != -1 and t != team)
    if n == 0:
        return 0
    share = cdiv(amount, n)
    remainder = amount - n * share
    nxt = payer
    opponent = -1
    for _ in range(len(teams) - 1):
        nxt = (nxt + len(teams) - 1) % len(teams)
        if teams[nxt] != team:
            opponent = nxt
            break
    return share + remainder if remainder != 0 and chair == opponent else share


THRESHOLDS = [0, 10, 30, 60, 100, 200, 400, 640, 920, 1240, 2140, 4640, 7390, 10390, 13640,
              20640, 35640, 51640, 68640, 86640]


def level_index(score, unit):
    if score <= 0:
        return 0
    for i in range(19, -1, -1):
        if score >= unit * THRESHOLDS[i]:
            return i
    return 0


def stake_from_deposits(deposits, step):
    k = cdiv(max(min(deposits), 100), 100)
    halvings = 0
    while k > 1:
        k = cdiv(k, 2)
        halvings += 1
    return (1 << halvings) * (cdiv(step, 10) + 1)


def ints(values):
    return " ".join(str(v) for v in values)


def settlement_lines():
    rng = random.Random(20261219)
    lines = []
    for _ in range(300):
        n = rng.choice([4, 6])
        deposits = [rng.choice([0, 50, 100, 999, 5000, rng.randint(1, 100000)]) for _ in range(n)]
        changes = [rng.randint(-60000, 60000) for _ in range(n)]
        own = rng.randint(0, 1)
        out = clamp_losses(deposits, changes, own)
        lines.append("clamp %d %d %s %s %s" % (n, own, ints(deposits), ints(changes), ints(out)))
    for _ in range(200):
        n = rng.choice([4, 6])
        unit = rng.choice([1, 2, 10])
        changes = [rng.choice([100, 101, 10000, 10001, 20001, 100001,
                               rng.randint(-200000, 200000)]) for _ in range(n)]
        out, fees = fee_by_winnings(changes, unit)
        lines.append("fee6 %d %d %s %s %s" % (n, unit, ints(changes), ints(out), ints(fees)))
    for _ in range(200):
        n = rng.choice([4, 6])
        fixed = rng.choice([0, 5, 100, 1000])
        deposits = [rng.randint(0, 2000) for _ in range(n)]
        changes = [rng.randint(-3000, 3000) for _ in range(n)]
        out, fees = fixed_fee(changes, deposits, fixed)
        lines.append("fee1 %d %d %s %s %s %s" % (n, fixed, ints(deposits), ints(changes),
                                                 ints(out), ints(fees)))
    for _ in range(200):
        amount = rng.randint(-50, 50)
        stake = rng.choice([0, 1, 7, 100, 3000])
        deposit = rng.randint(0, 200000)
        max_loss = rng.choice([0, 10, 5000])
        percent = rng.choice([0, 3, 10, 33])
        loss, fee = limit_loss(amount, stake, deposit, max_loss, percent)
        lines.append("limit %d %d %d %d %d %d %d" % (amount, stake, deposit, max_loss, percent,
                                                     loss, fee))
    for _ in range(200):
        n = rng.choice([4, 6])
        teams = [rng.choice([0, 1, -1]) for _ in range(n)]
        chair = rng.randrange(n)
        payer = rng.randrange(n)
        amount = rng.randint(-1000, 1000)
        lines.append("split %d %s %d %d %d %d" % (n, ints(teams), chair, payer, amount,
                                                  split_amount(teams, chair, payer, amount)))
    for score in [-5, 0, 9, 10, 29, 30, 86639, 86640, 173279, 173280, 10 ** 9]:
        for unit in [1, 2]:
            lines.append("level %d %d %d" % (score, unit, level_index(score, unit)))
    for smallest in [0, 50, 199, 399, 400, 1600, 99999, 2 ** 31 - 1]:
        for step in [-1, 0, 9, 10, 25]:
            deposits = [2 ** 31 - 1, smallest]
            lines.append("stake %d %d %d" % (smallest, step, stake_from_deposits(deposits, step)))
    return lines


def outputs():
    files = {}
    for edition, six in (("vomb", True), ("tazu", False)):
        lines = []
        for record, name in ((GAME_STATE, "GameStateInfo"), (START_INFO, "StartInfo"),
                             (RESULT_INFO, "GameResultInfo")):
            data, listing = build_record(record, name, six)
            files["%s_%s.bin" % (name, edition)] = data
            lines += listing
        files["records_%s.txt" % edition] = ("\n".join(lines) + "\n").encode()
    table_info, table_lines = build_table_info()
    files["TableInfo.bin"] = table_info
    files["table_info.txt"] = ("\n".join(table_lines) + "\n").encode()
    files["settlement.txt"] = ("\n".join(settlement_lines()) + "\n").encode()
    return files


def main():
    check = "--check" in sys.argv
    stale = []
    HERE.mkdir(exist_ok=True)
    for name, data in outputs().items():
        path = HERE / name
        if check:
            if not path.exists() or path.read_bytes() != data:
                stale.append(name)
        else:
            path.write_bytes(data)
    if stale:
        print("stale fixtures: " + ", ".join(stale))
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
