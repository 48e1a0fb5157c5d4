#pragma once
// Run-time class records: each class that is made by name (a document, a frame, a view, a pane)
// has one record with its name, its base's record and a creation function.

#include "platform/classlib/cmd_target.h"

struct CRuntimeClass
{
    const char* m_lpszClassName;
    CCmdTarget* (*m_pfnCreateObject)(); // null for classes that cannot be made by name
    const CRuntimeClass* m_pBaseClass;

    // A new object of the class (delete it, or let its window delete it), or null.
    CCmdTarget* CreateObject() const;
    bool IsDerivedFrom(const CRuntimeClass* base) const;

    // The record of a class made with IMPLEMENT_DYNCREATE, by name; null when unknown.
    static const CRuntimeClass* FromName(const char* name);
    static CCmdTarget* CreateObject(const char* name);
};

// Makes a record known by name (IMPLEMENT_DYNCREATE holds one per class).
class CRuntimeClassRegistration
{
public:
    explicit CRuntimeClassRegistration(const CRuntimeClass* runtimeClass);
    CRuntimeClassRegistration(const CRuntimeClassRegistration&) = delete;
    CRuntimeClassRegistration& operator=(const CRuntimeClassRegistration&) = delete;

    static const CRuntimeClassRegistration* First();
    const CRuntimeClass* Class() const { return m_class; }
    const CRuntimeClassRegistration* Next() const { return m_next; }

private:
    const CRuntimeClass* m_class;
    const CRuntimeClassRegistration* m_next;
};

#define RUNTIME_CLASS(theClass) (theClass::GetThisClass())

// In the class body (public access follows).
#define DECLARE_DYNAMIC(theClass)                                                                  \
public:                                                                                            \
    static const CRuntimeClass* GetThisClass();                                                    \
    const CRuntimeClass* GetRuntimeClass() const override                                          \
    {                                                                                              \
        return GetThisClass();                                                                     \
    }

#define DECLARE_DYNCREATE(theClass)                                                                \
    DECLARE_DYNAMIC(theClass)                                                                      \
    static CCmdTarget* CreateObject();

// In the class's source file.
#define IMPLEMENT_DYNAMIC(theClass, baseClass)                                                     \
    const CRuntimeClass* theClass::GetThisClass()                                                  \
    {                                                                                              \
        static_assert(std::is_base_of_v<baseClass, theClass>, "not the class's base");             \
        static const CRuntimeClass record = {#theClass, nullptr, RUNTIME_CLASS(baseClass)};        \
        return &record;                                                                            \
    }

#define IMPLEMENT_DYNCREATE(theClass, baseClass)                                                   \
    CCmdTarget* theClass::CreateObject()                                                           \
    {                                                                                              \
        return new theClass;                                                                       \
    }                                                                                              \
    const CRuntimeClass* theClass::GetThisClass()                                                  \
    {                                                                                              \
        static_assert(std::is_base_of_v<baseClass, theClass>, "not the class's base");             \
        static const CRuntimeClass record = {#theClass, &theClass::CreateObject,                   \
                                             RUNTIME_CLASS(baseClass)};                            \
        return &record;                                                                            \
    }                                                                                              \
    static const CRuntimeClassRegistration s_classLibRegistration##theClass(                       \
        RUNTIME_CLASS(theClass));
