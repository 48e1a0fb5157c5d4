/*
 * Runs a card game on a table: shuffling, dealing, bidding, turns, points and the state sent to a
 * chair. PrepareGame drives the setup, where each step leaves members that later steps read, and
 * the shuffled records in m_cards are their common ground. In the auction PlaceBid stores bids and
 * settles the banker, after which EndBidding gives that chair the turn and sets the teams.
 * FillTableInfo writes the state in a fixed layout and leaves out the hands of other chairs. Reset
 * must come before another PrepareGame, because new records are appended to m_cards.
 */
#include "rules/card_table_logic.h"
#include "rules/table_record_writer.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

// The clamped sizes bound later loops over fixed arrays: keptAside limits the writes into
// m_keptAsideCards, and kinds and valueKinds limit the scans of count tables. A negative deck size
// becomes 0, which keeps the size of the id vector in Shuffle valid.
CCardTableLogic::CCardTableLogic(int32_t tableNo, int32_t stakeStep, int32_t levelUnit,
                                 int32_t chairCount, int32_t options, int32_t reserved,
                                 int32_t counterCap, const CardTableConfig& config,
                                 const TableServices& services)
    : CTableLogic(tableNo, stakeStep, levelUnit, chairCount, options, reserved, counterCap,
                  services),
      m_deckSize(std::max(config.deckSize, 0)), m_copiesPerKind(config.copiesPerKind),
      m_cardsPerChair(config.cardsPerChair),
      m_keptAside(std::clamp(config.keptAside, 0, table::kMaxKeptAside)),
      m_kinds(std::clamp(config.kinds, 0, table::kMaxKinds)),
      m_valuesPerShape(config.valuesPerShape),
      m_valueKinds(std::clamp(config.valueKinds, 0, table::kMaxKinds)),
      m_turnLimit(config.turnLimit), m_delegatedTurnTime(config.delegatedTurnTime),
      m_forcedMoveLimit(config.forcedMoveLimit), m_minimumBid(config.minimumBid),
      m_maximumBid(config.maximumBid), m_defaultBid(config.defaultBid)
{
    // The source must hold at least 16 entries, as no length is passed with it.
    if (config.runTable != nullptr)
        std::copy(config.runTable, config.runTable + 16, m_runTable);
    // The qualified name runs this class's version whatever a derived class defines. It has to
    // follow the initializers, because Reset copies m_defaultBid into m_bidValue.
    CCardTableLogic::Reset(true);
}

CCardTableLogic::~CCardTableLogic()
{
    CCardTableLogic::Reset(true);
}

// Only a full reset forgets the first dealing and playing chairs. A partial one keeps them, so
// what EndGame chose survives it.
void CCardTableLogic::Reset(bool full)
{
    CTableLogic::Reset(full);
    if (full)
    {
        m_firstDealChair = -1;
        m_firstPlayChair = -1;
    }
    m_cards.clear();
    for (auto& row : m_kindCounts)
        std::fill(std::begin(row), std::end(row), 0);
    std::fill(std::begin(m_keptAsideCards), std::end(m_keptAsideCards), 0);
    m_bidCount = 0;
    std::fill(std::begin(m_bids), std::end(m_bids), BidRecord{});
    m_cutIndex = 0;
    m_trickPoints = 0;
    for (auto& row : m_reservedBlock)
        std::fill(std::begin(row), std::end(row), 0);
    std::fill(std::begin(m_reservedRow), std::end(m_reservedRow), 0);
    m_lastRemovalTick = 0;
    m_lastHandCount = 0;
    // DecideAuction compares the first bid with this value, so it must be the default again before
    // each auction.
    m_bidValue = m_defaultBid;
    m_flipIndex = -1;
    m_flipCard = -1;
}

// The order matters. Deal reads the records, the cut index and the first dealing chair;
// GetFlipCard reads m_flipIndex and the records; ChooseFirstPlayChair reads the banker.
void CCardTableLogic::PrepareGame()
{
    Shuffle();
    m_bankerChair = ChooseBanker();
    m_cutIndex = ChooseCutIndex();
    m_firstDealChair = ChooseFirstDealChair();
    Deal();
    m_flipIndex = ChooseFlipCardIndex();
    m_flipCard = GetFlipCard();
    m_firstPlayChair = ChooseFirstPlayChair();
}

int32_t CCardTableLogic::EndGame(const ResultHead& record, int32_t arg)
{
    // Both chairs are chosen before the base class ends the game, so they rest on the banker as it
    // stood during play.
    m_firstDealChair = ChooseNextFirstDealChair(record, arg);
    m_firstPlayChair = ChooseNextFirstPlayChair(record, arg);
    return CTableLogic::EndGame(record, arg);
}

int32_t CCardTableLogic::GetTableInfoSize() const
{
    return 5764;
}

// The offsets are a fixed layout: each block starts where the one before it ends, such as 444 + 7
// * 4 = 472. Adding or resizing a field shifts all that follow and also affects GetTableInfoSize.
// A null or short buffer is refused before anything is written.
int32_t CCardTableLogic::FillTableInfo(uint8_t* buffer, size_t size, int32_t chair, bool hideCards)
{
    if (buffer == nullptr || size < static_cast<size_t>(CCardTableLogic::GetTableInfoSize()))
        return 0;
    CTableLogic::FillTableInfo(buffer, size, chair, hideCards);
    CRecordWriter out(buffer, size);
    const int32_t head[] = {m_deckSize, m_copiesPerKind,  m_cardsPerChair, m_keptAside,
                            m_kinds,    m_valuesPerShape, m_valueKinds};
    out.PutArray(444, head, 7);
    out.PutArray(472, m_runTable, 16);
    const int32_t limits[] = {m_turnLimit,      m_forcedMoveLimit, m_delegatedTurnTime,
                              m_minimumBid,     m_maximumBid,      m_defaultBid,
                              m_firstDealChair, m_firstPlayChair};
    out.PutArray(536, limits, 8);
    int32_t kept[table::kMaxKeptAside];
    FillMinusOne(kept, table::kMaxKeptAside);
    // Only the banker gets the cards set aside; other chairs receive -1 in each place.
    if (InRange(chair) && chair == m_bankerChair)
        std::copy(std::begin(m_keptAsideCards), std::end(m_keptAsideCards), kept);
    out.PutArray(568, kept, table::kMaxKeptAside);
    for (int32_t c = 0; c < table::kMaxChairs; ++c)
    {
        int32_t list[table::kListCards];
        FillMinusOne(list, table::kListCards);
        // A chair sees its own hand at most, and not even that with hideCards. The lists of the
        // others are sent filled with -1, so the layout stays the same for all.
        if (c == chair && InRange(chair) && !hideCards)
            GetChairCards(c, list, table::kListCards);
        // Each list takes 256 bytes, so the one of chair 3 starts at 696 + 768 = 1464.
        out.PutArray(696 + 256 * static_cast<size_t>(c), list, table::kListCards);
    }
    out.Put(2744, m_bidCount);
    for (int b = 0; b < table::kMaxBids; ++b)
    {
        const BidRecord& bid = m_bids[b];
        const int32_t words[7] = {bid.chair,     bid.pass,      bid.value,    bid.unused[0],
                                  bid.unused[1], bid.unused[2], bid.unused[3]};
        out.PutArray(2748 + 28 * static_cast<size_t>(b), words, 7);
    }
    const int32_t tail[] = {m_bidValue, m_cutIndex, m_flipIndex, m_flipCard, m_trickPoints};
    out.PutArray(3644, tail, 5);
    for (int32_t c = 0; c < table::kMaxChairs; ++c)
        out.PutArray(3664 + 256 * static_cast<size_t>(c), m_reservedBlock[c], table::kMaxKinds);
    out.PutArray(5712, m_reservedRow, table::kMaxChairs);
    out.Put(5744, m_lastHandCount);
    return 1;
}

int32_t CCardTableLogic::GetResultInfoSize() const
{
    return 580;
}

int32_t CCardTableLogic::FillResultInfo(uint8_t* record, size_t size, int32_t arg, int32_t chair)
{
    return CTableLogic::FillResultInfo(record, size, arg, chair);
}

// This is more than a read: each call with a nonzero roundCounter adds it to m_roundCount. Passing
// the same record twice counts it twice.
int32_t CCardTableLogic::GetRoundCount(const ResultHead& record, int32_t)
{
    if (record.roundCounter != 0)
        m_roundCount = table::Clamp32(int64_t{m_roundCount} + record.roundCounter);
    return m_roundCount;
}

int32_t CCardTableLogic::FillChairCards(uint8_t*, size_t)
{
    return 1;
}

int32_t CCardTableLogic::AssignBankerTeams()
{
    for (int32_t c = 0; c < m_chairCount; ++c)
        m_teams[c] = c == m_bankerChair ? 0 : 1;
    return 2;
}

int32_t CCardTableLogic::ChooseCutIndex()
{
    return 0;
}
int32_t CCardTableLogic::ChooseFlipCardIndex()
{
    // A position in the shuffled records and not a card id: a deck of 54 gives position 27.
    return m_deckSize / 2;
}
int32_t CCardTableLogic::GetFlipCard()
{
    return GetCardId(m_flipIndex);
}
int32_t CCardTableLogic::ChooseFirstDealChair()
{
    return RandomBelow(m_random, m_chairCount);
}
int32_t CCardTableLogic::ChooseFirstPlayChair()
{
    return m_bankerChair;
}

int32_t CCardTableLogic::ChooseNextFirstDealChair(const ResultHead&, int32_t)
{
    return RandomBelow(m_random, m_chairCount);
}

int32_t CCardTableLogic::ChooseNextFirstPlayChair(const ResultHead&, int32_t)
{
    return m_bankerChair;
}

bool CCardTableLogic::IsFreeLead() const
{
    return (m_status & table::TS_HAND_ON_TABLE) == 0;
}

int32_t CCardTableLogic::HeldCardCount(int32_t chair)
{
    return GetCardCount(chair);
}

// Tries the m_chairCount - 1 steps after the given chair and does not come back to it, so -1 means
// that no other chair was found holding cards.
int32_t CCardTableLogic::FindNextChairWithCards(int32_t chair)
{
    if (!InRange(chair))
        return -1;
    int32_t c = chair;
    for (int32_t step = 1; step < m_chairCount; ++step)
    {
        c = GetNextChair(c);
        if (HeldCardCount(c) > 0)
            return c;
    }
    return -1;
}

void CCardTableLogic::Shuffle()
{
    std::vector<int32_t> ids(static_cast<size_t>(m_deckSize));
    MakePermutation(m_random, ids.data(), m_deckSize);
    BuildCardRecords(ids);
}

// The order of ids becomes the record order that Deal walks through. Shape and value are stored in
// the record, so the kind counts need no lookup by id later.
int32_t CCardTableLogic::BuildCardRecords(const std::vector<int32_t>& ids)
{
    for (const int32_t id : ids)
        m_cards.push_back({id, GetCardShape(id), GetCardValue(id), 0, -1, -1, 0});
    return static_cast<int32_t>(m_cards.size());
}

// A nonzero "Made" entry loads the stored order into ids; otherwise the given order is written
// out. Without a test store it returns 0 and leaves ids alone.
int32_t CCardTableLogic::LoadOrSaveTestDeck(std::vector<int32_t>& ids)
{
    if (m_testDeck == nullptr)
        return 0;
    if (std::atoi(m_testDeck->Read("Card", "Made", "0", 32).c_str()) != 0)
    {
        const std::string total = m_testDeck->Read("Card", "Total", "", 4096);
        size_t start = 0;
        // Reads numbers separated by bars, so "12|5|30|" gives 12, 5 and 30, and the closing bar
        // adds no entry. If the text ends early, the remaining ids keep the values they came in
        // with.
        for (int32_t i = 0; i < m_deckSize && i < 514 && i < static_cast<int32_t>(ids.size()); ++i)
        {
            if (start >= total.size())
                break;
            size_t end = total.find('|', start);
            if (end == std::string::npos)
                end = total.size();
            ids[static_cast<size_t>(i)] = std::atoi(total.substr(start, end - start).c_str());
            start = end + 1;
        }
        return 1;
    }
    std::string total;
    for (const int32_t id : ids)
        total += std::to_string(id) + "|";
    m_testDeck->Write("Card", "Total", total);
    return 1;
}

// The value is both input and output: it is replaced when loading and written to the store when
// saving.
int32_t CCardTableLogic::LoadOrSaveTestValue(const char* key, int32_t& value)
{
    if (m_testDeck == nullptr)
        return value;
    if (std::atoi(m_testDeck->Read("Card", "Made", "0", 32).c_str()) != 0)
        value = std::atoi(m_testDeck->Read("Card", key, "0", 32).c_str());
    else
        m_testDeck->Write("Card", key, std::to_string(value));
    return value;
}

// The division rounds down: 54 cards with 3 set aside and 3 chairs give 17 each. A remainder is
// dealt to nobody.
int32_t CCardTableLogic::GetCardsPerChair() const
{
    return (m_deckSize - m_keptAside) / m_chairCount;
}

// Hands out one card per chair and round, starting at the cut and wrapping at the end of the deck.
// With 54 cards, 3 set aside, 3 chairs and cut 0, positions 0 to 50 are dealt and 51 to 53 are set
// aside.
void CCardTableLogic::Deal()
{
    const int32_t total = static_cast<int32_t>(m_cards.size());
    if (total == 0)
        return;
    int64_t p = std::max(m_cutIndex, 0);
    const int32_t rounds = GetCardsPerChair();
    for (int32_t round = 0; round < rounds; ++round)
    {
        int32_t c = InRange(m_firstDealChair) ? m_firstDealChair : 0;
        for (int32_t k = 0; k < m_chairCount; ++k)
        {
            const int32_t index = static_cast<int32_t>(p % total);
            m_cards[static_cast<size_t>(index)].state = 1;
            m_cards[static_cast<size_t>(index)].owner = c;
            // GetCardCount sums these counts, so without this line the chair would seem to hold no
            // cards.
            IncKindCountAt(c, index);
            ++p;
            // Steps to the next lower chair. Adding m_chairCount first keeps the remainder from
            // going negative: three chairs starting at 0 are served 0, 2, 1.
            c = (c + m_chairCount - 1) % m_chairCount;
        }
    }
    // Continues at the position where dealing stopped. These records get neither state 1 nor an
    // owner here, so they belong to no hand.
    for (int32_t k = 0; k < m_keptAside; ++k, ++p)
        m_keptAsideCards[k] = m_cards[static_cast<size_t>(p % total)].id;
}

// Counts all records whatever their state or owner, so it checks the make-up of the deck and not
// who holds what.
int32_t CCardTableLogic::CheckDeal()
{
    int32_t counts[table::kMaxKinds] = {};
    for (const CardRecord& card : m_cards)
    {
        const int32_t kind = card.shape * m_valuesPerShape + card.value;
        if (ValidKind(kind))
            ++counts[kind];
    }
    // Kinds that are a multiple of m_valuesPerShape stand for value 0 and are not checked: with 14
    // values per shape these are 0, 14, 28 and so on. Testing for zero first prevents a division
    // by zero.
    for (int32_t kind = 0; kind < m_kinds; ++kind)
        if (m_valuesPerShape != 0 && kind % m_valuesPerShape != 0 &&
            counts[kind] != m_copiesPerKind)
            return 0;
    return 1;
}

int32_t CCardTableLogic::Reserved153(int32_t, int32_t)
{
    return -1;
}

// With mask 0x100, the values 0x105 and 0x005 count as equal.
bool CCardTableLogic::EqualIgnoringBits(int32_t a, int32_t b, int32_t mask) const
{
    return (a & ~mask) == (b & ~mask);
}

int32_t CCardTableLogic::CanFormRun(const int32_t*, int32_t, int32_t)
{
    return 1;
}

int32_t CCardTableLogic::MarkTrickStarted()
{
    return SetStatusBits(0x100);
}

// Takes up to m_chairCount steps, one more than FindNextChairWithCards, so the turn can come back
// to the same chair when only that one has cards. If nobody has any, the turn stays where it is.
int32_t CCardTableLogic::AdvanceTurn()
{
    if (!InRange(m_turnChair))
        return m_turnChair;
    int32_t c = m_turnChair;
    for (int32_t step = 0; step < m_chairCount; ++step)
    {
        c = GetNextChair(c);
        if (GetCardCount(c) > 0)
        {
            SetTurnChair(c);
            break;
        }
    }
    return m_turnChair;
}

int32_t CCardTableLogic::SetLastHand(int32_t, const int32_t*, int32_t)
{
    return 1;
}
int32_t CCardTableLogic::ClearLastHand()
{
    return 1;
}

// Reads kListCards entries and skips negative ones. Cards with values 4 and 9 together give 5 + 10
// = 15.
int32_t CCardTableLogic::CountPoints(int32_t, const int32_t* cards, int32_t)
{
    if (cards == nullptr)
        return 0;
    int64_t points = 0;
    for (int32_t i = 0; i < table::kListCards; ++i)
        if (cards[i] >= 0)
            points += GetCardPoints(cards[i]);
    return table::Clamp32(points);
}

int32_t CCardTableLogic::Reserved161(int32_t, int32_t, int32_t)
{
    return 0;
}

// The new total is in m_trickPoints; the return value is 0 whatever was added.
int32_t CCardTableLogic::AddPlayedPoints(int32_t chair, const int32_t* cards, int32_t flag)
{
    m_trickPoints = table::Clamp32(int64_t{m_trickPoints} + CountPoints(chair, cards, flag));
    return 0;
}

int32_t CCardTableLogic::Reserved163(int32_t, int32_t, int32_t)
{
    return 0;
}

int32_t CCardTableLogic::GetCardPoints(int32_t cardId)
{
    const int32_t value = GetCardValue(cardId);
    if (value == 4)
        return 5;
    if (value == 9 || value == 12)
        return 10;
    return 0;
}

int32_t CCardTableLogic::OnChairFinished(int32_t, int32_t, int32_t)
{
    m_endKind = 0;
    return 0;
}

// Only the chair whose turn it is may bid. The limit on m_bidCount also protects the array write
// in AppendBid, which makes no check of its own. A pass is accepted with any value, a real bid
// only from 0 to 3.
bool CCardTableLogic::IsAcceptableBid(const BidRequest& bid) const
{
    if (!InRange(bid.chair) || bid.chair != m_turnChair || m_bidCount >= table::kMaxBids)
        return false;
    return bid.pass != 0 || (bid.value >= 0 && bid.value <= 3);
}

void CCardTableLogic::AppendBid(const BidRequest& bid)
{
    BidRecord& record = m_bids[m_bidCount++];
    // Clears the unused words as well, because FillTableInfo sends them along.
    record = BidRecord{};
    record.chair = bid.chair;
    record.pass = bid.pass;
    record.value = bid.pass != 0 ? 0 : bid.value;
}

void CCardTableLogic::DecideAuction(int32_t count)
{
    const bool lowest = (m_options & table::OPT_LOWEST_BID) != 0;
    bool any = false;
    for (int32_t b = 0; b < count; ++b)
    {
        const BidRecord& bid = m_bids[b];
        if (bid.pass != 0)
            continue;
        // Equality counts as better, so the later of two equal bids wins: in a highest-bid auction
        // starting from 0, the bids 1, 2, 2 make the third bidder the banker. A bid on the wrong
        // side of the starting value is passed over.
        if (lowest ? bid.value <= m_bidValue : bid.value >= m_bidValue)
        {
            m_bidValue = bid.value;
            m_bankerChair = bid.chair;
            any = true;
        }
    }
    // Without a winning bid the banker chosen earlier stays in place.
    if (!any)
        m_bidValue = m_defaultBid;
}

// Returns 0 for a refused bid and 1 for a stored one. It only ever sets done to 1, so the caller
// must clear it beforehand. Once done is set, the turn has not moved, and EndBidding passes it to
// the banker.
int32_t CCardTableLogic::PlaceBid(const BidRequest& bid, int32_t& done)
{
    if (!IsAcceptableBid(bid))
        return 0;
    AppendBid(bid);
    const BidRecord& placed = m_bids[m_bidCount - 1];
    const bool lowest = (m_options & table::OPT_LOWEST_BID) != 0;
    // The limit that ends the auction at once depends on its direction: m_maximumBid is the
    // highest value that does so when low bids win, m_minimumBid the lowest when high bids win.
    // With m_minimumBid at 3, a bid of 3 settles it.
    const bool winsAtOnce =
        placed.pass == 0 && (lowest ? placed.value <= m_maximumBid : placed.value >= m_minimumBid);
    if (winsAtOnce)
    {
        m_bidValue = placed.value;
        m_bankerChair = placed.chair;
        done = 1;
        return 1;
    }
    if ((m_options & table::OPT_DECIDE_WHEN_ALL_BID) && m_bidCount >= m_chairCount)
    {
        DecideAuction(m_chairCount);
        done = 1;
        return 1;
    }
    // The bid array is full, so the auction must be decided now; IsAcceptableBid would refuse any
    // further bid.
    if (m_bidCount == table::kMaxBids)
    {
        DecideAuction(m_bidCount);
        done = 1;
        return 1;
    }
    SetTurnChair(GetNextChair(GetTurnChair()));
    return 1;
}

// Needs the banker to be settled, since both the turn and the teams are taken from m_bankerChair.
int32_t CCardTableLogic::EndBidding()
{
    ClearStatusBits(table::TS_BIDDING);
    SetTurnChair(m_bankerChair);
    AssignBankerTeams();
    return 1;
}

int32_t CCardTableLogic::Reserved168(int32_t)
{
    return 1;
}

// Allows two seconds beyond the limit: with m_turnLimit at 15, more than 17000 ticks must have
// passed.
bool CCardTableLogic::IsTurnTimedOut(int32_t) const
{
    return static_cast<int64_t>(Now() - m_turnStartTick) > (int64_t{m_turnLimit} + 2) * 1000;
}

// Checks the turn and the ownership of the cards, not how they rank against an earlier hand. A
// refused play leaves out filled with -1, and since that happens before cards is read, the two
// arrays must not overlap.
int32_t CCardTableLogic::CheckPlay(int32_t chair, const int32_t* cards, int32_t, int32_t,
                                   int32_t* out)
{
    if (cards == nullptr || out == nullptr)
        return 0;
    FillMinusOne(out, table::kListCards);
    if (chair != m_turnChair || !ChairHoldsCards(chair, cards))
        return 0;
    std::copy(cards, cards + table::kListCards, out);
    return 1;
}

int32_t CCardTableLogic::GetKeptAsideCard(int index) const
{
    return index >= 0 && index < table::kMaxKeptAside ? m_keptAsideCards[index] : -1;
}
