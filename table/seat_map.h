#pragma once
// Chairs (the server's seat numbers) and screen seats (where a chair is drawn; the own chair
// is always the bottom seat).
#include "editions/edition.h"

class CTableView;

// What the seat map asks of the application and of the main window.
class CSeatContext
{
public:
    virtual ~CSeatContext() = default;
    // The own chair; outside the table's chairs while it is not known.
    virtual int GetChairNo() const = 0;
    virtual bool IsSmallScreen() const = 0;
    // The table view of the current thread's main window; null without one.
    virtual CTableView* GetTableView() const { return nullptr; }
    // The table view's client size; false without a view.
    virtual bool GetViewSize(int& width, int& height) const
    {
        width = height = -1;
        return false;
    }
};

class CSeatMap
{
public:
    static constexpr int kSeats = edition::kChairs;
    static constexpr int kOwnSeat = edition::kOwnScreenSeat;
    static_assert(kOwnSeat == kSeats - 1, "the own seat is the last");

    explicit CSeatMap(const CSeatContext& context) : m_pContext(&context) {}
    virtual ~CSeatMap() = default;

    static bool IsChair(int chair) { return chair >= 0 && chair < edition::kChairs; }
    static bool IsSeat(int seat) { return seat >= 0 && seat < kSeats; }

    // -1 for a value that is no chair, and while the own chair is not known.
    int ChairToSeat(int chair) const;
    // -1 for a value that is no seat, and while the own chair is not known.
    int SeatToChair(int seat) const;
    // The seat before seat in the deal's order; -1 for a value that is no seat.
    int PreviousSeat(int seat) const;
    // The seats drawn beside seat; -1 in place of a seat that does not exist, both -1 for a
    // value that is no seat and while the own chair is not known.
    void NeighbourSeats(int seat, int& a, int& b) const;
    int SeatIndex(int seat) const { return seat; }

    CTableView* GetTableView() const { return m_pContext->GetTableView(); }
    int GetViewWidth() const;
    int GetViewHeight() const;
    int GetSmallStep() const { return 24; }
    int GetLargeStep() const { return 28; }
    int GetLayoutMargin() const { return m_pContext->IsSmallScreen() ? 70 : 80; }
    int GetBoardOffset() const { return m_pContext->IsSmallScreen() ? -10 : 20; }

protected:
    const CSeatContext& GetContext() const { return *m_pContext; }
    // The own chair, or -1 while it is not known.
    int OwnChair() const;

private:
    const CSeatContext* m_pContext;
};
