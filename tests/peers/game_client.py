"""A client of the game server, from the protocol tables: greeting, requests with their
replies, notifications kept in arrival order."""

import socket
import struct
import time

import wire_codec as wc


class ServerClosed(Exception):
    pass


class GameClient:
    def __init__(self, port, key, greet=True):
        self.sock = socket.create_connection(("127.0.0.1", port), timeout=10)
        self.sock.setsockopt(socket.IPPROTO_TCP, socket.TCP_NODELAY, 1)
        self.key = key
        self.buffer = b""
        self.seq = 0
        self.msg_id = 0
        self.notes = []
        self.replies = {}
        self.assembly = {}  # fragments so far, by (packet type, message id)
        if greet:
            self.send_raw(struct.pack("<I", len(wc.GREETING)) + wc.GREETING)

    def close(self):
        self.sock.close()

    def send_raw(self, data):
        self.sock.sendall(data)

    def frame(self, code, body, wanted, key=None, corrupt_crc=False):
        encoded = wc.encode_layers(wc.message(code, body), key or self.key)
        chunks = wc.split(encoded)
        self.msg_id += 1
        out = b""
        for number, chunk in enumerate(chunks, 1):
            self.seq += 1
            out += wc.packet(1, self.seq, self.msg_id, number, number == len(chunks), wanted,
                             chunk, corrupt_crc=corrupt_crc)
        return out

    def request(self, code, body=b"", wait=True, timeout=10.0):
        """(result, reply body) when waiting, else None."""
        self.send_raw(self.frame(code, body, wait))
        if not wait:
            return None
        wanted = self.msg_id
        deadline = time.time() + timeout
        while wanted not in self.replies:
            self.pump(deadline)
        return self.replies.pop(wanted)

    def pump(self, deadline):
        """Reads at least one unit, or raises ServerClosed or TimeoutError."""
        remaining = deadline - time.time()
        if remaining <= 0:
            raise TimeoutError("no message in time")
        self.sock.settimeout(remaining)
        try:
            data = self.sock.recv(65536)
        except socket.timeout:
            raise TimeoutError("no message in time")
        except ConnectionResetError:
            data = b""
        if not data:
            raise ServerClosed()
        self.buffer += data
        self.take_units()

    def take_units(self):
        assembly = self.assembly
        while len(self.buffer) >= 4:
            n = struct.unpack_from("<I", self.buffer)[0]
            if len(self.buffer) < n + 4:
                return
            unit, self.buffer = self.buffer[:n + 4], self.buffer[n + 4:]
            words, payload = wc.check_packet(unit)
            if not words[2]:
                raise wc.ProtocolError("packet without CRC")
            ptype, msg_id, fragment, last = words[0], words[6], words[7], words[8]
            parts = assembly.setdefault((ptype, msg_id), [])
            if fragment != len(parts) + 1:
                raise wc.ProtocolError("fragment %d of %d out of order" % (fragment, msg_id))
            parts.append(payload)
            if not last:
                continue
            del assembly[(ptype, msg_id)]
            kind, code, body = wc.read_message(wc.decode_layers(b"".join(parts), self.key))
            if ptype == 2:
                self.replies[msg_id] = (code, body)
            else:
                self.notes.append((code, body))

    def wait_for(self, code, timeout=10.0, match=None):
        """Removes and returns the first notification of the code (and matching body)."""
        deadline = time.time() + timeout
        while True:
            for i, (c, body) in enumerate(self.notes):
                if c == code and (match is None or match(body)):
                    del self.notes[i]
                    return body
            self.pump(deadline)

    def closed_by_server(self, timeout=5.0):
        deadline = time.time() + timeout
        try:
            while True:
                self.pump(deadline)
        except ServerClosed:
            return True
        except TimeoutError:
            return False


def words(body, count=None):
    count = len(body) // 4 if count is None else count
    return list(struct.unpack_from("<%di" % count, body))


def pack(*values):
    return struct.pack("<%di" % len(values), *values)
