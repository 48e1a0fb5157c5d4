#pragma once
// The pop-up with one player's details beside the player list. Made with new once and then
// reused; it deletes itself when its window is destroyed. Esc and 关闭 only hide it.
#include "controls/link_label.h"
#include "framework/hall_records.h"
#include "platform/classlib/dialog.h"
#include "platform/classlib/user_objects.h"

class CPlayerInfoDlg : public CDialog
{
public:
    static constexpr COLORREF kPortraitMask = 0x808000;
    static constexpr int kPortraitX = 10;
    static constexpr int kPortraitY = 4;
    static constexpr int kPortraitSize = 32;
    static constexpr UINT kButtonSound = 29010;

    CPlayerInfoDlg();

    // Makes the hidden window over parent.
    bool Create(CWnd* parent);
    // Copies the record, loads its portrait and fills every field.
    void SetPlayer(const PlayerRecord& record);
    // Replaces image 0 by the portrait file of that id, or by the program's default portrait.
    void LoadPortrait(int portraitId);

    const PlayerRecord& GetRecord() const { return m_record; }
    bool ShowsDefaultPortrait() const { return m_bDefaultPortrait; }
    const CImageList& GetImages() const { return m_images; }

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange& dx) override;
    void OnCancel() override;
    void PostNcDestroy() override;

    BOOL OnEraseBkgnd(HDC dc);
    HBRUSH OnCtlColor(HDC dc, HWND control, UINT ctlColorType);
    void OnClose();
    void OnRefresh();

private:
    CImageList m_images;
    CLinkLabel m_refresh;
    CLinkLabel m_close;
    PlayerRecord m_record{};
    bool m_bDefaultPortrait = true;

    DECLARE_MESSAGE_MAP(CPlayerInfoDlg)
};
