#pragma once
// The player list pane: a row for every seated player and every looker-on, kept up to date
// after score notifications and hand results, the own row in bold, a click puts a name into
// the chat input and a double click asks the lobby for a player's details.

#include "controls/owner_draw_menu.h"
#include "controls/report_list.h"
#include "framework/game_view.h"
#include "framework/hall_records.h"
#include "framework/notify_bodies.h"
#include "framework/player_rows.h"
#include "platform/classlib/gdi.h"

#include <unordered_map>
#include <vector>

constexpr UINT kPlayerListId = 1;
constexpr UINT kPlayerMenuId = 130;
constexpr UINT ID_PLAYER_NAME = 1900;
constexpr UINT ID_PLAYER_DETAILS = 1901;
constexpr UINT ID_PLAYER_LEVEL = 1902;
constexpr UINT ID_PLAYER_SCORE = 1903;
constexpr UINT ID_PLAYER_SILVER = 1904;
constexpr UINT ID_PLAYER_CALL = 1905;
// Popup and player list to the player list: wParam the user id, lParam 1 allow or 0 forbid.
constexpr UINT WM_GAME_ALLOW_SEE_CARDS = WM_APP + 3358;

class CGamePlayerView : public CGameFormView
{
    DECLARE_DYNAMIC(CGamePlayerView)

public:
    explicit CGamePlayerView(UINT templateId);
    ~CGamePlayerView() override;

    virtual void OnLookerEnter(PlayerRecord* record);
    virtual void RemovePlayer(PlayerRecord* record);
    // The hand result body with its length.
    virtual void ApplyGameResult(const uint8_t* body, size_t length);
    virtual void AddPlayerRow(PlayerRecord* record);
    virtual void UpdateScores(const std::vector<ScoreEntry>& entries);
    virtual void SetupColumns();
    virtual void InsertNameToChat(int row);
    virtual void ShowUserDetails(int row);
    virtual void OnPlayerMenu(COwnerDrawMenu*, int) {}
    virtual BOOL IsSilverFirst();

    BOOL HasPlayer(int userId) const { return m_ids.count(userId) != 0; }
    CReportListCtrl& GetList() { return m_list; }
    const CPlayerRows& GetRows() const { return m_rows; }
    // The text of a row's cell by column title.
    std::string GetCell(int row, PlayerColumn column) const;

    // The menu row and its user; the row is the list's, -1 for none.
    int GetMenuRow() const { return m_nMenuRow; }
    // Opens the context menu for a row at a screen point.
    void OpenPlayerMenu(int row, POINT screen);
    // The call entry for the menu row.
    void OnCallCommand();

protected:
    // Shows the menu; tests answer it.
    virtual UINT RunPlayerMenu(COwnerDrawMenu& menu, POINT screen);
    bool OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;
    void OnContextMenu(POINT screen);
    void OnNameCommand();
    void OnDetailsCommand();
    void OnInitialUpdate() override;
    bool OnNotify(WPARAM wParam, LPARAM lParam, LRESULT& result) override;
    int OnCreate(CREATESTRUCT* cs);
    void OnSize(UINT type, int cx, int cy);
    LRESULT OnTableEntered(WPARAM, LPARAM);
    void SetCell(int row, PlayerColumn column, const std::string& text);
    void FillRow(int row, const PlayerRecord& record);

    CFont m_normalFont;
    CFont m_boldFont;
    COLORREF m_friendColour = 8421440;
    COLORREF m_knownColour = 10715996;
    COLORREF m_unwelcomeColour = 3158064;
    BOOL m_bRelationColours = FALSE;
    int m_nMenuRow = -1;
    int m_nMenuUser = 0;
    COwnerDrawMenu m_menu;
    CReportListCtrl m_list;
    CPlayerRows m_rows;
    std::unordered_map<int, int> m_ids;

    DECLARE_MESSAGE_MAP(CGamePlayerView)
};
