"""Start and stop a loopback test server that publishes "port pid" in a port file.

A server script calls start() from its "start" command, which runs the script again with
"serve" in a new session and waits for the port file; its "serve" command builds the server
and calls publish(); its "stop" command calls stop().
"""
import os
import signal
import subprocess
import sys
import time


def publish(server, port_file):
    """Write "port pid" to port_file, then serve until stopped."""
    with open(port_file + ".tmp", "w") as out:
        out.write("%d %d\n" % (server.server_address[1], os.getpid()))
    os.replace(port_file + ".tmp", port_file)
    server.serve_forever()


def start(script, serve_args, port_file):
    """Run `script serve *serve_args` detached; 0 once port_file exists, 1 after 10 s."""
    if os.path.exists(port_file):
        os.remove(port_file)
    subprocess.Popen([sys.executable, script, "serve"] + list(serve_args),
                     stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                     stderr=subprocess.DEVNULL, start_new_session=True)
    for _ in range(100):
        if os.path.exists(port_file):
            return 0
        time.sleep(0.1)
    return 1


def stop(port_file):
    """Stop the server named in port_file and remove the file."""
    try:
        with open(port_file) as f:
            pid = int(f.read().split()[1])
        os.kill(pid, signal.SIGTERM)
    except (OSError, ValueError, IndexError):
        pass
    if os.path.exists(port_file):
        os.remove(port_file)
    return 0
