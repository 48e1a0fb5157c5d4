#pragma once
// Menu templates (the RT_MENU resource layout) read into a tree of items, and the alignment of
// accelerator texts within one menu level.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

struct MenuTemplateItem
{
    std::uint16_t flags = 0; // without the end-of-level mark
    std::uint16_t id = 0;    // 0 for popups
    std::u16string text;
    std::vector<MenuTemplateItem> children; // the items of a popup
    bool IsPopup() const { return (flags & kPopup) != 0; }

    static constexpr std::uint16_t kPopup = 0x0010;
    static constexpr std::uint16_t kEnd = 0x0080;
};

// The top level of the template; false when the template is cut short.
bool ParseMenuTemplate(const std::uint8_t* data, std::size_t size,
                       std::vector<MenuTemplateItem>& items);

// Pads the part before the first tab of every text that has one until it is as wide as the
// widest such part of the level plus one space; measure gives a text's width.
void AlignAcceleratorTexts(std::vector<std::u16string>& texts,
                           const std::function<int(const std::u16string&)>& measure);
