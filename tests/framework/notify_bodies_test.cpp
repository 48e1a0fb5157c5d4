/*
 * Checks the functions that turn message bodies into structures. The tests build bodies with
 * fields at fixed offsets, then shorten them or give them wrong counts or unterminated text. A
 * reader must stay within the length it is given, return false when the fixed part is incomplete,
 * and end its texts with a terminator.
 */
#include "framework/notify_bodies.h"

#include "tests/framework/record_bytes.h"

#include <gtest/gtest.h>

#include <cstring>

namespace
{
// A score update with a count and the given entries (user id, score, silver, second, title).
CRecordBytes ScoreBody(int32_t count, int entries)
{
    // The head takes 20 bytes and an entry 52, so two entries make 124 bytes.
    CRecordBytes body(20 + 52 * static_cast<size_t>(entries));
    body.Int(0, count);
    for (int i = 0; i < entries; ++i)
    {
        const size_t at = 20 + 52 * static_cast<size_t>(i);
        body.Int(at, 100 + i).Int(at + 4, -1).Int(at + 8, 10 * i).Int(at + 12, 1000 + i);
        body.Int(at + 16, 7).Text(at + 20, "title" + std::to_string(i));
    }
    return body;
}

TEST(NotifyBodies, ScoreUpdateCountIsBoundedByTheBody)
{
    struct Case
    {
        int32_t count;
        int entries;
        size_t read;
    };
    // The announced count is an upper limit and the body's length another: 50 announced with two
    // present reads two, while a negative count reads none and still succeeds.
    const Case cases[] = {{2, 2, 2}, {1, 3, 1}, {50, 2, 2}, {-5, 2, 0}, {0x7FFFFFFF, 1, 1}};
    for (const Case& c : cases)
    {
        CRecordBytes body = ScoreBody(c.count, c.entries);
        std::vector<ScoreEntry> entries;
        ASSERT_TRUE(ReadScoreUpdate(body.Bytes().data(), body.Bytes().size(), entries));
        ASSERT_EQ(entries.size(), c.read) << c.count;
        for (size_t i = 0; i < entries.size(); ++i)
        {
            EXPECT_EQ(entries[i].userId, 100 + static_cast<int>(i));
            EXPECT_EQ(entries[i].score, 10 * static_cast<int>(i));
            EXPECT_EQ(entries[i].silver, 1000 + static_cast<int>(i));
            EXPECT_EQ(entries[i].secondAmount, 7);
            EXPECT_EQ(std::string(entries[i].levelTitle), "title" + std::to_string(i));
        }
    }
}

TEST(NotifyBodies, ScoreUpdateShorterThanItsHeadOrWithPartialEntry)
{
    // Starts with three entries to show that a failed read empties the list instead of leaving old
    // entries behind.
    std::vector<ScoreEntry> entries(3);
    const uint8_t head[19] = {1};
    EXPECT_FALSE(ReadScoreUpdate(head, sizeof head, entries));
    EXPECT_TRUE(entries.empty());
    CRecordBytes body = ScoreBody(2, 2);
    // One byte short leaves 123 - 20 = 103 bytes, which hold one whole entry of 52; the partial
    // second one is dropped.
    ASSERT_TRUE(ReadScoreUpdate(body.Bytes().data(), body.Bytes().size() - 1, entries));
    EXPECT_EQ(entries.size(), 1u);
}

TEST(NotifyBodies, UnterminatedTitlesAndTextsAreTerminated)
{
    CRecordBytes body = ScoreBody(1, 1);
    // Offset 40 is the first entry's title, 20 bytes into the entry. The 32 characters fill the
    // field without a terminator, so 31 survive.
    body.Text(40, std::string(32, 'x'));
    std::vector<ScoreEntry> entries;
    ASSERT_TRUE(ReadScoreUpdate(body.Bytes().data(), body.Bytes().size(), entries));
    EXPECT_EQ(std::strlen(entries[0].levelTitle), 31u);

    CRecordBytes chat(128);
    chat.Int(0, 42).Text(16, std::string(32, 'm')).Text(48, std::string(80, 'y'));
    ChatLineInfo line{};
    ASSERT_TRUE(ReadChatLine(chat.Bytes().data(), chat.Bytes().size(), line));
    EXPECT_EQ(line.header.userId, 42);
    EXPECT_EQ(std::strlen(line.text), 61u);
    EXPECT_EQ(std::strlen(line.machineId), 31u);
    EXPECT_FALSE(ReadChatLine(chat.Bytes().data(), 127, line));
}

TEST(NotifyBodies, CallAndLeadingIntNeedTheirBytes)
{
    CRecordBytes call(40);
    call.Int(0, 5).Int(16, 77).Int(20, 3);
    CallPlayerInfo info{};
    ASSERT_TRUE(ReadCallPlayer(call.Bytes().data(), 40, info));
    EXPECT_EQ(info.header.userId, 5);
    EXPECT_EQ(info.calledUserId, 77);
    EXPECT_EQ(info.calledChair, 3);
    EXPECT_FALSE(ReadCallPlayer(call.Bytes().data(), 39, info));

    int32_t value = 0;
    EXPECT_TRUE(ReadLeadingInt(call.Bytes().data(), 4, value));
    EXPECT_EQ(value, 5);
    EXPECT_FALSE(ReadLeadingInt(call.Bytes().data(), 3, value));
    // A null body is refused even when the stated length would be enough.
    EXPECT_FALSE(ReadLeadingInt(nullptr, 8, value));
}
} // namespace
