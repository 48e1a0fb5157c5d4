#!/usr/bin/python3
"""Moves on behalf of a late chair, against the server's own clock: refused before the chair's
time has run out, taken once after it, repeats and the late chair's own move then refused.

  server_behalf_test.py SERVER_BINARY CHAIRS PEERS_DIR
"""

import os
import subprocess
import sys
import tempfile
import time

import server_peer_test as t

gc = t.gc
DECLARE_SECONDS = 15


def main():
    key = os.urandom(16)
    with tempfile.TemporaryDirectory() as tmp:
        config = os.path.join(tmp, "table.ini")
        with open(config, "w") as f:
            f.write("[KEYS]\nWireKey=%s\n[ROOM]\nRoomId=%d\nTableNo=%d\n" % (key.hex(), t.ROOM,
                                                                              t.TABLE))
            for c in range(t.CHAIRS):
                f.write("[CHAIR%d]\nUserId=%d\nBot=%d\n" % (c, t.USER + c, 0 if c < 2 else 1))
        server = subprocess.Popen([sys.argv[1], "--config", config, "--port", "0",
                                   "--bot-delay-ms", "10"], stdout=subprocess.PIPE, text=True)
        try:
            port = int(server.stdout.readline().split()[1])
            run(port, key)
        finally:
            server.terminate()
            server.wait(10)
    print("%d failures" % len(t.failures))
    return 1 if t.failures else 0


def bao_for(client, chair, sender_user=t.USER):
    return client.request(401022, t.header(user=sender_user, chair=chair) + gc.pack(0, 0))[0]


def run(port, key):
    a = gc.GameClient(port, key)
    b = gc.GameClient(port, key)
    looker = gc.GameClient(port, key)
    t.check(a.request(200110, t.enter_body(t.USER, 0))[0] == t.RC_ENTER_OK, "chair 0 enters")
    t.check(b.request(200110, t.enter_body(t.USER + 1, 1))[0] == t.RC_ENTER_OK, "chair 1 enters")
    t.check(looker.request(200110, t.enter_body(555, 0, looker=1))[0] == t.RC_ENTER_OK,
            "a looker-on enters")
    for client, chair in ((a, 0), (b, 1)):
        client.request(201160, t.header(user=t.USER + chair, chair=chair) + bytes(16), wait=False)
    for client, chair in ((a, 0), (b, 1)):
        client.wait_for(211040)
        client.request(401003, t.header(user=t.USER + chair, chair=chair) + bytes(4), wait=False)
    # Chair 0 declares when asked; chair 1 never does.
    deadline = time.time() + 30
    while True:
        while not a.notes:
            a.pump(deadline)
        code, body = a.notes.pop(0)
        w = gc.words(body)
        nxt = w[0] if code == 401021 else w[5] if code == 401022 else None
        if nxt == 0:
            a.request(401022, t.header() + gc.pack(0, 0), wait=False)
        elif nxt == 1:
            break
    asked = time.time()
    t.check(bao_for(a, 1) == t.RC_FAILED, "a move for a chair whose time has not run out is refused")
    t.check(bao_for(looker, 1, sender_user=555) == t.RC_AUTH,
            "a looker-on never acts for a chair")
    time.sleep(max(0.0, asked + DECLARE_SECONDS + 0.5 - time.time()))
    t.check(bao_for(a, 1) == t.RC_OK, "a move for a late chair is taken")
    declared = b.wait_for(401022, match=lambda body: gc.words(body)[3] == 1)
    t.check(gc.words(declared)[4] == 0, "the late chair declared the default choice")
    t.check(bao_for(a, 1) == t.RC_FAILED, "a repeat for the same chair is ignored")
    t.check(b.request(401022, t.header(user=t.USER + 1, chair=1) + gc.pack(2, 0))[0] == t.RC_FAILED,
            "the late chair's own move after it is refused")


if __name__ == "__main__":
    sys.exit(main())
