/*
 * Keeps a template's placeholders in a vector, with a map from key to vector index, and computes
 * where they go in a view of another size. The caller sets the template size, adds the
 * placeholders and sets their flags, for which TableAnchorRules holds the table's choices;
 * Relayout then derives new rectangles from the homes and the two sizes. A relayout leaves the
 * homes as they are, so repeated resizing accumulates no rounding errors.
 */
#include "table/seat_layout.h"

#include "editions/edition.h"
#include "resources/resource_ids.h"

std::string LayoutKey(LayoutKind kind, int seat)
{
    // One character stands for each part, so the kind and the seat must lie in 0 to 9. Played with
    // seat 3 gives "123".
    std::string key = "1";
    key += static_cast<char>('0' + static_cast<int>(kind));
    key += static_cast<char>('0' + seat);
    return key;
}

LayoutPosition RelayoutPosition(const LayoutAnchor& anchor, int width, int height,
                                int templateWidth, int templateHeight)
{
    const int h = anchor.home.Height();
    LayoutPosition p{anchor.home.left, anchor.home.top};
    // Scales the centre rather than the top, because the height itself does not change: top 100,
    // height 40, template height 400 and view height 600 give 120 * 600 / 400 - 20 = 160. With a
    // template height of zero the division is skipped and the top stays at home.
    if (anchor.scaleY && templateHeight != 0)
        p.y = (anchor.home.top + h / 2) * height / templateHeight - h / 2;
    // Each width is halved on its own, which matters for odd sizes: 800 and 601 give 400 - 300 =
    // 100, where half the difference would be 99.
    if (anchor.centreX)
        p.x += width / 2 - templateWidth / 2;
    if (anchor.centreY)
        p.y += height / 2 - templateHeight / 2;
    // The shifts add up on p, so an anchor should have at most one horizontal and one vertical
    // flag, as the table's rules do; centreX together with alignRight would move it twice.
    if (anchor.alignRight)
        p.x += width - templateWidth;
    if (anchor.alignBottom)
        p.y += height - templateHeight;
    return p;
}

void CSeatLayout::SetTemplateSize(int width, int height)
{
    m_templateWidth = width;
    m_templateHeight = height;
}

int CSeatLayout::Add(const std::string& key, const TableRect& home)
{
    LayoutAnchor anchor;
    anchor.home = home;
    m_anchors.push_back(anchor);
    const int index = static_cast<int>(m_anchors.size()) - 1;
    // A repeated key is redirected here, but the older anchor stays in the vector, so earlier
    // indices remain valid and Relayout still visits it.
    m_keys[key] = index;
    return index;
}

void CSeatLayout::Clear()
{
    // The template size survives and applies to placeholders added afterwards.
    m_keys.clear();
    m_anchors.clear();
}

int CSeatLayout::Find(const char* key) const
{
    // The null test must come first, as the lookup builds a std::string from the pointer.
    if (key == nullptr || *key == '\0')
        return -1;
    auto found = m_keys.find(key);
    return found == m_keys.end() ? -1 : found->second;
}

LayoutAnchor* CSeatLayout::GetAnchor(const char* key)
{
    const int index = Find(key);
    // The pointer leads into the vector, so Clear, or an Add that reallocates it, makes it
    // invalid.
    return index < 0 ? nullptr : &m_anchors[static_cast<size_t>(index)];
}

const LayoutAnchor* CSeatLayout::GetAnchor(const char* key) const
{
    const int index = Find(key);
    return index < 0 ? nullptr : &m_anchors[static_cast<size_t>(index)];
}

namespace
{
// Taking the flag as a pointer to member lets the five setters share one lookup and one treatment
// of unknown keys.
template <bool LayoutAnchor::*Flag> void SetFlag(CSeatLayout& layout, const char* key, bool flag)
{
    if (LayoutAnchor* anchor = layout.GetAnchor(key))
        anchor->*Flag = flag;
}
} // namespace

void CSeatLayout::SetScaleY(const char* key, bool flag)
{
    SetFlag<&LayoutAnchor::scaleY>(*this, key, flag);
}

void CSeatLayout::SetAlignRight(const char* key, bool flag)
{
    SetFlag<&LayoutAnchor::alignRight>(*this, key, flag);
}

void CSeatLayout::SetAlignBottom(const char* key, bool flag)
{
    SetFlag<&LayoutAnchor::alignBottom>(*this, key, flag);
}

void CSeatLayout::SetCentreX(const char* key, bool flag)
{
    SetFlag<&LayoutAnchor::centreX>(*this, key, flag);
}

void CSeatLayout::SetCentreY(const char* key, bool flag)
{
    SetFlag<&LayoutAnchor::centreY>(*this, key, flag);
}

void CSeatLayout::SetHome(const char* key, const TableRect& home)
{
    if (LayoutAnchor* anchor = GetAnchor(key))
        anchor->home = home;
}

std::vector<LayoutMove> CSeatLayout::Relayout(int width, int height) const
{
    std::vector<LayoutMove> moves;
    for (size_t i = 0; i < m_anchors.size(); ++i)
    {
        const LayoutAnchor& anchor = m_anchors[i];
        // Without a flag the result would equal the home position, so no move is made; the indices
        // in the result can therefore have gaps.
        if (!anchor.HasAnyFlag())
            continue;
        const LayoutPosition p =
            RelayoutPosition(anchor, width, height, m_templateWidth, m_templateHeight);
        LayoutMove move;
        move.index = static_cast<int>(i);
        move.rect = {p.x, p.y, p.x + anchor.home.Width(), p.y + anchor.home.Height()};
        moves.push_back(move);
    }
    return moves;
}

const std::vector<AnchorRule>& TableAnchorRules()
{
    // key, scaleY, alignRight, alignBottom, centreX, centreY
    static const std::vector<AnchorRule> kRules = []
    {
        std::vector<AnchorRule> rules;
        if constexpr (edition::kChairs == 6)
        {
            // The last digit is the seat: 5 keeps to the bottom and 2 to the top, both centred,
            // while 0 and 1 scale down the left side and 3 and 4 down the right.
            rules = {
                {"105", false, false, true, true, false},
                {"115", false, false, true, true, false},
                {"125", false, false, true, true, false},
                {"135", false, false, true, true, false},
                {"102", false, false, false, true, false},
                {"112", false, false, false, true, false},
                {"122", false, false, false, true, false},
                {"132", false, false, false, true, false},
                {"100", true, false, false, false, false},
                {"110", true, false, false, false, false},
                {"120", true, false, false, false, false},
                {"130", true, false, false, false, false},
                {"101", true, false, false, false, false},
                {"111", true, false, false, false, false},
                {"121", true, false, false, false, false},
                {"131", true, false, false, false, false},
                {"103", true, true, false, false, false},
                {"113", true, true, false, false, false},
                {"123", true, true, false, false, false},
                {"133", true, true, false, false, false},
                {"104", true, true, false, false, false},
                {"114", true, true, false, false, false},
                {"124", true, true, false, false, false},
                {"134", true, true, false, false, false},
                {"150", false, false, false, true, true},
            };
        }
        else
        {
            // Seat 3 is at the bottom, 1 at the top, 0 at the left and 2 at the right. A side
            // holds one seat here, which keeps its offset from the middle instead of scaling.
            // "150" has no rule, so these rules leave it unmoved.
            rules = {
                {"103", false, false, true, true, false},
                {"113", false, false, true, true, false},
                {"133", false, false, true, true, false},
                {"123", false, false, true, true, false},
                {"101", false, false, false, true, false},
                {"111", false, false, false, true, false},
                {"131", false, false, false, true, false},
                {"121", false, false, false, true, false},
                {"100", false, false, false, false, true},
                {"110", false, false, false, false, true},
                {"130", false, false, false, false, true},
                {"120", false, false, false, false, true},
                {"102", false, true, false, false, true},
                {"112", false, true, false, false, true},
                {"132", false, true, false, false, true},
                {"122", false, true, false, false, true},
            };
        }
        return rules;
    }();
    return kRules;
}

int LayoutTemplateId(int screenWidth)
{
    // A width of exactly 800 still gets the narrow template.
    if constexpr (edition::kChairs == 6)
        return screenWidth > 800 ? IDD_SEAT_LAYOUT_WIDE : IDD_SEAT_LAYOUT_NARROW;
    else
        return IDD_SEAT_LAYOUT_FOUR;
}
