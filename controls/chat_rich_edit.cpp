/*
 * Appends chat markup to a rich edit window as formatted text and pictures. AppendMarkup parses
 * the text, builds a character format for each piece, inserts its picture if it has one and passes
 * the run to AppendRun. Both kinds of insert work through the control's selection, which
 * EndPosition first moves to the end of the text. Create loads the library that registers the
 * window class before it makes the window.
 */
#include "controls/chat_rich_edit.h"

#include "controls/bitmap_data_object.h"
#include "core/utils.h"
#include "platform/classlib/com_ptr.h"

#include <cstdio>
#include <cstring>

CRichEditLoader g_richEditLoader;

CRichEditLoader::~CRichEditLoader()
{
    if (m_module != nullptr)
        ::FreeLibrary(m_module);
}

BOOL LoadRichEdit20()
{
    if (!LoadRichEditLibrary())
        return FALSE;
    // The test keeps the single load matched by the single FreeLibrary in the destructor. After a
    // failed load the next call tries again.
    if (g_richEditLoader.m_module == nullptr)
        g_richEditLoader.m_module = ::LoadLibraryA("RICHED20.DLL");
    return g_richEditLoader.m_module != nullptr;
}

void CChatRichEdit::SetDefaultFont()
{
    LOGFONTA font = {};
    font.lfHeight = -12;
    font.lfWeight = FW_NORMAL;
    font.lfCharSet = GB2312_CHARSET;
    font.lfOutPrecision = OUT_STROKE_PRECIS;
    font.lfClipPrecision = CLIP_STROKE_PRECIS;
    font.lfQuality = DRAFT_QUALITY;
    font.lfPitchAndFamily = VARIABLE_PITCH;
    std::strcpy(font.lfFaceName, kMarkupDefaultFace);
    // WM_SETFONT hands over only the handle, so the font is a member and must live as long as the
    // control uses it.
    if (m_defaultFont.CreateFontIndirect(font))
        SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(m_defaultFont.GetHandle()), TRUE);
}

void CChatRichEdit::EnableAutoUrl(BOOL on)
{
    SendMessage(EM_AUTOURLDETECT, on);
}

bool CChatRichEdit::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id)
{
    if (!LoadRichEdit20())
        return false;
    return CWnd::Create("RichEdit20A", "", style, rect, parent, id);
}

LONG CChatRichEdit::EndPosition()
{
    // This discards whatever was selected before. AppendRun inserts at the selection left here.
    SetSel(-1, -1);
    CHARRANGE range = {};
    SendMessage(EM_EXGETSEL, 0, reinterpret_cast<LPARAM>(&range));
    return range.cpMax;
}

void CChatRichEdit::AppendMarkup(const std::string& text)
{
    const int linesBefore = GetLineCount();
    for (const MarkupPiece& piece :
         ParseMarkup(text, MarkupOptions{m_maxSize, m_linksEnabled != 0}))
    {
        CHARFORMAT2A format = {};
        format.cbSize = sizeof format;
        SendMessage(EM_GETCHARFORMAT, SCF_DEFAULT, reinterpret_cast<LPARAM>(&format));
        format.cbSize = sizeof format;
        // The query overwrites the mask, so it is set afterwards and names just the properties to
        // apply.
        format.dwMask = CFM_BOLD | CFM_ITALIC | CFM_UNDERLINE | CFM_LINK | CFM_SIZE | CFM_COLOR |
                        CFM_FACE | CFM_CHARSET;
        // With the automatic colour effect left on, the control would ignore crTextColor.
        format.dwEffects &= ~(CFE_BOLD | CFE_ITALIC | CFE_UNDERLINE | CFE_LINK | CFE_AUTOCOLOR);
        format.bCharSet = GB2312_CHARSET;
        if (piece.hasTag)
        {
            format.yHeight = piece.sizeTwips;
            format.crTextColor = piece.colour;
            std::snprintf(format.szFaceName, sizeof format.szFaceName, "%s", piece.face.c_str());
            if (piece.bold)
                format.dwEffects |= CFE_BOLD;
            if (piece.italic)
                format.dwEffects |= CFE_ITALIC;
            if (piece.underline)
                format.dwEffects |= CFE_UNDERLINE;
            if (piece.link)
                format.dwEffects |= CFE_LINK;
        }
        // The picture goes first because both inserts append at the end; the other order would put
        // it behind its text.
        if (piece.hasPicture)
            InsertFace(piece.picture);
        AppendRun(piece.run, format);
    }

    const int added = GetLineCount() - linesBefore;
    uint32_t flags = 0;
    GetOsVersionFlags(&flags);
    // The branch for older systems needs the number of added lines, which is why the count was
    // taken before the loop.
    if (flags < OSV_NT4)
        LineScroll(added);
    else
        SendMessage(WM_VSCROLL, SB_BOTTOM);
}

void CChatRichEdit::AppendRun(const std::string& run, CHARFORMAT2A& format)
{
    const LONG start = EndPosition();
    ReplaceSel(run.c_str());
    // The end is measured again instead of adding the run's length, since bytes and character
    // positions differ for double-byte text.
    const LONG end = EndPosition();
    SetSel(start, end);
    SetSelectionCharFormat(format);
    SendMessage(EM_HIDESELECTION, TRUE);
}

void CChatRichEdit::InsertFace(int number)
{
    char path[kMaxPathChars];
    const int length = std::snprintf(path, sizeof path, "%s%d.bmp", m_facePath.c_str(), number);
    // The length returned is that of the whole path even when the buffer was too small, so a value
    // of sizeof path or more means a truncated name.
    if (length < 0 || static_cast<size_t>(length) >= sizeof path || !PathExists(path, 0))
        return;
    HBITMAP bitmap =
        static_cast<HBITMAP>(::LoadImageA(nullptr, path, IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE));
    if (bitmap == nullptr)
        return;
    // After the text, not over the run that the last append left selected.
    const LONG end = EndPosition();
    SetSel(end, end);
    CComPtr<IRichEditOle> ole(reinterpret_cast<IRichEditOle*>(GetOleInterface()));
    // The bitmap still belongs to this method here and has to be deleted before leaving.
    if (!ole)
    {
        ::DeleteObject(bitmap);
        return;
    }
    InsertBitmapObject(ole.Get(), bitmap);
}
