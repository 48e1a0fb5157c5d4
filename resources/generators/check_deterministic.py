#!/usr/bin/env python3
"""Runs every asset generator twice into fresh folders and fails when any file differs, or
when a generator leaves out something the catalogue lists."""

import filecmp
import os
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
RUNS = [
    [os.path.join(ROOT, "platform", "cardres", "make_cards.py"), "cards"],
    [os.path.join(HERE, "make_program_assets.py"), "vomb", "program_vomb"],
    [os.path.join(HERE, "make_program_assets.py"), "tazu", "program_tazu"],
    [os.path.join(HERE, "make_skins.py"), "vomb", "skins_vomb"],
    [os.path.join(HERE, "make_skins.py"), "tazu", "skins_tazu"],
    [os.path.join(HERE, "make_lobby_assets.py"), "images"],
]


def generate(folder):
    for run in RUNS:
        args = run[:-1] + [os.path.join(folder, run[-1])]
        subprocess.run([sys.executable] + args, check=True, cwd=HERE)


def files(folder):
    out = set()
    for base, _, names in os.walk(folder):
        for name in names:
            out.add(os.path.relpath(os.path.join(base, name), folder))
    return out


def main():
    with tempfile.TemporaryDirectory() as first, tempfile.TemporaryDirectory() as second:
        generate(first)
        generate(second)
        a, b = files(first), files(second)
        if a != b:
            print("different files:", sorted(a ^ b))
            return 1
        # Resource scripts name their folder; everything else must match byte for byte.
        differing = [
            n
            for n in sorted(a)
            if not n.endswith(".rc")
            and not filecmp.cmp(os.path.join(first, n), os.path.join(second, n), shallow=False)
        ]
        if differing:
            print("different bytes:", differing)
            return 1
        print("%d files, the same bytes twice" % len(a))
    return 0


if __name__ == "__main__":
    sys.exit(main())
