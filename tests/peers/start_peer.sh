#!/bin/sh
# start_peer.sh PORTFILE KEYHEX [PEER]: starts the protocol peer (or PEER, another peer script
# of this folder) in the background and waits until it has written its four ports and its
# process id to PORTFILE.
dir=$(cd "$(dirname "$0")" && pwd)
rm -f "$1"
/usr/bin/python3 "$dir/${3:-wire_peer.py}" --key "$2" --port-file "$1" --lifetime 900 \
    </dev/null >"$1.log" 2>&1 &
i=0
while [ ! -s "$1" ]; do
    i=$((i + 1))
    if [ $i -gt 100 ]; then
        cat "$1.log" >&2
        exit 1
    fi
    sleep 0.1
done
