#pragma once
// The advert pane: an embedded browser in place of the form's placeholder, sent to the page
// that the main frame hands over when the table has been entered.

#include "controls/html_ctrl.h"
#include "framework/game_view.h"
#include "resources/resource_ids.h"

#include <string>

class CAdvertView : public CGameFormView
{
    DECLARE_DYNCREATE(CAdvertView)

public:
    CAdvertView();
    explicit CAdvertView(UINT templateId);
    ~CAdvertView() override;

    CHtmlCtrl& GetBrowser() { return m_browser; }
    // The address of the last navigation.
    const std::string& GetLastUrl() const { return m_strLastUrl; }

protected:
    void OnInitialUpdate() override;
    int OnCreate(CREATESTRUCT* cs);
    void OnSize(UINT type, int cx, int cy);
    LRESULT OnTableEntered(WPARAM, LPARAM);

    CHtmlCtrl m_browser;
    std::string m_strLastUrl;

    DECLARE_MESSAGE_MAP(CAdvertView)
};
