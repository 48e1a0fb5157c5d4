#!/usr/bin/python3
"""A game-server stand-in on 127.0.0.1 for the socket engine's tests.

It checks what the client sends (greeting, lengths, CRCs, sequence numbers, message ids,
fragments, codec layers) and answers by request code, misbehaving where the code asks.
Framework requests (codes from 200000) get configurable replies (codes 163 and 165); code 166
pushes a notification of the client's choice.
Listening ports: on the first the client greets; on the second the server greets; on the
third the server stops reading after the greeting; the fourth never accepts.
"""

import argparse
import os
import socket
import struct
import sys
import threading
import time

import wire_codec as wc

RC_OK = 10
RC_UNSUPPORTED = 10000
RC_PEER_FAULT = 9999

# The framework's requests and what the peer answers by default: result, reply data length.
REQ_ENTER_GAME = 200110
REQ_CHECK_VERSION = 201001
REQ_QUERY_GAME_RUNNING = 201130
REQ_GET_TABLE_STATUS = 201140
FRAMEWORK_DEFAULTS = {
    REQ_ENTER_GAME: (200500, 0),
    REQ_CHECK_VERSION: (RC_OK, 28),
    REQ_QUERY_GAME_RUNNING: (210030, 0),
    REQ_GET_TABLE_STATUS: (RC_OK, 0),
}
# The version check's answer unless a connection configures another (--version).
FRAMEWORK_VERSION = [0, 0]
# A configured result that makes the peer keep silent.
NO_REPLY = 0xFFFFFFFF

COMPRESS_MODES = {0: "none", 1: "sync", 2: "finished"}

# Connections tagged by their client (code 161), so that another connection can ask whether
# one has ended (code 162).
TAGS = {}
TAGS_LOCK = threading.Lock()


def words_of(body, count):
    padded = body + b"\x00" * (4 * count)
    return struct.unpack_from("<%dI" % count, padded)


class Connection:
    def __init__(self, sock, key, client_greets, server_greets):
        self.sock = sock
        self.key = key
        self.expect_greeting = client_greets
        self.server_greets = server_greets
        self.buffer = b""
        self.faults = []
        self.send_seq = 0
        self.send_msg = 0
        self.recv_seq = 0
        self.recv_msg = 0
        self.assembly = None  # (id, fragments, reply wanted, parts)
        self.held = None
        self.messages = 0
        self.lock = threading.Lock()
        self.closed = False
        self.ended = threading.Event()
        # Per request code: (result, data length, major, minor), set by code 163.
        self.framework = {}
        # The last body received per request code, returned by code 165.
        self.bodies = {}

    # Sending.
    def next_seq(self):
        self.send_seq += 1
        return self.send_seq

    def packets(self, ptype, msg_id, payload_bytes, order=None, **options):
        chunks = wc.split(payload_bytes)
        order = order or list(range(1, len(chunks) + 1))
        out = b""
        for number in order:
            out += wc.packet(ptype, self.next_seq(), msg_id, number, number == len(chunks), 0,
                             chunks[number - 1], **options)
        return out

    def encoded(self, code, body, compress="none"):
        return wc.encode_layers(wc.message(code, body), self.key, compress)

    def reply(self, msg_id, code, body, compress="none", **options):
        return self.packets(2, msg_id, self.encoded(code, body, compress), **options)

    def notification(self, code, body, compress="none", **options):
        self.send_msg += 1
        return self.packets(1, self.send_msg, self.encoded(code, body, compress), **options)

    def send(self, data):
        with self.lock:
            if not self.closed:
                self.sock.sendall(data)

    # Receiving.
    def fault(self, text):
        self.faults.append(text)

    def run(self):
        if self.server_greets:
            # The client must discard this first data whole, notification included.
            self.send(struct.pack("<I", len(b"Welcome\x00")) + b"Welcome\x00" +
                      self.notification(5900, b"discard me"))
        try:
            while True:
                data = self.sock.recv(65536)
                if not data:
                    break
                self.buffer += data
                if not self.take_units():
                    break
        except OSError:
            pass
        finally:
            with self.lock:
                self.closed = True
                self.sock.close()
            self.ended.set()

    def take_units(self):
        while len(self.buffer) >= 4:
            n = struct.unpack_from("<I", self.buffer)[0]
            if len(self.buffer) < n + 4:
                return True
            unit, self.buffer = self.buffer[:n + 4], self.buffer[n + 4:]
            if self.expect_greeting:
                self.expect_greeting = False
                if unit != struct.pack("<I", 21) + wc.GREETING:
                    self.fault("greeting %r" % unit)
                continue
            try:
                if not self.take_packet(unit):
                    return False
            except wc.ProtocolError as error:
                self.fault(str(error))
        return True

    def take_packet(self, unit):
        words, payload = wc.check_packet(unit)
        if not words[2]:
            self.fault("packet without CRC")
        ptype, seq, msg_id, fragment, last, wanted = (words[0], words[1], words[6], words[7],
                                                      words[8], words[10])
        if ptype != 1:
            self.fault("client sent type %d" % ptype)
        self.recv_seq += 1
        if seq != self.recv_seq:
            self.fault("sequence %d, expected %d" % (seq, self.recv_seq))
        if fragment == 1:
            self.recv_msg += 1
            if msg_id != self.recv_msg:
                self.fault("message id %d, expected %d" % (msg_id, self.recv_msg))
            self.assembly = (msg_id, 1, wanted, [payload])
        elif self.assembly and self.assembly[0] == msg_id and self.assembly[1] + 1 == fragment:
            self.assembly = (msg_id, fragment, wanted, self.assembly[3] + [payload])
        else:
            self.fault("fragment %d of message %d out of order" % (fragment, msg_id))
            return True
        if not last:
            return True
        msg_id, _, wanted, parts = self.assembly
        self.assembly = None
        encoded = b"".join(parts)
        wc.check_client_layers(encoded, self.key)
        kind, code, body = wc.read_message(wc.decode_layers(encoded, self.key))
        if kind != 0:
            self.fault("message kind %d" % kind)
        self.messages += 1
        return self.answer(msg_id, wanted, code, body)

    def answer_framework(self, msg_id, wanted, code):
        """Framework requests: the configured (or default) result and reply data."""
        default = FRAMEWORK_DEFAULTS.get(code, (RC_OK, 0))
        result, length, major, minor = self.framework.get(code, default + tuple(FRAMEWORK_VERSION))
        if not wanted or result == NO_REPLY:
            return
        if code == REQ_CHECK_VERSION:
            data = struct.pack("<ii", major, minor) + b"\x00" * max(0, length - 8)
            data = data[:length]
        else:
            data = wc.pattern(length, code % 7) if length else b""
        self.send(self.reply(msg_id, result, data))

    # Answers by request code.
    def answer(self, msg_id, wanted, code, body):
        self.bodies[code] = body
        if self.held is not None:
            # The late reply to the held request goes out before this request's answer.
            self.send(self.reply(self.held, RC_OK, wc.pattern(6000, 3)))
            self.held = None
        w = words_of(body, 4)
        if self.faults and code != 150:
            self.send(self.reply(msg_id, RC_PEER_FAULT, "; ".join(self.faults).encode()))
            return True
        if code in (100, 101, 102):
            self.send(self.reply(msg_id, RC_OK, body, COMPRESS_MODES[code - 100]))
        elif code == 103:
            self.send(self.reply(msg_id, RC_OK, wc.pattern(w[0], 1), COMPRESS_MODES[w[1]]))
        elif code == 110:
            burst = b"".join(self.notification(5000 + i, wc.pattern(w[1], i), COMPRESS_MODES[w[2]])
                             for i in range(w[0]))
            self.send(burst)
        elif code == 111:
            self.send(self.notification(5100, wc.pattern(9000, 2), order=[1, 2, 2, 3]) +
                      self.notification(5999, b"marker"))
        elif code == 112:
            broken = wc.layer(wc.METHOD_DEFLATE, 50, b"\x78\x9c" + b"\xff" * 40)
            self.send_msg += 1
            self.send(self.packets(1, self.send_msg, self.sealed(broken)) +
                      self.notification(5999, b"marker"))
        elif code == 113:
            self.send_msg += 1
            stray = wc.packet(1, self.next_seq(), self.send_msg, 2, True, 0, b"stray")
            self.send(stray + self.notification(5999, b"marker"))
        elif code == 120:
            self.held = msg_id
        elif code == 121:
            self.send(self.reply(msg_id, RC_OK, wc.pattern(10000, 4), order=[1, 2, 2, 3]))
        elif code == 122:
            self.send(self.reply(msg_id + 1, RC_OK, body))
        elif code == 123:
            self.send(struct.pack("<I", 24) + b"\x01" * 24 + self.reply(msg_id, RC_OK, body))
        elif code == 124:
            self.send(struct.pack("<I", 8) + b"\x01" * 8 + self.reply(msg_id, RC_OK, body))
        elif code == 125:
            self.send(self.reply(msg_id, RC_OK, body, corrupt_crc=True))
        elif code == 126:
            with self.lock:
                self.closed = True
                self.sock.shutdown(socket.SHUT_RDWR)
                self.sock.close()
            return False
        elif code == 127:
            encoded = self.encoded(RC_OK, body)
            self.send(wc.packet(2, self.next_seq(), msg_id, 1, True, 0, encoded,
                                payload_length=len(encoded) - 1))
        elif code == 128:
            self.send(self.reply(msg_id, RC_OK, body, crc=False))
        elif code == 129:
            delay = w[0] / 1000.0
            late = self.reply(msg_id, RC_OK, wc.pattern(300, 5))
            threading.Timer(delay, self.send, (late,)).start()
        elif code == 130:
            self.send(self.reply(msg_id, RC_OK, wc.pattern(10000, 6), order=[1, 3]))
        elif code == 132:
            broken = wc.layer(wc.METHOD_DEFLATE, 50, b"\x78\x9c" + b"\xff" * 40)
            self.send(self.packets(2, msg_id, self.sealed(broken)))
        elif code == 133:
            zero = struct.pack("<i", 0)
            self.send(zero + b"\x00" * 8)
        elif code == 134:
            # A unit that claims more bytes than any packet may hold.
            self.send(struct.pack("<I", 56 + 4001) + b"\x00" * 64)
        elif code == 150:
            text = "ok" if not self.faults else "; ".join(self.faults)
            self.send(self.reply(msg_id, RC_OK, ("%s messages=%d" % (text, self.messages)).encode()))
        elif code == 160:
            self.send(self.notification(5300, body) + self.reply(msg_id, RC_OK, body))
        elif code == 161:
            with TAGS_LOCK:
                TAGS[w[0]] = self
            self.send(self.reply(msg_id, RC_OK, b""))
        elif code == 162:
            # Waits up to w[1] ms for the connection tagged w[0] to end.
            with TAGS_LOCK:
                tagged = TAGS.get(w[0])
            if tagged is None:
                state = b"unknown"
            else:
                state = b"closed" if tagged.ended.wait(w[1] / 1000.0) else b"open"
            self.send(self.reply(msg_id, RC_OK, state))
        elif code == 163:
            # Configures a framework request: code, result, data length, major, minor.
            cw = struct.unpack_from("<IIIii", body + b"\x00" * 20)
            self.framework[cw[0]] = (cw[1], cw[2], cw[3], cw[4])
            self.send(self.reply(msg_id, RC_OK, b""))
        elif code == 165:
            self.send(self.reply(msg_id, RC_OK, self.bodies.get(w[0], b"")))
        elif code == 166:
            # Pushes a notification: its code, then its body as given.
            self.send(self.notification(w[0], body[4:]) + self.reply(msg_id, RC_OK, b""))
        elif code >= 200000:
            self.answer_framework(msg_id, wanted, code)
        elif wanted:
            self.send(self.reply(msg_id, RC_UNSUPPORTED, b""))
        return True

    def sealed(self, inner):
        padded_length = len(inner) - len(inner) % 16 + 16
        padded = inner + b"\x00" * (padded_length - len(inner))
        return wc.layer(wc.METHOD_AES, len(inner), wc.aes_ecb(self.key, padded))


def serve(listener, key, client_greets, server_greets, connection=None):
    """Accepts clients for ever, each served by its own connection (Connection by default)."""
    connection = connection or Connection
    while True:
        try:
            sock, _ = listener.accept()
        except OSError:
            return
        sock.setsockopt(socket.IPPROTO_TCP, socket.TCP_NODELAY, 1)
        conn = connection(sock, key, client_greets, server_greets)
        threading.Thread(target=conn.run, daemon=True).start()


def stall(listener):
    """Reads the greeting, then never reads again, so that the client's sends back up."""
    held = []
    while True:
        try:
            sock, _ = listener.accept()
        except OSError:
            return
        sock.recv(25)
        held.append(sock)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--key", required=True, help="16-byte AES key in hex")
    parser.add_argument("--port-file", required=True)
    parser.add_argument("--lifetime", type=float, default=600.0)
    parser.add_argument("--version", default="0.0",
                        help="MAJOR.MINOR the version check answers unless configured")
    args = parser.parse_args()
    major, minor = (int(part) for part in args.version.split("."))
    FRAMEWORK_VERSION[:] = [major, minor]
    key = bytes.fromhex(args.key)
    ports = []
    for client_greets, server_greets in ((True, False), (False, True)):
        listener = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
        listener.bind(("127.0.0.1", 0))
        listener.listen(16)
        ports.append(listener.getsockname()[1])
        threading.Thread(target=serve, args=(listener, key, client_greets, server_greets),
                         daemon=True).start()
    listener = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
    listener.setsockopt(socket.SOL_SOCKET, socket.SO_RCVBUF, 4096)
    listener.bind(("127.0.0.1", 0))
    listener.listen(4)
    ports.append(listener.getsockname()[1])
    threading.Thread(target=stall, args=(listener,), daemon=True).start()
    # Never accepts: once its backlog is full, connects to it hang.
    backlog = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
    backlog.bind(("127.0.0.1", 0))
    backlog.listen(0)
    ports.append(backlog.getsockname()[1])
    temporary = args.port_file + ".tmp"
    with open(temporary, "w") as f:
        f.write("%d %d %d %d %d\n" % (ports[0], ports[1], ports[2], ports[3], os.getpid()))
    os.replace(temporary, args.port_file)
    time.sleep(args.lifetime)


if __name__ == "__main__":
    sys.exit(main())
