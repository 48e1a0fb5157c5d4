/*
 * Turns card ids into suits and ranks by arithmetic, and writes card names through bounded text
 * helpers.
 */
#include "rules/card.h"

#include <cstring>

int CardSuit(CardId id)
{
    const int face = CardFace(id);
    // Jokers need no special case: 52 / 13 and 53 / 13 both give 4, the joker suit.
    return face < 0 ? -1 : face / 13;
}

int CardRank(CardId id)
{
    const int face = CardFace(id);
    if (face < 0)
        return 0;
    if (face == kSmallJokerFace)
        return 1;
    if (face == kBigJokerFace)
        return 2;
    // Id 117 has face 17, so its rank is 17 % 13 + 1 = 5.
    return face % 13 + 1;
}

CardId CardIdFromIndex(int index)
{
    // Index 60 is face 6 of the second deck, id 106.
    return index % kFacesPerDeck + (index / kFacesPerDeck) * 100;
}

int CountCards(const CardId* cards, int count)
{
    int n = 0;
    for (int i = 0; cards && i < count; ++i)
        if (cards[i] != kNoCard)
            ++n;
    return n;
}

namespace
{
size_t BoundedLength(const char* text, size_t room)
{
    size_t n = 0;
    while (text[n] != '\0')
    {
        // A high byte followed by another byte counts as one two-byte character, so with room for
        // 3 bytes two such characters are cut to one.
        const size_t step = (static_cast<unsigned char>(text[n]) >= 0x80 && text[n + 1]) ? 2 : 1;
        if (n + step > room)
            break;
        n += step;
    }
    return n;
}
} // namespace

void CopyText(char* buffer, size_t size, const char* text)
{
    if (!buffer || size == 0)
        return;
    buffer[0] = '\0';
    AppendText(buffer, size, text);
}

void AppendText(char* buffer, size_t size, const char* text)
{
    if (!buffer || size == 0 || !text)
        return;
    // The bound keeps used at size - 1 or less, so the subtraction below cannot wrap.
    const size_t used = strnlen(buffer, size - 1);
    const size_t n = BoundedLength(text, size - 1 - used);
    memcpy(buffer + used, text, n);
    buffer[used + n] = '\0';
}

void GetValueName(int value, char* buffer, size_t size)
{
    static const char* const kNames[] = {"无", "Ａ",   "２", "３", "４", "５", "６",   "７",  "８",
                                         "９", "１０", "Ｊ", "Ｑ", "Ｋ", "Ａ", "小王", "大王"};
    const bool known = value >= 1 && value <= 16;
    CopyText(buffer, size, kNames[known ? value : 0]);
}

void GetSuitName(CardId id, char* buffer, size_t size)
{
    static const char* const kNames[] = {"方块", "梅花", "红心", "黑桃"};
    const int suit = CardSuit(id);
    // CardSuit also accepts decks beyond the second; the index test rejects those.
    if (CardIndexFromId(id) >= 0 && suit < kJokerSuit)
        CopyText(buffer, size, kNames[suit]);
}
