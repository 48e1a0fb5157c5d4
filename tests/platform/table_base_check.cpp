// Compiled only: a message table must name its class's real base. TABLE_CASE 0 is right and
// compiles; 1 (an unrelated class) and 2 (a base above the nearest one with a table) must not.
#include "platform/classlib/wnd.h"

class CMiddle : public CWnd
{
    DECLARE_MESSAGE_MAP(CMiddle)
};
BEGIN_MESSAGE_MAP(CMiddle, CWnd)
END_MESSAGE_MAP()

class COther : public CWnd
{
    DECLARE_MESSAGE_MAP(COther)
};
BEGIN_MESSAGE_MAP(COther, CWnd)
END_MESSAGE_MAP()

class CLeaf : public CMiddle
{
    DECLARE_MESSAGE_MAP(CLeaf)
};
#if TABLE_CASE == 0
BEGIN_MESSAGE_MAP(CLeaf, CMiddle)
#elif TABLE_CASE == 1
BEGIN_MESSAGE_MAP(CLeaf, COther)
#else
BEGIN_MESSAGE_MAP(CLeaf, CWnd)
#endif
END_MESSAGE_MAP()
