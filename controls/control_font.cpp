/*
 * Fills a font description from which the caller creates the font; the negative height asks for
 * character height, not cell height.
 */
#include "controls/control_font.h"

#include "controls/chat_markup.h"

LOGFONTA ControlTextFont()
{
    LOGFONTA font = {};
    font.lfHeight = -12;
    font.lfWeight = FW_NORMAL;
    font.lfCharSet = GB2312_CHARSET;
    font.lfOutPrecision = OUT_STROKE_PRECIS;
    font.lfClipPrecision = CLIP_STROKE_PRECIS;
    font.lfQuality = DRAFT_QUALITY;
    font.lfPitchAndFamily = VARIABLE_PITCH;
    lstrcpynA(font.lfFaceName, kMarkupDefaultFace, LF_FACESIZE);
    return font;
}
