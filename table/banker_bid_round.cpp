/*
 * Keeps the bid history and the turn order: OnBid checks a bid, writes its cell in the newest row
 * and, unless every chair has passed, lets FindNextBidder mark the next chair still bidding.
 */
#include "table/banker_bid_round.h"

#include <algorithm>

BidOutcome CBankerBidRound::OnBid(const BankerBid& bid)
{
    BidOutcome outcome{false, std::string(), 0, -1, -1};
    const bool pass = bid.pass != 0;
    if (bid.chair < 0 || bid.chair >= kChairs)
        return outcome;
    if (!pass && (bid.bid < 0 || bid.bid >= static_cast<int32_t>(kBidPoints.size())))
        return outcome;
    outcome.accepted = true;
    if (pass)
    {
        outcome.text = kPassText;
        outcome.sound = kBidPassSound;
        // Keyed by chair, so a repeated pass doesn't count twice in AllPassed.
        m_passed[bid.chair] = bid.userId;
    }
    else
    {
        // Bid 2 gives choice 3 and the text for 3 points.
        outcome.choice = std::max(bid.bid + 1, 0);
        m_chosen = outcome.choice;
        outcome.text = std::to_string(kBidPoints[static_cast<size_t>(bid.bid)]) + "分";
        outcome.sound = kBidSound;
    }
    m_rows.back()[static_cast<size_t>(bid.chair)] = outcome.text;
    if (!AllPassed())
        outcome.nextChair = FindNextBidder(bid.chair);
    return outcome;
}

int CBankerBidRound::FindNextBidder(int chair)
{
    // Not every chair has passed, so one round finds a bidder.
    for (int step = 0; step < kChairs; ++step)
    {
        chair = (chair + 1) % kChairs;
        // Wrapping to chair 0 opens a new round before its cell is written, even if chair 0 has
        // passed.
        if (chair == 0)
            m_rows.emplace_back();
        Row& last = m_rows.back();
        if (HasPassed(chair))
        {
            last[static_cast<size_t>(chair)] = kPassText;
            continue;
        }
        last[static_cast<size_t>(chair)] = kNextText;
        return chair;
    }
    return -1;
}
