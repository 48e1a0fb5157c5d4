/*
 * Gives the seat panel and painter tests a context that works without the program's window.
 * CTestPainterContext answers the questions of the code under test from public members that a test
 * may change, and writes the requests made to it as text into m_calls. CTestPanels sits on that
 * context, adds fixed picture sizes and puts its clock repaints into the same list, so their order
 * among the other requests can be checked. Its plain rectangle repaints go to a separate list.
 */
#pragma once
// A seat painter's context for the tests: a layout of placeholders per seat, the cards held
// per seat, a game state and a record of what the painter asked of the view.
#include "table_test_support.h"

#include "table/seat_panels.h"

#include <map>
#include <string>
#include <vector>

class CTestPainterContext : public CSeatPainterContext
{
public:
    CTestPainterContext() : m_state(m_table)
    {
        // Panels in a ring round a 1000 x 700 view, 100 x 30 across and 30 x 100 turned.
        for (int seat = 0; seat < CSeatMap::kSeats; ++seat)
        {
            const TableRect panel = CSeatPanels::NameDirectionOf(seat) == NameDirection::Across
                                        ? TableRect::At(100 + 150 * seat, 40 + 100 * seat, 100, 30)
                                        : TableRect::At(100 + 150 * seat, 200, 30, 100);
            // The layout keys are decimal strings: the seat plus 100 for the panel, plus 120 for
            // the played area and plus 130 for the clock.
            m_layout[std::to_string(100 + seat)] = panel;
            m_layout[std::to_string(120 + seat)] = TableRect::At(300, 400, 200, 100);
            m_layout[std::to_string(130 + seat)] = TableRect::At(10 * seat, 600, 30, 24);
            m_hands[seat] = TableRect::At(200 + seat, 100 + seat, 400, 120);
        }
    }

    int GetChairNo() const override { return m_table.m_nChair; }
    bool IsSmallScreen() const override { return false; }
    bool GetViewSize(int& width, int& height) const override
    {
        width = 1000;
        height = 700;
        return true;
    }
    bool IsLooker() const override { return m_bLooker; }
    std::string GetPlayerName(int chair) const override
    {
        const auto found = m_names.find(chair);
        return found != m_names.end() ? found->second : std::string();
    }
    const CTableState& GetTableState() const override { return m_state; }
    // A key without an entry gives a default rectangle. The key is turned into a std::string for
    // the search, so it must not be null.
    TableRect GetLayoutRect(const char* key) const override
    {
        const auto found = m_layout.find(key);
        return found != m_layout.end() ? found->second : TableRect();
    }
    // The seat is used as an index without a check and has to lie from 0 to CSeatMap::kSeats - 1.
    int CountPresent(int seat) const override { return m_held[seat]; }
    TableRect GetHandArea(int seat) const override { return m_hands[seat]; }

    void StartTurnClock() override { m_calls.push_back("clock"); }
    void StopTimer(unsigned id) override { m_calls.push_back("stop " + std::to_string(id)); }
    void RepaintPlayedArea(int seat) override
    {
        m_calls.push_back("played " + std::to_string(seat));
    }
    void StartChooserClock(int seat, int seconds) override
    {
        m_calls.push_back("chooser " + std::to_string(seat) + " " + std::to_string(seconds));
    }
    void ShowDeclareButtons(bool shouDisabled) override
    {
        m_calls.push_back(shouDisabled ? "declare without shou" : "declare");
    }
    void ShowSplitButton() override { m_calls.push_back("split"); }
    void ShowChooseButtons(int32_t phase) override
    {
        m_calls.push_back("choose " + std::to_string(phase));
    }
    void ShowReturnButton() override { m_calls.push_back("return"); }
    void ShowSmallButtons() override { m_calls.push_back("small"); }

    CTestContext m_table;
    // Built from m_table, so it has to be declared after it.
    CTableState m_state;
    bool m_bLooker = false;
    std::map<int, std::string> m_names;
    std::map<std::string, TableRect> m_layout;
    int m_held[CSeatMap::kSeats] = {};
    TableRect m_hands[CSeatMap::kSeats];
    std::vector<std::string> m_calls;
};

// The painter with picture sizes of the generated assets and a record of its repaints.
class CTestPanels : public CSeatPanels
{
public:
    explicit CTestPanels(CTestPainterContext& context) : CSeatPanels(context), m_context(context) {}

    TableSize GetPictureSize(SeatPicture picture) const override
    {
        const auto found = m_sizes.find(picture);
        return found != m_sizes.end() ? found->second : TableSize();
    }
    // Records the seconds as they stand at this moment, which shows whether the clock was set back
    // before or after the repaint.
    void RepaintClockArea(int seat) override
    {
        m_context.m_calls.push_back("clock area " + std::to_string(seat) + " at " +
                                    std::to_string(GetClock().seconds));
    }
    void RepaintRect(const TableRect& rect) override { m_repainted.push_back(rect); }

    CTestPainterContext& m_context;
    // Tests erase an entry to act out a missing picture. The sizes are those of whole sheets: 130
    // x 23 holds ten digits of 13 x 23, and 256 x 96 holds 4 x 2 frames of 64 x 48.
    std::map<SeatPicture, TableSize> m_sizes = {
        {SeatPicture::Digits, {130, 23}},        {SeatPicture::OwnDelegationMark, {72, 24}},
        {SeatPicture::DelegationMark, {36, 20}}, {SeatPicture::WaitPay, {200, 56}},
        {SeatPicture::WaitReturn, {200, 56}},    {SeatPicture::WaitDeclare, {200, 56}},
        {SeatPicture::WaitSplit, {200, 56}},     {SeatPicture::SmallWin, {256, 96}},
        {SeatPicture::BigWin, {256, 96}},        {SeatPicture::Ride, {320, 48}},
        {SeatPicture::Sweep, {128, 48}},
    };
    std::vector<TableRect> m_repainted;
};
