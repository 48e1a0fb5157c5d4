#pragma once
// Base of everything that has a message table: windows and threads.

#include "platform/classlib/message_map.h"

struct CRuntimeClass;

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
    // further (to a view, a document, the application) override it. The update pass asks with
    // call.message kTableProbe whether a handler exists: an override answers such a call
    // without acting (pass it on to the tables or the next target, or return false).
    virtual bool OnCmdMsg(UINT id, UINT code, CMsgCall& call);

    // True when a table of this object has an entry for the message (no handler runs).
    bool HasTableEntry(UINT message, UINT code = 0, UINT id = 0);

    static const CMsgMap* GetThisMessageMap() { return &s_messageMap; }

    // The run-time class record of the object's class (DECLARE_DYNAMIC, runtime_class.h).
    virtual const CRuntimeClass* GetRuntimeClass() const;
    static const CRuntimeClass* GetThisClass();
    bool IsKindOf(const CRuntimeClass* runtimeClass) const;

protected:
    virtual const CMsgMap* GetMessageMap() const { return &s_messageMap; }
    // Called by the destroy guard of the most derived table class while the whole object still
    // exists; windows destroy their window here.
    virtual void ReleaseOnDestruction() {}

private:
    friend class msgmap::CDestroyGuard;
    template <typename Q, std::enable_if_t<!std::is_same_v<Q, CCmdTarget>, int> = 0>
    friend msgmap::TableTag<CCmdTarget> ClassLibTableAbove(const CCmdTarget*, const Q*)
    {
        return {};
    }

    static const CMsgEntry s_messageEntries[];
    static const CMsgMap s_messageMap;
};

inline msgmap::CDestroyGuard::~CDestroyGuard()
{
    m_owner->ReleaseOnDestruction();
}
