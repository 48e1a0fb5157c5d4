#pragma once
// The framework's notification dispatcher: its nine codes become calls of its handlers, every
// other code is ignored. Every handler gets the body with its length and reads within it.

#include "framework/notify_bodies.h"

#include <windows.h>

#include <cstddef>
#include <cstdint>

extern const char kTextSilverShortFormat[];    // "%s的银子不够了，这一桌游戏结束。"
extern const char kTextScoreShortFormat[];     // "%s的积分不够了，这一桌游戏结束。"
extern const char kTextScoreOverLimitFormat[]; // "%s的积分超出限制，这一桌游戏结束。"
constexpr UINT kCallSound = 29012;

class CGameFrameWnd;

class CGameNotifyDispatcher
{
public:
    CGameNotifyDispatcher() = default;
    virtual ~CGameNotifyDispatcher() = default;

    virtual void OnNotify(int32_t code, const uint8_t* body, size_t length);
    virtual void OnScoreUpdate(const uint8_t* body, size_t length);
    virtual void OnPlayerQuit(const uint8_t* body, size_t length);
    virtual void OnChat(const uint8_t* body, size_t length);
    virtual void OnCallPlayer(const uint8_t* body, size_t length);
    virtual void OnToHall(const uint8_t* body, size_t length);
    virtual void OnLookerLeft(const uint8_t* body, size_t length);
    virtual void OnSilverShort(const uint8_t* body, size_t length);
    virtual void OnScoreShort(const uint8_t* body, size_t length);
    virtual void OnScoreOverLimit(const uint8_t* body, size_t length);

protected:
    // The main window of the user-interface thread, when it is the framework's frame.
    virtual CGameFrameWnd* GetFrame() const;
    // The message that ends the table, then the close of the main window.
    void EndTable(const char* format, const uint8_t* body, size_t length);
};
