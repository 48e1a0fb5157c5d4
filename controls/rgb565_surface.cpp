/*
 * Owns a DIB section and the memory context it is selected into, so GDI can draw on the same
 * pixels that code reads through m_pixels. Create builds both in locals and stores the context,
 * sizes and pixel pointer once nothing can fail. LoadBmp decodes first and then calls Create, so a
 * file that cannot be decoded leaves the old surface in place.
 */
#include "controls/rgb565_surface.h"

#include "controls/bmp_decoder.h"
#include "controls/image_exceptions.h"

#include <cstring>

namespace
{
// The one description of every surface: 16 bits, bit fields 5-6-5, top-down.
struct Rgb565Info
{
    BITMAPINFOHEADER header;
    DWORD masks[3];
};

Rgb565Info DescriptionFor(int width, int height)
{
    Rgb565Info info = {};
    info.header.biSize = sizeof(BITMAPINFOHEADER);
    info.header.biWidth = width;
    // A negative height makes the DIB top-down, so row 0 is first in memory.
    info.header.biHeight = -height;
    info.header.biPlanes = 1;
    info.header.biBitCount = 16;
    info.header.biCompression = BI_BITFIELDS;
    info.masks[0] = 0xF800;
    info.masks[1] = 0x07E0;
    info.masks[2] = 0x001F;
    return info;
}
} // namespace

void CRgb565Surface::Create(int width, int height)
{
    // The old image goes first, so a failure below leaves an empty surface.
    Free();
    auto dc = std::make_unique<CMemDC>();
    if (dc->GetSafeHdc() == nullptr)
        throw BQXSimpleException("创建DC失败!");
    void* bits = nullptr;
    HBITMAP bitmap = nullptr;
    // The product is taken in 64 bits so that it cannot overflow before the comparison.
    if (width > 0 && height > 0 && width <= kMaxBmpSide && height <= kMaxBmpSide &&
        int64_t(width) * height <= kMaxBmpPixels)
    {
        const Rgb565Info info = DescriptionFor(width, height);
        bitmap = ::CreateDIBSection(dc->GetSafeHdc(), reinterpret_cast<const BITMAPINFO*>(&info),
                                    DIB_RGB_COLORS, &bits, nullptr, 0);
    }
    if (bitmap == nullptr || bits == nullptr)
    {
        if (bitmap != nullptr)
            ::DeleteObject(bitmap);
        throw BQXSimpleException("创建位图失败!");
    }
    m_bitmap.Attach(bitmap);
    dc->SelectObject(bitmap);
    dc->SelectObject(::GetStockObject(NULL_BRUSH));
    dc->SetBkMode(TRANSPARENT);
    ::SetStretchBltMode(dc->GetSafeHdc(), COLORONCOLOR);
    m_dc = std::move(dc);
    m_width = width;
    m_height = height;
    // DIB rows end on 4-byte boundaries: width 3 gives 6 bytes, (6 + 3) & ~3 = 8.
    m_stride = (2 * width + 3) & ~3;
    m_rect = RECT{0, 0, width, height};
    m_pixels = static_cast<uint16_t*>(bits);
}

void CRgb565Surface::LoadBmp(std::unique_ptr<ResourceBlob> blob)
{
    const Rgb565Image image = DecodeBmp(*blob);
    // Frees the file bytes before the bitmap is allocated, so both are not held at once.
    blob.reset();
    Create(image.width, image.height);
    ::GdiFlush();
    // Decoded rows are packed while surface rows may be padded, hence a copy per row. The flush
    // above completes pending GDI drawing before the memory is touched directly.
    for (int y = 0; y < m_height; ++y)
        std::memcpy(reinterpret_cast<unsigned char*>(m_pixels) + size_t(y) * size_t(m_stride),
                    image.pixels.data() + size_t(y) * size_t(m_width), size_t(m_width) * 2);
    // Set after Create, whose call to Free empties the alpha plane.
    m_alpha = image.alpha;
}

void CRgb565Surface::Free()
{
    m_dc.reset();
    m_bitmap.Reset();
    m_alpha.clear();
    m_width = m_height = m_stride = 0;
    m_rect = RECT{0, 0, 0, 0};
    m_pixels = nullptr;
}

uint16_t CRgb565Surface::GetPixel(int x, int y) const
{
    // Outside the image the result is 0, the same value as a black pixel.
    if (m_pixels == nullptr || x < 0 || y < 0 || x >= m_width || y >= m_height)
        return 0;
    uint16_t pixel = 0;
    std::memcpy(&pixel,
                reinterpret_cast<const unsigned char*>(m_pixels) + size_t(y) * m_stride +
                    size_t(x) * 2,
                sizeof pixel);
    return pixel;
}
