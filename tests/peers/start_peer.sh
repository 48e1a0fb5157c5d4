#!/bin/sh
# start_peer.sh PORTFILE KEYHEX [--peer SCRIPT] [PEER OPTIONS]: starts the protocol peer
# (SCRIPT of this folder, wire_peer.py by default) in the background and waits until it has
# written its four ports and its process id to PORTFILE.
dir=$(cd "$(dirname "$0")" && pwd)
portfile=$1
key=$2
shift 2
peer=wire_peer.py
if [ "${1:-}" = "--peer" ]; then
    peer=$2
    shift 2
fi
rm -f "$portfile"
/usr/bin/python3 "$dir/$peer" --key "$key" --port-file "$portfile" --lifetime 900 "$@" \
    </dev/null >"$portfile.log" 2>&1 &
i=0
while [ ! -s "$portfile" ]; do
    i=$((i + 1))
    if [ $i -gt 100 ]; then
        cat "$portfile.log" >&2
        exit 1
    fi
    sleep 0.1
done
