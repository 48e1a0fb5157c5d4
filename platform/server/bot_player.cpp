/*
 * Plays a seat by asking the match what it owes and answering through the match's own calls. Act
 * picks the answer for the current phase, using ChooseReturn and ChoosePlay where a card must be
 * selected, and PlayUntilIdle repeats Act until the hand is over. No state is kept here: the cards
 * and earlier plays are read from the match each time.
 */
#include "platform/server/bot_player.h"

#include "platform/server/protocol_codes.h"

namespace
{
constexpr int kList = CTableMatch::kList;

std::vector<int32_t> HeldCards(const CTableMatch& match, int32_t chair)
{
    // Prefilled with -1, the mark for an empty slot that the loops below test for.
    std::vector<int32_t> held(kList, -1);
    match.GetLogic().GetMatch().GetChairCards(chair, held.data(), kList);
    return held;
}
} // namespace

std::vector<int32_t> CBotPlayer::ChoosePlay(const CTableMatch& match, int32_t chair)
{
    const CGameMatchModel& model = match.GetLogic().GetMatch();
    const CGameCardRules& rules = model.GetCardRules();
    const std::vector<int32_t> held = HeldCards(match, chair);
    std::vector<int32_t> play(kList, -1);
    const std::vector<PlayRecord>& plays = model.GetPlays();
    if (plays.empty())
    {
        // The weakest group: every held card of the lowest card's value.
        const int32_t lowest = rules.FindLowestCard(held.data(), kList);
        // Leading needs at least one held card, since the group is built around the lowest one.
        const int value = rules.GetCardValue(lowest);
        int n = 0;
        for (const int32_t id : held)
            if (id != -1 && rules.GetCardValue(id) == value)
                play[static_cast<size_t>(n++)] = id;
        // Type 0 means the cards do not form a playable hand together. The lead then falls back to
        // the lowest card alone, with the rest of the list cleared.
        if (model.GetHandType(kList, play.data()) == 0)
        {
            play.assign(kList, -1);
            play[0] = lowest;
        }
        return play;
    }
    ClassifiedHand found;
    found.Clear();
    // Only the latest play has to be beaten. A result of 0 means nothing held can do it, and the
    // empty list tells Act to pass.
    if (rules.SearchBeatingHand(plays.back().cards, kList, held.data(), kList, found) == 0)
        return {};
    for (int i = 0; i < kList && found.cards[i] != -1; ++i)
        play[static_cast<size_t>(i)] = found.cards[i];
    return play;
}

int32_t CBotPlayer::ChooseReturn(const CTableMatch& match, int32_t chair)
{
    const CGameMatchModel& model = match.GetLogic().GetMatch();
    const std::vector<int32_t> held = HeldCards(match, chair);
#if defined(EDITION_TAZU)
    return model.GetCardRules().FindLowestCard(
        held.data(), kList, model.GetReceivedTributeCards()[chair], edition::kTributeCardsPerChair);
#else
    return model.GetCardRules().FindLowestCard(held.data(), kList);
#endif
}

// True means the match accepted the move with RC_OK; a refused move gives false, just as having no
// duty does.
bool CBotPlayer::Act(CTableMatch& match, int32_t chair)
{
    if (!match.HasDuty(chair))
        return false;
    const CGameMatchModel& model = match.GetLogic().GetMatch();
    switch (match.GetPhase())
    {
    case TablePhase::Idle:
        return false;
    case TablePhase::DealAck:
        return match.AckDeal(chair) == proto::RC_OK;
    case TablePhase::Declare:
        return match.Declare(chair, 0) == proto::RC_OK;
    case TablePhase::Pay:
    {
        const std::vector<int32_t> held = HeldCards(match, chair);
        return match.Pay(chair, model.GetCardRules().FindHighestCard(held.data(), kList)) ==
               proto::RC_OK;
    }
    case TablePhase::Choose:
    case TablePhase::ChooseReturn:
        return match.Choose(chair, -1) == proto::RC_OK;
    case TablePhase::Return:
        return match.Return(chair, ChooseReturn(match, chair)) == proto::RC_OK;
    // Play leaves the switch for the code below, where the choice is between passing and playing.
    case TablePhase::Play:
        break;
    }
    const std::vector<int32_t> play = ChoosePlay(match, chair);
    if (play.empty())
        return match.Pass(chair).result == proto::RC_OK;
    return match.Play(chair, play.data(), model.GetHandType(kList, play.data())).result ==
           proto::RC_OK;
}

int32_t CBotPlayer::PlayUntilIdle(CTableMatch& match, int32_t maxSteps)
{
    for (int32_t step = 0; step < maxSteps; ++step)
    {
        // Checked before each step, so a match with no hand running returns 0 at once.
        if (!match.IsHandRunning())
            return step;
        // Fetched anew for each step because a move can change who has a duty; only the first
        // chair listed acts.
        const std::vector<int32_t> chairs = match.GetDutyChairs();
        if (chairs.empty() || !Act(match, chairs.front()))
            return -1;
    }
    return -1;
}
