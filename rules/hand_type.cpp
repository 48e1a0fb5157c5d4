/*
 * Maps hand type codes to Chinese display texts and back; both directions go through TypeText,
 * which returns null for a code without a text.
 */
#include "rules/hand_type.h"

#include "rules/card.h"

#include <cstring>

namespace
{
const char* TypeText(HandType type)
{
    static const char* const kTexts[] = {"无效",   "单张",     "对子",       "二带一", "连对",
                                         "同三张", "同三同花", "连同三同花", "连三",   "三带二",
                                         "三带二", "蝴蝶",     "连三带一",   "顺子",   "炸弹"};
    if (type >= 0 && type <= HT_BOMB)
        return kTexts[type];
    if (type == HT_BOMB_RUN)
        return "连炸";
    if (type == HT_JOKER_BOMB)
        return "天王炸";
    return nullptr;
}
} // namespace

int GetHandTypeName(char* buffer, size_t size, HandType type)
{
    if (const char* text = TypeText(type))
        CopyText(buffer, size, text);
    return 0;
}

HandType HandTypeFromName(const char* text)
{
    if (!text)
        return HT_INVALID;
    // Codes 9 and 10 share one text, so looking it up gives the lower, 9.
    for (HandType type = 0; type < 110; ++type)
    {
        const char* name = TypeText(type);
        if (name && strcmp(name, text) == 0)
            return type;
    }
    return HT_INVALID;
}
