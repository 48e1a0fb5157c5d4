#!/bin/sh
# stop_peer.sh PORTFILE: ends the peer that start_peer.sh started.
[ -s "$1" ] || exit 0
kill "$(cut -d' ' -f5 "$1")" 2>/dev/null
rm -f "$1"
exit 0
