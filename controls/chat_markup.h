#pragma once
// The chat markup: runs of text, each after an optional tag in angle brackets that sets the
// run's size, colour, face and effects or inserts a face picture. Other players' clients send
// it, so its quirks are part of what travels between clients.

#include <cstdint>
#include <string>
#include <vector>

// Longest face name kept, in bytes, without its terminator (the character format's field).
constexpr size_t kMaxFaceNameBytes = 31;
// Size and face of a tagged run whose tag does not name them.
constexpr int kMarkupDefaultSize = 180;
extern const char kMarkupDefaultFace[];

struct MarkupPiece
{
    // False: the run keeps the control's default size, colour and face.
    bool hasTag = false;
    int sizeTwips = kMarkupDefaultSize; // 0 or more, at most the maximum size
    uint32_t colour = 0;                // 0x00BBGGRR
    std::string face;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool link = false;
    bool hasPicture = false;
    int picture = 0; // face picture number, inserted before the run's text
    std::string run;
};

struct MarkupOptions
{
    int maxSizeTwips = 2000;
    bool linksEnabled = false;
};

// Cuts text at every '<' and reads each piece's tag. Empty pieces are left out; a piece
// whose tag and run are both empty is kept (it leaves an empty selection at the end).
std::vector<MarkupPiece> ParseMarkup(const std::string& text, const MarkupOptions& options);

// Reads a decimal number as atoi does (leading blanks, an optional sign, digits), saturating
// at the int range instead of overflowing.
int ReadMarkupNumber(const char* text, size_t length);

// The longest prefix of name of at most maxBytes bytes that ends on a code page 936
// character boundary.
std::string CutOnCharacterBoundary(const std::string& name, size_t maxBytes);
