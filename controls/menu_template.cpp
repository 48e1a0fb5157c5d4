/*
 * Reads a binary menu template into a tree and pads labels so that accelerator texts line up.
 * ParseMenuTemplate skips the header, then ReadLevel reads items through one shared
 * CTemplateReader and calls itself for each popup, so the read position runs on from a submenu's
 * last item to the parent's next one. A read past the end makes the whole parse fail.
 */
#include "controls/menu_template.h"

#include <algorithm>

namespace
{
class CTemplateReader
{
public:
    CTemplateReader(const std::uint8_t* data, std::size_t size) : m_data(data), m_size(size) {}

    bool Word(std::uint16_t& value)
    {
        // m_pos never exceeds m_size, so this subtraction cannot wrap below zero.
        if (m_size - m_pos < 2)
            return false;
        // Low byte first: the bytes 0x10 0x00 give 0x0010, whatever the alignment of the data.
        value = static_cast<std::uint16_t>(m_data[m_pos] | (m_data[m_pos + 1] << 8));
        m_pos += 2;
        return true;
    }
    bool Text(std::u16string& text)
    {
        text.clear();
        for (std::uint16_t c = 0;;)
        {
            if (!Word(c))
                return false;
            if (c == 0)
                return true;
            text.push_back(static_cast<char16_t>(c));
        }
    }
    bool Skip(std::size_t count)
    {
        if (count > m_size - m_pos)
            return false;
        m_pos += count;
        return true;
    }

private:
    const std::uint8_t* m_data;
    std::size_t m_size;
    std::size_t m_pos = 0;
};

bool ReadLevel(CTemplateReader& reader, std::vector<MenuTemplateItem>& items)
{
    for (;;)
    {
        MenuTemplateItem item;
        std::uint16_t flags = 0;
        if (!reader.Word(flags))
            return false;
        item.flags = static_cast<std::uint16_t>(flags & ~MenuTemplateItem::kEnd);
        // Popups carry no id word in the template; reading one would take the first letter of the
        // text instead.
        if (!item.IsPopup() && !reader.Word(item.id))
            return false;
        if (!reader.Text(item.text))
            return false;
        if (item.IsPopup() && !ReadLevel(reader, item.children))
            return false;
        items.push_back(std::move(item));
        if (flags & MenuTemplateItem::kEnd)
            return true;
    }
}
} // namespace

bool ParseMenuTemplate(const std::uint8_t* data, std::size_t size,
                       std::vector<MenuTemplateItem>& items)
{
    items.clear();
    if (data == nullptr)
        return false;
    CTemplateReader reader(data, size);
    std::uint16_t version = 0;
    std::uint16_t offset = 0;
    if (!reader.Word(version) || !reader.Word(offset) || !reader.Skip(offset))
        return false;
    return ReadLevel(reader, items);
}

void AlignAcceleratorTexts(std::vector<std::u16string>& texts,
                           const std::function<int(const std::u16string&)>& measure)
{
    int widest = 0;
    // With a measure of 1 per character, the labels "Open" and "Save as" give a widest of 8, so
    // "Open" gets four spaces and "Save as" one. Texts without a tab count towards the width but
    // are not padded.
    for (const std::u16string& text : texts)
        widest = std::max(widest, measure(text.substr(0, text.find(u'\t')) + u" "));
    for (std::u16string& text : texts)
    {
        std::size_t tab = text.find(u'\t');
        if (tab == std::u16string::npos)
            continue;
        std::u16string label = text.substr(0, tab);
        const std::u16string rest = text.substr(tab);
        // Bounded, in case the measure does not grow with spaces.
        for (int guard = 0; measure(label) < widest && guard < 1000; ++guard)
            label.push_back(u' ');
        text = label + rest;
    }
}
