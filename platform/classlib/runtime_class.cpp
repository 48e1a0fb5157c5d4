/*
 * Links class records into a list as their registrations are constructed, so objects can be
 * created by class name, and follows base links to answer derivation queries.
 */
#include "platform/classlib/runtime_class.h"

#include <cstring>

namespace
{
const CRuntimeClassRegistration*& Head()
{
    // Constant-initialized, so registrations in different source files may run in any order.
    static const CRuntimeClassRegistration* head = nullptr;
    return head;
}
} // namespace

// Takes the old head as its successor before becoming the head itself; the list keeps this
// address.
CRuntimeClassRegistration::CRuntimeClassRegistration(const CRuntimeClass* runtimeClass)
    : m_class(runtimeClass), m_next(Head())
{
    Head() = this;
}

const CRuntimeClassRegistration* CRuntimeClassRegistration::First()
{
    return Head();
}

CCmdTarget* CRuntimeClass::CreateObject() const
{
    return m_pfnCreateObject != nullptr ? m_pfnCreateObject() : nullptr;
}

bool CRuntimeClass::IsDerivedFrom(const CRuntimeClass* base) const
{
    // Starts at this record, so a class counts as derived from itself.
    for (const CRuntimeClass* c = this; c != nullptr; c = c->m_pBaseClass)
    {
        if (c == base)
            return true;
    }
    return false;
}

const CRuntimeClass* CRuntimeClass::FromName(const char* name)
{
    if (name == nullptr)
        return nullptr;
    for (const CRuntimeClassRegistration* r = CRuntimeClassRegistration::First(); r != nullptr;
         r = r->Next())
    {
        // Case-sensitive; among equal names the latest registered wins.
        if (std::strcmp(r->Class()->m_lpszClassName, name) == 0)
            return r->Class();
    }
    return nullptr;
}

CCmdTarget* CRuntimeClass::CreateObject(const char* name)
{
    const CRuntimeClass* runtimeClass = FromName(name);
    return runtimeClass != nullptr ? runtimeClass->CreateObject() : nullptr;
}
