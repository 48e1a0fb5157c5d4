#pragma once
// Where the table draws each seat's panel, hand, played cards and marker, and the centre: the
// placeholders of a layout template, each moved by its own anchoring rule when the view's size
// changes. Keys are three digits: 1, the kind, the screen seat.
#include "table/table_rect.h"

#include <map>
#include <string>
#include <vector>

enum class LayoutKind
{
    SeatPanel = 0,
    Hand = 1,
    Played = 2,
    Marker = 3,
};

// "1", the kind's digit, the seat's digit: "100" ... "135".
std::string LayoutKey(LayoutKind kind, int seat);
constexpr const char* kCentreKey = "150";

struct LayoutAnchor
{
    bool scaleY = false;      // the vertical centre keeps its proportion of the height
    bool alignRight = false;  // keeps its distance from the right edge
    bool alignBottom = false; // keeps its distance from the bottom edge
    bool centreX = false;     // keeps its horizontal offset from the centre
    bool centreY = false;     // keeps its vertical offset from the centre
    TableRect home;           // in the template's client coordinates

    bool HasAnyFlag() const { return scaleY || alignRight || alignBottom || centreX || centreY; }
};

struct LayoutPosition
{
    int x = 0;
    int y = 0;
};

// The top left corner of an anchored placeholder in a view of width x height, for a template
// of templateWidth x templateHeight; integer divisions throughout.
LayoutPosition RelayoutPosition(const LayoutAnchor& anchor, int width, int height,
                                int templateWidth, int templateHeight);

// One placeholder's new rectangle in a relayout.
struct LayoutMove
{
    int index = 0; // in the order the placeholders were added
    TableRect rect;
};

// The placeholders of one template, in child order, and their keys.
class CSeatLayout
{
public:
    void SetTemplateSize(int width, int height);
    int GetTemplateWidth() const { return m_templateWidth; }
    int GetTemplateHeight() const { return m_templateHeight; }

    // A new placeholder with no flag set; returns its index. A key added again now names the
    // newer placeholder.
    int Add(const std::string& key, const TableRect& home);
    void Clear();
    // -1 for a null or empty key and for a key without placeholder.
    int Find(const char* key) const;
    // Null for a key without placeholder.
    LayoutAnchor* GetAnchor(const char* key);
    const LayoutAnchor* GetAnchor(const char* key) const;
    const std::vector<LayoutAnchor>& Anchors() const { return m_anchors; }

    // One flag of the key's anchor; keys without placeholder are ignored.
    void SetScaleY(const char* key, bool flag);
    void SetAlignRight(const char* key, bool flag);
    void SetAlignBottom(const char* key, bool flag);
    void SetCentreX(const char* key, bool flag);
    void SetCentreY(const char* key, bool flag);
    // The key's new home rectangle; ignored for a key without placeholder.
    void SetHome(const char* key, const TableRect& home);

    // The placeholders with at least one flag set, moved for a view of width x height, each
    // keeping its home size; the others keep their template positions.
    std::vector<LayoutMove> Relayout(int width, int height) const;

private:
    int m_templateWidth = 0;
    int m_templateHeight = 0;
    std::map<std::string, int> m_keys;
    std::vector<LayoutAnchor> m_anchors;
};

// The anchors the table view gives each placeholder before a relayout.
struct AnchorRule
{
    const char* key;
    bool scaleY;
    bool alignRight;
    bool alignBottom;
    bool centreX;
    bool centreY;
};
const std::vector<AnchorRule>& TableAnchorRules();

// Sets every flag of the table's rules on a layout with the operations SetScaleY,
// SetAlignRight, SetAlignBottom, SetCentreX and SetCentreY (key, flag); flags not named by a
// rule are left as they are.
template <typename Layout> void ApplyTableAnchors(Layout& layout)
{
    for (const AnchorRule& rule : TableAnchorRules())
    {
        if (rule.scaleY)
            layout.SetScaleY(rule.key, true);
        if (rule.alignRight)
            layout.SetAlignRight(rule.key, true);
        if (rule.alignBottom)
            layout.SetAlignBottom(rule.key, true);
        if (rule.centreX)
            layout.SetCentreX(rule.key, true);
        if (rule.centreY)
            layout.SetCentreY(rule.key, true);
    }
}

// The template for a screen of that width: wide above 800 pixels, else narrow; the four-seat
// edition has one.
int LayoutTemplateId(int screenWidth);
