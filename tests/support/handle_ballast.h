#pragma once
// The leak check of the window tests.

#include <windows.h>

#include <cstddef>
#include <vector>

// Fills the process's GDI and user handle tables up to a known number of free entries. After
// the rounds exactly that many objects of each table can be made again unless a round leaked.
// This holds also where GetGuiResources reports nothing (Wine).
class CBallast
{
public:
    explicit CBallast(size_t spare) : m_spare(spare)
    {
        for (HBRUSH brush; (brush = ::CreateSolidBrush(0)) != nullptr;)
            m_gdi.push_back(brush);
        for (HMENU menu; (menu = ::CreatePopupMenu()) != nullptr;)
            m_menus.push_back(menu);
        Release(spare);
    }
    ~CBallast() { Release(m_gdi.size() + m_menus.size()); }
    CBallast(const CBallast&) = delete;
    CBallast& operator=(const CBallast&) = delete;

    size_t Held() const { return m_gdi.size() + m_menus.size(); }
    // Whether all the spare entries of both tables are free again.
    bool SpareIsFree()
    {
        size_t gdi = 0;
        size_t user = 0;
        for (HBRUSH brush; gdi < m_spare && (brush = ::CreateSolidBrush(0)) != nullptr; ++gdi)
            m_gdi.push_back(brush);
        for (HMENU menu; user < m_spare && (menu = ::CreatePopupMenu()) != nullptr; ++user)
            m_menus.push_back(menu);
        Release(m_spare);
        return gdi == m_spare && user == m_spare;
    }

private:
    void Release(size_t count)
    {
        for (size_t i = 0; i < count && !m_gdi.empty(); ++i, m_gdi.pop_back())
            ::DeleteObject(m_gdi.back());
        for (size_t i = 0; i < count && !m_menus.empty(); ++i, m_menus.pop_back())
            ::DestroyMenu(m_menus.back());
    }

    size_t m_spare;
    std::vector<HGDIOBJ> m_gdi;
    std::vector<HMENU> m_menus;
};
