#!/usr/bin/python3
"""Starts and stops the peers of the table connection's tests.

  table_fixtures.py server-start SERVER_BINARY CHAIRS STATE_FILE
  table_fixtures.py server-stop STATE_FILE
  table_fixtures.py peer-start PORT_FILE KEY_HEX

The peer is tests/peers/table_peer.py, ended by tests/peers/stop_peer.sh.

The server gets a fresh random wire key and a table of bots in every chair but chair 2, which
user 1001 takes (room 7, table 3; the bots are users 2000 + chair). STATE_FILE receives
"port key-in-hex process-id folder" once the server listens.
"""

import os
import shutil
import signal
import subprocess
import sys
import tempfile
import time

ROOM, TABLE, OWN_CHAIR, OWN_USER = 7, 3, 2, 1001


def start(binary, chairs, state_file):
    if not os.access(binary, os.X_OK):
        raise SystemExit("no game server at %s: build the native preset first" % binary)
    key = os.urandom(16).hex()
    folder = tempfile.mkdtemp(prefix="table_server_")
    config = os.path.join(folder, "table.ini")
    with open(config, "w") as f:
        f.write("[KEYS]\nWireKey=%s\nLobbyKey=%s\n" % (key, os.urandom(16).hex()))
        f.write("[SERVER]\nPort=0\n[ROOM]\nRoomId=%d\nRoomName=test\nTableNo=%d\n" %
                (ROOM, TABLE))
        for c in range(chairs):
            user = OWN_USER if c == OWN_CHAIR else 2000 + c
            f.write("[CHAIR%d]\nUserId=%d\nName=p%d\nNickname=n%d\nBot=%d\n" %
                    (c, user, c, c, 0 if c == OWN_CHAIR else 1))
    output = os.path.join(folder, "output.txt")
    with open(output, "w") as out:
        server = subprocess.Popen([binary, "--config", config, "--port", "0", "--bot-delay-ms",
                                   "20", "--seed", "11", "--log",
                                   os.path.join(folder, "messages.log")],
                                  stdout=out, stderr=subprocess.STDOUT,
                                  stdin=subprocess.DEVNULL, start_new_session=True)
    port = None
    for _ in range(100):
        with open(output) as f:
            words = f.readline().split()
        if len(words) == 2 and words[0] == "port":
            port = words[1]
            break
        if server.poll() is not None:
            break
        time.sleep(0.1)
    if port is None:
        server.kill()
        raise SystemExit("the server printed no port")
    temporary = state_file + ".tmp"
    with open(temporary, "w") as f:
        f.write("%s %s %d %s\n" % (port, key, server.pid, folder))
    os.replace(temporary, state_file)


def stop(state_file):
    try:
        with open(state_file) as f:
            words = f.read().split()
        pid, folder = int(words[2]), words[3]
    except (OSError, IndexError, ValueError):
        return
    try:
        os.kill(pid, signal.SIGTERM)
    except OSError:
        pass
    shutil.rmtree(folder, ignore_errors=True)
    os.remove(state_file)


def start_peer(port_file, key):
    peer = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "peers",
                        "table_peer.py")
    if os.path.exists(port_file):
        os.remove(port_file)
    with open(port_file + ".log", "w") as log:
        subprocess.Popen([sys.executable, peer, "--key", key, "--port-file", port_file,
                          "--lifetime", "900"], stdout=log, stderr=subprocess.STDOUT,
                         stdin=subprocess.DEVNULL, start_new_session=True)
    for _ in range(100):
        if os.path.exists(port_file) and os.path.getsize(port_file) > 0:
            return
        time.sleep(0.1)
    raise SystemExit("the table peer wrote no port")


def main():
    if len(sys.argv) == 5 and sys.argv[1] == "server-start":
        start(sys.argv[2], int(sys.argv[3]), sys.argv[4])
    elif len(sys.argv) == 3 and sys.argv[1] == "server-stop":
        stop(sys.argv[2])
    elif len(sys.argv) == 4 and sys.argv[1] == "peer-start":
        start_peer(sys.argv[2], sys.argv[3])
    else:
        raise SystemExit(__doc__)
    return 0


if __name__ == "__main__":
    sys.exit(main())
