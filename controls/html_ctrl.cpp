/*
 * Packs plain C strings and bytes into the VARIANTs that the browser's Navigate takes, and puts
 * the browser into a dialog in place of a static control. CreateFromStatic makes the window from
 * the placeholder; Navigate returns FALSE as long as GetBrowser has nothing to give. Before a
 * navigation starts, OnBeforeNavigate2 diverts app links to the virtual OnAppLink. Destruction and
 * mouse activation go straight to Default.
 */
#include "controls/html_ctrl.h"

#include "platform/classlib/controls.h"

#include <cstring>

namespace
{
// A string variant that frees itself; empty for a null text.
class CStringVariant
{
public:
    explicit CStringVariant(const char* text)
    {
        ::VariantInit(&m_value);
        if (text != nullptr)
        {
            m_value.vt = VT_BSTR;
            m_value.bstrVal = ::SysAllocString(WideFromCodePage(text).c_str());
        }
    }
    // Copying would leave two objects clearing the same string or array.
    CStringVariant(const CStringVariant&) = delete;
    CStringVariant& operator=(const CStringVariant&) = delete;
    ~CStringVariant() { ::VariantClear(&m_value); }
    VARIANT* Get() { return &m_value; }

protected:
    CStringVariant() { ::VariantInit(&m_value); }
    VARIANT m_value;
};

// The post data as a one-dimensional array of bytes, or an empty variant.
class CBytesVariant : public CStringVariant
{
public:
    CBytesVariant(const void* data, DWORD length)
    {
        if (data == nullptr)
            return;
        // A length of 0 measures up to the terminating zero, so "a=1" gives 3 bytes and the zero
        // itself is not posted; binary data must come with its length.
        if (length == 0)
            length = static_cast<DWORD>(std::strlen(static_cast<const char*>(data)));
        SAFEARRAY* array = ::SafeArrayCreateVector(VT_UI1, 0, length);
        void* bytes = nullptr;
        if (array == nullptr || FAILED(::SafeArrayAccessData(array, &bytes)))
        {
            if (array != nullptr)
                ::SafeArrayDestroy(array);
            return;
        }
        std::memcpy(bytes, data, length);
        ::SafeArrayUnaccessData(array);
        // The type is set only once the array is filled, so the destructor's VariantClear frees
        // the array just when the variant owns it.
        m_value.vt = VT_ARRAY | VT_UI1;
        m_value.parray = array;
    }
};
} // namespace

BOOL CFixHtmlView::Navigate(const char* url, DWORD flags, const char* targetFrame,
                            const char* headers, const void* postData, DWORD postLength)
{
    IWebBrowser2* browser = GetBrowser();
    if (browser == nullptr || url == nullptr)
        return FALSE;
    BSTR address = ::SysAllocString(WideFromCodePage(url).c_str());
    VARIANT flagsValue;
    ::VariantInit(&flagsValue);
    flagsValue.vt = VT_I4;
    flagsValue.lVal = static_cast<LONG>(flags);
    CStringVariant target(targetFrame);
    CStringVariant headerText(headers);
    CBytesVariant post(postData, postLength);
    const HRESULT result =
        browser->Navigate(address, &flagsValue, target.Get(), post.Get(), headerText.Get());
    ::SysFreeString(address);
    return SUCCEEDED(result);
}

BEGIN_MESSAGE_MAP(CHtmlCtrl, CFixHtmlView)
ON_WM_DESTROY()
ON_MESSAGE(WM_MOUSEACTIVATE, OnMouseActivate)
END_MESSAGE_MAP()

BOOL CHtmlCtrl::CreateFromStatic(UINT id, CWnd* parent)
{
    if (parent == nullptr)
        return FALSE;
    HWND placeholder = ::GetDlgItem(parent->GetSafeHwnd(), static_cast<int>(id));
    if (placeholder == nullptr)
        return FALSE;
    RECT rect;
    {
        CStatic stand;
        if (!stand.SubclassWindow(placeholder))
            return FALSE;
        // The rectangle must be read before the placeholder is destroyed. It is turned from screen
        // to parent coordinates because a child window is placed in those.
        rect = stand.GetWindowRect();
        ::MapWindowPoints(nullptr, parent->GetSafeHwnd(), reinterpret_cast<POINT*>(&rect), 2);
        stand.DestroyWindow();
    }
    return Create(WS_CHILD | WS_VISIBLE, rect, parent, id) ? TRUE : FALSE;
}

void CHtmlCtrl::OnBeforeNavigate2(const char* url, DWORD, const char*,
                                  const std::vector<unsigned char>&, const char*, BOOL* cancel)
{
    // The first four characters are compared without regard to case: "APP:open" is cancelled and
    // passes on "open".
    if (url != nullptr && _strnicmp(url, "app:", 4) == 0)
    {
        *cancel = TRUE;
        OnAppLink(url + 4);
    }
}

void CHtmlCtrl::OnDestroy()
{
    Default();
}

LRESULT CHtmlCtrl::OnMouseActivate(WPARAM, LPARAM)
{
    return Default();
}
