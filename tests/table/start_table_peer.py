#!/usr/bin/python3
"""start_table_peer.py PORT_FILE KEY_HEX: starts the table peer (tests/peers/table_peer.py) in
the background and waits until it has written its port and process id to PORT_FILE;
tests/peers/stop_peer.sh ends it."""

import os
import subprocess
import sys
import time


def main():
    if len(sys.argv) != 3:
        raise SystemExit(__doc__)
    port_file, key = sys.argv[1], sys.argv[2]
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
            return 0
        time.sleep(0.1)
    raise SystemExit("the table peer wrote no port")


if __name__ == "__main__":
    sys.exit(main())
