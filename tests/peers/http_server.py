#!/usr/bin/python3
"""Python's http.server on 127.0.0.1 for the download tests.

  http_server.py start ROOT PORTFILE   serve ROOT; write "port pid" to PORTFILE when ready
  http_server.py stop PORTFILE         stop what start started
  http_server.py serve ROOT PORTFILE   (internal) the server itself
"""
import functools
import http.server
import os
import signal
import subprocess
import sys
import time


def serve(root, port_file):
    handler = functools.partial(http.server.SimpleHTTPRequestHandler, directory=root)
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
    with open(port_file + ".tmp", "w") as out:
        out.write("%d %d\n" % (server.server_address[1], os.getpid()))
    os.replace(port_file + ".tmp", port_file)
    server.serve_forever()


def start(root, port_file):
    if os.path.exists(port_file):
        os.remove(port_file)
    subprocess.Popen([sys.executable, __file__, "serve", root, port_file],
                     stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                     stderr=subprocess.DEVNULL, start_new_session=True)
    for _ in range(100):
        if os.path.exists(port_file):
            return 0
        time.sleep(0.1)
    return 1


def stop(port_file):
    try:
        with open(port_file) as f:
            pid = int(f.read().split()[1])
        os.kill(pid, signal.SIGTERM)
    except (OSError, ValueError, IndexError):
        pass
    if os.path.exists(port_file):
        os.remove(port_file)
    return 0


if __name__ == "__main__":
    command = sys.argv[1]
    if command == "serve":
        serve(sys.argv[2], sys.argv[3])
    elif command == "start":
        sys.exit(start(sys.argv[2], sys.argv[3]))
    else:
        sys.exit(stop(sys.argv[2]))
