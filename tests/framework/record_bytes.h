// Lobby and request records written byte by byte at the offsets of their layouts, apart
// from the structures of the code under test.
#pragma once
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

class CRecordBytes
{
public:
    explicit CRecordBytes(size_t size) : m_bytes(size, 0) {}
    CRecordBytes& Int(size_t offset, int32_t value)
    {
        for (int i = 0; i < 4; ++i)
            m_bytes.at(offset + i) = static_cast<uint8_t>(static_cast<uint32_t>(value) >> (8 * i));
        return *this;
    }
    CRecordBytes& Text(size_t offset, const std::string& text)
    {
        for (size_t i = 0; i < text.size(); ++i)
            m_bytes.at(offset + i) = static_cast<uint8_t>(text[i]);
        return *this;
    }
    CRecordBytes& Append(const CRecordBytes& other)
    {
        m_bytes.insert(m_bytes.end(), other.m_bytes.begin(), other.m_bytes.end());
        return *this;
    }
    int32_t IntAt(size_t offset) const
    {
        uint32_t v = 0;
        for (int i = 0; i < 4; ++i)
            v |= static_cast<uint32_t>(m_bytes.at(offset + i)) << (8 * i);
        return static_cast<int32_t>(v);
    }
    std::vector<uint8_t>& Bytes() { return m_bytes; }
    const std::vector<uint8_t>& Bytes() const { return m_bytes; }

private:
    std::vector<uint8_t> m_bytes;
};

// A player record: user id 0, flags 4, name 20, nickname 52, portrait 72, silver 80,
// second amount 84, score 104, chair 144, looker-on 148, friend 160, unwelcome 164, known 168.
struct PlayerFields
{
    int32_t userId = 0;
    int32_t chair = -1;
    int32_t looker = 0;
    std::string name;
    std::string nickname;
    int32_t flags = 0;
    int32_t portrait = 0;
    int32_t silver = 0;
    int32_t second = 0;
    int32_t score = 0;
    int32_t isFriend = 0;
    int32_t unwelcome = 0;
    int32_t known = 0;
};

inline PlayerFields Player(int32_t userId, int32_t chair, int32_t looker = 0,
                           const std::string& name = "", const std::string& nickname = "",
                           int32_t flags = 0, int32_t portrait = 0)
{
    PlayerFields f;
    f.userId = userId;
    f.chair = chair;
    f.looker = looker;
    f.name = name;
    f.nickname = nickname;
    f.flags = flags;
    f.portrait = portrait;
    return f;
}

inline CRecordBytes PlayerBytes(const PlayerFields& f)
{
    CRecordBytes r(320);
    r.Int(0, f.userId).Int(4, f.flags).Text(20, f.name).Text(52, f.nickname).Int(72, f.portrait);
    r.Int(80, f.silver).Int(84, f.second).Int(104, f.score).Int(144, f.chair).Int(148, f.looker);
    r.Int(160, f.isFriend).Int(164, f.unwelcome).Int(168, f.known);
    return r;
}

// A room record: room 444 bytes (room number 12, options 16, name 20, parameters at 292, 296,
// 304-316), table 176 bytes (counts at 8 and 12), then the seats and the lookers-on. The
// counts may differ from the records given; padding rounds up to whole 16-byte blocks.
inline std::vector<uint8_t> RoomBytes(int32_t seatCount, int32_t lookerCount,
                                      const std::vector<PlayerFields>& seats,
                                      const std::vector<PlayerFields>& lookers, bool pad = true)
{
    CRecordBytes room(444);
    room.Int(12, 7)
        .Int(16, 0x4004)
        .Text(20, "room")
        .Text(84, "adverts.test")
        .Text(148, "notice.test");
    room.Int(292, 1).Int(296, 2).Int(304, 3).Int(308, 4).Int(312, 5).Int(316, 6);
    CRecordBytes table(176);
    table.Int(8, seatCount).Int(12, lookerCount);
    room.Append(table);
    for (const auto& s : seats)
        room.Append(PlayerBytes(s));
    for (const auto& l : lookers)
        room.Append(PlayerBytes(l));
    std::vector<uint8_t> bytes = room.Bytes();
    if (pad)
        bytes.resize((bytes.size() + 15) / 16 * 16, 0);
    return bytes;
}
