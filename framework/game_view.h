#pragma once
// The document and view of the single-document template, which hold and draw nothing, and the
// form view that every pane of the main frame derives from.

#include "platform/classlib/dc.h"
#include "platform/classlib/document.h"
#include "platform/classlib/form_view.h"
#include "platform/classlib/gdi.h"
#include "platform/classlib/view.h"

#include <memory>

class CGameApp;

class CGameDoc : public CDocument
{
    DECLARE_DYNCREATE(CGameDoc)

public:
    CGameDoc() = default;
};

class CGameView : public CView
{
    DECLARE_DYNCREATE(CGameView)

public:
    CGameView() = default;

protected:
    void OnDraw(CDC&) override {}
};

class CGameFormView : public CFormView
{
    DECLARE_DYNAMIC(CGameFormView)

public:
    explicit CGameFormView(UINT templateId);
    ~CGameFormView() override;

    // Shows or hides the pane; the skin library hears of a hiding first.
    virtual void ShowView(int showCommand);
    // Repaints the whole pane at once.
    virtual void Redraw();
    virtual CGameApp* GetApp();

    int GetViewWidth() const { return m_nClientWidth; }
    int GetViewHeight() const { return m_nClientHeight; }

protected:
    // Remembers a new, non-empty size; FALSE when the size is empty or unchanged.
    BOOL OnSizeChanged(int cx, int cy);
    void OnSize(UINT type, int cx, int cy);
    BOOL OnEraseBkgnd(HDC dc);
    void OnWindowPosChanging(WINDOWPOS* position);

    int m_nClientWidth = 0;
    int m_nClientHeight = 0;
    // Empty until a derived view attaches a memory context and a bitmap.
    std::unique_ptr<CMemDC> m_offscreenDC;
    CBitmap m_offscreenBitmap;

    DECLARE_MESSAGE_MAP(CGameFormView)
};
