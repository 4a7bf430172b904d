#pragma once
// Finding the tool-tip controls a form made, to check when it makes one and what each shows.

#include <windows.h>

#include <string>
#include <vector>

// The pointer coming over `window`, as the system tells it with a mouse move: a form makes its tool-tip control then.
void PointerComesOver(HWND window);

// The tool-tip windows (class tooltips_class32) of this thread that `owner` owns.
std::vector<HWND> OwnedToolTips(HWND owner);

struct ToolTipTool {
    HWND window;  // the window the tool lies on
    RECT rect;
    std::wstring text;
};
// The tools of a tool-tip control, in its order.
std::vector<ToolTipTool> ToolsOf(HWND toolTip);
