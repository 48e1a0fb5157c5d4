#!/usr/bin/python3
"""Codec layers from the command line, for the codec's interoperability test.

  codec_tool.py encode KEYHEX MODE CIPHER INFILE OUTFILE   (MODE none|sync|finished, CIPHER 0|1)
  codec_tool.py decode KEYHEX INFILE OUTFILE
"""

import sys

import wire_codec as wc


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
    sys.stderr.write(__doc__)
    return 2


if __name__ == "__main__":
    sys.exit(main(sys.argv))
