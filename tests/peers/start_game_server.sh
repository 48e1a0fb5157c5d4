#!/bin/sh
# start_game_server.sh PORTFILE SERVER_BINARY KEYHEX [BOT_DELAY_MS]: starts the game server in
# the background on a free port with a table of its own (room 7, table 3, users 100 + chair,
# chair 0 a player, the others bots, the deals of seed 7) and waits until PORTFILE holds
# "PORT PID". The configuration and the message log lie beside PORTFILE (.ini, .log).
# The output of an earlier run must go first: its port line would be taken for this one's.
rm -f "$1" "$1.out"
{
    printf '[KEYS]\nWireKey=%s\n[SERVER]\nPort=0\n[ROOM]\nRoomId=7\nRoomName=test\nTableNo=3\n' "$3"
    for c in 0 1 2 3 4 5; do
        bot=1
        [ "$c" = 0 ] && bot=0
        printf '[CHAIR%s]\nUserId=%s\nName=p%s\nNickname=n%s\nBot=%s\n' "$c" $((100 + c)) "$c" "$c" "$bot"
    done
} >"$1.ini"
"$2" --config "$1.ini" --port 0 --bot-delay-ms "${4:-0}" --seed 7 --log "$1.log" </dev/null >"$1.out" 2>&1 &
pid=$!
i=0
port=
while :; do
    port=$(sed -n 's/^port \([0-9][0-9]*\)$/\1/p' "$1.out" 2>/dev/null)
    [ -n "$port" ] && break
    i=$((i + 1))
    if [ $i -gt 100 ] || ! kill -0 $pid 2>/dev/null; then
        cat "$1.out" >&2
        exit 1
    fi
    sleep 0.1
done
echo "$port $pid" >"$1.tmp" && mv "$1.tmp" "$1"
