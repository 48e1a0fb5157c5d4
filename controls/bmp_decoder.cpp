/*
 * Turns the bytes of a BMP file into 5-6-5 pixels. DecodeBmp wraps the blob in a bounds-checked
 * reader, lets ReadLayout validate the headers and work out where palette and pixels lie, and then
 * converts row by row. A failed check throws from Refuse, so the caller gets either a complete
 * image or an exception. ReadLayout has to come first, because the conversion relies on the ranges
 * it has proved.
 */
#include "controls/bmp_decoder.h"

#include "controls/image_exceptions.h"
#include "controls/resource_blob.h"

#include <cstdlib>

namespace
{
constexpr uint32_t kFileHeaderSize = 14;
constexpr uint32_t kMinInfoSize = 40;
constexpr uint32_t kCompressionNone = 0;
constexpr uint32_t kCompressionBitfields = 3;

// The checked view of one BMP file.
class CBmpReader
{
public:
    explicit CBmpReader(const ResourceBlob& blob) : m_blob(blob) {}

    [[noreturn]] void Refuse() const
    {
        throw BQXFileException(m_blob.name, BQXFileException::kFormat);
    }

    size_t Size() const { return static_cast<size_t>(m_blob.size); }

    uint32_t U8(size_t at) const
    {
        Need(at, 1);
        return m_blob.data[at];
    }
    uint32_t U16(size_t at) const
    {
        Need(at, 2);
        // Putting the value together from single bytes, lowest first, makes the read independent
        // of the host's byte order and of alignment.
        return m_blob.data[at] | uint32_t(m_blob.data[at + 1]) << 8;
    }
    uint32_t U32(size_t at) const
    {
        Need(at, 4);
        return m_blob.data[at] | uint32_t(m_blob.data[at + 1]) << 8 |
               uint32_t(m_blob.data[at + 2]) << 16 | uint32_t(m_blob.data[at + 3]) << 24;
    }
    // The pointer leads into the blob's own data, nothing is copied, so it must not outlive the
    // blob.
    const unsigned char* Bytes(size_t at, size_t count) const
    {
        Need(at, count);
        return m_blob.data.data() + at;
    }

private:
    void Need(size_t at, size_t count) const
    {
        // Comparing count with the bytes left after at avoids the sum at + count, which could
        // wrap. The first test keeps the subtraction from going below zero. With 10 bytes, at 8
        // and count 4, 4 > 2 refuses.
        if (at > Size() || count > Size() - at)
            Refuse();
    }

    const ResourceBlob& m_blob;
};

struct BmpLayout
{
    int width;
    int height;
    bool topDown;
    unsigned bits;
    size_t paletteAt;
    size_t paletteCount;
    size_t pixelsAt;
    size_t rowBytes;
};

BmpLayout ReadLayout(const CBmpReader& file)
{
    if (file.U8(0) != 0x42 || file.U8(1) != 0x4D)
        file.Refuse();
    BmpLayout layout{};
    const uint32_t infoSize = file.U32(14);
    if (infoSize < kMinInfoSize)
        file.Refuse();
    layout.bits = file.U16(28);
    const uint32_t compression = file.U32(30);
    // The masks are read only once depth and compression match, so a short file without masks is
    // not refused for lacking them. The one accepted set means blue, green, red in byte order,
    // which the 32-bit branch of DecodeBmp assumes.
    const bool plainBitfields32 = layout.bits == 32 && compression == kCompressionBitfields &&
                                  file.U32(54) == 0x00FF0000u && file.U32(58) == 0x0000FF00u &&
                                  file.U32(62) == 0x000000FFu;
    if (compression != kCompressionNone && !plainBitfields32)
        file.Refuse();
    if (layout.bits != 8 && layout.bits != 24 && layout.bits != 32)
        file.Refuse();

    const int32_t width = static_cast<int32_t>(file.U32(18));
    const int32_t height = static_cast<int32_t>(file.U32(22));
    // The lower bound on height is tested before std::abs, because the absolute value of the
    // smallest int does not fit an int. A bitmap of 16384 by 1024 just reaches the pixel limit and
    // passes.
    if (width <= 0 || width > kMaxBmpSide || height == 0 || height < -kMaxBmpSide ||
        height > kMaxBmpSide || int64_t(width) * std::abs(height) > kMaxBmpPixels)
        file.Refuse();
    layout.width = width;
    layout.height = std::abs(height);
    layout.topDown = height < 0;

    layout.paletteAt = kFileHeaderSize + infoSize;
    // After a 40-byte header the three masks take another 12 bytes; a longer header already
    // contains them.
    if (plainBitfields32 && infoSize == kMinInfoSize)
        layout.paletteAt += 12;
    if (layout.bits == 8)
    {
        const uint32_t count = file.U32(46);
        if (count > 256)
            file.Refuse();
        // A count of 0 stands for the full palette of 256 entries.
        layout.paletteCount = count == 0 ? 256 : count;
    }
    layout.pixelsAt = file.U32(10);
    // Other depths have a palette count of 0, so for them this only demands that the pixels start
    // after the headers.
    if (layout.pixelsAt < layout.paletteAt + layout.paletteCount * 4)
        file.Refuse();

    layout.rowBytes = size_t(layout.width) * layout.bits / 8;
    // Rows are padded to a multiple of 4 bytes: 5 pixels of 24 bits take 15 bytes and are stored
    // as 16. Rows of 32-bit pixels fit without padding.
    if (layout.bits != 32)
        layout.rowBytes = (layout.rowBytes + 3) & ~size_t(3);
    // Called for its check alone: a file too short for its pixels is refused before DecodeBmp
    // allocates the image.
    file.Bytes(layout.pixelsAt, layout.rowBytes * size_t(layout.height));
    return layout;
}
} // namespace

Rgb565Image DecodeBmp(const ResourceBlob& blob)
{
    const CBmpReader file(blob);
    const BmpLayout layout = ReadLayout(file);

    // All 256 entries exist and start at 0, so a pixel index beyond the file's palette gives black
    // instead of a read outside the array.
    uint16_t palette[256] = {};
    if (layout.bits == 8)
    {
        const unsigned char* entries = file.Bytes(layout.paletteAt, layout.paletteCount * 4);
        for (size_t i = 0; i < layout.paletteCount; ++i)
            palette[i] = ToRgb565(entries[4 * i + 2], entries[4 * i + 1], entries[4 * i]);
    }

    Rgb565Image image;
    image.width = layout.width;
    image.height = layout.height;
    const size_t width = size_t(layout.width);
    image.pixels.resize(width * size_t(layout.height));
    if (layout.bits == 32)
        image.alpha.resize(image.pixels.size());

    for (int fileRow = 0; fileRow < layout.height; ++fileRow)
    {
        const unsigned char* source =
            file.Bytes(layout.pixelsAt + size_t(fileRow) * layout.rowBytes, layout.rowBytes);
        // A positive height means that the file stores the bottom row first: with 3 rows, file row
        // 0 becomes row 2.
        const int row = layout.topDown ? fileRow : layout.height - 1 - fileRow;
        uint16_t* target = image.pixels.data() + size_t(row) * width;
        for (size_t x = 0; x < width; ++x)
        {
            if (layout.bits == 8)
                target[x] = palette[source[x]];
            else if (layout.bits == 24)
                target[x] = ToRgb565(source[3 * x + 2], source[3 * x + 1], source[3 * x]);
            else
            {
                target[x] = ToRgb565(source[4 * x + 2], source[4 * x + 1], source[4 * x]);
                image.alpha[size_t(row) * width + x] = source[4 * x + 3];
            }
        }
    }
    return image;
}
