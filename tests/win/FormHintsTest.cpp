// A form makes its tool-tip control only once one of its controls shows a hint: making one costs milliseconds, at
// start-up and at every new window.
#include "TestForms.h"
#include "toolkit/Application.h"
#include "toolkit/Controls.h"

#include <commctrl.h>

#include <gtest/gtest.h>

#include <string>

namespace {

// The tool-tip windows (class tooltips_class32) of this thread that `owner` owns.
int OwnedToolTips(HWND owner)
{
    struct Search {
        HWND owner;
        int found;
    } search{owner, 0};
    EnumThreadWindows(
        GetCurrentThreadId(),
        [](HWND window, LPARAM data) -> BOOL {
            auto& s = *reinterpret_cast<Search*>(data);
            wchar_t className[64] = {};
            GetClassNameW(window, className, 64);
            if (std::wstring(className) == TOOLTIPS_CLASSW && GetWindow(window, GW_OWNER) == s.owner)
                ++s.found;
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

class FormHints : public testing::Test {
protected:
    static void SetUpTestSuite() { Application->Initialize(); }
};

struct HintCase {
    const char* hint;
    bool showHint;
    int toolTips;
};

TEST_F(FormHints, AToolTipControlIsMadeOnlyForAControlThatShowsAHint)
{
    const HintCase cases[] = {
        {"", false, 0},
        {"", true, 0},  // nothing to show
        {"Play", false, 0},
        {"Play", true, 1},
    };
    for (const HintCase& c : cases) {
        for (const bool beforeTheWindow : {true, false}) {
            TBareForm form(Application);
            auto* control = new TControl(&form);
            control->SetParent(&form);
            control->SetBounds(10, 10, 20, 20);
            if (!beforeTheWindow)
                form.Handle();
            control->SetHint(c.hint);
            control->SetShowHint(c.showHint);
            EXPECT_EQ(OwnedToolTips(form.Handle()), c.toolTips)
                << "hint \"" << c.hint << "\", shown " << c.showHint << ", set before the window " << beforeTheWindow;
        }
    }
}

} // namespace
