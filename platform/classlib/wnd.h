#pragma once
// Window objects bound to their handles. One static window procedure serves every window:
// an object announces itself in a per-thread slot before the window is made, the creation
// binds the new handle to it in the handle map, and every later message is a lookup and a
// virtual call. Subclassed windows keep their previous procedure for the default handling.

#include "platform/classlib/cmd_target.h"
#include "platform/classlib/runtime_class.h"

#include <string>

class CDC;

class CWnd : public CCmdTarget
{
    DECLARE_DYNAMIC(CWnd)

public:
    CWnd() = default;
    ~CWnd() override;

    HWND GetSafeHwnd() const { return m_hWnd; }
    operator HWND() const { return m_hWnd; }

    // The object bound to a handle, or null for windows of no object.
    static CWnd* FromHandlePermanent(HWND hwnd);

    // Registers (once) and uses a window class of this library for plain windows.
    static const char* DefaultClassName();
    // Registers a named class for windows of this library (the default procedure until a
    // window is bound); false when it cannot be registered.
    static bool RegisterWindowClass(const char* name, UINT style = 0);
    static bool UnregisterWindowClass(const char* name);

    bool CreateEx(DWORD exStyle, const char* className, const char* windowName, DWORD style,
                  const RECT& rect, HWND parent, UINT_PTR idOrMenu, void* param = nullptr);
    bool Create(const char* className, const char* windowName, DWORD style, const RECT& rect,
                CWnd* parent, UINT id);
    // A hidden message-only window (no painting, no input), for socket and thread windows.
    bool CreateMessageWindow(const char* className, const char* windowName = "");
    bool DestroyWindow();

    // Binds an existing window (a control of a dialog template) to this object.
    bool SubclassWindow(HWND hwnd);
    bool SubclassDlgItem(UINT id, CWnd* parent);
    HWND UnsubclassWindow();

    // Window procedure of this object: the tables, then the default procedure.
    virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    // Keyboard and mouse messages on their way to the window, from the thread's loop.
    virtual BOOL PreTranslateMessage(MSG* msg);
    // Gives each object from msg->hwnd up to stop (through parents and owners) the message
    // until one takes it.
    static BOOL WalkPreTranslateTree(HWND stop, MSG* msg);

    // The default processing of the message being handled.
    LRESULT Default();
    LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam);

    LRESULT SendMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const;
    // Sends the message to every child window (and theirs, when deep).
    void SendMessageToDescendants(UINT message, WPARAM wParam = 0, LPARAM lParam = 0,
                                  BOOL deep = TRUE) const;
    BOOL PostMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const;

    UINT_PTR SetTimer(UINT_PTR id, UINT elapse);
    BOOL KillTimer(UINT_PTR id);

    CWnd* GetParent() const;
    HWND GetDlgItem(int id) const { return ::GetDlgItem(m_hWnd, id); }
    int GetDlgCtrlID() const { return ::GetDlgCtrlID(m_hWnd); }
    std::string GetWindowText() const;
    void SetWindowText(const char* text) { ::SetWindowTextA(m_hWnd, text); }
    RECT GetClientRect() const;
    RECT GetWindowRect() const;
    BOOL ShowWindow(int command) { return ::ShowWindow(m_hWnd, command); }
    BOOL IsWindowVisible() const { return ::IsWindowVisible(m_hWnd); }
    BOOL EnableWindow(BOOL enable = TRUE) { return ::EnableWindow(m_hWnd, enable); }
    BOOL IsWindowEnabled() const { return ::IsWindowEnabled(m_hWnd); }
    BOOL MoveWindow(int x, int y, int width, int height, BOOL repaint = TRUE);
    void Invalidate(BOOL erase = TRUE) { ::InvalidateRect(m_hWnd, nullptr, erase); }
    void UpdateWindow() { ::UpdateWindow(m_hWnd); }
    HWND SetFocus() { return ::SetFocus(m_hWnd); }
    LONG_PTR GetStyle() const { return ::GetWindowLongPtrA(m_hWnd, GWL_STYLE); }
    BOOL ModifyStyle(DWORD remove, DWORD add, UINT swpFlags = 0);

    // Parent-side handling of WM_CTLCOLOR*: the control's reflected answer, else the default.
    HBRUSH OnCtlColor(HDC dc, HWND control, UINT ctlColorType);

protected:
    // Called with the handle bound, before the window procedure is replaced.
    virtual void PreSubclassWindow() {}
    // Called after the last message of the window; the object may delete itself here. Not
    // called when the object's destruction destroyed the window.
    virtual void PostNcDestroy() {}
    // Destroys the window while the whole object still exists (see DECLARE_MESSAGE_MAP).
    void ReleaseOnDestruction() override;

    // The message tables' search, with command and notification routing and reflection.
    virtual bool OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);
    virtual bool OnCommand(WPARAM wParam, LPARAM lParam);
    virtual bool OnNotify(WPARAM wParam, LPARAM lParam, LRESULT& result);
    // A message reflected from the parent to this control; true when the control took it.
    virtual bool OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);
    // Sends a WM_CTLCOLOR*, WM_DRAWITEM or WM_MEASUREITEM back to the control that sent it,
    // or, for menu items, to the menu's drawer.
    bool ReflectToChild(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);

    // Announces the object for the next window made on this thread and hooks the creation,
    // so that the window is bound before its first message.
    class CCreationScope
    {
    public:
        explicit CCreationScope(CWnd& wnd);
        ~CCreationScope();
        CCreationScope(const CCreationScope&) = delete;
        CCreationScope& operator=(const CCreationScope&) = delete;

    private:
        HHOOK m_outerHook;
        CWnd* m_outerCreating;
    };

    // Unbinds the object when the window it was announced for could not be made.
    void AbandonFailedCreation(HWND made);

    HWND m_hWnd = nullptr;

private:
    enum class Binding
    {
        None,
        Created,
        Subclassed
    };

    static LRESULT CALLBACK StaticWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    static LRESULT CALLBACK CreationHook(int code, WPARAM wParam, LPARAM lParam);
    void Bind(HWND hwnd, Binding binding);
    void Unbind();

    WNDPROC m_prevWndProc = nullptr;
    Binding m_binding = Binding::None;
    bool m_destroyedByDestructor = false;
    bool m_trackingMouseLeave = false;
};
