/*
 * Hosts the WebBrowser control in a window. CreateBrowser makes the control, gives it a
 * CBrowserSite as its container, activates it in place and connects the same site to its events;
 * these come back through Invoke to OnBrowserEvent, which unpacks the variants and calls the
 * view's virtual methods. View and site point at each other, and ReleaseBrowser cuts both links;
 * it runs when the window is destroyed and again in the destructor, where it then finds nothing
 * left. COM must be initialised on the thread before Create, or no control can be made.
 */
#include "platform/classlib/html_view.h"

#include <exdispid.h>
#include <ocidl.h>
#include <ole2.h>

namespace
{
RECT ClientOf(HWND hwnd)
{
    // Stays all zero when there is no window to measure.
    RECT rect = {};
    ::GetClientRect(hwnd, &rect);
    return rect;
}

// The variant itself, or the one that by-reference variants (a few deep) point to.
const VARIANT& Deref(const VARIANT& v)
{
    const VARIANT* value = &v;
    // The limit on the depth ends the walk even if a variant points to itself.
    for (int depth = 0;
         depth < 4 && value->vt == (VT_VARIANT | VT_BYREF) && value->pvarVal != nullptr; ++depth)
        value = value->pvarVal;
    return *value;
}

// Accepts a string held directly or by reference; another type gives an empty text. A null BSTR
// counts as an empty string, which CodePageFromWide handles.
std::string VariantText(const VARIANT& v)
{
    const VARIANT& value = Deref(v);
    if (value.vt == VT_BSTR)
        return CodePageFromWide(value.bstrVal);
    if (value.vt == (VT_BSTR | VT_BYREF) && value.pbstrVal != nullptr)
        return CodePageFromWide(*value.pbstrVal);
    return {};
}

// Accepts a 32-bit integer held directly or by reference; another type gives 0.
long VariantLong(const VARIANT& v)
{
    const VARIANT& value = Deref(v);
    if (value.vt == VT_I4)
        return value.lVal;
    if (value.vt == (VT_I4 | VT_BYREF) && value.plVal != nullptr)
        return *value.plVal;
    return 0;
}

std::vector<unsigned char> VariantBytes(const VARIANT& v)
{
    const VARIANT& value = Deref(v);
    std::vector<unsigned char> bytes;
    // Only a plain array of bytes is taken. A navigation without post data carries another type
    // here and gives an empty vector.
    if (value.vt != (VT_ARRAY | VT_UI1) || value.parray == nullptr)
        return bytes;
    // The bounds start as an empty range, so nothing is copied when neither can be read. Both are
    // inclusive: 0 and 9 mean 10 bytes.
    LONG low = 0;
    LONG high = -1;
    ::SafeArrayGetLBound(value.parray, 1, &low);
    ::SafeArrayGetUBound(value.parray, 1, &high);
    void* data = nullptr;
    // Access locks the array, so each successful call needs the matching unaccess after the copy.
    if (high >= low && SUCCEEDED(::SafeArrayAccessData(value.parray, &data)))
    {
        const auto* begin = static_cast<const unsigned char*>(data);
        bytes.assign(begin, begin + (high - low + 1));
        ::SafeArrayUnaccessData(value.parray);
    }
    return bytes;
}
} // namespace

std::wstring WideFromCodePage(const char* text)
{
    if (text == nullptr || *text == '\0')
        return {};
    // With -1 as the input length the count includes the terminator: "abc" gives 4 in a
    // single-byte code page, and the resize below leaves 3. A failed count of 0 gives a buffer of
    // one character, which the resize turns into an empty string.
    const int length = ::MultiByteToWideChar(CP_ACP, 0, text, -1, nullptr, 0);
    std::wstring wide(static_cast<size_t>(length > 0 ? length : 1), L'\0');
    ::MultiByteToWideChar(CP_ACP, 0, text, -1, wide.data(), length);
    wide.resize(wide.size() - 1);
    return wide;
}

std::string CodePageFromWide(const wchar_t* text)
{
    if (text == nullptr || *text == L'\0')
        return {};
    // Counts the terminator as WideFromCodePage does. Characters that the code page lacks are
    // replaced, so a text may not survive the way there and back.
    const int length = ::WideCharToMultiByte(CP_ACP, 0, text, -1, nullptr, 0, nullptr, nullptr);
    std::string narrow(static_cast<size_t>(length > 0 ? length : 1), '\0');
    ::WideCharToMultiByte(CP_ACP, 0, text, -1, narrow.data(), length, nullptr, nullptr);
    narrow.resize(narrow.size() - 1);
    return narrow;
}

// The browser's container: client site, in-place site and frame, and the event sink.
class CBrowserSite : public IOleClientSite,
                     public IOleInPlaceSite,
                     public IOleInPlaceFrame,
                     public IDispatch
{
public:
    // The site keeps a plain pointer to the view, so the view must call Detach before it goes
    // away.
    explicit CBrowserSite(CHtmlView& view) : m_view(&view) {}
    // The browser may hold references to the site for longer than the view lives. From here on the
    // site reports no window and swallows events.
    void Detach() { m_view = nullptr; }

    // IUnknown
    STDMETHODIMP QueryInterface(REFIID iid, void** object) override
    {
        if (object == nullptr)
            return E_POINTER;
        *object = nullptr;
        // Each base has its own vtable, so the pointer must be cast to the base that was asked
        // for. IUnknown is always answered with the IOleClientSite base, since COM compares that
        // pointer to tell objects apart.
        if (IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, IID_IOleClientSite))
            *object = static_cast<IOleClientSite*>(this);
        else if (IsEqualIID(iid, IID_IOleWindow) || IsEqualIID(iid, IID_IOleInPlaceSite))
            *object = static_cast<IOleInPlaceSite*>(this);
        else if (IsEqualIID(iid, IID_IOleInPlaceUIWindow) || IsEqualIID(iid, IID_IOleInPlaceFrame))
            *object = static_cast<IOleInPlaceFrame*>(this);
        else if (IsEqualIID(iid, IID_IDispatch) || IsEqualIID(iid, DIID_DWebBrowserEvents2))
            *object = static_cast<IDispatch*>(this);
        else
            return E_NOINTERFACE;
        // The pointer handed out carries its own reference, which the caller releases.
        AddRef();
        return S_OK;
    }
    STDMETHODIMP_(ULONG) AddRef() override
    {
        return static_cast<ULONG>(::InterlockedIncrement(&m_refs));
    }
    STDMETHODIMP_(ULONG) Release() override
    {
        // The count is kept in a local because m_refs is gone after the delete.
        const LONG refs = ::InterlockedDecrement(&m_refs);
        if (refs == 0)
            delete this;
        return static_cast<ULONG>(refs);
    }

    // IOleClientSite
    STDMETHODIMP SaveObject() override { return E_NOTIMPL; }
    STDMETHODIMP GetMoniker(DWORD, DWORD, IMoniker**) override { return E_NOTIMPL; }
    STDMETHODIMP GetContainer(IOleContainer** container) override
    {
        *container = nullptr;
        return E_NOINTERFACE;
    }
    STDMETHODIMP ShowObject() override { return S_OK; }
    STDMETHODIMP OnShowWindow(BOOL) override { return S_OK; }
    STDMETHODIMP RequestNewObjectLayout() override { return E_NOTIMPL; }

    // IOleWindow, for the in-place site and the frame
    STDMETHODIMP GetWindow(HWND* window) override
    {
        *window = m_view != nullptr ? m_view->GetSafeHwnd() : nullptr;
        return *window != nullptr ? S_OK : E_FAIL;
    }
    STDMETHODIMP ContextSensitiveHelp(BOOL) override { return E_NOTIMPL; }

    // IOleInPlaceSite
    STDMETHODIMP CanInPlaceActivate() override { return S_OK; }
    STDMETHODIMP OnInPlaceActivate() override { return S_OK; }
    STDMETHODIMP OnUIActivate() override { return S_OK; }
    STDMETHODIMP GetWindowContext(IOleInPlaceFrame** frame, IOleInPlaceUIWindow** document,
                                  RECT* position, RECT* clip, OLEINPLACEFRAMEINFO* info) override
    {
        *frame = static_cast<IOleInPlaceFrame*>(this);
        // The frame is this same object, so the pointer given out needs a reference of its own.
        // The null document window says that the frame window is also the document window.
        AddRef();
        *document = nullptr;
        // Position and clip are both the whole client area, so the browser fills the view.
        HWND hwnd = m_view != nullptr ? m_view->GetSafeHwnd() : nullptr;
        *position = *clip = ClientOf(hwnd);
        info->fMDIApp = FALSE;
        info->hwndFrame = hwnd;
        info->haccel = nullptr;
        info->cAccelEntries = 0;
        return S_OK;
    }
    STDMETHODIMP Scroll(SIZE) override { return E_NOTIMPL; }
    STDMETHODIMP OnUIDeactivate(BOOL) override { return S_OK; }
    STDMETHODIMP OnInPlaceDeactivate() override { return S_OK; }
    STDMETHODIMP DiscardUndoState() override { return S_OK; }
    STDMETHODIMP DeactivateAndUndo() override { return S_OK; }
    STDMETHODIMP OnPosRectChange(LPCRECT) override { return S_OK; }

    // IOleInPlaceUIWindow, IOleInPlaceFrame
    STDMETHODIMP GetBorder(LPRECT) override { return INPLACE_E_NOTOOLSPACE; }
    STDMETHODIMP RequestBorderSpace(LPCBORDERWIDTHS) override { return INPLACE_E_NOTOOLSPACE; }
    STDMETHODIMP SetBorderSpace(LPCBORDERWIDTHS) override { return S_OK; }
    STDMETHODIMP SetActiveObject(IOleInPlaceActiveObject*, LPCOLESTR) override { return S_OK; }
    STDMETHODIMP InsertMenus(HMENU, LPOLEMENUGROUPWIDTHS) override { return S_OK; }
    STDMETHODIMP SetMenu(HMENU, HOLEMENU, HWND) override { return S_OK; }
    STDMETHODIMP RemoveMenus(HMENU) override { return S_OK; }
    STDMETHODIMP SetStatusText(LPCOLESTR) override { return S_OK; }
    STDMETHODIMP EnableModeless(BOOL) override { return S_OK; }
    // S_FALSE tells the control that the frame did not use the key.
    STDMETHODIMP TranslateAccelerator(LPMSG, WORD) override { return S_FALSE; }

    // IDispatch: the browser's events
    STDMETHODIMP GetTypeInfoCount(UINT* count) override
    {
        *count = 0;
        return S_OK;
    }
    STDMETHODIMP GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
    STDMETHODIMP GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override
    {
        return E_NOTIMPL;
    }
    // Events that arrive after Detach are answered with success and go nowhere.
    STDMETHODIMP Invoke(DISPID id, REFIID, LCID, WORD, DISPPARAMS* params, VARIANT*, EXCEPINFO*,
                        UINT*) override
    {
        return m_view != nullptr ? m_view->OnBrowserEvent(id, params) : S_OK;
    }

private:
    // Private, so that only Release can delete the site.
    virtual ~CBrowserSite() = default;

    // Starts at 1 for the view's own reference, which ReleaseBrowser gives back.
    LONG m_refs = 1;
    CHtmlView* m_view;
};

BEGIN_MESSAGE_MAP(CHtmlView, CWnd)
ON_WM_DESTROY()
ON_WM_SIZE()
ON_MESSAGE(WM_MOUSEACTIVATE, OnMouseActivate)
END_MESSAGE_MAP()

CHtmlView::CHtmlView() = default;

CHtmlView::~CHtmlView()
{
    ReleaseBrowser();
}

bool CHtmlView::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id)
{
    // WS_CLIPCHILDREN keeps the host's painting off the browser's window.
    if (!CreateEx(0, DefaultClassName(), "", style | WS_CLIPCHILDREN, rect,
                  parent != nullptr ? parent->GetSafeHwnd() : nullptr, id))
        return false;
    // The result is dropped on purpose: Create succeeds without a browser, so callers must test
    // GetBrowser.
    CreateBrowser();
    return true;
}

bool CHtmlView::CreateBrowser()
{
    if (FAILED(::CoCreateInstance(CLSID_WebBrowser, nullptr, CLSCTX_INPROC_SERVER, IID_IOleObject,
                                  m_object.ReceiveVoid())))
        return false;
    m_site = new CBrowserSite(*this);
    RECT client = GetClientRect();
    // The site must be set before the activation, because the control asks it for the window and
    // the rectangles while it activates.
    if (FAILED(m_object->SetClientSite(static_cast<IOleClientSite*>(m_site))) ||
        FAILED(m_object->DoVerb(OLEIVERB_INPLACEACTIVATE, nullptr,
                                static_cast<IOleClientSite*>(m_site), 0, m_hWnd, &client)) ||
        FAILED(m_object->QueryInterface(IID_IWebBrowser2, m_browser.ReceiveVoid())))
    {
        // Undoes whatever part succeeded, including the site and its reference.
        ReleaseBrowser();
        return false;
    }
    CComPtr<IConnectionPointContainer> points;
    // Events are optional: without a connection the browser still works and only the event methods
    // stay silent. When Advise fails the connection point is dropped at once, as there is no
    // cookie to disconnect with.
    if (SUCCEEDED(m_object->QueryInterface(IID_IConnectionPointContainer, points.ReceiveVoid())) &&
        SUCCEEDED(points->FindConnectionPoint(DIID_DWebBrowserEvents2, m_events.Receive())) &&
        FAILED(m_events->Advise(static_cast<IDispatch*>(m_site), &m_cookie)))
        m_events.Release();
    return true;
}

void CHtmlView::ReleaseBrowser()
{
    // The event connection goes first, so that closing the control no longer raises events in the
    // view.
    if (m_events && m_cookie != 0)
        m_events->Unadvise(m_cookie);
    m_events.Release();
    m_cookie = 0;
    m_browser.Release();
    if (m_object)
    {
        // The control is deactivated and closed while it still has its site, and only then is the
        // site taken away.
        CComPtr<IOleInPlaceObject> inPlace;
        if (SUCCEEDED(m_object->QueryInterface(IID_IOleInPlaceObject, inPlace.ReceiveVoid())))
            inPlace->InPlaceDeactivate();
        m_object->Close(OLECLOSE_NOSAVE);
        m_object->SetClientSite(nullptr);
        m_object.Release();
    }
    if (m_site != nullptr)
    {
        // Detach comes before Release because this may not be the last reference: if the control
        // still holds one, the site lives on but can no longer reach the view.
        m_site->Detach();
        static_cast<IOleClientSite*>(m_site)->Release();
        m_site = nullptr;
    }
}

void CHtmlView::OnBeforeNavigate2(const char*, DWORD, const char*,
                                  const std::vector<unsigned char>&, const char*, BOOL*)
{
}

HRESULT CHtmlView::OnBrowserEvent(DISPID id, DISPPARAMS* params)
{
    if (params == nullptr)
        return S_OK;
    // Arguments arrive last first.
    const auto arg = [params](UINT i) -> const VARIANT&
    { return params->rgvarg[params->cArgs - 1 - i]; };
    // The counts are checked before arg is used, since its index is not. With 7 arguments the URL,
    // arg(1), is rgvarg[5] and the cancel flag, arg(6), is rgvarg[0].
    if (id == DISPID_BEFORENAVIGATE2 && params->cArgs == 7)
    {
        BOOL cancel = FALSE;
        const std::string url = VariantText(arg(1));
        const std::string target = VariantText(arg(3));
        const std::string headers = VariantText(arg(5));
        OnBeforeNavigate2(url.c_str(), static_cast<DWORD>(VariantLong(arg(2))), target.c_str(),
                          VariantBytes(arg(4)), headers.c_str(), &cancel);
        // The answer goes back through the by-reference argument. VARIANT_TRUE is -1, so the BOOL
        // is converted rather than copied.
        const VARIANT& out = arg(6);
        if (out.vt == (VT_BOOL | VT_BYREF) && out.pboolVal != nullptr)
            *out.pboolVal = cancel ? VARIANT_TRUE : VARIANT_FALSE;
    }
    else if (id == DISPID_NAVIGATECOMPLETE2 && params->cArgs == 2)
        OnNavigateComplete2(VariantText(arg(1)).c_str());
    else if (id == DISPID_DOCUMENTCOMPLETE && params->cArgs == 2)
        OnDocumentComplete(VariantText(arg(1)).c_str());
    return S_OK;
}

void CHtmlView::OnDestroy()
{
    // WM_DESTROY reaches the view before its child windows are destroyed, so the browser can still
    // close in an orderly way.
    ReleaseBrowser();
    Default();
}

void CHtmlView::OnSize(UINT, int cx, int cy)
{
    // Sizes can arrive while the window is being made, before there is a browser; CreateBrowser
    // reads the client area itself.
    if (!m_object)
        return;
    CComPtr<IOleInPlaceObject> inPlace;
    if (SUCCEEDED(m_object->QueryInterface(IID_IOleInPlaceObject, inPlace.ReceiveVoid())))
    {
        const RECT rect{0, 0, cx, cy};
        inPlace->SetObjectRects(&rect, &rect);
    }
}

LRESULT CHtmlView::OnMouseActivate(WPARAM, LPARAM)
{
    // The click may have landed in the browser's child window, so the top-level window is looked
    // up and activated here if it is not active yet.
    HWND top = ::GetAncestor(m_hWnd, GA_ROOT);
    if (top != nullptr && top != ::GetActiveWindow())
        ::SetActiveWindow(top);
    // Lets the click through to the window under the mouse instead of discarding it.
    return MA_ACTIVATE;
}
