/*
 * Feeds hand-built menu templates to the parser and checks the resulting tree of items, then
 * checks the padding of accelerator texts. The builder writes 16-bit words, low byte first, and a
 * mark on the last item of a level tells the parser where that level ends. Truncated or unclosed
 * templates must be refused.
 */
#include "controls/menu_template.h"

#include <gtest/gtest.h>

namespace
{
// A template written word by word, as the resource compiler lays it out.
class CTemplateBuilder
{
public:
    // The template starts with two header words, both zero here, so items begin at byte 4.
    CTemplateBuilder() { Words({0, 0}); }
    CTemplateBuilder& Popup(std::uint16_t flags, const std::u16string& text)
    {
        // 0x10 marks a popup. Unlike an item it has no id word, and its text follows the flags
        // directly.
        Words({static_cast<std::uint16_t>(0x10 | flags)});
        return Text(text);
    }
    CTemplateBuilder& Item(std::uint16_t flags, std::uint16_t id, const std::u16string& text)
    {
        Words({flags, id});
        return Text(text);
    }
    std::vector<std::uint8_t> m_bytes;

private:
    void Words(std::initializer_list<std::uint16_t> words)
    {
        for (std::uint16_t w : words)
        {
            // The low byte goes first whatever the host's byte order: 0x0800 is written as 00 08.
            m_bytes.push_back(static_cast<std::uint8_t>(w & 0xFF));
            m_bytes.push_back(static_cast<std::uint8_t>(w >> 8));
        }
    }
    CTemplateBuilder& Text(const std::u16string& text)
    {
        for (char16_t c : text)
            Words({static_cast<std::uint16_t>(c)});
        // Ends the text; an empty text is this single zero word.
        Words({0});
        return *this;
    }
};

// Set on the last entry of each level, popups included.
constexpr std::uint16_t kEnd = 0x80;
constexpr std::uint16_t kGrayed = 0x01;
constexpr std::uint16_t kSeparatorFlags = 0x800;

TEST(MenuTemplate, OnePopupWithItemsAndASeparator)
{
    CTemplateBuilder t;
    t.Popup(kEnd, u"P")
        .Item(0, 1900, u"资料")
        .Item(kSeparatorFlags, 0, u"")
        .Item(kEnd | kGrayed, 1902, u"踢出");
    std::vector<MenuTemplateItem> items;
    ASSERT_TRUE(ParseMenuTemplate(t.m_bytes.data(), t.m_bytes.size(), items));
    ASSERT_EQ(items.size(), 1u);
    EXPECT_TRUE(items[0].IsPopup());
    ASSERT_EQ(items[0].children.size(), 3u);
    EXPECT_EQ(items[0].children[0].id, 1900);
    EXPECT_EQ(items[0].children[0].text, u"资料");
    EXPECT_EQ(items[0].children[1].flags, kSeparatorFlags);
    EXPECT_EQ(items[0].children[2].flags, kGrayed); // the end mark is taken out
}

TEST(MenuTemplate, ANestedPopupEndingALevelFinishesBothLevels)
{
    CTemplateBuilder t;
    // "two" ends the inner level, and since "inner" itself carries the end mark, level A ends with
    // it. The next entry must therefore be read as a sibling of A.
    t.Popup(0, u"A").Item(0, 1, u"one").Popup(kEnd, u"inner").Item(kEnd, 2, u"two");
    t.Popup(kEnd, u"B").Item(kEnd, 3, u"three");
    std::vector<MenuTemplateItem> items;
    ASSERT_TRUE(ParseMenuTemplate(t.m_bytes.data(), t.m_bytes.size(), items));
    ASSERT_EQ(items.size(), 2u);
    ASSERT_EQ(items[0].children.size(), 2u);
    ASSERT_EQ(items[0].children[1].children.size(), 1u);
    EXPECT_EQ(items[0].children[1].children[0].id, 2);
    ASSERT_EQ(items[1].children.size(), 1u);
    EXPECT_EQ(items[1].children[0].id, 3);
}

TEST(MenuTemplate, TemplatesCutShortAreRefused)
{
    CTemplateBuilder t;
    t.Popup(kEnd, u"P").Item(0, 1, u"one").Item(kEnd, 2, u"two");
    std::vector<MenuTemplateItem> items;
    // The template has 34 bytes. Size 0 has no header and 3 cuts it, 32 loses the last terminator,
    // and 29 stops in the middle of the 'w' of "two".
    for (std::size_t size :
         {std::size_t{0}, std::size_t{3}, t.m_bytes.size() - 2, t.m_bytes.size() - 5})
        EXPECT_FALSE(ParseMenuTemplate(t.m_bytes.data(), size, items)) << size;
    // Without the end mark the level never ends.
    CTemplateBuilder open;
    // The popup ends the top level, but its only item has no end mark, so the data runs out inside
    // the popup.
    open.Popup(kEnd, u"P").Item(0, 1, u"one");
    EXPECT_FALSE(ParseMenuTemplate(open.m_bytes.data(), open.m_bytes.size(), items));
}

TEST(MenuTemplate, AcceleratorTextsLineUp)
{
    // Every character counts as 7 pixels, which makes the padding predictable.
    auto measure = [](const std::u16string& text) { return static_cast<int>(text.size()) * 7; };
    std::vector<std::u16string> texts = {u"Open\tCtrl+O", u"Save as\tCtrl+S", u"Quit"};
    AlignAcceleratorTexts(texts, measure);
    // "Save as" is the widest at 7 characters and gets one space, so both texts end at 8
    // characters before the tab. "Quit" has no tab and stays as it is.
    EXPECT_EQ(texts[0], u"Open    \tCtrl+O");
    EXPECT_EQ(texts[1], u"Save as \tCtrl+S");
    EXPECT_EQ(texts[2], u"Quit");
    std::vector<std::u16string> plain = {u"A", u"BB"};
    AlignAcceleratorTexts(plain, measure);
    EXPECT_EQ(plain[1], u"BB");
}
} // namespace
