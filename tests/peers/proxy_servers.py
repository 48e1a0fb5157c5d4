#!/usr/bin/python3
"""Proxy servers for the proxy socket tests, on 127.0.0.1.

  proxy_servers.py start DIR   start everything, write DIR/proxy_servers.txt ("name port" lines)
  proxy_servers.py stop DIR    stop what start started
  proxy_servers.py serve ...   (internal) the echo server and the scripted proxies

Real servers: dante (SOCKS4 without and SOCKS5 with user/password, as the system user that
scripts/setup creates), microsocks (SOCKS5 without and with user/password) and tinyproxy (HTTP
CONNECT with Basic credentials, only to the echo port). The scripted proxies cover SOCKS4A,
replies that arrive one byte at a time, SOCKS5 replies with address types 3 and 4, data right
behind an HTTP reply or (from a target that speaks first) in one segment with a SOCKS5 reply,
and misbehaving proxies.
"""
import os
import signal
import socket
import struct
import subprocess
import sys
import threading
import time

DANTE_USER = "proxytest"
DANTE_PASSWORD = "Dante-Test-1"
MICRO_USER = "micro"
MICRO_PASSWORD = "Micro-Test-1"
HTTP_USER = "webuser"
HTTP_PASSWORD = "Web-Test-1"
# Names only the scripted proxies know.
FIXTURE_NAMES = {"echo.invalid": "127.0.0.1"}
BANNER = b"WELCOME\n"

SCRIPTED = ["relay4", "relay5_name", "relay5_v6", "relay5_first_data", "http_banner",
            "close_silently", "method_unoffered", "method_v4", "silent"]


def free_ports(names):
    """A distinct free port for each name: all are held until every one is chosen, since a port
    given back at once may be handed out again, and two servers would then share it."""
    held = []
    try:
        for _ in names:
            s = socket.socket()
            held.append(s)
            s.bind(("127.0.0.1", 0))
        return {name: s.getsockname()[1] for name, s in zip(names, held)}
    finally:
        for s in held:
            s.close()


def recv_exact(conn, n):
    data = b""
    while len(data) < n:
        part = conn.recv(n - len(data))
        if not part:
            raise ConnectionError("closed")
        data += part
    return data


def recv_until_zero(conn):
    data = b""
    while True:
        b = recv_exact(conn, 1)
        if b == b"\0":
            return data
        data += b


def dribble(conn, data):
    for i in range(len(data)):
        conn.sendall(data[i:i + 1])
        time.sleep(0.005)


def pump(a, b):
    try:
        while True:
            data = a.recv(65536)
            if not data:
                break
            b.sendall(data)
    except OSError:
        pass
    finally:
        for s in (a, b):
            try:
                s.shutdown(socket.SHUT_RDWR)
            except OSError:
                pass


def relay(client, host, port, prefix=b""):
    target = socket.create_connection((FIXTURE_NAMES.get(host, host), port))
    if prefix:
        client.sendall(prefix)
    threading.Thread(target=pump, args=(target, client), daemon=True).start()
    pump(client, target)


def socks4(conn):
    head = recv_exact(conn, 8)
    _, command, port = struct.unpack("!BBH", head[:4])
    recv_until_zero(conn)
    host = socket.inet_ntoa(head[4:8])
    if head[4:7] == b"\0\0\0" and head[7] != 0:
        host = recv_until_zero(conn).decode()
    target = socket.create_connection((FIXTURE_NAMES.get(host, host), port))
    dribble(conn, struct.pack("!BBH4s", 0, 90, 0, b"\0\0\0\0"))
    threading.Thread(target=pump, args=(target, conn), daemon=True).start()
    pump(conn, target)


def socks5(conn, address_type):
    _, count = recv_exact(conn, 2)
    recv_exact(conn, count)
    dribble(conn, b"\x05\x00")
    _, command, _, kind = recv_exact(conn, 4)
    if kind == 1:
        host = socket.inet_ntoa(recv_exact(conn, 4))
    elif kind == 3:
        host = recv_exact(conn, recv_exact(conn, 1)[0]).decode()
    else:
        raise ConnectionError("address type")
    port = struct.unpack("!H", recv_exact(conn, 2))[0]
    target = socket.create_connection((FIXTURE_NAMES.get(host, host), port))
    if address_type == 1:
        # The target's first data goes out in the same segment as the reply.
        reply = b"\x05\x00\x00\x01" + socket.inet_aton("127.0.0.1") + struct.pack("!H", 4321)
        conn.sendall(reply + target.recv(65536))
    else:
        if address_type == 3:
            bound = b"\x03\x0a" + b"proxy.test"
        else:
            bound = b"\x04" + socket.inet_pton(socket.AF_INET6, "::1")
        dribble(conn, b"\x05\x00\x00" + bound + struct.pack("!H", 4321))
    threading.Thread(target=pump, args=(target, conn), daemon=True).start()
    pump(conn, target)


def http_banner(conn):
    head = b""
    while not head.endswith(b"\r\n\r\n"):
        head += recv_exact(conn, 1)
    target = head.split(b" ")[1].decode()
    host, port = target.rsplit(":", 1)
    reply = b"HTTP/1.1 200 Connection established\r\nProxy-Agent: fixture\r\n\r\n"
    relay(conn, host, int(port), reply + BANNER)


def handle(name, conn):
    with conn:
        try:
            if name == "relay4":
                socks4(conn)
            elif name == "relay5_name":
                socks5(conn, 3)
            elif name == "relay5_v6":
                socks5(conn, 4)
            elif name == "relay5_first_data":
                socks5(conn, 1)
            elif name == "http_banner":
                http_banner(conn)
            elif name == "close_silently":
                conn.recv(1024)
            elif name == "method_unoffered":
                conn.recv(1024)
                dribble(conn, b"\x05\x02")
                conn.recv(1024)
            elif name == "method_v4":
                conn.recv(1024)
                conn.sendall(b"\x04\x00")
                conn.recv(1024)
            elif name == "silent":
                while conn.recv(1024):
                    pass
        except (OSError, ConnectionError):
            pass


def echo(conn):
    with conn:
        try:
            while True:
                data = conn.recv(65536)
                if not data:
                    break
                conn.sendall(data)
        except OSError:
            pass


def listen_forever(port, handler):
    server = socket.socket()
    server.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
    server.bind(("127.0.0.1", port))
    server.listen(16)
    while True:
        conn, _ = server.accept()
        threading.Thread(target=handler, args=(conn,), daemon=True).start()


def serve(ports):
    threads = []
    for name, port in ports.items():
        if name == "echo":
            handler = echo
        else:
            handler = (lambda n: lambda c: handle(n, c))(name)
        t = threading.Thread(target=listen_forever, args=(port, handler), daemon=True)
        t.start()
        threads.append(t)
    signal.sigwait([signal.SIGTERM, signal.SIGINT])


def dante_config(directory, port, method):
    return f"""logoutput: {directory}/dante-{port}.log
internal: 127.0.0.1 port = {port}
external: 127.0.0.1
clientmethod: none
socksmethod: {method}
user.privileged: root
user.unprivileged: nobody
client pass {{
    from: 127.0.0.1/32 to: 0.0.0.0/0
}}
socks pass {{
    from: 127.0.0.1/32 to: 127.0.0.1/32
    command: connect bind bindreply
}}
"""


def tinyproxy_config(directory, port, echo_port):
    return f"""Port {port}
Listen 127.0.0.1
Timeout 60
MaxClients 32
Allow 127.0.0.1
BasicAuth {HTTP_USER} {HTTP_PASSWORD}
ConnectPort {echo_port}
DisableViaHeader Yes
LogLevel Info
"""


def wait_for(port, deadline):
    while time.time() < deadline:
        try:
            with socket.create_connection(("127.0.0.1", port), timeout=0.5):
                return True
        except OSError:
            time.sleep(0.05)
    return False


def start(directory):
    os.makedirs(directory, exist_ok=True)
    stop(directory)
    names = ["echo", "closed", "dante4", "dante5", "micro", "micro_auth", "tinyproxy"] + SCRIPTED
    ports = free_ports(names)
    log = open(os.path.join(directory, "proxy_servers.log"), "w")
    spawn = dict(stdout=log, stderr=subprocess.STDOUT, stdin=subprocess.DEVNULL,
                 start_new_session=True)
    pids = []
    scripted = {n: ports[n] for n in ["echo"] + SCRIPTED}
    args = [f"{n}={p}" for n, p in scripted.items()]
    pids.append(subprocess.Popen([sys.executable, __file__, "serve"] + args, **spawn).pid)
    for name, method in (("dante4", "none"), ("dante5", "username")):
        conf = os.path.join(directory, f"{name}.conf")
        with open(conf, "w") as f:
            f.write(dante_config(directory, ports[name], method))
        pids.append(subprocess.Popen(["/usr/sbin/danted", "-f", conf, "-N", "1",
                                      "-p", os.path.join(directory, f"{name}.pid")],
                                     **spawn).pid)
    pids.append(subprocess.Popen(["/usr/bin/microsocks", "-i", "127.0.0.1",
                                  "-p", str(ports["micro"])], **spawn).pid)
    pids.append(subprocess.Popen(["/usr/bin/microsocks", "-i", "127.0.0.1",
                                  "-p", str(ports["micro_auth"]), "-u", MICRO_USER,
                                  "-P", MICRO_PASSWORD], **spawn).pid)
    conf = os.path.join(directory, "tinyproxy.conf")
    with open(conf, "w") as f:
        f.write(tinyproxy_config(directory, ports["tinyproxy"], ports["echo"]))
    pids.append(subprocess.Popen(["/usr/bin/tinyproxy", "-d", "-c", conf], **spawn).pid)
    with open(os.path.join(directory, "proxy_servers.pids"), "w") as f:
        f.write("\n".join(str(p) for p in pids) + "\n")

    deadline = time.time() + 15
    missing = [n for n, p in ports.items() if n != "closed" and not wait_for(p, deadline)]
    if missing:
        log.flush()
        sys.stderr.write(f"not listening: {missing}\n")
        sys.stderr.write(open(os.path.join(directory, "proxy_servers.log")).read())
        stop(directory)
        return 1
    with open(os.path.join(directory, "proxy_servers.txt"), "w") as f:
        for name, port in ports.items():
            f.write(f"{name} {port}\n")
        for key, value in (("dante_user", DANTE_USER), ("dante_password", DANTE_PASSWORD),
                           ("micro_user", MICRO_USER), ("micro_password", MICRO_PASSWORD),
                           ("http_user", HTTP_USER), ("http_password", HTTP_PASSWORD)):
            f.write(f"{key} {value}\n")
    print(f"proxy servers ready in {directory}")
    return 0


def stop(directory):
    path = os.path.join(directory, "proxy_servers.pids")
    if not os.path.exists(path):
        return 0
    for line in open(path):
        try:
            os.killpg(int(line), signal.SIGTERM)
        except (ValueError, ProcessLookupError, PermissionError):
            pass
    os.remove(path)
    listing = os.path.join(directory, "proxy_servers.txt")
    if os.path.exists(listing):
        os.remove(listing)
    return 0


def main():
    if len(sys.argv) >= 2 and sys.argv[1] == "serve":
        signal.pthread_sigmask(signal.SIG_BLOCK, [signal.SIGTERM, signal.SIGINT])
        serve({a.split("=")[0]: int(a.split("=")[1]) for a in sys.argv[2:]})
        return 0
    if len(sys.argv) != 3 or sys.argv[1] not in ("start", "stop"):
        sys.stderr.write(__doc__)
        return 2
    return start(sys.argv[2]) if sys.argv[1] == "start" else stop(sys.argv[2])


if __name__ == "__main__":
    sys.exit(main())
