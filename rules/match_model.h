#pragma once
// The match model: seats and teams, levels, finishing places, the deck and who holds which
// card, with the card module under the current level.
#include "rules/game_card_rules.h"
#include "rules/match_records.h"

#include <vector>

class CMatchModel
{
public:
    CMatchModel();
    CMatchModel(const CMatchModel&) = default;
    CMatchModel& operator=(const CMatchModel&) = default;

    virtual void AdvanceLevels();
    virtual void InitLevelList();
    virtual ~CMatchModel();
    virtual void Reset();
    virtual int AssignTeams();
    virtual void Hook(int first, int second);

    int SetTeams(int n);
    // The level after level in the level list; the last, 0 and unknown levels give the first.
    int GetNextLevel(int level) const;
    void BuildDeck();
    void DealCards();
    void AssignCards(int chair, const CardId* cards, int count);
    void MarkCardsPlayed(int ignored, const CardId* cards, int count);
    // Fills max entries of out with -1 and writes at most max held ids, in deck order.
    int GetChairCards(int chair, CardId* out, int max) const;
    int CountChairCards(int chair) const;
    CardId GetFirstCardOfChair(int chair) const;
    int FindChairByPlace(int place, const MatchChairRecord* chairs) const;
    HandType GetHandType(int count, const CardId* cards) const;
    int GetLastPlayType(int chair) const;
    int CountPlays(int chair) const;
    // Writes at most max entries: the cards of the chair's latest play, then -1; out[0] = -1
    // when the chair has none.
    void GetLastPlayCards(int chair, CardId* out, int max) const;

    CGameCardRules& GetCardRules() { return m_cardRules; }
    const CGameCardRules& GetCardRules() const { return m_cardRules; }
    MatchState& GetState() { return m_state; }
    const MatchState& GetState() const { return m_state; }
    const MatchState& GetPreviousState() const { return m_previousState; }
    MatchChairRecord* GetChairs() { return m_chairs; }
    const MatchChairRecord* GetChairs() const { return m_chairs; }
    const MatchChairRecord* GetPreviousChairs() const { return m_previousChairs; }
    std::vector<PlayRecord>& GetPlays() { return m_plays; }
    const std::vector<PlayRecord>& GetPlays() const { return m_plays; }
    const std::vector<DeckCard>& GetDeck() const { return m_deck; }

    // Replaces the seeds of this model's engine and of its card module's (tests, replays).
    void SetRandomSeed(uint32_t seed);

protected:
    static bool IsChair(int chair) { return chair >= 0 && chair < edition::kChairs; }
    // Applies the level of the level chair to the card module.
    void SelectLevelOfLevelChair();

    CGameCardRules m_cardRules;
    MatchState m_state;
    MatchState m_previousState;
    MatchChairRecord m_previousChairs[edition::kChairs];
    MatchChairRecord m_chairs[edition::kChairs];
    std::vector<PlayRecord> m_plays;
    std::vector<DeckCard> m_deck;
    CRandomEngine m_random;
};
