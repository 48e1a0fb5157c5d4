/*
 * Runs a real card board without a window, so that tests can drive it and read back what it wanted
 * done. The context fixes the view size, and the host answers the board's questions from plain
 * fields and appends its requests to vectors. The fixture joins them: the board holds the context,
 * state and host, while the host points back at the board to re-space a row when compactness
 * changes. A test usually sets a field or places cards, calls the board, then inspects its rows or
 * the host's vectors. The chairs' card counts must be in the state before the board is laid out.
 */
#pragma once
// A card board over a recording host: a hand-made layout template for a 1100 x 720 view, the
// timers, sounds, chat lines and repaints the board asks for, and the compact spacing the
// table view would apply.
#include "table/card_board.h"
#include "table_test_support.h"
#include "tests/support/card_notation.h"

#include <map>
#include <string>
#include <utility>
#include <vector>

constexpr int kSeats = CSeatMap::kSeats;
constexpr int kOwn = CSeatMap::kOwnSeat;
constexpr int kList = CCardBoard::kListLength;
constexpr int kViewWidth = 1100, kViewHeight = 720;

class CBoardContext : public CTestContext
{
public:
    // The centre of this view is (550, 360), from which the deck and flip card tests work out
    // their rectangles.
    bool GetViewSize(int& width, int& height) const override
    {
        width = kViewWidth;
        height = kViewHeight;
        return true;
    }
};

class CRecordingHost : public CCardBoardHost
{
public:
    CRecordingHost()
    {
        // Keys from 110 are hand areas by seat and keys from 120 are played areas; the last of
        // each group is the own seat's. With six seats a row has 20 slots, so the own hand is 15 *
        // 19 + 71 = 356 wide and a played row 14 * 19 + 71 = 337.
        if (kSix)
        {
            Key("110", 20, 360, 88, 640); // left, lower
            Key("111", 20, 60, 88, 340);  // left, upper
            Key("112", 330, 10, 770, 78); // top
            Key("113", 1012, 60, 1080, 340);
            Key("114", 1012, 360, 1080, 640);
            Key("115", 372, 600, 728, 696); // own, 356 wide
            Key("120", 110, 440, 447, 536);
            Key("121", 110, 180, 447, 276);
            Key("122", 381, 96, 718, 192);
            Key("123", 653, 180, 990, 276);
            Key("124", 653, 440, 990, 536);
            Key("125", 381, 490, 718, 586);
        }
        else
        {
            // With four seats a row has 30 slots: 15 * 29 + 71 = 506 for the own hand and 14 * 29
            // + 71 = 477 for a played row.
            Key("110", 20, 150, 88, 600);     // left
            Key("111", 300, 10, 800, 78);     // top
            Key("112", 1012, 150, 1080, 600); // right
            Key("113", 297, 600, 803, 696);   // own, 506 wide
            Key("120", 110, 250, 587, 346);
            Key("121", 311, 96, 788, 192);
            Key("122", 513, 380, 990, 476);
            Key("123", 311, 490, 788, 586);
        }
    }
    void Key(const char* key, int l, int t, int r, int b) { m_keys[key] = {l, t, r, b}; }

    // An unknown key returns false and leaves the caller's rectangle as it was.
    bool GetLayoutRect(const char* key, TableRect& rect) const override
    {
        auto it = m_keys.find(key);
        if (it == m_keys.end())
            return false;
        rect = it->second;
        return true;
    }
    void SetSeatCompact(int seat, bool compact) override
    {
        m_compact[seat] = compact;
        // The call goes back into the board, which must be linked first; until the fixture sets
        // the pointer, only the flag is recorded.
        if (m_pBoard)
            m_pBoard->PositionSeatRow(seat, m_pBoard->SeatSpacing(compact));
    }
    void LayoutTemplate() override { ++m_nLayouts; }
    void PaintBoard(const TableRect& rect, const PaintPlan& plan) override
    {
        m_paints.emplace_back(rect, plan);
    }
    void PaintNow(const PaintPlan& plan) override { m_now.push_back(plan); }
    // The requested id comes back as the timer's id and nothing ever fires, so a test calls the
    // board's timer handling itself.
    int SetViewTimer(int id, int milliseconds) override
    {
        m_timers.emplace_back(id, milliseconds);
        return id;
    }
    void KillViewTimer(int id) override { m_killed.push_back(id); }
    void SetPassKind(int kind) override { m_nPassKind = kind; }
    int GetClockSeat() const override { return m_nClockSeat; }
    bool IsLeadTurn() const override { return m_bLead; }
    void RestartTurnClock(int seat, int seconds, bool leads) override
    {
        m_clock.push_back({seat, seconds, leads ? 1 : 0});
    }
    void ShowPlayButtons(bool show) override { m_buttons.push_back(show); }
    void ClearDelegationMark(int seat) override { m_delegationCleared.push_back(seat); }
    void RefreshSeatMarks() override { ++m_nMarkRefreshes; }
    void RefreshSeatScores() override { ++m_nScoreRefreshes; }
    void RefreshLevelText() override { ++m_nLevelRefreshes; }
    void PlaySound(int soundId, int flags) override { m_sounds.emplace_back(soundId, flags); }
    int GetSortFlag() const override { return m_nSortFlag; }
    void SetSortFlag(int mode) override { m_nSortFlag = mode; }
    bool IsSelectSame() const override { return m_bSelectSame; }
    void AppendChatText(const char* markup) override { m_chat.push_back(markup); }
    std::string GetSeatDisplayName(int chair) const override
    {
        return "name" + std::to_string(chair);
    }
    void SendDealOk() override { ++m_nDealOk; }

    int CountSounds(int id) const
    {
        int n = 0;
        for (const auto& sound : m_sounds)
            n += sound.first == id;
        return n;
    }

    // Not owned. It stays null while the host is being built, because the board needs the host
    // first.
    CCardBoard* m_pBoard = nullptr;
    std::map<std::string, TableRect> m_keys;
    std::map<int, bool> m_compact;
    int m_nLayouts = 0;
    std::vector<std::pair<TableRect, PaintPlan>> m_paints;
    std::vector<PaintPlan> m_now;
    std::vector<std::pair<int, int>> m_timers;
    std::vector<int> m_killed;
    int m_nPassKind = 0;
    int m_nClockSeat = kOwn;
    bool m_bLead = false;
    std::vector<std::vector<int>> m_clock;
    std::vector<bool> m_buttons;
    std::vector<int> m_delegationCleared;
    int m_nMarkRefreshes = 0, m_nScoreRefreshes = 0, m_nLevelRefreshes = 0;
    std::vector<std::pair<int, int>> m_sounds;
    int m_nSortFlag = 0;
    bool m_bSelectSame = false;
    std::vector<std::string> m_chat;
    int m_nDealOk = 0;
};

// A board with the own chair 0 (so chair c sits at seat ChairToSeat(c)) and every chair
// holding a hand's cards.
class CBoardTest : public ::testing::Test
{
protected:
    CBoardTest() : m_state(m_context), m_board(m_context, m_state, m_host)
    {
        m_host.m_pBoard = &m_board;
        // Both table sizes share out the same 108 cards: 6 * 18 or 4 * 27.
        for (int chair = 0; chair < kChairs; ++chair)
            m_state.GetRecord().chairRecords[chair].heldCount = kSix ? 18 : 27;
        m_state.GetRecord().levelChair = 0;
        m_state.GetRecord().chairRecords[0].level = 14;
        // Layout reads the held counts, so a test that changes them afterwards has to lay out the
        // played areas again.
        m_board.LayoutPlayedAreas();
        m_board.LayoutOwnHand();
    }

    // The own hand holds the cards, centred, face up.
    void OwnHand(const std::string& cards)
    {
        const std::vector<CardId> list = notation::List(cards, kList);
        m_board.PlaceHand(kOwn, CCardBoard::CountCardList(list.data()), list.data());
    }
    std::string OwnText() const
    {
        CardId ids[kList];
        // The returned count limits what is turned into text; the rest of the buffer is
        // uninitialised.
        const int n = m_board.GetPresentIds(kOwn, ids);
        return notation::Text(ids, n);
    }
    std::string SelectedText() const
    {
        CardId ids[kList];
        const int n = m_board.GetSelectedIds(kOwn, ids);
        return notation::Text(ids, n);
    }
    void LastPlay(const std::string& cards)
    {
        const std::vector<CardId> list = notation::List(cards, kList);
        // This writes straight into the board's own array, so no repaint or sound is requested.
        std::copy(list.begin(), list.end(), m_board.GetLastPlay());
    }

    // The declaration order matters: the board is built last from the three members above it and
    // destroyed first.
    CBoardContext m_context;
    CRecordingHost m_host;
    CTableState m_state;
    CCardBoard m_board;
};
