#pragma once
// The top of the table-rules chain, bound to this game: the hand lives in an embedded match
// model whose card module classifies the plays; the end-of-hand rules, the scores of a hand,
// the banker bid, the play phase and the records that describe a game to one chair.
#include "rules/game_match_model.h"
#include "rules/shedding_logic.h"

namespace table
{
constexpr int32_t RESULT_SINGLE_WIN = 256;
constexpr int32_t RESULT_DOUBLE_WIN = 512;
constexpr int32_t RESULT_BANKER = 1024;
constexpr int32_t RESULT_DRAW = 2048;
constexpr int32_t RESULT_SPECIAL_HAND = 4096;
constexpr int kGameChairs = edition::kChairs;
constexpr int kHandList = edition::kCardListLength;
} // namespace table

// What an accepted move changed. A refused move has accepted false and changed nothing.
struct MoveOutcome
{
    bool accepted = false;
    int32_t cards[table::kListCards]; // the cards taken from the hand, -1 after them
    int32_t nextChair = -1;           // -1 once the hand has ended
    bool newTrick = false;            // the next chair leads
    bool finished = false;            // the mover holds no cards any more
    int32_t result = 0;               // the round result once the hand has ended
};

// The construction values the client uses.
CardTableConfig MakeGameTableConfig();

class CGameLogic : public CSheddingLogic
{
public:
    explicit CGameLogic(const TableServices& services = {});
    CGameLogic(int32_t tableNo, int32_t stakeStep, int32_t levelUnit, int32_t chairCount,
               int32_t options, int32_t reserved, int32_t counterCap, const CardTableConfig& config,
               const TableServices& services = {});
    ~CGameLogic() override;

    void Reset(bool full) override;
    void PrepareGame() override;
    int32_t PrepareScores() override;
    int32_t EndGame(const ResultHead& record, int32_t arg) override;
    int32_t GetGameStateSize() const override;
    int32_t FillGameState(uint8_t* buffer, size_t size, int32_t chair, bool hideCards) override;
    int32_t GetStartInfoSize() const override;
    int32_t FillStartInfo(uint8_t* buffer, size_t size, int32_t chair, bool hideCards) override;
    int32_t GetResultInfoSize() const override;
    int32_t FillResultInfo(uint8_t* record, size_t size, int32_t arg, int32_t chair) override;
    int32_t AssignTeams() override;
    int32_t GetTeamCount(const ResultHead& record, int32_t arg) override;
    int32_t AdvanceRoundCount() override;
    int32_t ChooseBanker() override;
    int32_t ChooseFirstDealChair() override;
    int32_t ChooseFirstPlayChair() override;
    int32_t ChooseNextBanker(const ResultHead& record, int32_t arg) override;
    int32_t ChooseNextFirstDealChair(const ResultHead& record, int32_t arg) override;
    int32_t ChooseNextFirstPlayChair(const ResultHead& record, int32_t arg) override;
    int32_t MarkPlaying() override;
    int32_t CalcScores(ResultHead& record, int32_t arg, int32_t* scoreChanges,
                       int32_t* depositChanges) override;
    bool IsPlaying() const override;
    int32_t GetActingChair(int32_t chair, int32_t seconds) const override;
    int32_t GetScoreSign(int32_t a, int32_t b, int32_t amount) override;
    bool IsInStartGrace(int32_t seconds) const override;
    int32_t FillChairCards(uint8_t* body, size_t size) override;
    int32_t AssignBankerTeams() override;
    void Shuffle() override;
    void Deal() override;
    int32_t GetCardsPerChair() const override;
    int32_t CheckDeal() override;
    int32_t GetChairCards(int32_t chair, int32_t* out, int32_t n) override;
    void RemoveCards(int32_t chair, const int32_t* cards) override;
    int32_t GetCardShape(int32_t cardId) override;
    int32_t GetCardValue(int32_t cardId) override;
    int32_t AdvanceTurn() override;
    int32_t SetLastHand(int32_t chair, const int32_t* cards, int32_t value) override;
    int32_t CountPoints(int32_t chair, const int32_t* cards, int32_t flag) override;
    int32_t GetCardPoints(int32_t cardId) override;
    int32_t OnChairFinished(int32_t chair, int32_t a, int32_t b) override;
    int32_t PlaceBid(const BidRequest& bid, int32_t& done) override;
    int32_t EndBidding() override;
    int32_t CheckPlay(int32_t chair, const int32_t* cards, int32_t a, int32_t type,
                      int32_t* out) override;
    int32_t PassTurn(int32_t& done) override;
    int32_t ClearLastHandAll(int32_t a) override;

    virtual int32_t DetectSpecialHands();
    virtual int32_t StartPlayPhase();

    int32_t GetBankerMultiplier() const;
    int32_t CalcRoundResult();
    int32_t FindChairOfPlace(int32_t place) const;
    void MarkWinningTeam(int32_t chair, int32_t value);
    int32_t FindNextBidder() const;
    bool IsChairOut(int32_t chair);

    // The owner records every accepted play; the turn, the trick and the records read it.
    bool RecordPlay(int32_t chair, const int32_t* cards, int32_t type);
    // A play checked and applied whole: recorded, taken from the hand, the trick marked, the
    // finish placed and the turn moved on.
    MoveOutcome ApplyPlay(int32_t chair, const int32_t* cards, int32_t type);
    // A pass by the turn chair while a play lies on the table; a trick that comes back to its
    // player ends and the next chair leads.
    MoveOutcome ApplyPass(int32_t chair);

    CGameMatchModel& GetMatch() { return m_match; }
    const CGameMatchModel& GetMatch() const { return m_match; }
    const char* GetResultText() const { return m_resultText; }
    int32_t GetRunningTotal(int32_t chair) const;
    int32_t GetLastChange(int32_t chair) const;
    void SetStartValue(int32_t chair, int32_t value);
    void SetShownChairs(int32_t first, int32_t second);

protected:
    int32_t HeldCardCount(int32_t chair) override;
    bool InMatchBeforeEnd() const;
    int32_t TeamOf(int32_t chair) const;
    void PlaceUnplacedChairs(bool highestFirst);
    void SetPlace(int32_t chair, int32_t place, bool finished);
    // The valid deck ids of a play, each held by the chair; empty when any is not.
    bool CollectHeldCards(int32_t chair, const int32_t* cards, int32_t* out) const;
    const PlayRecord* LatestPlay();
    void FillChairRecords(ChairRecordInfo* out, const MatchChairRecord* chairs) const;
    template <typename Record> void FillMatchBlock(Record& out, int32_t chair);
    template <typename Record> void FillSharedFields(Record& out, int32_t chair);

    CGameMatchModel m_match;
    int32_t m_reservedGame[3] = {};
    int32_t m_furtherTime = 10;
    int32_t m_bidTime = 15;
    int32_t m_fifthTime = 5;
    int32_t m_firstPlayCopy = 0;
    int32_t m_reservedSix[6] = {};
    int32_t m_shownChairs[2] = {-1, -1};
    char m_resultText[15] = {};
    int32_t m_startValues[table::kGameChairs] = {};
    int32_t m_runningTotals[table::kGameChairs] = {};
    int32_t m_lastChanges[table::kGameChairs] = {};
    uint8_t m_delegation[table::kGameChairs] = {};
    uint8_t m_offline[table::kGameChairs] = {};
    int32_t m_word = 0;
    int32_t m_exitRequests[table::kGameChairs] = {};
    bool m_handScored = false;
    int32_t m_handScores[table::kGameChairs] = {};
    int32_t m_handDeposits[table::kGameChairs] = {};
};
