/*
 * Carries a bitmap as a reference-counted data object and uses it to put a static picture into a
 * rich-edit control. InsertBitmapObject drives the sequence: it gives the bitmap to a carrier, has
 * OLE build a static object in memory-backed storage, and hands that object to the control. OLE
 * fetches the picture back through the carrier's GetData, so the bitmap has to be set before the
 * static object is created. COM pointers hold the intermediate objects, so an early return
 * releases what was made so far.
 */
#include "controls/bitmap_data_object.h"

#include "platform/classlib/com_ptr.h"

CBitmapDataObject::~CBitmapDataObject()
{
    if (m_ownsMedium)
        ::ReleaseStgMedium(&m_medium);
}

STDMETHODIMP CBitmapDataObject::QueryInterface(REFIID iid, void** object)
{
    if (object == nullptr)
        return E_POINTER;
    if (IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, IID_IDataObject))
    {
        *object = static_cast<IDataObject*>(this);
        // The pointer handed out carries its own reference, which the caller must release.
        AddRef();
        return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
}

STDMETHODIMP_(ULONG) CBitmapDataObject::AddRef()
{
    return static_cast<ULONG>(::InterlockedIncrement(&m_refs));
}

STDMETHODIMP_(ULONG) CBitmapDataObject::Release()
{
    // The count is kept in a local because the object may be gone by the return statement, when
    // m_refs can no longer be read.
    const LONG refs = ::InterlockedDecrement(&m_refs);
    if (refs == 0)
        delete this;
    return static_cast<ULONG>(refs);
}

STDMETHODIMP CBitmapDataObject::GetData(FORMATETC*, STGMEDIUM* medium)
{
    if (medium == nullptr)
        return E_POINTER;
    // The receiver gets a copy, so it can free its medium without touching the held bitmap. The
    // null pUnkForRelease below leaves that freeing to ReleaseStgMedium.
    HANDLE copy = ::OleDuplicateData(m_medium.hBitmap, CF_BITMAP, 0);
    if (copy == nullptr)
        return E_HANDLE;
    medium->tymed = TYMED_GDI;
    medium->hBitmap = static_cast<HBITMAP>(copy);
    medium->pUnkForRelease = nullptr;
    return S_OK;
}

STDMETHODIMP CBitmapDataObject::SetData(FORMATETC* format, STGMEDIUM* medium, BOOL release)
{
    if (format == nullptr || medium == nullptr)
        return E_POINTER;
    // An owned medium is freed before it is overwritten, or its handle would leak. With release
    // FALSE the new medium stays the caller's and must outlive its use here.
    if (m_ownsMedium)
        ::ReleaseStgMedium(&m_medium);
    m_format = *format;
    m_medium = *medium;
    m_ownsMedium = release;
    return S_OK;
}

void CBitmapDataObject::SetBitmap(HBITMAP bitmap)
{
    FORMATETC format = {CF_BITMAP, nullptr, DVASPECT_CONTENT, -1, TYMED_GDI};
    STGMEDIUM medium = {};
    medium.tymed = TYMED_GDI;
    medium.hBitmap = bitmap;
    medium.pUnkForRelease = nullptr;
    SetData(&format, &medium, TRUE);
}

HRESULT CBitmapDataObject::CreateStaticObject(IOleClientSite* site, IStorage* storage,
                                              IOleObject** object)
{
    // OLE calls back into GetData on this object during the call, with m_format naming what to
    // render.
    return ::OleCreateStaticFromData(this, IID_IOleObject, OLERENDER_FORMAT, &m_format, site,
                                     storage, reinterpret_cast<void**>(object));
}

HRESULT InsertBitmapObject(IRichEditOle* ole, HBITMAP bitmap)
{
    CComPtr<IDataObject> data;
    auto* carrier = new CBitmapDataObject;
    // The count starts at 0, so this first reference makes it 1 and data owns the carrier. The raw
    // pointer stays valid as long as data does.
    carrier->QueryInterface(IID_IDataObject, data.ReceiveVoid());
    carrier->SetBitmap(bitmap);
    // Tested after the carrier has taken the bitmap, so that it is freed on this path too.
    if (ole == nullptr)
        return E_POINTER;

    CComPtr<IOleClientSite> site;
    HRESULT result = ole->GetClientSite(site.Receive());
    // A success code without a site is turned into E_FAIL, so the caller never sees success when
    // nothing was inserted.
    if (FAILED(result) || !site)
        return FAILED(result) ? result : E_FAIL;
    CComPtr<ILockBytes> bytes;
    // TRUE frees the global memory together with the last reference to the byte array.
    result = ::CreateILockBytesOnHGlobal(nullptr, TRUE, bytes.Receive());
    if (FAILED(result))
        return result;
    CComPtr<IStorage> storage;
    result = ::StgCreateDocfileOnILockBytes(
        bytes.Get(), STGM_SHARE_EXCLUSIVE | STGM_CREATE | STGM_READWRITE, 0, storage.Receive());
    if (FAILED(result))
        return result;
    CComPtr<IOleObject> object;
    result = carrier->CreateStaticObject(site.Get(), storage.Get(), object.Receive());
    if (FAILED(result) || !object)
        return FAILED(result) ? result : E_FAIL;
    result = ::OleSetContainedObject(object.Get(), TRUE);
    if (FAILED(result))
        return result;

    REOBJECT insert = {};
    insert.cbStruct = sizeof insert;
    result = object->GetUserClassID(&insert.clsid);
    if (FAILED(result))
        return result;
    insert.cp = REO_CP_SELECTION;
    insert.dvaspect = DVASPECT_CONTENT;
    insert.poleobj = object.Get();
    insert.pstg = storage.Get();
    insert.polesite = site.Get();
    return ole->InsertObject(&insert);
}
