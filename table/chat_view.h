#pragma once
// The game's chat pane with its own event lines, and the blank pane that takes its place
// when the chat pane cannot be made.
#include "framework/game_chat_view.h"
#include "resources/resource_ids.h"

#include <cstdint>
#include <string>

class CChatView : public CGameChatView
{
    DECLARE_DYNCREATE(CChatView)

public:
    CChatView();
    ~CChatView() override;

    void AddRoundLine();
    void AddStartLine(int32_t userId);
    // A see-cards record: user id, room, table, chair, looker-on's user id, allow flag.
    void AddSeeCardsLine(const int32_t* record);
    // A declaration record: word 3 the chair, word 4 the choice.
    void AddDeclarationLine(const int32_t* record);

protected:
    void OnInitialUpdate() override;
    void SendLine(const std::string& line);
};

class CChatView2 : public CGameFormView
{
    DECLARE_DYNCREATE(CChatView2)

public:
    CChatView2();
    ~CChatView2() override;

protected:
    BOOL OnEraseBkgnd(HDC dc);

    DECLARE_MESSAGE_MAP(CChatView2)
};
