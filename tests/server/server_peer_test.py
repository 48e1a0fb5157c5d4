#!/usr/bin/python3
"""The game server against the protocol peer as its client: every reply field by field, the
refusals, and faults of one client (a bad greeting, a malformed frame, a wrong CRC, a wrong
key, a client that vanishes mid-hand) that leave the others playing.

  server_peer_test.py SERVER_BINARY CHAIRS PEERS_DIR
"""

import os
import struct
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, sys.argv[3])
import game_client as gc  # noqa: E402
import wire_codec as wc  # noqa: E402

CHAIRS = int(sys.argv[2])
LIST = 20 if CHAIRS == 6 else 30
STATE_SIZE = 1628 if CHAIRS == 6 else 1612
MAJOR = 6 if CHAIRS == 6 else 1
ROOM, TABLE, USER = 7, 3, 100
RC_OK, RC_FAILED, RC_AUTH, RC_ENTER_OK, RC_RUNNING, RC_ENTER_FAILED, RC_REJECTED = (
    10, 1010, 210008, 200500, 210030, 210060, 221100)

failures = []


def check(condition, what):
    if not condition:
        failures.append(what)
        print("FAIL:", what)


def header(user=USER, chair=0, room=ROOM, table=TABLE):
    return gc.pack(user, room, table, chair)


def enter_body(user, chair, looker=0, room=ROOM):
    body = bytearray(208)
    struct.pack_into("<i", body, 0, user)
    struct.pack_into("<iii", body, 12, room, TABLE, chair)
    body[24:32] = b"MACHINE1"
    struct.pack_into("<i", body, 56, looker)
    return bytes(body)


def play_body(cards, hand_type, behalf=0, chair=0, user=USER, sender=0, sender_user=USER):
    body = bytearray(104)
    body[0:16] = header(user, chair)
    struct.pack_into("<iiii", body, 16, behalf, TABLE, sender, sender_user)
    body[32:40] = b"MACHINE1"
    struct.pack_into("<iii", body, 80, hand_type, -1, 0)
    struct.pack_into("<i", body, 100, len(cards))
    return bytes(body) + gc.pack(*cards) if cards else bytes(body)


def pass_body():
    body = bytearray(96)
    body[0:16] = header()
    struct.pack_into("<iii", body, 16, 0, TABLE, 0)
    struct.pack_into("<i", body, 28, USER)
    return bytes(body)


def start_server(tmp, key, seed=5):
    config = os.path.join(tmp, "table.ini")
    with open(config, "w") as f:
        f.write("[KEYS]\nWireKey=%s\nLobbyKey=%s\n[SERVER]\nPort=0\n" % (key.hex(), os.urandom(16).hex()))
        f.write("[ROOM]\nRoomId=%d\nRoomName=test\nTableNo=%d\n" % (ROOM, TABLE))
        for c in range(CHAIRS):
            f.write("[CHAIR%d]\nUserId=%d\nName=p%d\nNickname=n%d\nBot=%d\n" %
                    (c, USER + c, c, c, 0 if c == 0 else 1))
    log = os.path.join(tmp, "messages.log")
    server = subprocess.Popen([sys.argv[1], "--config", config, "--port", "0", "--bot-delay-ms",
                               "30", "--seed", str(seed), "--log", log], stdout=subprocess.PIPE,
                              text=True)
    line = server.stdout.readline().split()
    if len(line) != 2 or line[0] != "port":
        server.kill()
        raise SystemExit("the server printed no port")
    return server, int(line[1]), log


def faults_leave_others_playing(port, key, player):
    bad = gc.GameClient(port, key, greet=False)
    bad.send_raw(struct.pack("<I", 21) + b"Hello! Wrong greeter\x00")
    check(bad.closed_by_server(), "a bad greeting ends that connection")
    malformed = gc.GameClient(port, key)
    malformed.send_raw(struct.pack("<I", 8) + b"\x01" * 8)
    check(malformed.closed_by_server(), "a malformed frame ends that connection")
    crc = gc.GameClient(port, key)
    crc.send_raw(crc.frame(201001, b"", True, corrupt_crc=True))
    check(crc.closed_by_server(), "a wrong CRC ends that connection")
    wrong = gc.GameClient(port, key)
    wrong.send_raw(wrong.frame(201001, b"", True, key=os.urandom(16)))
    check(wrong.closed_by_server(), "a wrong key ends that connection")
    short = gc.GameClient(port, key)
    check(short.request(200110, enter_body(USER + 9, 0, looker=1))[0] == RC_ENTER_OK,
          "a looker-on enters")
    short.send_raw(short.frame(221080, header(USER + 9), True))
    check(short.closed_by_server(), "a play request too short ends that connection")
    result, _ = player.request(201130, header() + bytes(16))
    check(result == RC_RUNNING, "the player still plays after the faults (%d)" % result)


def main():
    key = os.urandom(16)
    with tempfile.TemporaryDirectory() as tmp:
        server, port, log = start_server(tmp, key)
        try:
            run(port, key)
        finally:
            server.terminate()
            server.wait(10)
        with open(log) as f:
            text = f.read()
        check("REQ_PlayCards" in text and "NTF_CardsPlayed" in text, "the message log is readable")
        check(key.hex() not in text.lower(), "the message log never shows the key")
    print("%d failures" % len(failures))
    return 1 if failures else 0


def run(port, key):
    player = gc.GameClient(port, key)
    result, body = player.request(201001)
    check(result == RC_OK and len(body) == 28, "version reply (%d, %d bytes)" % (result, len(body)))
    check(gc.words(body, 2) == [MAJOR, 0], "version %r" % gc.words(body, 2))
    check(player.request(201130, header() + bytes(16))[0] == RC_AUTH,
          "a request before entering is refused")
    for body, expected, what in (
            (enter_body(999, 0), RC_AUTH, "another user id in a player's chair"),
            (enter_body(USER + 1, 1), RC_AUTH, "a bot's chair"),
            (enter_body(USER, 0, room=ROOM + 1), RC_ENTER_FAILED, "another room"),
            (enter_body(USER, CHAIRS), RC_ENTER_FAILED, "no such chair")):
        result, data = player.request(200110, body)
        check(result == expected and not data, "enter %s: %d" % (what, result))
    result, data = player.request(200110, enter_body(USER, 0))
    check(result == RC_ENTER_OK and data == b"", "enter: %d with %d bytes" % (result, len(data)))
    twice = gc.GameClient(port, key)
    check(twice.request(200110, enter_body(USER, 0))[0] == RC_ENTER_FAILED,
          "a second connection cannot take a taken chair")
    twice.close()
    check(player.request(201130, header() + bytes(16))[0] == RC_OK, "no game runs yet")
    looker = gc.GameClient(port, key)
    check(looker.request(200110, enter_body(555, 0, looker=1))[0] == RC_ENTER_OK,
          "a looker-on enters")
    check(player.request(201130, header(user=USER + 1) + bytes(16))[0] == RC_AUTH,
          "another user id in the header is refused")
    check(player.request(201130, header(chair=1) + bytes(16))[0] == RC_AUTH,
          "another chair in the header is refused")

    chat = bytearray(128)
    chat[0:16] = header()
    chat[48:53] = b"hello"
    player.request(201210, bytes(chat), wait=False)
    line = looker.wait_for(201210)
    check(line[48:54] == b"hello\x00" and gc.words(line, 1) == [USER], "chat reaches the table")

    player.request(201200, header() + gc.pack(USER + 2, 2) + bytes(16), wait=False)
    call = looker.wait_for(201200)
    check(gc.words(call, 6) == [USER, ROOM, TABLE, 0, USER + 2, 2], "a call reaches the table")
    reason = b"must go"
    player.request(400006, header() + reason + bytes(64 - len(reason)), wait=False)
    exit_request = looker.wait_for(400006)
    check(gc.words(exit_request, 1) == [USER] and exit_request[16:23] == reason,
          "an exit request reaches the table")
    player.request(400007, header() + gc.pack(USER + 3, 1) + bytes(16), wait=False)
    answer = looker.wait_for(400007)
    check(gc.words(answer, 6)[0] == USER and gc.words(answer, 6)[4:] == [USER + 3, 1],
          "an exit answer reaches the table")

    player.request(201160, header() + bytes(16), wait=False)
    ready = player.wait_for(201160)
    check(gc.words(ready, 4) == [USER, ROOM, TABLE, 0], "ready notification %r" % gc.words(ready, 4))
    start = player.wait_for(211040)
    held = [c for c in gc.words(start[56:56 + 4 * LIST]) if c != -1]
    check(len(held) == (18 if CHAIRS == 6 else 27), "own cards dealt: %d" % len(held))
    check(gc.words(start, 1) == [1], "hand number 1")
    watched = looker.wait_for(211040)
    check(all(c == -1 for c in gc.words(watched[56:56 + 4 * LIST])), "a looker-on sees no cards")
    check(player.request(201130, header() + bytes(16))[0] == RC_RUNNING, "a game runs")
    result, state = player.request(201140, header() + bytes(16))
    check(result == RC_OK and len(state) == STATE_SIZE, "table status %d bytes" % len(state))
    state_cards = sorted(c for c in gc.words(state[172 if CHAIRS == 6 else 204:], LIST) if c != -1)
    check(state_cards == sorted(held), "the table status shows the own cards")
    result, data = player.request(221080, play_body([held[0]], 1))
    check(result == RC_REJECTED and gc.words(data, 6)[5] == 0,
          "a play before the deal is shown is refused and names no cards")

    looker.request(221050, header(user=555) + bytes(16), wait=False)
    asked = player.wait_for(221050)
    check(gc.words(asked, 1) == [555], "a looker-on asks to see the cards")
    player.request(221052, header() + gc.pack(555, 1) + bytes(16), wait=False)
    shown = looker.wait_for(221200)
    check(gc.words(shown, 3)[1:] == [0, len(held)] and
          sorted(gc.words(shown)[3:3 + len(held)]) == sorted(held),
          "an allowed looker-on sees the hand")

    player.request(401003, header() + bytes(4), wait=False)
    faults_leave_others_playing(port, key, player)
    plays = 0
    leads = 0
    lead = False
    our_turn = False
    deadline = time.time() + 60
    while plays < 3 or leads == 0:
        while not player.notes:
            player.pump(deadline)
        code, body = player.notes.pop(0)
        w = gc.words(body)
        if code == 401021 and w[0] == 0 or code == 401022 and w[5] == 0:
            check(player.request(401022, header() + gc.pack(7, 0))[0] == RC_FAILED,
                  "an unknown declaration is refused")
            player.request(401022, header() + gc.pack(0, 0), wait=False)
        elif code == 401022 and w[5] not in (0, -1):
            check(player.request(401022, header() + gc.pack(0, 0))[0] == RC_FAILED,
                  "a declaration out of turn is refused")
        elif code in (401024, 401003):
            our_turn, lead = w[4] == 0, True
        elif code == 221170:
            our_turn, lead = w[2] == 0, False
            if w[1] == 0:
                played = w[21:21 + w[20]]
                check(all(c in held for c in played), "own play announced")
                held = [c for c in held if c not in played]
        elif code == 223100:
            our_turn, lead = w[2] == 0, w[3] == 1
        if not our_turn:
            continue
        our_turn = False
        if lead:
            check(player.request(223000, pass_body())[0] == RC_FAILED, "a lead cannot pass")
            other = next(c for c in range(154) if c % 100 < 54 and c not in held)
            result, data = player.request(221080, play_body([other], 1))
            check(result == RC_REJECTED, "a card not held is refused")
            result, data = player.request(221080, play_body([held[0]], 2))
            check(result == RC_REJECTED, "a wrong hand type is refused")
            result, data = player.request(221080, play_body([held[0]], 1))
            check(result == RC_OK and len(data) == 8, "a lead is accepted: %d" % result)
            check(gc.words(data, 2)[0] not in (0, -1) and gc.words(data, 2)[1] == 0,
                  "the reply names the next chair %r" % gc.words(data, 2))
            leads += 1
        else:
            # Follows with the first single the table accepts, else passes.
            for card in list(held):
                result, data = player.request(221080, play_body([card], 1))
                if result == RC_OK:
                    break
                check(result == RC_REJECTED and gc.words(data, 6)[5] == 0,
                      "a play that does not beat is refused with no cards named")
            else:
                result, data = player.request(223000, pass_body())
                check(result == RC_OK and len(data) == 8 and gc.words(data, 2)[0] != 0,
                      "a pass is accepted %d %r" % (result, data))
        plays += 1
        behalf = play_body([], 0, behalf=1, chair=1, user=USER + 1)
        check(player.request(221080, behalf)[0] == RC_FAILED,
              "a move for a chair whose time has not run out is refused")
        check(looker.request(221080, play_body([held[0]], 1, user=555))[0] == RC_FAILED,
              "a looker-on cannot play")

    # The player vanishes mid-hand; a bot takes the chair and the table plays on.
    player.close()
    offline = looker.wait_for(401037)
    check(gc.words(offline, 5)[4] == 0, "the others hear the chair went offline")
    back = gc.GameClient(port, key)
    result, data = back.request(200110, enter_body(USER, 0))
    check(result == RC_ENTER_OK and len(data) in (0, STATE_SIZE),
          "the player returns: %d with %d bytes" % (result, len(data)))
    # Delegated, its chair is played by a bot to the end of the hand.
    check(back.request(401011, header() + gc.pack(1))[0] == RC_OK, "delegation is accepted")
    delegated = looker.wait_for(401014)
    check(gc.words(delegated, 5)[3:] == [0, 1], "the others hear of the delegation")
    result = looker.wait_for(211080, timeout=60)
    check(len(result) == (1312 if CHAIRS == 6 else 1256), "the hand ends with its result")
    scores = looker.wait_for(211030)
    check(len(scores) == 20 + 52 * CHAIRS and gc.words(scores, 1) == [CHAIRS],
          "the scores follow the result")
    entries = [gc.words(scores[20 + 52 * c:], 3) for c in range(CHAIRS)]
    check([e[0] for e in entries] == [USER + c for c in range(CHAIRS)], "scores by user id")
    check(sum(e[2] for e in entries) == 1000 * CHAIRS, "the scores of a hand sum to nothing")


if __name__ == "__main__":
    sys.exit(main())
