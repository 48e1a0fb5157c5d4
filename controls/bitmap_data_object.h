#pragma once
// A minimal data object that carries one bitmap into a static OLE object, and the insertion
// of such a picture into a rich-edit control.

#include <windows.h>

#include <ole2.h>
#include <richole.h>

class CBitmapDataObject : public IDataObject
{
public:
    CBitmapDataObject() = default;
    CBitmapDataObject(const CBitmapDataObject&) = delete;
    CBitmapDataObject& operator=(const CBitmapDataObject&) = delete;

    // IUnknown; the last Release frees the medium it owns and deletes the object.
    STDMETHODIMP QueryInterface(REFIID iid, void** object) override;
    STDMETHODIMP_(ULONG) AddRef() override;
    STDMETHODIMP_(ULONG) Release() override;

    // IDataObject: GetData duplicates the bitmap, whatever format is asked for.
    STDMETHODIMP GetData(FORMATETC* format, STGMEDIUM* medium) override;
    STDMETHODIMP GetDataHere(FORMATETC*, STGMEDIUM*) override { return E_NOTIMPL; }
    STDMETHODIMP QueryGetData(FORMATETC*) override { return E_NOTIMPL; }
    STDMETHODIMP GetCanonicalFormatEtc(FORMATETC*, FORMATETC*) override { return E_NOTIMPL; }
    STDMETHODIMP SetData(FORMATETC* format, STGMEDIUM* medium, BOOL release) override;
    STDMETHODIMP EnumFormatEtc(DWORD, IEnumFORMATETC**) override { return E_NOTIMPL; }
    STDMETHODIMP DAdvise(FORMATETC*, DWORD, IAdviseSink*, DWORD*) override { return E_NOTIMPL; }
    STDMETHODIMP DUnadvise(DWORD) override { return E_NOTIMPL; }
    STDMETHODIMP EnumDAdvise(IEnumSTATDATA**) override { return E_NOTIMPL; }

    // Takes ownership of the bitmap.
    void SetBitmap(HBITMAP bitmap);
    // A static object of the held bitmap on the site and storage.
    HRESULT CreateStaticObject(IOleClientSite* site, IStorage* storage, IOleObject** object);

private:
    virtual ~CBitmapDataObject();

    LONG m_refs = 0;
    BOOL m_ownsMedium = FALSE;
    STGMEDIUM m_medium = {};
    FORMATETC m_format = {};
};

// Inserts the bitmap as a static picture at the control's selection; the bitmap is freed in
// every case. Returns the failing step's result, with everything made so far released.
HRESULT InsertBitmapObject(IRichEditOle* ole, HBITMAP bitmap);
