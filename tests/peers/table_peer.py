#!/usr/bin/python3
"""A game-server stand-in for the table connection's tests on 127.0.0.1.

The wire peer's checks of everything the client sends, plus: every game request (codes from
200000) is kept, and a waiting one is answered with the reply the test configured for its
code (by default RC_OK without data). Code 170 configures (code, result, reply data; result
NO_REPLY keeps silent); code 171 (code) gives back the bodies kept for that code since the last
ask, each after its length.
"""

import argparse
import os
import socket
import struct
import sys
import threading
import time

import wire_peer

CONFIGURE = 170
BODIES = 171
NO_REPLY = 0xFFFFFFFF


class TableConnection(wire_peer.Connection):
    def __init__(self, *args):
        super().__init__(*args)
        self.replies = {}
        self.kept = {}

    def answer(self, msg_id, wanted, code, body):
        if code == CONFIGURE:
            target, result = struct.unpack_from("<II", body + b"\x00" * 8)
            self.replies[target] = (result, body[8:])
            self.send(self.reply(msg_id, wire_peer.RC_OK, b""))
        elif code == BODIES:
            target = struct.unpack_from("<I", body + b"\x00" * 4)[0]
            kept = self.kept.pop(target, [])
            self.send(self.reply(msg_id, wire_peer.RC_OK,
                                 b"".join(struct.pack("<I", len(b)) + b for b in kept)))
        elif code >= 200000:
            self.kept.setdefault(code, []).append(body)
            result, data = self.replies.get(code, (wire_peer.RC_OK, b""))
            if wanted and result != NO_REPLY:
                self.send(self.reply(msg_id, result, data))
        else:
            return super().answer(msg_id, wanted, code, body)
        return True


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--key", required=True, help="16-byte AES key in hex")
    parser.add_argument("--port-file", required=True)
    parser.add_argument("--lifetime", type=float, default=600.0)
    args = parser.parse_args()
    listener = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
    listener.bind(("127.0.0.1", 0))
    listener.listen(16)
    threading.Thread(target=wire_peer.serve,
                     args=(listener, bytes.fromhex(args.key), True, False, TableConnection),
                     daemon=True).start()
    temporary = args.port_file + ".tmp"
    with open(temporary, "w") as f:
        # The wire peer's layout: four ports, then the process id.
        f.write("%d 0 0 0 %d\n" % (listener.getsockname()[1], os.getpid()))
    os.replace(temporary, args.port_file)
    time.sleep(args.lifetime)


if __name__ == "__main__":
    sys.exit(main())
