#!/usr/bin/python3
"""The server notice's HTTP server on 127.0.0.1 for the frame tests.

  notice_server.py start PORTFILE   serve; write "port pid" to PORTFILE when ready
  notice_server.py stop PORTFILE    stop what start started
  notice_server.py serve PORTFILE   (internal) the server itself

Paths /notify/game/<id>.txt: 1 a notice in capitals, 2 an empty body, 3 a notice in several
chunks, 4 a 404, 5 never answers, 6 a body that is no notice.
"""
import http.server
import sys
import time

import port_file_server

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
    port_file_server.publish(server, port_file)


if __name__ == "__main__":
    if sys.argv[1] == "serve":
        serve(sys.argv[2])
    elif sys.argv[1] == "start":
        sys.exit(port_file_server.start(__file__, sys.argv[2:3], sys.argv[2]))
    else:
        sys.exit(port_file_server.stop(sys.argv[2]))
