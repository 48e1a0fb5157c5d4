#pragma once
// The frame: a top-level window with a menu, accelerators, bars along its edges and one pane
// (the view, or a splitter of views) with the id kPaneFirstId filling the rest. Commands go to
// the active view (then its document and the document's template), then the frame, then the
// application. Frames live on the heap: the object deletes itself after its window is gone.

#include "platform/classlib/create_context.h"
#include "platform/classlib/runtime_class.h"
#include "platform/classlib/user_objects.h"
#include "platform/classlib/wnd.h"

// The id of the frame's pane.
constexpr UINT kPaneFirstId = 0xE900;
// Frame style: the caption is "<document title> - <frame title>".
constexpr DWORD FWS_ADDTOTITLE = 0x00008000;

class CControlBar;
class CDocument;
class CView;

class CFrameWnd : public CWnd
{
    DECLARE_DYNCREATE(CFrameWnd)

public:
    CFrameWnd() = default;
    ~CFrameWnd() override;

    // Makes the frame with the menu, accelerators and caption (string) of resourceId, each
    // when the resources have it; the views come from context.
    virtual bool LoadFrame(UINT resourceId, DWORD style = WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE,
                           CWnd* parent = nullptr, CCreateContext* context = nullptr);
    // rect kRectDefault lets the system place the frame. When it returns false, the caller
    // still owns the object.
    bool Create(const char* className, const char* title, DWORD style, const RECT& rect,
                CWnd* parent = nullptr, HMENU menu = nullptr, DWORD exStyle = 0,
                CCreateContext* context = nullptr);
    static const RECT kRectDefault;

    // A view of context's run-time class as a child with that id; null when it cannot be made.
    CWnd* CreateView(CCreateContext* context, UINT id = kPaneFirstId);
    CView* GetActiveView() const { return m_pViewActive; }
    void SetActiveView(CView* view, BOOL notify = TRUE);
    CDocument* GetActiveDocument() const;
    // Sends every descendant the initial update, makes the first view active, shows the frame.
    void InitialUpdateFrame(CDocument* document, BOOL makeVisible);

    // Bars along the edges, then the pane in the rest of the client area.
    virtual void RecalcLayout();
    virtual void OnUpdateFrameTitle();

    BOOL PreTranslateMessage(MSG* msg) override;
    bool OnCmdMsg(UINT id, UINT code, CMsgCall& call) override;

    HMENU GetMenu() const { return ::GetMenu(m_hWnd); }
    // The accelerators translated for the frame (by default a copy of LoadFrame's, which the
    // frame owns).
    HACCEL m_hAccelTable = nullptr;

protected:
    // The style and class of the window about to be made; FALSE stops the creation.
    virtual BOOL PreCreateWindow(CREATESTRUCT& cs);
    // Makes the views of the client area: by default one view of context's class.
    virtual BOOL OnCreateClient(CREATESTRUCT* cs, CCreateContext* context);

    int OnCreate(CREATESTRUCT* cs);
    void OnSize(UINT type, int cx, int cy);
    // Asks the document and, for the main window, the application; then closes the documents
    // (and with them this frame), or destroys the frame when it shows none.
    void OnClose();
    void OnDestroy();
    void OnSetFocus(HWND other);

    bool OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;
    void PostNcDestroy() override;

    std::string m_strTitle;
    UINT m_nIDResource = 0;

private:
    CView* m_pViewActive = nullptr;
    CAcceleratorTable m_loadedAccelerators;
    bool m_bAddToTitle = false;
    bool m_bCreating = false;
    DECLARE_MESSAGE_MAP(CFrameWnd)
};
