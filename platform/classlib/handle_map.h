#pragma once
// The process-wide map from window handles to their objects, for every thread.

#include <windows.h>

class CWnd;

namespace handle_map
{
void Add(HWND hwnd, CWnd* wnd);
void Remove(HWND hwnd);
CWnd* Find(HWND hwnd);
} // namespace handle_map
