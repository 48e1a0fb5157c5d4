#!/usr/bin/python3
"""The tribute requests of a player over the wire: a first hand played for it by a bot while
it is delegated, then, in the second hand, its payment, choice or return with their refusals.

  server_tribute_test.py SERVER_BINARY CHAIRS PEERS_DIR
"""

import os
import sys
import tempfile
import time

import server_peer_test as t

gc = t.gc
LIST = t.LIST


def card_list(cards, auto=0):
    return t.header() + gc.pack(*(cards + [-1] * (LIST - len(cards)))) + gc.pack(auto)


def main():
    key = os.urandom(16)
    roles = set()
    # Seeded tables until the player has both paid and received.
    for seed in range(5, 15):
        with tempfile.TemporaryDirectory() as tmp:
            server, port, _ = t.start_server(tmp, key, seed)
            try:
                roles |= run(port, key)
            finally:
                server.terminate()
                server.wait(10)
        if {"pay", "return"} <= roles:
            break
    t.check({"pay", "return", "choose"} <= roles, "every tribute duty was tried: %r" % roles)
    print("%d failures" % len(t.failures))
    return 1 if t.failures else 0


def run(port, key):
    player = gc.GameClient(port, key)
    t.check(player.request(200110, t.enter_body(t.USER, 0))[0] == t.RC_ENTER_OK, "enter")
    t.check(player.request(401011, t.header() + gc.pack(1))[0] == t.RC_OK, "delegate")
    player.request(201160, t.header() + bytes(16), wait=False)
    player.wait_for(211040)
    player.wait_for(211080, timeout=60)
    t.check(player.request(401011, t.header() + gc.pack(0))[0] == t.RC_OK, "take back")
    player.notes.clear()
    player.request(201160, t.header() + bytes(16), wait=False)
    start = player.wait_for(211040)
    w = gc.words(start)
    held = [c for c in w[14:14 + LIST] if c != -1]
    marks = (332 if t.CHAIRS == 6 else 316) // 4
    pays, receives = w[marks], w[marks + 1]
    t.check(w[0] == 2, "the second hand")
    t.check(player.request(401004, card_list([held[0]]))[0] == t.RC_FAILED,
            "a payment before the tribute starts is refused")
    player.request(401003, t.header() + bytes(4), wait=False)
    deadline = time.time() + 60
    roles_done = set()
    while True:
        while not player.notes:
            player.pump(deadline)
        code, body = player.notes.pop(0)
        w = gc.words(body)
        if code == 401021 and w[0] == 0 or code == 401022 and w[5] == 0:
            player.request(401022, t.header() + gc.pack(0, 0), wait=False)
        elif code == 401006:
            t.check(w[0] == 0x80001, "tribute phase flags %#x" % w[0])
            if pays:
                # Only the highest card may be paid: every lower one is refused first.
                results = []
                for card in held:
                    result = player.request(401004, card_list([card]))[0]
                    results.append(result)
                    if result == t.RC_OK:
                        held.remove(card)
                        break
                t.check(results[-1] == t.RC_OK and set(results[:-1]) <= {t.RC_FAILED},
                        "one payment taken after refusals %r" % results)
                t.check(player.request(401004, card_list([held[0]]))[0] == t.RC_FAILED,
                        "a second payment is refused")
                roles_done.add("pay")
            else:
                t.check(player.request(401004, card_list([held[0]]))[0] == t.RC_FAILED,
                        "a payment by a chair that owes none is refused")
        elif code in (401025, 401026) and w[0] == 0 or code == 401027 and w[5] == 0:
            t.check(player.request(401027, t.header() + gc.pack(0, -1, 0))[0] == t.RC_FAILED,
                    "choosing the own card is refused")
            result = player.request(401027, t.header() + gc.pack(-1, -1, 0))[0]
            t.check(result == t.RC_OK, "choosing the best offer is taken: %d" % result)
            roles_done.add("choose")
        elif code == 401028:
            if w[0]:
                result = player.request(401005, card_list([held[-1]]))[0]
                t.check(result == t.RC_OK, "a return is taken: %d" % result)
                t.check(player.request(401005, card_list([held[0]]))[0] == t.RC_FAILED,
                        "a second return is refused")
                roles_done.add("return")
            else:
                t.check(player.request(401005, card_list([held[0]]))[0] == t.RC_FAILED,
                        "a return by a chair that owes none is refused")
        elif code in (401024, 401003):
            break
    t.check(("pay" in roles_done) == bool(pays), "paid as marked")
    t.check(("return" in roles_done) == bool(receives), "returned as marked")
    t.check(("choose" in roles_done) == bool(pays or receives), "chose as marked")
    t.check(player.request(401011, t.header() + gc.pack(1))[0] == t.RC_OK, "delegate again")
    result = player.wait_for(211080, timeout=60)
    t.check(len(result) > 0, "the second hand ends")
    player.close()
    return roles_done


if __name__ == "__main__":
    sys.exit(main())
