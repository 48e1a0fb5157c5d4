/*
 * Turns the server's traffic into one readable line per message: time, connection, direction,
 * name, code, size and the fields worth seeing. Write takes the name from MessageName and the
 * details from Describe, which chooses a layout by direction and code and falls back to raw words
 * for notifications it has no layout for. Bodies are read as 32-bit words by index or copied into
 * a record. Without an open file the writing methods return at once, so callers need not check
 * whether logging is on.
 */
#include "platform/server/message_log.h"

#include "editions/edition.h"
#include "platform/server/body_words.h"
#include "platform/server/protocol_codes.h"
#include "rules/table_records.h"

#include <cstring>
#include <sstream>

namespace
{
constexpr int kList = edition::kCardListLength;

// Lists card texts in brackets and leaves out the -1 slots, so a fixed list with few cards stays
// short. The ids 0, -1, 13 come out as [3d 3c], and an empty hand as [].
std::string Cards(const int32_t* ids, int count)
{
    std::string out = "[";
    bool first = true;
    for (int i = 0; i < count; ++i)
    {
        if (ids[i] == -1)
            continue;
        out += (first ? "" : " ") + CardText(ids[i]);
        first = false;
    }
    return out + "]";
}

// Reads up to count card ids starting at word from. The count may come straight from the message,
// so the loop also stops where the body ends: with from = 26, the first id needs 108 bytes. A zero
// or negative count gives an empty list.
std::string WordCards(const std::vector<uint8_t>& body, size_t from, int count)
{
    std::vector<int32_t> ids;
    for (int i = 0; i < count && body.size() >= 4 * (from + size_t(i) + 1); ++i)
        ids.push_back(BodyWord(body, from + size_t(i)));
    return Cards(ids.data(), static_cast<int>(ids.size()));
}

// Extracts text from a fixed-size field, ending at the first zero byte, the end of the field or
// the end of the body. Bytes outside printable ASCII become question marks, one for each byte, so
// a line break in a chat message cannot split the log line.
std::string Text(const std::vector<uint8_t>& body, size_t offset, size_t size)
{
    std::string out;
    for (size_t i = offset; i < body.size() && i < offset + size && body[i] != 0; ++i)
        out += body[i] >= 0x20 && body[i] < 0x7F ? static_cast<char>(body[i]) : '?';
    return out;
}

// Copies the front of the body into a record, which must be a plain type that memcpy can fill.
// Copying avoids reading the record through a byte pointer of unknown alignment. A short body
// leaves out untouched and gives false; extra bytes are ignored.
template <typename Record> bool Read(const std::vector<uint8_t>& body, Record& out)
{
    if (body.size() < sizeof(Record))
        return false;
    std::memcpy(&out, body.data(), sizeof(Record));
    return true;
}

// Formats the four words that open the in-game requests. Entry requests keep these fields at other
// indexes and so do not use it.
std::string Header(const std::vector<uint8_t>& body)
{
    std::ostringstream out;
    out << "user=" << BodyWord(body, 0) << " room=" << BodyWord(body, 1)
        << " table=" << BodyWord(body, 2) << " chair=" << BodyWord(body, 3);
    return out.str();
}

// Builds the detail part of a log line. The direction is examined first because code means
// different things: a result in a reply, a message number otherwise.
std::string Describe(MessageDirection direction, int32_t code, const std::vector<uint8_t>& body)
{
    using namespace proto;
    std::ostringstream out;
    if (direction == MessageDirection::Reply)
    {
        out << "result=" << code;
        // Many replies carry only a result; when there is a body, its first two words are enough
        // to tell replies apart.
        if (!body.empty())
            out << " words=" << BodyWord(body, 0) << "," << BodyWord(body, 1);
        return out.str();
    }
    if (direction == MessageDirection::In)
    {
        switch (code)
        {
        case REQ_CheckVersion:
            return "";
        case REQ_EnterGame:
            // Room, table and chair are words 3, 4 and 5 here, the same words the server reads on
            // entry.
            out << "user=" << BodyWord(body, 0) << " room=" << BodyWord(body, 3)
                << " table=" << BodyWord(body, 4) << " chair=" << BodyWord(body, 5)
                << " looker=" << BodyWord(body, 14);
            return out.str();
        case REQ_PlayCards:
            // Word 25 holds the number of cards and the ids start at word 26.
            out << Header(body) << " behalf=" << BodyWord(body, 4) << " type=" << BodyWord(body, 20)
                << " n=" << BodyWord(body, 25) << " " << WordCards(body, 26, BodyWord(body, 25));
            return out.str();
        case REQ_Pass:
            out << Header(body) << " behalf=" << BodyWord(body, 4)
                << " auto=" << BodyWord(body, 20);
            return out.str();
        case REQ_JINGONG:
        case REQ_HUANGONG:
        case REQ_FENGONG:
            // The three requests share a layout: kList card slots from word 4, then the auto word
            // directly after them.
            out << Header(body) << " " << WordCards(body, 4, kList)
                << " auto=" << BodyWord(body, 4 + kList);
            return out.str();
        case REQ_BAO:
            out << Header(body) << " choice=" << BodyWord(body, 4);
            return out.str();
        case REQ_XUANGONG:
            out << Header(body) << " from=" << BodyWord(body, 4) << " behalf=" << BodyWord(body, 6);
            return out.str();
        case REQ_Chat:
            // The text field starts at byte 48, given in bytes and not in words, and is 62 bytes
            // long.
            out << Header(body) << " text=\"" << Text(body, 48, 62) << "\"";
            return out.str();
        default:
            out << Header(body);
            // The header fills 16 bytes, so only a longer body has a word 4 to show.
            if (body.size() > 16)
                out << " +" << BodyWord(body, 4);
            return out.str();
        }
    }
    switch (code)
    {
    case NTF_StartGameInfo:
    {
        StartInfo start{};
        // On a short body the break leaves the switch, and the raw words at the end are logged
        // instead.
        if (!Read(body, start))
            break;
        out << "hand=" << start.handNumber << " turn=" << start.turnChair
            << " banker=" << start.levelChair << " pay=" << start.payMark
            << " receive=" << start.receiveMark << " own=" << Cards(start.ownCards, kList);
        return out.str();
    }
    case NTF_GameResult:
    {
        GameResultInfo result{};
        if (!Read(body, result))
            break;
        out << "first=" << result.head.firstFinisher << " places=";
        for (int c = 0; c < edition::kChairs; ++c)
            out << (c ? "," : "") << static_cast<int>(result.chairRecords[c].place);
        out << " scores=";
        for (int c = 0; c < edition::kChairs; ++c)
            out << (c ? "," : "") << result.head.scoreChange[c];
        out << " levels=";
        for (int c = 0; c < edition::kChairs; ++c)
            out << (c ? "," : "") << static_cast<int>(result.chairRecords[c].level);
        return out.str();
    }
    case NTF_CardsPlayed:
        // The chair that acted is word 1 here and in a pass, but word 3 in the card exchange and
        // choice messages below.
        out << "chair=" << BodyWord(body, 1) << " next=" << BodyWord(body, 2)
            << " left=" << BodyWord(body, 5) << " lead=" << BodyWord(body, 15) << " "
            << WordCards(body, 21, BodyWord(body, 20));
        return out.str();
    case NTF_Pass:
        out << "chair=" << BodyWord(body, 1) << " next=" << BodyWord(body, 2)
            << " newTrick=" << BodyWord(body, 3);
        return out.str();
    case NTF_Jingong:
    case NTF_Huangong:
        out << "chair=" << BodyWord(body, 3) << " " << WordCards(body, 4, kList);
        return out.str();
    case NTF_Bao:
        out << "chair=" << BodyWord(body, 3) << " choice=" << BodyWord(body, 4)
            << " next=" << BodyWord(body, 5);
        return out.str();
    case NTF_Xuangong:
        out << "chooser=" << BodyWord(body, 3) << " from=" << BodyWord(body, 4)
            << " next=" << BodyWord(body, 5);
        return out.str();
    case NTF_ScoreUpdate:
        out << "scores=";
        // A head of 5 words is followed by entries of 13 words, or 20 bytes and then 52 for each.
        // Entry 0 uses words 5 and 7 and needs 72 bytes; entry 1 uses words 18 and 20 and needs
        // 124. The size test stops the loop when the count in word 0 promises more entries than
        // the body holds.
        for (int32_t i = 0; i < BodyWord(body, 0) && 20 + 52 * size_t(i + 1) <= body.size(); ++i)
            out << (i ? "," : "") << BodyWord(body, 5 + 13 * size_t(i)) << ":"
                << BodyWord(body, 7 + 13 * size_t(i));
        return out.str();
    case NTF_DealOk:
    case NTF_BaoEnd:
        out << "first=" << BodyWord(body, 4);
        return out.str();
    default:
        break;
    }
    // Shows at most the first 8 words, which is 32 bytes. A tail shorter than a word is left out,
    // and an empty body gives an empty text.
    for (size_t i = 0; i < body.size() / 4 && i < 8; ++i)
        out << (i ? "," : "words=") << BodyWord(body, i);
    return out.str();
}
} // namespace

// The names are string literals, so the pointer stays valid and must not be freed. Requests and
// notifications are looked up in separate lists, and a code new to either gets a placeholder;
// Write prints the number beside it, so the message can still be identified. A new message code
// needs a case here to show its name.
const char* MessageName(MessageDirection direction, int32_t code)
{
    using namespace proto;
    // A reply's code is its result, so there is no message name to look up.
    if (direction == MessageDirection::Reply)
        return "reply";
    if (direction == MessageDirection::In)
    {
        switch (code)
        {
        case REQ_EnterGame:
            return "REQ_EnterGame";
        case REQ_CheckVersion:
            return "REQ_CheckVersion";
        case REQ_LeaveTable:
            return "REQ_LeaveTable";
        case REQ_QueryGameRunning:
            return "REQ_QueryGameRunning";
        case REQ_GetTableStatus:
            return "REQ_GetTableStatus";
        case REQ_StartGame:
            return "REQ_StartGame";
        case REQ_TableValue:
            return "REQ_TableValue";
        case REQ_CallPlayer:
            return "REQ_CallPlayer";
        case REQ_Chat:
            return "REQ_Chat";
        case REQ_AskSeeCards:
            return "REQ_AskSeeCards";
        case REQ_AllowSeeCards:
            return "REQ_AllowSeeCards";
        case REQ_AuctionBanker:
            return "REQ_AuctionBanker";
        case REQ_PlayCards:
            return "REQ_PlayCards";
        case REQ_Pass:
            return "REQ_Pass";
        case REQ_ExitRequest:
            return "REQ_ExitRequest";
        case REQ_ExitAnswer:
            return "REQ_ExitAnswer";
        case REQ_DEALOK:
            return "REQ_DEALOK";
        case REQ_JINGONG:
            return "REQ_JINGONG";
        case REQ_HUANGONG:
            return "REQ_HUANGONG";
        case GR_REQ_TUOGUAN:
            return "GR_REQ_TUOGUAN";
        case REQ_BAO:
            return "REQ_BAO";
        case REQ_XUANGONG:
            return "REQ_XUANGONG";
        case REQ_FENGONG:
            return "REQ_FENGONG";
        case REQ_JingongTimeout:
            return "REQ_JingongTimeout";
        case REQ_TurnTimeout:
            return "REQ_TurnTimeout";
        case REQ_ReportOnline:
            return "REQ_ReportOnline";
        case REQ_OfflineTimeout:
            return "REQ_OfflineTimeout";
        case REQ_ReadyTimeout:
            return "REQ_ReadyTimeout";
        default:
            return "REQ_?";
        }
    }
    switch (code)
    {
    case NTF_PlayerQuit:
        return "NTF_PlayerQuit";
    case NTF_ScoreUpdate:
        return "NTF_ScoreUpdate";
    case NTF_Chat:
        return "NTF_Chat";
    case NTF_CallPlayer:
        return "NTF_CallPlayer";
    case NTF_StartGame:
        return "NTF_StartGame";
    case NTF_StartGameInfo:
        return "NTF_StartGameInfo";
    case NTF_GameResult:
        return "NTF_GameResult";
    case NTF_CardsPlayed:
        return "NTF_CardsPlayed";
    case NTF_Pass:
        return "NTF_Pass";
    case NTF_ExitRequest:
        return "NTF_ExitRequest";
    case NTF_ExitAnswer:
        return "NTF_ExitAnswer";
    case NTF_DealOk:
        return "NTF_DealOk";
    case NTF_Jingong:
        return "NTF_Jingong";
    case NTF_Huangong:
        return "NTF_Huangong";
    case NTF_JingongStart:
        return "NTF_JingongStart";
    case NTF_Tuoguan:
        return "NTF_Tuoguan";
    case NTF_BaoStart:
        return "NTF_BaoStart";
    case NTF_Bao:
        return "NTF_Bao";
    case NTF_BaoEnd:
        return "NTF_BaoEnd";
    case NTF_XuangongStart:
        return "NTF_XuangongStart";
    case NTF_XuanHuangongStart:
        return "NTF_XuanHuangongStart";
    case NTF_Xuangong:
        return "NTF_Xuangong";
    case NTF_HuangongStart:
        return "NTF_HuangongStart";
    case NTF_PlayerOffline:
        return "NTF_PlayerOffline";
    case NTF_PlayerOnline:
        return "NTF_PlayerOnline";
    default:
        return "NTF_?";
    }
}

// An id is 100 times the copy, 0 or 1, plus a face from 0 to 53. Faces below 52 run through 13
// ranks in each of four suits: 25 has rank index 12 and suit index 1, giving 2c, and 107 is the
// second copy of face 7, giving Td.2. Ids outside the range come back with a question mark, so 54
// gives ?54.
std::string CardText(int32_t id)
{
    // The sign is tested first because the remainder of a negative id is negative and would index
    // before the rank string.
    if (id < 0 || id % 100 > 53 || id / 100 > 1)
        return "?" + std::to_string(id);
    const int face = id % 100;
    std::string text;
    if (face == 52)
        text = "sj";
    else if (face == 53)
        text = "BJ";
    else
    {
        text += "3456789TJQKA2"[face % 13];
        text += "dchs"[face / 13];
    }
    return id >= 100 ? text + ".2" : text;
}

// Makes the file-local Describe available to callers that want the text without writing a line.
std::string DescribeMessage(MessageDirection direction, int32_t code,
                            const std::vector<uint8_t>& body)
{
    return Describe(direction, code, body);
}

// Closes only a file that Open itself opened; stdout belongs to the process.
CMessageLog::~CMessageLog()
{
    if (m_owned && m_file != nullptr)
        std::fclose(m_file);
}

// An empty path is a success that leaves logging off, and a dash logs to stdout. Other paths are
// opened for appending, so earlier runs stay in the file. When opening fails, m_file is null, and
// later writes are skipped without an error.
bool CMessageLog::Open(const std::string& path)
{
    if (path.empty())
        return true;
    if (path == "-")
    {
        m_file = stdout;
        return true;
    }
    m_file = std::fopen(path.c_str(), "a");
    m_owned = m_file != nullptr;
    return m_file != nullptr;
}

// Logs one message as a single line. An incoming request gets a left arrow; replies and
// notifications both get a right arrow and differ by name. The check comes first so that no text
// is built when logging is off.
void CMessageLog::Write(uint32_t connection, MessageDirection direction, int32_t code,
                        const std::vector<uint8_t>& body)
{
    if (m_file == nullptr)
        return;
    const char* arrow = direction == MessageDirection::In ? "<-" : "->";
    std::fprintf(m_file, "%9.3f #%u %s %s(%d) %zu bytes %s\n", Elapsed(), connection, arrow,
                 MessageName(direction, code), code, body.size(),
                 Describe(direction, code, body).c_str());
    // Flushed after each line, so that lines already written are not lost in the stdio buffer if
    // the process is killed.
    std::fflush(m_file);
}

// Seconds since m_opened on the steady clock, so a change of the system time cannot make the log
// run backwards.
double CMessageLog::Elapsed() const
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - m_opened).count();
}

// For events that are not messages. No connection is added, so callers put the session number into
// the text themselves.
void CMessageLog::WriteText(const std::string& line)
{
    if (m_file == nullptr)
        return;
    std::fprintf(m_file, "%9.3f %s\n", Elapsed(), line.c_str());
    std::fflush(m_file);
}
