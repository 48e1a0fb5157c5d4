#pragma once
// A strip of up to 24 face-up cards in two rows of 12 over the table's background, with the
// point total of those cards.
#include "framework/game_view.h"
#include "platform/classlib/gdi.h"
#include "table/card_row.h"
#include "table/table_view_layout.h"

#include <array>

class CTableView;

class CTableView2 : public CGameFormView
{
    DECLARE_DYNCREATE(CTableView2)

public:
    static constexpr int kCardWidth = 71;
    static constexpr int kCardHeight = 96;

    CTableView2();
    ~CTableView2() override;

    // The slots' x and y follow the width; what a slot shows is its owner's.
    std::array<CardSlot, tableview::kStripSlots>& GetSlots() { return m_slots; }
    // The card points of the present slots' cards (0 with this game's points).
    int SumPoints() const;
    // The table view whose background and card faces the strip uses; the main frame's
    // by default.
    void SetTableView(CTableView* view) { m_pTableView = view; }

    LRESULT OnTableEntered(WPARAM wParam, LPARAM lParam);
    // The strip as a paint draws it: the table's background, the cards and the total.
    void Compose(CDC& dc);

protected:
    void OnInitialUpdate() override;
    void OnDraw(CDC& dc) override;
    void OnSize(UINT type, int cx, int cy);

private:
    CTableView* TableView() const;

    std::array<CardSlot, tableview::kStripSlots> m_slots{};
    CFont m_normalFont;
    CFont m_boldFont;
    CTableView* m_pTableView = nullptr;

    DECLARE_MESSAGE_MAP(CTableView2)
};
