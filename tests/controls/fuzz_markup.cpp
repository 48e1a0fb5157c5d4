// Fuzz entry: the chat markup tokenizer on any text.
#include "controls/chat_markup.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace
{
// Returns the broken rule as text, or null when all hold or the input is empty. The first byte
// chooses the options and the rest is the markup: a first byte of 3 turns links on and limits
// sizes to 300 twips.
const char* CheckMarkup(const uint8_t* data, size_t size)
{
    if (size < 1)
        return nullptr;
    MarkupOptions options;
    options.linksEnabled = (data[0] & 1) != 0;
    options.maxSizeTwips = (data[0] & 2) != 0 ? 300 : 3000;
    const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
    size_t runBytes = 0;
    for (const MarkupPiece& piece : ParseMarkup(text, options))
    {
        runBytes += piece.run.size();
        if (piece.sizeTwips < 0 || piece.sizeTwips > options.maxSizeTwips)
            return "size out of range";
        if (piece.colour > 0xFFFFFFu)
            return "colour not masked";
        if (piece.face.size() > kMaxFaceNameBytes)
            return "face name too long";
        if (piece.link && !options.linksEnabled)
            return "link while links are off";
        if (piece.hasPicture && (piece.picture < -99 || piece.picture > 999))
            return "picture number beyond three characters";
        // The search starts at 1 because a run may begin with a '<' that opened no tag. After a
        // parsed tag even that is wrong.
        const size_t bracket = piece.run.find('<', 1);
        if (bracket != std::string::npos || (piece.hasTag && piece.run.find('<') == 0))
            return "run holds a piece boundary";
    }
    // Tags are taken out of the runs and nothing is added, so the runs together cannot outgrow the
    // text.
    if (runBytes > text.size())
        return "runs longer than the text";
    return nullptr;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (const char* failure = CheckMarkup(data, size))
    {
        std::fprintf(stderr, "markup check failed: %s\n", failure);
        std::abort();
    }
    return 0;
}
