// The HTML control under Wine: its placement over a placeholder, the "app:" interception and
// its lifetime. Where no browser engine is installed the event sink is fed directly.
#include "tests/platform/message_pump.h"

#include "controls/html_ctrl.h"
#include "platform/classlib/controls.h"

#include <exdispid.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// Keeps what the event sink decoded and then lets the base class act on it, so a test sees both
// the arguments and the control's own decision.
class CRecordingHtmlCtrl : public CHtmlCtrl
{
public:
    std::vector<std::string> m_appLinks;
    std::vector<std::string> m_navigations;
    std::vector<unsigned char> m_lastPost;
    std::vector<std::vector<unsigned char>> m_posts;
    std::string m_lastHeaders;
    DWORD m_lastFlags = 0;
    BOOL m_lastCancel = FALSE;

    void OnBeforeNavigate2(const char* url, DWORD flags, const char* target,
                           const std::vector<unsigned char>& post, const char* headers,
                           BOOL* cancel) override
    {
        m_navigations.push_back(url);
        m_lastPost = post;
        m_posts.push_back(post);
        m_lastHeaders = headers;
        m_lastFlags = flags;
        CHtmlCtrl::OnBeforeNavigate2(url, flags, target, post, headers, cancel);
        // Read only after the base call, since the base class is what may set the flag.
        m_lastCancel = *cancel;
    }
    // The base class is not called, so a caught link is collected here and has no other effect.
    void OnAppLink(const char* link) override { m_appLinks.push_back(link); }
};

// The arguments of one BeforeNavigate2 event as a browser passes them, last first.
class CBeforeNavigateEvent
{
public:
    // The values live in m_values and the arguments mostly refer to them by VT_BYREF, as the
    // browser does it. A null post leaves the PostData value empty, which stands for a request
    // without a body.
    CBeforeNavigateEvent(const wchar_t* url, const char* post)
    {
        // Must come before anything is assigned: the destructor clears all five values, and the
        // post value may never be filled.
        for (VARIANT& v : m_values)
            ::VariantInit(&v);
        for (VARIANT& v : m_args)
            ::VariantInit(&v);
        m_values[0].vt = VT_BSTR;
        m_values[0].bstrVal = ::SysAllocString(url);
        m_values[1].vt = VT_I4;
        m_values[1].lVal = 4;
        m_values[2].vt = VT_BSTR;
        m_values[2].bstrVal = ::SysAllocString(L"");
        if (post != nullptr)
        {
            // The terminating zero is not part of the body, so "a=1&b=2" becomes an array of
            // exactly 7 bytes.
            const size_t length = strlen(post);
            SAFEARRAY* array = ::SafeArrayCreateVector(VT_UI1, 0, ULONG(length));
            void* data = nullptr;
            ::SafeArrayAccessData(array, &data);
            memcpy(data, post, length);
            ::SafeArrayUnaccessData(array);
            m_values[3].vt = VT_ARRAY | VT_UI1;
            m_values[3].parray = array;
        }
        m_values[4].vt = VT_BSTR;
        m_values[4].bstrVal = ::SysAllocString(L"X-Test: 1\r\n");
        // pDisp, URL, Flags, TargetFrameName, PostData, Headers, Cancel
        m_args[6].vt = VT_DISPATCH;
        for (int i = 0; i < 5; ++i)
        {
            // Fills slots 5 down to 1: the URL, value 0, lands in slot 5 and the headers, value 4,
            // in slot 1. Slot 6 is left for pDisp and slot 0 for Cancel.
            m_args[5 - i].vt = VT_VARIANT | VT_BYREF;
            m_args[5 - i].pvarVal = &m_values[i];
        }
        // Passed by reference so that the sink's answer is written into m_cancel, where Cancel()
        // reads it.
        m_args[0].vt = VT_BOOL | VT_BYREF;
        m_args[0].pboolVal = &m_cancel;
        // Points into this object, so the event has to stay alive and in place while its Params()
        // are in use.
        m_params.rgvarg = m_args;
        m_params.cArgs = 7;
    }
    ~CBeforeNavigateEvent()
    {
        // Only m_values owns the strings and the array. m_args merely points at them, and clearing
        // it as well is not needed.
        for (VARIANT& v : m_values)
            ::VariantClear(&v);
    }
    DISPPARAMS* Params() { return &m_params; }
    VARIANT_BOOL Cancel() const { return m_cancel; }

private:
    VARIANT m_values[5];
    VARIANT m_args[7];
    VARIANT_BOOL m_cancel = VARIANT_FALSE;
    DISPPARAMS m_params = {};
};

class HtmlCtrl : public ::testing::Test
{
protected:
    // Builds an owner window with a visible static control, id 77, at (10, 20) to (210, 120), for
    // the HTML control to replace.
    void SetUp() override
    {
        ::OleInitialize(nullptr);
        ASSERT_TRUE(m_owner.CreateEx(0, CWnd::DefaultClassName(), "advert", WS_OVERLAPPEDWINDOW,
                                     RECT{0, 0, 400, 300}, nullptr, 0));
        ASSERT_TRUE(
            m_placeholder.Create("", WS_CHILD | WS_VISIBLE, RECT{10, 20, 210, 120}, &m_owner, 77));
        // Detaches the C++ object but leaves the window standing, so the control under test finds
        // a plain static window by its id and can destroy it.
        m_placeholder.UnsubclassWindow();
    }
    void TearDown() override
    {
        // Undoes SetUp in reverse: the windows go first, while OLE is still initialised.
        m_owner.DestroyWindow();
        ::OleUninitialize();
    }

    CWnd m_owner;
    CStatic m_placeholder;
};

TEST_F(HtmlCtrl, TakesThePlaceOfItsPlaceholder)
{
    CRecordingHtmlCtrl html;
    // No child has id 78, so creation fails and must leave the control without a window.
    EXPECT_FALSE(html.CreateFromStatic(78, &m_owner));
    EXPECT_EQ(html.GetSafeHwnd(), nullptr);

    // Fetched beforehand, because after the call id 77 names the new control and no longer the
    // placeholder.
    HWND placeholder = m_owner.GetDlgItem(77);
    ASSERT_TRUE(html.CreateFromStatic(77, &m_owner));
    EXPECT_FALSE(::IsWindow(placeholder));
    EXPECT_EQ(m_owner.GetDlgItem(77), html.GetSafeHwnd());
    // The rectangle comes in screen coordinates and is mapped to the owner's client area, where
    // the placeholder was laid out.
    RECT rect = html.GetWindowRect();
    ::MapWindowPoints(nullptr, m_owner, reinterpret_cast<POINT*>(&rect), 2);
    EXPECT_EQ(rect.left, 10);
    EXPECT_EQ(rect.top, 20);
    EXPECT_EQ(rect.right, 210);
    EXPECT_EQ(rect.bottom, 120);
    EXPECT_TRUE((html.GetStyle() & (WS_CHILD | WS_VISIBLE)) == (WS_CHILD | WS_VISIBLE));
}

TEST_F(HtmlCtrl, AppLinksAreCaughtInAnyCase)
{
    CRecordingHtmlCtrl html;
    ASSERT_TRUE(html.CreateFromStatic(77, &m_owner));
    for (const wchar_t* url : {L"app:help", L"APP:help", L"http://example.invalid/a"})
    {
        CBeforeNavigateEvent event(url, "a=1&b=2");
        html.OnBrowserEvent(DISPID_BEFORENAVIGATE2, event.Params());
        // Of the three URLs only the http one starts with 'h', so it alone must go through
        // uncancelled.
        EXPECT_EQ(event.Cancel(), url[0] == L'h' ? VARIANT_FALSE : VARIANT_TRUE);
    }
    EXPECT_EQ(html.m_appLinks, (std::vector<std::string>{"help", "help"}));
    // These hold the last event, the http one, which shows that an ordinary navigation has its
    // body, headers and flags decoded too.
    EXPECT_EQ(html.m_lastPost, (std::vector<unsigned char>{'a', '=', '1', '&', 'b', '=', '2'}));
    EXPECT_EQ(html.m_lastHeaders, "X-Test: 1\r\n");
    EXPECT_EQ(html.m_lastFlags, 4u);
}

TEST_F(HtmlCtrl, NavigationThroughTheBrowserWhereThereIsOne)
{
    CRecordingHtmlCtrl html;
    ASSERT_TRUE(html.CreateFromStatic(77, &m_owner));
    // Without a browser object Navigate has to report failure, and there is nothing further to
    // test.
    if (html.GetBrowser() == nullptr)
    {
        EXPECT_FALSE(html.Navigate("app:help"));
        GTEST_SKIP() << "no browser control here";
    }
    html.Navigate("app:help", 0, nullptr, nullptr, "x=1", 0);
    html.Navigate("APP:about", 0, nullptr, "X-Test: 1\r\n");
    // Events from the browser may need the message loop to run, so messages are pumped until both
    // links have been seen.
    PumpMessagesUntil([&] { return html.m_appLinks.size() >= 2; });
    EXPECT_EQ(html.m_appLinks, (std::vector<std::string>{"help", "about"}));
    // Wine's browser hands the posted array's length on, not its bytes (the sink's own
    // reading of the bytes is checked above).
    ASSERT_EQ(html.m_posts.size(), 2u);
    EXPECT_EQ(html.m_posts[0].size(), 3u);
    EXPECT_TRUE(html.m_posts[1].empty());
}

TEST_F(HtmlCtrl, OwnersWindowTakesTheBrowserWindowButNotTheObject)
{
    // Held on the heap so that the test itself decides when the object dies, well after its
    // window.
    auto html = std::make_unique<CRecordingHtmlCtrl>();
    ASSERT_TRUE(html->CreateFromStatic(77, &m_owner));
    HWND window = html->GetSafeHwnd();
    // Destroying the owner destroys its children too. The control must then drop its handle but
    // must not delete itself, or the calls below would touch freed memory.
    m_owner.DestroyWindow();
    EXPECT_FALSE(::IsWindow(window));
    EXPECT_EQ(html->GetSafeHwnd(), nullptr);
    // Still a live object, which its owner deletes.
    html->OnAppLink("after");
    EXPECT_EQ(html->m_appLinks.back(), "after");
    html.reset();
}
} // namespace
