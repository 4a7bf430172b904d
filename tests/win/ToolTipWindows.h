#pragma once
// Finding the tool-tip controls a form made, to check when it makes one and what each shows.

#include <windows.h>

#include <vector>

// The tool-tip windows (class tooltips_class32) of this thread that `owner` owns.
std::vector<HWND> OwnedToolTips(HWND owner);
