#pragma once
// The browser as an ordinary child control: it takes the place of a static placeholder, stays
// alive when its window goes, and hands links to "app:" addresses to OnAppLink.

#include "platform/classlib/html_view.h"

class CFixHtmlView : public CHtmlView
{
public:
    // Navigates with the flags as a 4-byte integer, the target frame and the headers as
    // strings, and the post data as a byte array (a length of 0 takes the data as a
    // zero-terminated text). False without a browser or when it refuses.
    BOOL Navigate(const char* url, DWORD flags = 0, const char* targetFrame = nullptr,
                  const char* headers = nullptr, const void* postData = nullptr,
                  DWORD postLength = 0);
};

class CHtmlCtrl : public CFixHtmlView
{
public:
    // Replaces the parent's child of that id, keeping its rectangle and id; FALSE when there
    // is no such child.
    BOOL CreateFromStatic(UINT id, CWnd* parent);

    void OnBeforeNavigate2(const char* url, DWORD flags, const char* targetFrame,
                           const std::vector<unsigned char>& postData, const char* headers,
                           BOOL* cancel) override;
    // A link to "app:<rest>" with the rest; does nothing here.
    virtual void OnAppLink(const char*) {}

protected:
    // The owner keeps the object; the plain window handling of destruction and activation.
    void PostNcDestroy() override {}
    void OnDestroy();
    LRESULT OnMouseActivate(WPARAM wParam, LPARAM lParam);

    DECLARE_MESSAGE_MAP(CHtmlCtrl)
};
