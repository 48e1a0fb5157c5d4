/*
 * Takes the lobby's WM_COPYDATA records from raw message to handler. OnCopyData tests kind, sender
 * and key before it decrypts, then stores the record in the application or passes it to the
 * virtual handler for its kind. Refusals are counted, and m_lastCheck keeps the result of the last
 * decoding.
 */
#include "framework/hall_link.h"

#include "core/daily_log.h"
#include "framework/game_client.h"
#include "framework/game_messages.h"

#include <cstring>

bool CHallLink::OnCopyData(HWND sender, const COPYDATASTRUCT* data)
{
    if (data == nullptr)
        return false;
    const uint32_t kind = static_cast<uint32_t>(data->dwData);
    // Size 0 means the kind is not a lobby record, so the message is left to others and not
    // counted as refused.
    if (HallRecordSize(kind) == 0)
        return false;
    // Only the lobby that started this client may send it records.
    if (sender == nullptr || sender != m_app.GetHallWnd())
    {
        WriteLog("lobby record of kind %u from another window ignored", kind);
        ++m_nRefused;
        return true;
    }
    if (!m_app.HasHallKey())
    {
        ++m_nRefused;
        return true;
    }
    std::vector<uint8_t> record;
    m_lastCheck = DecodeHallRecord(kind, m_app.GetHallKey(),
                                   static_cast<const uint8_t*>(data->lpData), data->cbData, record);
    if (m_lastCheck != HallRecordCheck::Ok)
    {
        WriteLog("lobby record of kind %u refused (%d, %lu bytes)", kind,
                 static_cast<int>(m_lastCheck), static_cast<unsigned long>(data->cbData));
        ++m_nRefused;
        return true;
    }
    switch (kind)
    {
    case COPYDATA_ROOM_INFO:
        // The application can still refuse a record that decoded well; m_lastCheck then stays Ok
        // while the refusal count rises.
        if (m_app.SetRoomData(record.data(), record.size()))
            OnHallRoomData();
        else
            ++m_nRefused;
        break;
    case COPYDATA_LOOKER_ENTER:
    {
        PlayerRecord looker;
        std::memcpy(&looker, record.data(), sizeof(looker));
        // The handler runs only when the session took the looker; a record it turns down is not
        // counted as refused.
        if (m_app.Session().AddLooker(looker))
            OnHallLookerEnter(looker);
        break;
    }
    case COPYDATA_PLAYER_LEFT:
    {
        PlayerLeftInfo info;
        std::memcpy(&info, record.data(), sizeof(info));
        OnHallPlayerLeft(info);
        break;
    }
    case COPYDATA_PLAYER_INFO:
    {
        PlayerRecord player;
        std::memcpy(&player, record.data(), sizeof(player));
        OnHallPlayerInfo(player);
        break;
    }
    default:
        break;
    }
    // Wipes the decrypted bytes. The handlers get references that hold only during the call, so
    // they must copy what they keep.
    std::memset(record.data(), 0, record.size());
    return true;
}

void CHallLink::OnHallRoomData()
{
    if (m_hMainWnd != nullptr)
        ::PostMessageA(m_hMainWnd, WM_GAME_ROOM_READY, 0, 0);
}

void CHallLink::OnHallPlayerLeft(const PlayerLeftInfo& info)
{
    // The record carries the lobby's window as 32 bits, so the own handle is cut to the same width
    // before comparing.
    const uint32_t hall = static_cast<uint32_t>(reinterpret_cast<uintptr_t>(m_app.GetHallWnd()));
    if (!IsTableActive() || info.tableNo != m_app.GetTableNo() || info.hallWindow != hall)
        return;
    // A looker sends no leave request, and without a connection none is sent either; the table is
    // reset and closed in both cases.
    if (!m_app.IsLooker())
    {
        if (CGameClient* client = m_app.GetConnection())
            client->LeaveTable(info.userId, info.chair);
    }
    m_app.ResetTableView();
    OnPlayerLeftClose(info);
}

void CHallLink::OnHallPlayerInfo(const PlayerRecord& record)
{
    // Sent, not posted: the message carries a pointer to the caller's local record, which must
    // outlive the handling.
    if (m_hMainWnd != nullptr)
        ::SendMessageA(m_hMainWnd, WM_GAME_PLAYER_DETAILS, reinterpret_cast<WPARAM>(&record), 0);
}
