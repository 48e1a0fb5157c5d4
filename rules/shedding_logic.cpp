/*
 * Runs a trick-based card table: it checks a proposed play, remembers the hand to beat, passes the
 * turn, hands out trick points and records who runs out of cards. CheckPlay only judges, so an
 * accepted hand has to be stored with SetLastHand, and TS_HAND_ON_TABLE decides whether the next
 * play must beat it. PassTurn walks toward the chair of that hand and signals when the round has
 * come back to it. TakeTrickPoints pays that same chair, so it has to run before ClearLastHand or
 * TouchStatus forgets who it was.
 */
#include "rules/shedding_logic.h"
#include "rules/table_record_writer.h"

#include <algorithm>
#include <cstring>

CSheddingLogic::CSheddingLogic(int32_t tableNo, int32_t stakeStep, int32_t levelUnit,
                               int32_t chairCount, int32_t options, int32_t reserved,
                               int32_t counterCap, const CardTableConfig& config,
                               const TableServices& services)
    : CCardTableLogic(tableNo, stakeStep, levelUnit, chairCount, options, reserved, counterCap,
                      config, services)
{
    // The base constructor cannot reach this override, so the last-hand cards get their -1 filling
    // only here. The qualified name shows that no further derived Reset runs at this point either.
    CSheddingLogic::Reset(true);
}

CSheddingLogic::~CSheddingLogic()
{
    CSheddingLogic::Reset(true);
}

void CSheddingLogic::Reset(bool full)
{
    CCardTableLogic::Reset(full);
    std::fill(std::begin(m_wildKinds), std::end(m_wildKinds), 0);
    m_wildCount = 0;
    m_lastHandChair = -1;
    m_lastHandValue = 0;
    FillMinusOne(m_lastHandCards, table::kListCards);
    // Chair 0 is a real chair, so the zeros mean nothing by themselves; m_finishedCount says how
    // many entries count.
    std::fill(std::begin(m_finishingOrder), std::end(m_finishingOrder), 0);
    m_finishedCount = 0;
}

int32_t CSheddingLogic::GetTableInfoSize() const
{
    return 6080;
}

int32_t CSheddingLogic::FillTableInfo(uint8_t* buffer, size_t size, int32_t chair, bool hideCards)
{
    // The qualified size keeps this check at 6080 bytes even when a derived class reports a larger
    // record.
    if (buffer == nullptr || size < static_cast<size_t>(CSheddingLogic::GetTableInfoSize()))
        return 0;
    CCardTableLogic::FillTableInfo(buffer, size, chair, hideCards);
    CRecordWriter out(buffer, size);
    out.Put(5764, m_lastHandChair);
    out.Put(5768, m_lastHandValue);
    out.PutArray(5772, m_lastHandCards, table::kListCards);
    out.PutArray(6028, m_finishingOrder, table::kMaxChairs);
    out.Put(6060, m_finishedCount);
    return 1;
}

int32_t CSheddingLogic::GetResultInfoSize() const
{
    return 604;
}

int32_t CSheddingLogic::FillResultInfo(uint8_t* record, size_t size, int32_t arg, int32_t chair)
{
    if (record == nullptr || size < static_cast<size_t>(GetResultInfoSize()))
        return 0;
    ResultHead head;
    LoadHead(record, size, head);
    head.firstFinisher = m_finishingOrder[0];
    head.lastHolder = -1;
    // A last holder is looked for only once at most one chair is still playing: with 4 chairs,
    // from 3 finishers on. If the fourth has finished too, no chair holds cards and the field
    // stays -1.
    if (m_finishedCount >= m_chairCount - 1)
        for (int32_t c = 0; c < m_chairCount; ++c)
            if (HeldCardCount(c) > 0)
            {
                head.lastHolder = c;
                break;
            }
    StoreHead(head, record, size);
    return CCardTableLogic::FillResultInfo(record, size, arg, chair);
}

int32_t CSheddingLogic::MarkPlaying()
{
    return SetStatusBits(0x101);
}

int32_t CSheddingLogic::TouchStatus()
{
    ClearStatusBits(0x100);
    ClearStatusBits(table::TS_HAND_ON_TABLE);
    ClearLastHand();
    return m_status;
}

int32_t CSheddingLogic::CollectTrickPoints()
{
    TakeTrickPoints(0);
    return 1;
}

int32_t CSheddingLogic::TakeTrickPoints(int32_t)
{
    const int32_t points = m_trickPoints;
    // With m_lastHandChair at -1 no chair is credited, yet the pot is still emptied and its amount
    // returned. The sum is made in 64 bits so that Clamp32 sees the true total.
    if (InRange(m_lastHandChair))
        m_chairPoints[m_lastHandChair] =
            table::Clamp32(int64_t{m_chairPoints[m_lastHandChair]} + points);
    m_trickPoints = 0;
    return points;
}

int32_t CSheddingLogic::FillChairCards(uint8_t* body, size_t size)
{
    constexpr size_t kChairAt = 12;
    constexpr size_t kTypeAt = 80;
    constexpr size_t kCountAt = 100;
    constexpr size_t kCardsAt = 104;
    if (body == nullptr || size < kCardsAt + 4)
        return 0;
    int32_t chair = 0;
    std::memcpy(&chair, body + kChairAt, 4);
    CRecordWriter out(body, size);
    // The fill covers slot 0 too, so it has to come before the single card is written there.
    for (int i = 0; i < table::kListCards; ++i)
        out.Put(kCardsAt + 4 * static_cast<size_t>(i), -1);
    out.Put(kCardsAt, GetFirstCardOf(chair));
    out.Put(kTypeAt, 1);
    out.Put(kCountAt, 1);
    return 1;
}

int32_t CSheddingLogic::CanFormRun(const int32_t* kindCounts, int32_t length, int32_t size)
{
    int32_t values[table::kMaxKinds];
    FoldToValues(kindCounts, values);
    return FindRun(values, length, size) ? 1 : 0;
}

int32_t CSheddingLogic::MarkTrickStarted()
{
    return SetStatusBits(0x300);
}

int32_t CSheddingLogic::AdvanceTurn()
{
    return CCardTableLogic::AdvanceTurn();
}

// Null cards leave the previous list in place while chair, value and count still change. The
// status bit is not set here, and CheckPlay looks at that bit, not at the chair, to decide whether
// there is a hand to beat.
int32_t CSheddingLogic::SetLastHand(int32_t chair, const int32_t* cards, int32_t value)
{
    m_lastHandChair = chair;
    m_lastHandValue = value;
    if (cards != nullptr)
        std::copy(cards, cards + table::kListCards, m_lastHandCards);
    ++m_lastHandCount;
    return 1;
}

int32_t CSheddingLogic::ClearLastHand()
{
    m_lastHandChair = -1;
    m_lastHandValue = 0;
    FillMinusOne(m_lastHandCards, table::kListCards);
    return 1;
}

int32_t CSheddingLogic::OnChairFinished(int32_t chair, int32_t, int32_t)
{
    m_endKind = 0;
    if (!InRange(chair) || HeldCardCount(chair) != 0 || m_finishedCount >= m_chairCount)
        return m_endKind;
    // A repeated call for the same chair finds it in the order and adds nothing, so a chair keeps
    // its first place.
    if (std::find(m_finishingOrder, m_finishingOrder + m_finishedCount, chair) ==
        m_finishingOrder + m_finishedCount)
        m_finishingOrder[m_finishedCount++] = chair;
    return m_endKind;
}

int32_t CSheddingLogic::CheckPlay(int32_t chair, const int32_t* cards, int32_t, int32_t type,
                                  int32_t* out)
{
    if (cards == nullptr || out == nullptr)
        return 0;
    // Cleared before the rule checks, so a refused play leaves a list of -1 instead of an earlier
    // result.
    FillMinusOne(out, table::kListCards);
    if (type == 0 || chair != m_turnChair || !ChairHoldsCards(chair, cards))
        return 0;
    HandRecord hand{};
    if (ClassifyHand(table::kListCards, cards, hand) != type)
        return 0;
    if (m_status & table::TS_HAND_ON_TABLE)
    {
        // The table hand is classified again from its stored cards, under the wild cards set now.
        // A tie is refused; only a result above 0 beats it.
        HandRecord last{};
        ClassifyHand(table::kListCards, m_lastHandCards, last);
        if (CompareHands(table::kListCards, cards, hand, m_lastHandCards, last) <= 0)
            return 0;
    }
    std::copy(cards, cards + table::kListCards, out);
    return 1;
}

int32_t CSheddingLogic::PassTurn(int32_t& done)
{
    return PassTurnToward(m_lastHandChair, done);
}

int32_t CSheddingLogic::PassTurnToward(int32_t lastChair, int32_t& reached)
{
    if (!InRange(m_turnChair))
        return m_turnChair;
    int32_t c = m_turnChair;
    for (int32_t step = 0; step < m_chairCount; ++step)
    {
        c = GetNextChair(c);
        // The chair of the last hand is tested before its card count, because it ends the round
        // even with an empty hand. If chair 2 went out with the hand on the table, reaching it
        // sets reached and the turn moves on to the next chair with cards; if there is none, chair
        // 2 gets it.
        if (c == lastChair)
        {
            reached = 1;
            int32_t next = c;
            if (HeldCardCount(c) <= 0)
            {
                const int32_t found = FindNextChairWithCards(c);
                if (found != -1)
                    next = found;
            }
            SetTurnChair(next);
            return m_turnChair;
        }
        if (HeldCardCount(c) > 0)
        {
            SetTurnChair(c);
            return m_turnChair;
        }
    }
    return m_turnChair;
}

// Only the status bit goes. Chair, cards and trick points stay, so the points can still be paid
// after this call.
int32_t CSheddingLogic::EndTrick()
{
    return ClearStatusBits(table::TS_HAND_ON_TABLE);
}

int32_t CSheddingLogic::Reserved174(int32_t)
{
    return 0;
}

int32_t CSheddingLogic::ClearLastHandAll(int32_t)
{
    ClearLastHand();
    m_lastHandCount = 0;
    return 1;
}

bool CSheddingLogic::IsTurnTimedOut2(int32_t a) const
{
    return IsTurnTimedOut(a);
}

int32_t CSheddingLogic::GetFinisher(int index) const
{
    return index >= 0 && index < m_finishedCount ? m_finishingOrder[index] : -1;
}
