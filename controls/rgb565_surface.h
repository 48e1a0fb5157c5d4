#pragma once
// An off-screen image of 16-bit 5-6-5 pixels: a top-down DIB section selected into its own
// memory context, with an optional 8-bit alpha plane.

#include "controls/resource_blob.h"
#include "platform/classlib/dc.h"
#include "platform/classlib/gdi.h"

#include <cstdint>
#include <memory>
#include <vector>

class CRgb565Surface
{
public:
    CRgb565Surface() = default;
    CRgb565Surface(const CRgb565Surface&) = delete;
    CRgb565Surface& operator=(const CRgb565Surface&) = delete;
    ~CRgb565Surface() { Free(); }

    // Throws BQXSimpleException when the context or the bitmap cannot be made, and for sizes
    // outside 1 to kMaxBmpSide or above kMaxBmpPixels. The pixels are not cleared.
    void Create(int width, int height);
    // Fills the surface from the BMP in the blob, which it frees. Throws BQXFileException
    // (kind 3) for a file it cannot convert, or what Create throws.
    void LoadBmp(std::unique_ptr<ResourceBlob> blob);
    void Free();

    HDC GetDC() const { return m_dc ? m_dc->GetSafeHdc() : nullptr; }
    HBITMAP GetBitmap() const { return m_bitmap.GetHandle(); }
    int GetWidth() const { return m_width; }
    int GetHeight() const { return m_height; }
    // Bytes a row: 2 × width rounded up to a multiple of 4.
    int GetStride() const { return m_stride; }
    const RECT& GetRect() const { return m_rect; }
    // Pixel (x, y) at byte y × stride + 2x from the top row.
    uint16_t* GetPixels() const { return m_pixels; }
    uint16_t GetPixel(int x, int y) const;
    // width × height bytes from the top row; null unless a 32-bit image was loaded.
    const uint8_t* GetAlpha() const { return m_alpha.empty() ? nullptr : m_alpha.data(); }

private:
    CBitmap m_bitmap;
    // Destroyed first: restoring its state deselects the bitmap before the bitmap goes.
    std::unique_ptr<CMemDC> m_dc;
    int m_width = 0;
    int m_height = 0;
    int m_stride = 0;
    RECT m_rect = {0, 0, 0, 0};
    uint16_t* m_pixels = nullptr;
    std::vector<uint8_t> m_alpha;
};
