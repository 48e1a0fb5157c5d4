#!/bin/sh
# hall_e2e_fixture.sh start|stop DIR: for each edition a protocol peer with fresh random keys
# answering the edition's version, and the stand-ins' table files that name it:
# DIR/hall_EDITION.ini (the peer's port) and DIR/hall_closed_EDITION.ini (a closed port).
set -e
peers=$(cd "$(dirname "$0")/../peers" && pwd)
dir=$2
if [ "$1" = stop ]; then
    for edition in vomb tazu; do
        /bin/sh "$peers/stop_peer.sh" "$dir/hall_peer_$edition.port"
    done
    rm -f "$dir"/hall_vomb.ini "$dir"/hall_tazu.ini "$dir"/hall_closed_*.ini
    exit 0
fi
table() { # FILE WIREKEY LOBBYKEY PORT CHAIRS
    {
        printf '[KEYS]\nWireKey=%s\nLobbyKey=%s\n' "$2" "$3"
        printf '[SERVER]\nHost=127.0.0.1\nPort=%s\n' "$4"
        printf '[ROOM]\nRoomId=41\nRoomName=练习室\nTableNo=2\nGameId=3\nTitle=牌桌\nOptions=4\n'
        printf '[PROXY]\nNeed=0\n'
        chair=0
        while [ $chair -lt "$5" ]; do
            printf '[CHAIR%d]\nUserId=%d\nName=玩家%d\nNickname=\nBot=%d\n' \
                $chair $((1001 + chair)) $chair $((chair != 0))
            chair=$((chair + 1))
        done
        printf '[LOOKER0]\nUserId=2001\nName=旁观一\nChair=0\n'
    } >"$1"
}
random_key() { /usr/bin/python3 -c 'import secrets; print(secrets.token_hex(16))'; }
closed_port() {
    /usr/bin/python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1",0)); print(s.getsockname()[1])'
}
for spec in vomb:6.0:6 tazu:1.0:4; do
    edition=${spec%%:*}
    rest=${spec#*:}
    version=${rest%%:*}
    chairs=${rest#*:}
    wire=$(random_key)
    lobby=$(random_key)
    /bin/sh "$peers/start_peer.sh" "$dir/hall_peer_$edition.port" "$wire" --version "$version"
    port=$(cut -d' ' -f1 "$dir/hall_peer_$edition.port")
    table "$dir/hall_$edition.ini" "$wire" "$lobby" "$port" "$chairs"
    table "$dir/hall_closed_$edition.ini" "$wire" "$lobby" "$(closed_port)" "$chairs"
done
