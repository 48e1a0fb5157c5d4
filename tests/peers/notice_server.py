#!/usr/bin/python3
"""The server notice's HTTP server on 127.0.0.1 for the frame tests.

  notice_server.py start PORTFILE   serve; write "port pid" to PORTFILE when ready
  notice_server.py stop PORTFILE    stop what start started
  notice_server.py serve PORTFILE   (internal) the server itself

Paths /notify/game/<id>.txt: 1 a notice in capitals, 2 an empty body, 3 a notice in several
chunks, 4 a 404, 5 never answers, 6 a body that is no notice.
"""
import http.server
import os
import signal
import subprocess
import sys
import time

BODIES = {
    1: [b"<NOTIFY>\xbd\xf1\xcd\xed\xb1\xc8\xc8\xfc"],
    2: [],
    3: [b"<no", b"tify>", b"part one ", b"part two"],
    6: [b"<html>hello</html>"],
}


class Handler(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.0"

    def log_message(self, *args):
        pass

    def do_GET(self):
        name = self.path.rstrip("/").split("/")[-1]
        try:
            game = int(name.split(".")[0])
        except ValueError:
            game = 0
        if game == 5:
            time.sleep(3600)
            return
        if game not in BODIES:
            self.send_error(404)
            return
        self.send_response(200)
        self.send_header("Content-Type", "text/plain")
        self.end_headers()
        for chunk in BODIES[game]:
            self.wfile.write(chunk)
            self.wfile.flush()
            time.sleep(0.05)


def serve(port_file):
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler)
    server.daemon_threads = True
    with open(port_file + ".tmp", "w") as out:
        out.write("%d %d\n" % (server.server_address[1], os.getpid()))
    os.replace(port_file + ".tmp", port_file)
    server.serve_forever()


def start(port_file):
    if os.path.exists(port_file):
        os.remove(port_file)
    subprocess.Popen([sys.executable, __file__, "serve", port_file],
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
    if sys.argv[1] == "serve":
        serve(sys.argv[2])
    elif sys.argv[1] == "start":
        sys.exit(start(sys.argv[2]))
    else:
        sys.exit(stop(sys.argv[2]))
