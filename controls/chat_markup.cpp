/*
 * Splits chat text into pieces and turns the tag at the head of a piece into format values.
 * ParseMarkup cuts the pieces and hands each closed tag to ReadTag, which finds attributes by
 * plain substring search and reads their values with ReadMarkupNumber and CutOnCharacterBoundary.
 * Malformed text raises no error: a piece without a closing bracket becomes run text as a whole.
 */
#include "controls/chat_markup.h"

#include <climits>

const char kMarkupDefaultFace[] = "宋体";

namespace
{
bool IsBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

bool IsLeadByte(unsigned char c)
{
    return c >= 0x81 && c <= 0xFE;
}

// The text right after the first occurrence of name in the tag, or npos.
size_t ValueOf(const std::string& tag, const char* name)
{
    const size_t at = tag.find(name);
    // The 2 is the length of the names passed in, a letter and the equals sign.
    return at == std::string::npos ? at : at + 2;
}

void ReadTag(const std::string& tag, const MarkupOptions& options, MarkupPiece& piece)
{
    piece.hasTag = true;
    piece.face = kMarkupDefaultFace;

    if (const size_t at = ValueOf(tag, "s="); at != std::string::npos)
    {
        int size = ReadMarkupNumber(tag.c_str() + at, tag.size() - at);
        if (size > options.maxSizeTwips)
            size = options.maxSizeTwips;
        piece.sizeTwips = size < 0 ? 0 : size;
    }
    // Masking also covers negative numbers: -1 becomes 0x00FFFFFF.
    if (const size_t at = ValueOf(tag, "c="); at != std::string::npos)
        piece.colour = static_cast<uint32_t>(ReadMarkupNumber(tag.c_str() + at, tag.size() - at)) &
                       0x00FFFFFFu;
    if (const size_t at = ValueOf(tag, "f="); at != std::string::npos)
    {
        // A face name must end in a comma. Without one the face becomes empty, not the default
        // face.
        const size_t comma = tag.find(',', at);
        piece.face = comma == std::string::npos
                         ? std::string()
                         : CutOnCharacterBoundary(tag.substr(at, comma - at), kMaxFaceNameBytes);
    }
    if (const size_t at = tag.find("e="); at != std::string::npos)
    {
        // The effects reach to the end of the tag, so letters of later attributes count too:
        // "e=b,f=unit," sets bold, underline and italic.
        const std::string effects = tag.substr(at);
        piece.underline = effects.find('u') != std::string::npos;
        piece.bold = effects.find('b') != std::string::npos;
        piece.italic = effects.find('i') != std::string::npos;
        piece.link = options.linksEnabled && effects.find('l') != std::string::npos;
    }
    if (const size_t at = ValueOf(tag, "z="); at != std::string::npos)
    {
        // At most three characters are read, so "z=1234" gives picture 123 and a sign takes up one
        // of the three places.
        const size_t length = tag.size() - at < 3 ? tag.size() - at : 3;
        piece.hasPicture = true;
        piece.picture = ReadMarkupNumber(tag.c_str() + at, length);
    }
}
} // namespace

int ReadMarkupNumber(const char* text, size_t length)
{
    size_t i = 0;
    while (i < length && IsBlank(text[i]))
        ++i;
    bool negative = false;
    if (i < length && (text[i] == '+' || text[i] == '-'))
        negative = text[i++] == '-';
    long long value = 0;
    for (; i < length && text[i] >= '0' && text[i] <= '9'; ++i)
    {
        value = value * 10 + (text[i] - '0');
        // Clamping after each digit keeps value from overflowing however long the number is. The
        // limit is one above INT_MAX so that INT_MIN can still be reached with a minus sign.
        if (value > static_cast<long long>(INT_MAX) + 1)
            value = static_cast<long long>(INT_MAX) + 1;
    }
    if (negative)
        return static_cast<int>(-value);
    return value > INT_MAX ? INT_MAX : static_cast<int>(value);
}

std::string CutOnCharacterBoundary(const std::string& name, size_t maxBytes)
{
    size_t end = 0;
    while (end < name.size())
    {
        // A lead byte with no byte after it counts as a single character. With maxBytes 31,
        // sixteen double-byte characters are cut to fifteen, 30 bytes.
        const size_t width =
            IsLeadByte(static_cast<unsigned char>(name[end])) && end + 1 < name.size() ? 2 : 1;
        if (end + width > maxBytes)
            break;
        end += width;
    }
    return name.substr(0, end);
}

std::vector<MarkupPiece> ParseMarkup(const std::string& text, const MarkupOptions& options)
{
    std::vector<MarkupPiece> pieces;
    size_t start = 0;
    while (start < text.size())
    {
        // Starting one past the piece's own bracket makes every piece at least one character long,
        // so the loop advances and piece[0] exists. "<<b>x" yields "<" as plain text and then
        // "<b>x".
        size_t next = text.find('<', start + 1);
        if (start == 0 && text[0] != '<')
            next = text.find('<');
        if (next == std::string::npos)
            next = text.size();
        const std::string piece = text.substr(start, next - start);
        start = next;

        MarkupPiece out;
        const size_t close = piece[0] == '<' ? piece.find('>') : std::string::npos;
        if (close == std::string::npos)
            out.run = piece;
        else
        {
            ReadTag(piece.substr(0, close + 1), options, out);
            out.run = piece.substr(close + 1);
        }
        pieces.push_back(std::move(out));
    }
    return pieces;
}
