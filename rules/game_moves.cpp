// Plays and passes applied whole, in the one order the rest of the chain expects.
#include "rules/game_logic.h"

// Goes on with the card list that CheckPlay wrote to outcome.cards, not with the caller's list.
MoveOutcome CGameLogic::ApplyPlay(int32_t chair, const int32_t* cards, int32_t type)
{
    MoveOutcome outcome;
    FillMinusOne(outcome.cards, table::kListCards);
    if (CheckPlay(chair, cards, 0, type, outcome.cards) != 1)
        return outcome;
    if (!RecordPlay(chair, outcome.cards, type))
    {
        // A refused move must carry no cards, so the list is blanked again.
        FillMinusOne(outcome.cards, table::kListCards);
        return outcome;
    }
    outcome.accepted = true;
    RemoveCards(chair, outcome.cards);
    MarkTrickStarted();
    if (m_match.CountChairCards(chair) == 0)
    {
        outcome.finished = true;
        outcome.result = OnChairFinished(chair, 0, 0);
        // The hand is over, so the turn is not advanced and nextChair keeps its -1.
        if (outcome.result != 0)
            return outcome;
    }
    AdvanceTurn();
    outcome.nextChair = m_turnChair;
    return outcome;
}

MoveOutcome CGameLogic::ApplyPass(int32_t chair)
{
    MoveOutcome outcome;
    FillMinusOne(outcome.cards, table::kListCards);
    // With no play on the table the turn chair has to lead, so its pass is refused.
    if (!InRange(chair) || chair != m_turnChair || LatestPlay() == nullptr ||
        m_match.CountChairCards(chair) == 0)
        return outcome;
    outcome.accepted = true;
    int32_t done = 0;
    PassTurn(done);
    if (done != 0)
    {
        EndTrick();
        outcome.newTrick = true;
    }
    outcome.nextChair = m_turnChair;
    return outcome;
}
