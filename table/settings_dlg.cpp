/*
 * Shows the options as check boxes and edits a copy, so that Cancel leaves the caller's options
 * untouched.
 */
#include "table/settings_dlg.h"

#include "resources/resource_ids.h"

CSettingsDlg::CSettingsDlg(CWnd* parent) : CDialog(IDD_SETTINGS, parent) {}

BOOL CSettingsDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    for (const SettingsCheckBox& box : kSettingsCheckBoxes)
        ::CheckDlgButton(m_hWnd, box.controlId,
                         m_options.*box.field != 0 ? BST_CHECKED : BST_UNCHECKED);
    return TRUE;
}

void CSettingsDlg::OnOK()
{
    bool checked[4] = {};
    for (size_t i = 0; i < 4; ++i)
        checked[i] = ::IsDlgButtonChecked(m_hWnd, kSettingsCheckBoxes[i].controlId) == BST_CHECKED;
    // The checks are in the order of kSettingsCheckBoxes, which ApplySettingsChecks has to share.
    ApplySettingsChecks(m_options, checked);
    EndDialog(IDOK);
}

bool RunSettingsDialog(CWnd* parent, GameOptions& options, CWnd* tableView)
{
    CSettingsDlg dialog(parent);
    dialog.m_options = options;
    if (dialog.DoModal() != IDOK)
        return false;
    options = dialog.m_options;
    // This only marks the view for a later paint; FALSE leaves its background unerased.
    if (tableView != nullptr && tableView->GetSafeHwnd() != nullptr)
        ::InvalidateRect(tableView->GetSafeHwnd(), nullptr, FALSE);
    return true;
}
