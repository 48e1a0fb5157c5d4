#pragma once
// Base of everything that has a message table: windows and threads.

#include "platform/classlib/message_map.h"

class CCmdTarget
{
public:
    CCmdTarget() = default;
    CCmdTarget(const CCmdTarget&) = delete;
    CCmdTarget& operator=(const CCmdTarget&) = delete;
    virtual ~CCmdTarget() = default;

    // Runs the first matching handler of the tables, most derived first; true when handled.
    // message is the table key: kCtlColorAny for the WM_CTLCOLOR* family.
    bool DispatchToTables(UINT message, UINT code, UINT id, CMsgCall& call);

    // Command ids (menus, accelerators, buttons): the own tables. Classes that route commands
    // further (to a view, a document, the application) override it.
    virtual bool OnCmdMsg(UINT id, UINT code, CMsgCall& call);

    static const CMsgMap* GetThisMessageMap() { return &s_messageMap; }

protected:
    virtual const CMsgMap* GetMessageMap() const { return &s_messageMap; }

private:
    static const CMsgEntry s_messageEntries[];
    static const CMsgMap s_messageMap;
};
