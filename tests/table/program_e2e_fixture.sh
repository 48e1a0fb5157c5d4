#!/bin/sh
# program_e2e_fixture.sh start|stop DIR SERVER_DIR: for each edition the stand-in game server
# (SERVER_DIR/game_server_EDITION) with a fresh wire key, and the lobby's table file that names
# it with a fresh lobby key: DIR/program_EDITION.ini. The server's message log is
# DIR/program_server_EDITION.port.log.
set -e
peers=$(cd "$(dirname "$0")/../peers" && pwd)
dir=$2
if [ "$1" = stop ]; then
    for edition in vomb tazu; do
        /bin/sh "$peers/stop_game_server.sh" "$dir/program_server_$edition.port" || true
    done
    rm -f "$dir"/program_vomb.ini "$dir"/program_tazu.ini
    exit 0
fi
random_key() { /usr/bin/python3 -c 'import secrets; print(secrets.token_hex(16))'; }
for spec in vomb:6 tazu:4; do
    edition=${spec%%:*}
    chairs=${spec#*:}
    wire=$(random_key)
    portfile=$dir/program_server_$edition.port
    /bin/sh "$peers/start_game_server.sh" "$portfile" "$3/game_server_$edition" "$wire" 20
    port=$(cut -d' ' -f1 "$portfile")
    # The server's table (start_game_server.sh): room 7, table 3, users 100 + chair.
    {
        printf '[KEYS]\nWireKey=%s\nLobbyKey=%s\n' "$wire" "$(random_key)"
        printf '[SERVER]\nHost=127.0.0.1\nPort=%s\n' "$port"
        printf '[ROOM]\nRoomId=7\nRoomName=练习室\nTableNo=3\nGameId=3\nTitle=牌桌\nOptions=0\n'
        printf '[PROXY]\nNeed=0\n'
        chair=0
        while [ $chair -lt "$chairs" ]; do
            printf '[CHAIR%d]\nUserId=%d\nName=p%d\nNickname=n%d\nBot=%d\n' \
                $chair $((100 + chair)) $chair $chair $((chair != 0))
            chair=$((chair + 1))
        done
    } >"$dir/program_$edition.ini"
done
