#pragma once
// A view: a child window of a frame that shows a document. Commands it leaves go to its
// document. Views live on the heap: the object deletes itself after its window is gone.

#include "platform/classlib/create_context.h"
#include "platform/classlib/runtime_class.h"
#include "platform/classlib/wnd.h"

class CDC;
class CDocument;
class CFrameWnd;

// Sent by the frame's InitialUpdateFrame to every descendant: wParam 0, lParam 0.
constexpr UINT WM_CLASSLIB_INITIAL_UPDATE = 0x0364;

class CView : public CWnd
{
    DECLARE_DYNAMIC(CView)

public:
    CView() = default;
    ~CView() override;

    // A child window of parent with that id, showing context's document. When it returns
    // false, the caller still owns the object.
    virtual bool Create(const char* className, const char* windowName, DWORD style,
                        const RECT& rect, CWnd* parent, UINT id, CCreateContext* context);

    CDocument* GetDocument() const { return m_pDocument; }
    // The frame the view is in (the nearest frame among its ancestors), or null.
    CFrameWnd* GetParentFrame() const;

    // Once, after the frame and its views are made: by default OnUpdate.
    virtual void OnInitialUpdate();
    // The document changed: by default the view is repainted.
    virtual void OnUpdate(CView* sender, LPARAM hint);

    bool OnCmdMsg(UINT id, UINT code, CMsgCall& call) override;

protected:
    virtual void OnDraw(CDC& dc) = 0;
    // Attaches the view to context's document; called when the window exists.
    void AttachToDocument(CCreateContext* context);

    void OnPaint();
    LRESULT OnMouseActivate(WPARAM wParam, LPARAM lParam);
    LRESULT OnInitialUpdateMessage(WPARAM wParam, LPARAM lParam);

    bool OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;
    void PostNcDestroy() override;

    // Set around the creation of the window.
    CCreateContext* m_pCreatingContext = nullptr;
    bool m_bCreating = false;

private:
    friend class CDocument;

    CDocument* m_pDocument = nullptr;
    DECLARE_MESSAGE_MAP(CView)
};
