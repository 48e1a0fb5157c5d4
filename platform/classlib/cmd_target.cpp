/*
 * Finds message handlers by walking a chain of static tables, from the object's own class up to
 * its bases. Commands and existence tests both enter through DispatchToTables, and the message
 * field of the CMsgCall decides whether a match is run or only reported.
 */
#include "platform/classlib/cmd_target.h"

#include "platform/classlib/runtime_class.h"

// The null thunk ends the table and the null base below ends the chain; both loops in
// DispatchToTables rely on them.
const CMsgEntry CCmdTarget::s_messageEntries[] = {{0, 0, 0, 0, nullptr}};
const CMsgMap CCmdTarget::s_messageMap = {nullptr, CCmdTarget::s_messageEntries};

namespace
{
bool Matches(const CMsgEntry& entry, UINT message, UINT code, UINT id)
{
    if (entry.message != message)
        return false;
    switch (message)
    {
    case WM_COMMAND:
    case WM_NOTIFY:
        return entry.code == code && id >= entry.idFirst && id <= entry.idLast;
    case kReflectBase + WM_COMMAND:
    case kReflectBase + WM_NOTIFY:
        // The id range is ignored for these keys; only the notification code has to agree.
        return entry.code == code;
    default:
        return true;
    }
}
} // namespace

bool CCmdTarget::DispatchToTables(UINT message, UINT code, UINT id, CMsgCall& call)
{
    for (const CMsgMap* map = GetMessageMap(); map != nullptr; map = map->base)
    {
        for (const CMsgEntry* entry = map->entries; entry->thunk != nullptr; ++entry)
        {
            if (!Matches(*entry, message, code, id))
                continue;
            // A thunk that returns false declines the call, and the search goes on through later
            // entries and base tables. A probe stops at the first match without calling the thunk.
            if (call.message == kTableProbe || entry->thunk(*this, call))
                return true;
        }
    }
    return false;
}

bool CCmdTarget::OnCmdMsg(UINT id, UINT code, CMsgCall& call)
{
    return DispatchToTables(WM_COMMAND, code, id, call);
}

bool CCmdTarget::HasTableEntry(UINT message, UINT code, UINT id)
{
    CMsgCall probe{kTableProbe, 0, 0, 0};
    return DispatchToTables(message, code, id, probe);
}

const CRuntimeClass* CCmdTarget::GetThisClass()
{
    static const CRuntimeClass record = {"CCmdTarget", nullptr, nullptr};
    return &record;
}

const CRuntimeClass* CCmdTarget::GetRuntimeClass() const
{
    return GetThisClass();
}

bool CCmdTarget::IsKindOf(const CRuntimeClass* runtimeClass) const
{
    return GetRuntimeClass()->IsDerivedFrom(runtimeClass);
}
