#!/bin/sh
# stop_game_server.sh PORTFILE: ends the server that start_game_server.sh started.
[ -s "$1" ] || exit 0
pid=$(cut -d' ' -f2 "$1")
rm -f "$1"
if ! kill "$pid" 2>/dev/null; then
    echo "stop_game_server.sh: the server ($pid) had already ended" >&2
    exit 1
fi
exit 0
