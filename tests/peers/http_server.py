#!/usr/bin/python3
"""Python's http.server on 127.0.0.1 for the download tests.

  http_server.py start ROOT PORTFILE   serve ROOT; write "port pid" to PORTFILE when ready
  http_server.py stop PORTFILE         stop what start started
  http_server.py serve ROOT PORTFILE   (internal) the server itself
"""
import functools
import http.server
import sys

import port_file_server


def serve(root, port_file):
    handler = functools.partial(http.server.SimpleHTTPRequestHandler, directory=root)
    port_file_server.publish(http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler),
                             port_file)


if __name__ == "__main__":
    command = sys.argv[1]
    if command == "serve":
        serve(sys.argv[2], sys.argv[3])
    elif command == "start":
        sys.exit(port_file_server.start(__file__, sys.argv[2:4], sys.argv[3]))
    else:
        sys.exit(port_file_server.stop(sys.argv[2]))
