#pragma once
// The read-only chat control: appends chat markup at the end, formats each run, inserts face
// pictures as static OLE objects and keeps the newest line in view.

#include "controls/chat_markup.h"
#include "platform/classlib/common_controls.h"
#include "platform/classlib/gdi.h"

#include <string>

// Holds "RICHED20.DLL" from the first LoadRichEdit20 to the end of the process.
class CRichEditLoader
{
public:
    virtual ~CRichEditLoader();
    HMODULE m_module = nullptr;
};

// Initialises the class layer's rich-edit support and loads the library once; TRUE when it is
// loaded.
BOOL LoadRichEdit20();

class CChatRichEdit : public CRichEditCtrl
{
public:
    CChatRichEdit() = default;

    // The cap of a tag's size attribute, in twips.
    void SetMaxFontSize(int twips) { m_maxSize = twips; }
    int GetMaxFontSize() const { return m_maxSize; }
    // Prefix of the face picture files "<prefix><n>.bmp".
    void SetFacePath(const char* prefix) { m_facePath = prefix != nullptr ? prefix : ""; }
    // Whether the effect letter l gives the link effect; off until a caller turns it on, so
    // that players' chat never carries links.
    void EnableLinks(BOOL on) { m_linksEnabled = on; }
    BOOL LinksEnabled() const { return m_linksEnabled; }
    void SetDefaultFont();

    void AppendMarkup(const std::string& text);

    virtual void EnableAutoUrl(BOOL on);
    // A "RichEdit20A" window; FALSE when the library is missing.
    virtual bool Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);

private:
    void AppendRun(const std::string& run, CHARFORMAT2A& format);
    // Inserts picture n of the face folder after the text; a missing file or a failing OLE
    // step leaves it out.
    void InsertFace(int number);
    LONG EndPosition();

    int m_maxSize = 2000;
    CFont m_defaultFont;
    std::string m_facePath;
    BOOL m_linksEnabled = FALSE;
};
