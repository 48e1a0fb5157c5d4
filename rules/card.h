#pragma once
// Card identities: deck x 100 + face, -1 for no card.
#include <cstddef>
#include <cstdint>

using CardId = int32_t;

constexpr CardId kNoCard = -1;
constexpr int kDecks = 2;
constexpr int kFacesPerDeck = 54;
constexpr int kCardCount = kDecks * kFacesPerDeck;
constexpr int kSmallJokerFace = 52;
constexpr int kBigJokerFace = 53;
constexpr int kJokerSuit = 4;

// Face 0..53 of an id (decks 0..5 fold alike), -1 when the id has no face.
inline int CardFace(CardId id)
{
    if (id < 0 || id >= 600)
        return -1;
    const int face = id % 100;
    return face < kFacesPerDeck ? face : -1;
}
// Suit 0..4, -1 when the id has no face.
int CardSuit(CardId id);
// Rank 1..13 (3 .. K, A, 2), 1 small joker, 2 big joker, 0 when the id has no face.
int CardRank(CardId id);
CardId CardIdFromIndex(int index);
// Row 0..107 of the per-card tables, -1 for anything that is no card of the two decks.
inline int CardIndexFromId(CardId id)
{
    const int face = CardFace(id);
    if (face < 0)
        return -1;
    const int index = (id / 100) * kFacesPerDeck + face;
    return index < kCardCount ? index : -1;
}
// Entries of the first count that are not -1.
int CountCards(const CardId* cards, int count);

// Copies text into buffer, at most size - 1 bytes, never splitting a double-byte character,
// and terminates it. Nothing happens for a null buffer or size 0.
void CopyText(char* buffer, size_t size, const char* text);
// Appends text to the terminated text in buffer, bounded the same way.
void AppendText(char* buffer, size_t size, const char* text);

// "Ａ", "２" .. "Ｋ", "小王", "大王"; "无" for any other value.
void GetValueName(int value, char* buffer, size_t size);
// "方块", "梅花", "红心", "黑桃"; nothing is written for a joker or an id that is no card of
// the two decks.
void GetSuitName(CardId id, char* buffer, size_t size);
