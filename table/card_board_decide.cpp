/*
 * Weighs the own cards against m_lastPlay and acts on the result: whether a selection may be
 * played, whether the automatic pass is armed, and which group of equal cards would beat the last
 * play. Most verdicts come from the object behind GetRules, while FindBeatingGroup compares
 * weights itself. The two handlers at the end keep m_offline in step with disconnection and
 * reconnection notices.
 */
#include "table/card_board.h"

#include <cstring>

namespace
{
constexpr int kSmallJokerValue = 15;
constexpr int kBigJokerValue = 16;
} // namespace

int CCardBoard::IsSelectionValid(int seat, int leading) const
{
    if (seat != kOwnSeat)
        return 0;
    CardId selected[kListLength];
    if (GetSelectedIds(seat, selected) == 0)
        return 0;
    // A lead only has to classify as some hand. A follow must beat m_lastPlay, and zero or
    // negative results of CanBeat both count as a refusal.
    if (leading)
    {
        HandList list;
        GetRules().ClassifyAll(kListLength, selected, list);
        return list.empty() ? 0 : 1;
    }
    return GetRules().CanBeat(m_lastPlay, kListLength, selected, kListLength) > 0 ? 1 : 0;
}

int CCardBoard::CountSameValue(int seat, CardId id) const
{
    CardId ids[kListLength];
    const int count = GetPresentIds(seat, ids);
    const int value = Value(id);
    return GetRules().CountValue(ids, count, OrderTable::Plain, value);
}

void CCardBoard::PlayHandSound(const CardId* cards)
{
    if (CountCardList(cards) == 0)
        return;
    HandList list;
    GetRules().ClassifyAll(kListLength, cards, list);
    // The same cards may classify in several ways, so the strongest type picks the sound; types
    // not listed below keep kSoundHand.
    const HandType type = GetRules().GetStrongestType(list);
    int sound = kSoundHand;
    if (type == HT_SUITED_TRIPLE || type == HT_JOKER_BOMB)
        sound = kSoundTriple;
    else if (type == HT_SUITED_TRIPLE_RUN)
        sound = kSoundTripleRun;
    else if (type == HT_BOMB_RUN)
        sound = kSoundBombRun;
    m_host.PlaySound(sound, kSoundFlags);
}

void CCardBoard::ArmAutoPass(int kind, int delay)
{
    m_host.SetPassKind(kind);
    m_nAutoPassTimer = m_host.SetViewTimer(TIMER_AUTO_PASS, delay);
}

void CCardBoard::CheckAutoPass()
{
    CardId own[kListLength];
    const int m = GetPresentIds(kOwnSeat, own);
    if (m == 0)
        return;
    const int n = CountCardList(m_lastPlay);
    bool bigJoker = false;
    // Starts false below three cards, so a pair of level cards does not count, while three cards
    // that all have the level value do.
    bool allLevel = n >= 3;
    const int level = BankerLevel();
    for (CardId id : m_lastPlay)
    {
        if (id == kNoCard)
            continue;
        bigJoker = bigJoker || Value(id) == kBigJokerValue;
        allLevel = allLevel && Value(id) == level;
    }
    // These cases need no search. With four own cards against a play of five, n > m arms the pass
    // at once.
    if (n > m || bigJoker || allLevel)
    {
        ArmAutoPass(kPassUnbeatable, kPassUnbeatableDelay);
        return;
    }
    // The search matters only when the clock stands at the own seat, the viewer plays, and there
    // is a play to follow.
    if (m_host.GetClockSeat() != kOwnSeat || m_context.IsLooker() || m_host.IsLeadTurn())
        return;
    ClassifiedHand found;
    found.Clear();
    if (!GetRules().SearchBeatingHand(m_lastPlay, kListLength, own, kListLength, found))
        ArmAutoPass(kPassNoHand, kPassNoHandDelay);
}

int CCardBoard::FindBeatingGroup(CardId* out) const
{
    ClearCardList(out);
    if (m_match.GetHandType(kListLength, m_lastPlay) == HT_INVALID)
        return 0;
    const int a = CountCardList(m_lastPlay);
    if (CountPresent(kOwnSeat) < a)
        return 0;
    // One card stands for the whole play: the last filled entry of m_lastPlay gives the weight to
    // beat.
    int w = -1;
    for (int i = kListLength - 1; i >= 0 && w < 0; --i)
        if (m_lastPlay[i] != kNoCard)
            w = Weight(m_lastPlay[i]);
    if (w < 0)
        return 0;
    const CardRow& row = m_hands[kOwnSeat];
    auto countWeight = [&row, this](int weight)
    {
        int k = 0;
        for (const CardSlot& slot : row.slots)
            k += slot.present && Weight(slot.id) == weight;
        return k;
    };
    // The first pass takes only groups of exactly the needed size, so larger groups are not split
    // without need. Against a pair of weight 5, a hand with three cards of weight 7 and two of
    // weight 9 gives the two 9s. Without the 9s, the second pass takes two of the three 7s.
    for (bool exact : {true, false})
        for (int i = kListLength - 1; i >= 0; --i)
        {
            const CardSlot& slot = row.slots[i];
            if (!slot.present)
                continue;
            const int b = Weight(slot.id);
            const int held = countWeight(b);
            if (b <= w || (exact ? held != a : held <= a))
                continue;
            int k = 0;
            for (int j = 0; j < kListLength && k < a; ++j)
                if (row.slots[j].present && Weight(row.slots[j].id) == b)
                    out[k++] = row.slots[j].id;
            return 1;
        }
    return 0;
}

int CCardBoard::HasCardOfSameValue(const CardId* cards, int count, CardId card) const
{
    const int value = Value(card);
    // A null list gives 0, and a value of -1 never matches, so two cards without a value are not
    // taken as equal.
    for (int i = 0; cards && i < count; ++i)
        if (cards[i] != kNoCard && Value(cards[i]) == value && value != -1)
            return 1;
    return 0;
}

namespace
{
// The chair in the fifth dword of a disconnection body, -1 when the body is too short.
int BodyChair(const uint8_t* body, size_t length)
{
    // Four dwords of 4 bytes come first, so the body needs at least 20 bytes. The copy through
    // memcpy works at any alignment of the body.
    constexpr size_t kChairOffset = 16;
    if (!body || length < kChairOffset + 4)
        return -1;
    int32_t chair = 0;
    std::memcpy(&chair, body + kChairOffset, sizeof chair);
    return chair;
}
} // namespace

void CCardBoard::OnNtfPlayerOffline(const uint8_t* body, size_t length)
{
    const int seat = ChairToSeat(BodyChair(body, length));
    // The check guards the index into m_offline, since the chair comes straight from the message.
    if (!IsSeat(seat))
        return;
    m_host.ClearDelegationMark(seat);
    m_offline[seat] = 1;
    m_host.PaintNow({{BoardPaint::OfflineMark, seat}});
}

void CCardBoard::OnNtfPlayerOnline(const uint8_t* body, size_t length)
{
    const int seat = ChairToSeat(BodyChair(body, length));
    if (!IsSeat(seat))
        return;
    // A returning player whose turn is running gets the clock restarted with the full turn limit.
    if (m_host.GetClockSeat() == seat)
        m_host.RestartTurnClock(seat, m_state.GetTurnTimeLimit(), m_host.IsLeadTurn());
    m_offline[seat] = 0;
    RedrawSeat(seat);
}
