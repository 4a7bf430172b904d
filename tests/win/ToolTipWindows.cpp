/*
 * Test helpers for tool-tips. The first sends a synthetic mouse move at client point (1,1). The
 * second walks this thread's top-level windows and keeps those of the tool-tip class whose owner
 * is the given window. The third asks a tool-tip control for each tool by index and reads its
 * text.
 */
#include "ToolTipWindows.h"

#include <commctrl.h>

#include <iterator>

void PointerComesOver(HWND window)
{
    SendMessageW(window, WM_MOUSEMOVE, 0, MAKELPARAM(1, 1));
}

std::vector<HWND> OwnedToolTips(HWND owner)
{
    struct Search {
        HWND owner;
        std::vector<HWND> found;
    } search{owner, {}};
    EnumThreadWindows(
        GetCurrentThreadId(),
        [](HWND window, LPARAM data) -> BOOL {
            auto& s = *reinterpret_cast<Search*>(data);
            wchar_t className[64] = {};
            GetClassNameW(window, className, 64);
            // The class name is compared without regard to case. Windows of other classes, or with
            // another owner, are skipped, and enumeration always goes on.
            if (lstrcmpiW(className, TOOLTIPS_CLASSW) == 0 && GetWindow(window, GW_OWNER) == s.owner)
                s.found.push_back(window);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

std::vector<ToolTipTool> ToolsOf(HWND toolTip)
{
    std::vector<ToolTipTool> tools;
    const int count = static_cast<int>(SendMessageW(toolTip, TTM_GETTOOLCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) {
        TTTOOLINFOW tool{};
        tool.cbSize = sizeof tool;
        // The loop stops at the first index the control cannot enumerate, so the list may be
        // shorter than the count.
        if (!SendMessageW(toolTip, TTM_ENUMTOOLSW, i, reinterpret_cast<LPARAM>(&tool)))
            break;
        wchar_t text[256] = {};
        tool.lpszText = text;
        // Texts longer than 255 characters are cut to fit the buffer.
        SendMessageW(toolTip, TTM_GETTEXTW, std::size(text), reinterpret_cast<LPARAM>(&tool));
        tools.push_back({tool.hwnd, tool.rect, text});
    }
    return tools;
}
