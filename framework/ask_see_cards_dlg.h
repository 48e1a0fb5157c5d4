#pragma once
// The slide-in popup that asks a seated player whether a looker-on may see the hand; the
// answer goes to the owner as WM_GAME_ALLOW_SEE_CARDS.

#include "controls/link_label.h"
#include "controls/slide_popup.h"
#include "platform/classlib/gdi.h"
#include "resources/resource_ids.h"

#include <string>

constexpr UINT kAskSound = 29015;
constexpr UINT kAnswerSound = 29010;
constexpr int kAskSeconds = 30;

class CAskSeeCardsDlg : public CSlidePopup
{
public:
    CAskSeeCardsDlg(HWND owner, int askingUser);

    int GetAskingUser() const { return m_nAskingUser; }
    // The portrait file of the asking user; empty when it is not at the table.
    std::string GetPortraitFile() const;
    // Whether the portrait shown is the default picture.
    bool ShowsDefaultPortrait() const { return m_bDefaultPortrait; }

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange& dx) override;
    void OnAgree();
    void OnRefuse();
    void Answer(int allow);

    CBitmap m_defaultPortrait;
    CBitmap m_portrait;
    int m_nAskingUser;
    bool m_bDefaultPortrait = true;
    bool m_bAnswered = false;
    CLinkLabel m_name;
    CLinkLabel m_refuse;
    CLinkLabel m_agree;

    DECLARE_MESSAGE_MAP(CAskSeeCardsDlg)
};

// Plays the ask sound and slides the popup in at the bottom right; the popup deletes itself.
CAskSeeCardsDlg* ShowAskSeeCards(HWND owner, int askingUser);
