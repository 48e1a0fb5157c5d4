#pragma once
// The HTML view: a window that hosts the platform's web browser control through OLE (client
// site, in-place site and frame) and hears its navigation events. Where no browser engine is
// installed the window still exists and GetBrowser gives null.

#include "platform/classlib/com_ptr.h"
#include "platform/classlib/wnd.h"

#include <exdisp.h>

#include <string>
#include <vector>

class CBrowserSite;

class CHtmlView : public CWnd
{
public:
    CHtmlView();
    ~CHtmlView() override;

    // The host window, then the browser in it.
    bool Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);
    // Null until created, and where the browser control cannot be made.
    IWebBrowser2* GetBrowser() const { return m_browser.Get(); }

    // A navigation is about to start; setting *cancel to TRUE stops it. Texts are in the
    // process's code page; postData holds the bytes to post, if any.
    virtual void OnBeforeNavigate2(const char* url, DWORD flags, const char* targetFrame,
                                   const std::vector<unsigned char>& postData, const char* headers,
                                   BOOL* cancel);
    virtual void OnNavigateComplete2(const char*) {}
    virtual void OnDocumentComplete(const char*) {}

    // What the browser's event sink receives (DWebBrowserEvents2).
    HRESULT OnBrowserEvent(DISPID id, DISPPARAMS* params);

protected:
    // The view lets its browser go with its window.
    void OnDestroy();
    void OnSize(UINT type, int cx, int cy);
    // The view activates its parent window on a click.
    LRESULT OnMouseActivate(WPARAM wParam, LPARAM lParam);
    // Releases the browser: deactivated, closed, its site and sink let go.
    void ReleaseBrowser();

private:
    bool CreateBrowser();

    CComPtr<IOleObject> m_object;
    CComPtr<IWebBrowser2> m_browser;
    CComPtr<IConnectionPoint> m_events;
    DWORD m_cookie = 0;
    CBrowserSite* m_site = nullptr;

    DECLARE_MESSAGE_MAP(CHtmlView)
};

// Texts between the process's code page and the browser's wide strings.
std::wstring WideFromCodePage(const char* text);
std::string CodePageFromWide(const wchar_t* text);
