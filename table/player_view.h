#pragma once
// The game's player list: the framework's list with the lookers-on allowed to see the
// player's cards (the base's id set), the see-cards menu entry, and the answer to another
// player's request to leave.
#include "framework/game_player_view.h"
#include "resources/resource_ids.h"

#include <string>

constexpr UINT ID_PLAYER_SEE_CARDS = 32782;

class CPlayerView : public CGamePlayerView
{
    DECLARE_DYNCREATE(CPlayerView)

public:
    CPlayerView();
    ~CPlayerView() override;

    void OnPlayerMenu(COwnerDrawMenu* menu, int row) override;
    // The requester's user id and the notification's 64 reason bytes.
    void OnExitRequestNtf(int32_t requester, const char* reason);

    bool IsAllowedToSee(int32_t userId) const { return m_ids.count(userId) != 0; }

protected:
    void OnSeeCardsCommand();
    LRESULT OnAllowSeeCards(WPARAM, LPARAM);
    LRESULT OnExitAnswer(WPARAM, LPARAM);
    // Whether the player's own hand still holds cards; the table view knows.
    virtual bool OwnHandHasCards() const;

    DECLARE_MESSAGE_MAP(CPlayerView)
};
