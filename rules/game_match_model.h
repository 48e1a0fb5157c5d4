/*
 * Extends the base match model with per-chair arrays and with the step from one hand to the next.
 * StartHand opens a hand, and AdvanceLevels closes it by settling levels, level chair and first
 * chair. The non-const getters hand out the member arrays themselves, so a write through them
 * changes the model at once.
 */
#pragma once
// This game's match model: its level list and level rule, tribute marks and a new hand.
#include "rules/match_model.h"

class CGameMatchModel : public CMatchModel
{
public:
    CGameMatchModel();

    void AdvanceLevels() override;
    void InitLevelList() override;
    void Reset() override;
    virtual void StartHand();

    // Gives the lowest chair whose declaration state is 1, or -1 when there is none.
    int FindFirstMarkedChair() const;

    int* GetPayMarks() { return m_payMarks; }
    const int* GetPayMarks() const { return m_payMarks; }
    int* GetReceiveMarks() { return m_receiveMarks; }
    const int* GetReceiveMarks() const { return m_receiveMarks; }
    int* GetDeclarationStates() { return m_declarationStates; }
    const int* GetDeclarationStates() const { return m_declarationStates; }
    int* GetChairValues() { return m_chairValues; }
    int (*GetTributeCards())[edition::kTributeCardsPerChair] { return m_tributeCards; }
#if defined(EDITION_TAZU)
    int (*GetReceivedTributeCards())[edition::kTributeCardsPerChair]
    {
        return m_receivedTributeCards;
    }
    const int (*GetReceivedTributeCards() const)[edition::kTributeCardsPerChair]
    {
        return m_receivedTributeCards;
    }
    int GetMatchDrawnChair() const
    {
        return m_matchDrawnChair;
    }
    // Has to come after StartHand opens a match, since the Reset it runs puts this chair back to
    // -1.
    void SetMatchDrawnChair(int chair)
    {
        m_matchDrawnChair = chair;
    }
#endif

private:
    void MarkTribute();
    // Marks, per-chair values and tribute cards as a reset leaves them.
    void ClearMatchArrays();
    void ClearHandArrays();

    int m_payMarks[edition::kChairs];
    int m_receiveMarks[edition::kChairs];
    std::vector<DeckCard> m_spareDeck;
    int m_declarationStates[edition::kChairs];
    int m_chairValues[edition::kChairs];
    int m_tributeCards[edition::kChairs][edition::kTributeCardsPerChair];
#if defined(EDITION_TAZU)
    int m_receivedTributeCards[edition::kChairs][edition::kTributeCardsPerChair];
    int m_matchDrawnChair;
#endif
};
