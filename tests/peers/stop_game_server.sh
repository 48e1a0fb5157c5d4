#!/bin/sh
# stop_game_server.sh PORTFILE: ends the server that start_game_server.sh started.
[ -s "$1" ] || exit 0
kill "$(cut -d' ' -f2 "$1")" 2>/dev/null
rm -f "$1"
exit 0
