#!/usr/bin/python3
"""Codec layers from the command line, for the codec's interoperability test.

  codec_tool.py encode KEYHEX MODE CIPHER INFILE OUTFILE   (MODE none|sync|finished, CIPHER 0|1)
  codec_tool.py decode KEYHEX INFILE OUTFILE
  codec_tool.py stream KEYHEX OUTFILE   (the packet stream the receiver test expects)
"""

import struct
import sys

import wire_codec as wc


def stream(key):
    """Notifications 5000-5002 (stored, sync-flushed, finished), one with a repeated fragment
    (to be discarded), a unit of 24 bytes (skipped), then reply 7 with a repeated fragment."""
    seq = [0]

    def packets(ptype, msg_id, code, body, mode, order=None):
        chunks = wc.split(wc.encode_layers(wc.message(code, body), key, mode))
        out = b""
        for number in order or range(1, len(chunks) + 1):
            seq[0] += 1
            out += wc.packet(ptype, seq[0], msg_id, number, number == len(chunks), 0,
                             chunks[number - 1])
        return out

    out = packets(1, 1, 5000, wc.pattern(100, 0), "none")
    out += packets(1, 2, 5001, wc.pattern(40000, 1), "sync")
    out += packets(1, 3, 5002, wc.pattern(33000, 2), "finished")
    out += packets(1, 4, 5003, wc.pattern(9000, 3), "none", [1, 2, 2, 3])
    out += struct.pack("<I", 24) + b"\x01" * 24
    out += packets(2, 7, 10, wc.pattern(10000, 4), "none", [1, 2, 2, 3])
    return out


def main(argv):
    if len(argv) == 7 and argv[1] == "encode":
        key, mode, cipher = bytes.fromhex(argv[2]), argv[3], argv[4] == "1"
        data = open(argv[5], "rb").read()
        open(argv[6], "wb").write(wc.encode_layers(data, key, mode, cipher))
        return 0
    if len(argv) == 5 and argv[1] == "decode":
        key = bytes.fromhex(argv[2])
        open(argv[4], "wb").write(wc.decode_layers(open(argv[3], "rb").read(), key))
        return 0
    if len(argv) == 4 and argv[1] == "stream":
        open(argv[3], "wb").write(stream(bytes.fromhex(argv[2])))
        return 0
    sys.stderr.write(__doc__)
    return 2


if __name__ == "__main__":
    sys.exit(main(sys.argv))
