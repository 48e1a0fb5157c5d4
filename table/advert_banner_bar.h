#pragma once
// The advert banner: a bitmap dialog bar that works out its page on the room's advert host
// when the table has been entered.
#include "controls/bitmap_dialog_bar.h"

class CAdvertBannerBar : public CBitmapDialogBar
{
public:
    CAdvertBannerBar() = default;

protected:
    // The page is formatted and not opened.
    LRESULT OnTableEntered(WPARAM, LPARAM);

    DECLARE_MESSAGE_MAP(CAdvertBannerBar)
};
