/*
 * Keeps the data of one match: teams, levels, the shuffled deck and the plays made. BuildDeck
 * fills m_deck, DealCards then gives its entries a state and a holder, and the chair queries find
 * a hand by scanning those two fields, so no separate list per chair has to be kept in step.
 * AdvanceLevels reads the win flags, so they must be set before it runs.
 */
#include "rules/match_model.h"

#include "rules/level_order.h"

#include <algorithm>
#include <cstring>

CMatchModel::CMatchModel() : m_random(MakeSeededEngine())
{
    memset(&m_state, 0, sizeof m_state);
    memset(&m_previousState, 0, sizeof m_previousState);
    memset(m_chairs, 0, sizeof m_chairs);
    memset(m_previousChairs, 0, sizeof m_previousChairs);
    for (int i = 0; i < edition::kChairs; ++i)
        m_chairs[i].chair = i;
    m_state.newMatch = 1;
}

CMatchModel::~CMatchModel() = default;

// Does nothing here, so the level list keeps the zeros from Reset unless an override fills it.
void CMatchModel::InitLevelList() {}

void CMatchModel::Hook(int, int) {}

// Place needs kNoPlace because the zeroed 0 would mean first to finish. The deck, the plays and
// the previous state are left as they are.
void CMatchModel::Reset()
{
    memset(&m_state, 0, sizeof m_state);
    memset(m_chairs, 0, sizeof m_chairs);
    m_state.newMatch = 1;
    for (int i = 0; i < edition::kChairs; ++i)
    {
        m_chairs[i].chair = i;
        m_chairs[i].place = kNoPlace;
        m_chairs[i].level = 0;
    }
    AssignTeams();
}

int CMatchModel::AssignTeams()
{
    SetTeams(2);
    InitLevelList();
    return 1;
}

int CMatchModel::SetTeams(int n)
{
    if (n <= 0)
        return 0;
    // Chairs divisible by n form team 0 and the rest team 1, so n = 2 alternates 0, 1, 0, 1, and n
    // = 3 still makes two teams: 0, 1, 1, 0.
    for (int i = 0; i < edition::kChairs; ++i)
        m_chairs[i].team = (i % n != 0) ? 1 : 0;
    return 1;
}

int CMatchModel::GetNextLevel(int level) const
{
    const uint8_t* list = m_state.levelList;
    // Level 0 skips the search, or it would match an unfilled zero entry. The loop stops one short
    // of the end, so the last level falls through to the first.
    if (level != 0)
        for (int i = 0; i + 1 < kLevelCount; ++i)
            if (list[i] == level)
                return list[i + 1];
    return list[0];
}

// When the level chair's team has won, each of its chairs moves on one level, and reaching the
// first entry of the list starts a new match. Otherwise the levels stay and the level chair passes
// to the first chair of the other team.
void CMatchModel::AdvanceLevels()
{
    const int levelChair = m_state.levelChair;
    if (!IsChair(levelChair))
        return;
    const uint8_t team = m_chairs[levelChair].team;
    if (m_chairs[levelChair].winFlag)
    {
        for (MatchChairRecord& record : m_chairs)
            if (record.team == team)
            {
                record.level = static_cast<uint8_t>(GetNextLevel(record.level));
                m_state.newMatch = record.level == m_state.levelList[0];
            }
        return;
    }
    m_state.newMatch = 0;
    for (const MatchChairRecord& record : m_chairs)
        if (record.team != team)
        {
            m_state.levelChair = static_cast<uint8_t>(record.chair);
            break;
        }
}

void CMatchModel::BuildDeck()
{
    std::vector<CardId> ids;
    m_cardRules.ShuffleCardIds(ids, kCardCount, 0);
    m_deck.clear();
    for (CardId id : ids)
        m_deck.push_back({id, DeckState::NotDealt, 0, {0, 0}, 0});
}

// Each pass deals one card per chair, counting down from chair 0: with four chairs 0, 3, 2, 1.
// Entries left after the last pass stay NotDealt.
void CMatchModel::DealCards()
{
    size_t entry = 0;
    for (int pass = 0; pass < edition::kCardsPerChair; ++pass)
    {
        int chair = 0;
        for (int k = 0; k < edition::kChairs && entry < m_deck.size(); ++k, ++entry)
        {
            m_deck[entry].state = DeckState::Held;
            m_deck[entry].holder = static_cast<uint8_t>(chair);
            chair = (chair + edition::kChairs - 1) % edition::kChairs;
        }
    }
    if (m_deck.empty())
        return;
    const int size = static_cast<int>(m_deck.size());
    // The order of the two draws decides what a given seed replays.
    m_state.flipCard = m_deck[static_cast<size_t>(DrawIndex(m_random, size))].id;
    m_state.drawnChair = m_deck[static_cast<size_t>(DrawIndex(m_random, size))].holder;
}

void CMatchModel::AssignCards(int chair, const CardId* cards, int count)
{
    if (!IsChair(chair) || !cards)
        return;
    for (int i = 0; i < count; ++i)
        for (DeckCard& card : m_deck)
            if (card.id == cards[i])
            {
                card.state = DeckState::Held;
                card.holder = static_cast<uint8_t>(chair);
                break;
            }
}

void CMatchModel::MarkCardsPlayed(int, const CardId* cards, int count)
{
    for (int i = 0; cards && i < count; ++i)
    {
        if (cards[i] == kNoCard)
            continue;
        for (DeckCard& card : m_deck)
            if (card.id == cards[i])
            {
                // The holder stays recorded, but the chair queries no longer see the card since
                // they ask for Held.
                card.state = DeckState::Played;
                break;
            }
    }
}

int CMatchModel::GetChairCards(int chair, CardId* out, int max) const
{
    if (!out || max <= 0)
        return 0;
    std::fill(out, out + max, kNoCard);
    int n = 0;
    for (const DeckCard& card : m_deck)
        if (n < max && card.state == DeckState::Held && card.holder == chair)
            out[n++] = card.id;
    return n;
}

int CMatchModel::CountChairCards(int chair) const
{
    return static_cast<int>(std::count_if(
        m_deck.begin(), m_deck.end(),
        [chair](const DeckCard& c) { return c.state == DeckState::Held && c.holder == chair; }));
}

CardId CMatchModel::GetFirstCardOfChair(int chair) const
{
    for (const DeckCard& card : m_deck)
        if (card.state == DeckState::Held && card.holder == chair)
            return card.id;
    return kNoCard;
}

int CMatchModel::FindChairByPlace(int place, const MatchChairRecord* chairs) const
{
    if (!chairs)
        chairs = m_chairs;
    for (int i = 0; i < edition::kChairs; ++i)
        if (chairs[i].place == place)
            return chairs[i].chair;
    return -1;
}

HandType CMatchModel::GetHandType(int count, const CardId* cards) const
{
    // ClassifyAll is told kCardListLength whatever count is, so the rest must be kNoCard and the
    // buffer at least that long.
    CardId copy[64];
    std::fill(std::begin(copy), std::end(copy), kNoCard);
    if (cards && count > 0)
        std::copy(cards, cards + std::min(count, 64), copy);
    HandList list;
    m_cardRules.ClassifyAll(edition::kCardListLength, copy, list);
    return list.empty() ? HT_INVALID : list.front().type;
}

int CMatchModel::GetLastPlayType(int chair) const
{
    for (auto it = m_plays.rbegin(); it != m_plays.rend(); ++it)
        if (it->chair == chair)
            return it->handType;
    // -1 means no play at all, as distinct from a recorded HT_INVALID, which is 0.
    return -1;
}

int CMatchModel::CountPlays(int chair) const
{
    return static_cast<int>(std::count_if(
        m_plays.begin(), m_plays.end(), [chair](const PlayRecord& p) { return p.chair == chair; }));
}

void CMatchModel::GetLastPlayCards(int chair, CardId* out, int max) const
{
    if (!out || max <= 0)
        return;
    std::fill(out, out + max, kNoCard);
    for (auto it = m_plays.rbegin(); it != m_plays.rend(); ++it)
        if (it->chair == chair)
        {
            std::copy(it->cards, it->cards + std::min(max, edition::kCardListLength), out);
            return;
        }
}

void CMatchModel::SetRandomSeed(uint32_t seed)
{
    m_random.seed(seed);
    // The changed seed keeps the two engines from starting on the same sequence.
    m_cardRules.SetRandomSeed(seed ^ 0x9e3779b9u);
}

// AdvanceLevels changes levels without telling the card module; this call carries the new level
// over.
void CMatchModel::SelectLevelOfLevelChair()
{
    if (IsChair(m_state.levelChair))
        m_cardRules.SelectLevel(m_chairs[m_state.levelChair].level);
}
