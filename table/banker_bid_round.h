#pragma once
// The banker bid's model: the bid history by rounds (one row per round, one column per
// chair), the chairs that have passed and whose turn it is next.
#include "editions/edition.h"

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

constexpr unsigned kBidSound = 2029;
constexpr unsigned kBidPassSound = 2030;
// The point values of the bids, one per choice; a bid is an index into them.
constexpr std::array<int, 4> kBidPoints = {1, 2, 3, 4};

// One bid as it is recorded: user id, chair, pass flag (not 0: a pass), bid.
struct BankerBid
{
    int32_t userId;
    int32_t chair;
    int32_t pass;
    int32_t bid;
};
static_assert(sizeof(BankerBid) == 16, "four words");

// What one recorded bid leads to.
struct BidOutcome
{
    bool accepted;    // false: a chair or bid out of range, nothing changed
    std::string text; // the bidder's cell: "-" or "%d分"
    unsigned sound;   // kBidPassSound or kBidSound
    int choice;       // the choice to check after a bid (bid + 1); -1 after a pass
    int nextChair;    // the next bidder; -1 when every chair has passed
};

class CBankerBidRound
{
public:
    static constexpr int kChairs = edition::kChairs;
    static constexpr const char* kPassText = "-";
    static constexpr const char* kNextText = "？";
    using Row = std::array<std::string, kChairs>;

    CBankerBidRound() : m_rows(1) {}

    BidOutcome OnBid(const BankerBid& bid);

    const std::vector<Row>& GetRows() const { return m_rows; }
    bool HasPassed(int chair) const { return m_passed.count(chair) != 0; }
    bool AllPassed() const { return static_cast<int>(m_passed.size()) >= kChairs; }
    // The index of the checked choice after the last bid; 0 before any.
    int GetChosen() const { return m_chosen; }

private:
    int FindNextBidder(int chair);

    std::vector<Row> m_rows;
    std::map<int, int32_t> m_passed; // chair to user id
    int m_chosen = 0;
};
