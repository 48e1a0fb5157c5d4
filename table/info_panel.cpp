/*
 * Draws each line at the position the game state gives it; the saved context brings back mode,
 * colour and font before the caller draws again.
 */
#include "table/info_panel.h"

void DrawInfoPanel(const CTableState& state, CDC& dc, HFONT font)
{
    const std::vector<InfoPanelLine> lines = state.GetInfoPanelLines();
    if (lines.empty())
        return;
    const int saved = dc.SaveDC();
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(RGB(255, 255, 0));
    if (font != nullptr)
        dc.SelectObject(font);
    for (const InfoPanelLine& line : lines)
        dc.TextOut(line.x, line.y, line.text);
    dc.RestoreDC(saved);
}
