#pragma once
// Cards written as text for tests: rank (3..9, T, J, Q, K, A, 2) and suit (D, C, H, S), a
// trailing ' for the second pack; SJ and BJ for the small and big joker (SJ' BJ' the second
// pack's). "3D 3C' BJ" is three cards. An unknown word fails the calling test.
#include "rules/card.h"

#include <gtest/gtest.h>

#include <cstring>
#include <sstream>
#include <string>
#include <vector>

namespace notation
{
inline CardId ParseCard(const std::string& word)
{
    std::string text = word;
    int pack = 0;
    if (!text.empty() && text.back() == '\'')
    {
        pack = 1;
        text.pop_back();
    }
    if (text == "SJ")
        return pack * 100 + kSmallJokerFace;
    if (text == "BJ")
        return pack * 100 + kBigJokerFace;
    static const char kRanks[] = "3456789TJQKA2";
    static const char kSuits[] = "DCHS";
    const char* rank = text.size() == 2 ? std::strchr(kRanks, text[0]) : nullptr;
    const char* suit = text.size() == 2 ? std::strchr(kSuits, text[1]) : nullptr;
    if (!rank || !suit || !*rank || !*suit)
    {
        ADD_FAILURE() << "not a card: " << word;
        return kNoCard;
    }
    return pack * 100 + static_cast<int>(suit - kSuits) * 13 + static_cast<int>(rank - kRanks);
}

inline std::vector<CardId> Cards(const std::string& text)
{
    std::vector<CardId> cards;
    std::istringstream words(text);
    for (std::string word; words >> word;)
        cards.push_back(ParseCard(word));
    return cards;
}

// A fixed list of length entries: the cards, then -1.
inline std::vector<CardId> List(const std::string& text, int length)
{
    std::vector<CardId> list = Cards(text);
    list.resize(static_cast<size_t>(length), kNoCard);
    return list;
}

inline std::string Name(CardId id)
{
    const int face = CardFace(id);
    if (face < 0)
        return "-";
    std::string name = face == kSmallJokerFace ? "SJ"
                       : face == kBigJokerFace
                           ? "BJ"
                           : std::string{"3456789TJQKA2"[face % 13], "DCHS"[face / 13]};
    return id >= 100 ? name + "'" : name;
}

// The cards of a list that are not -1, written back as text.
inline std::string Text(const CardId* cards, int count)
{
    std::string text;
    for (int i = 0; i < count; ++i)
        if (cards[i] != kNoCard)
            text += (text.empty() ? "" : " ") + Name(cards[i]);
    return text;
}
} // namespace notation
