// A form makes its tool-tip control only once one of its controls shows a hint, and only when the pointer first
// comes over it: making one costs milliseconds, which a new window would add to the wait for it.
#include "TestForms.h"
#include "ToolTipWindows.h"
#include "toolkit/Application.h"
#include "toolkit/Controls.h"

#include <commctrl.h>

#include <gtest/gtest.h>

#include <string>

namespace {

class FormHints : public testing::Test {
protected:
    static void SetUpTestSuite() { Application->Initialize(); }
};

struct HintCase {
    const wchar_t* hint;
    bool showHint;
    size_t toolTips;
};

TEST_F(FormHints, AToolTipControlIsMadeOnlyForAControlThatShowsAHint)
{
    const HintCase cases[] = {
        {L"", false, 0},
        {L"", true, 0},  // nothing to show
        {L"Play", false, 0},
        {L"Play", true, 1},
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
            SCOPED_TRACE(testing::Message() << "hint \"" << c.hint << "\", shown " << c.showHint
                                            << ", set before the window " << beforeTheWindow);
            EXPECT_TRUE(OwnedToolTips(form.Handle()).empty()) << "before the pointer came";
            PointerComesOver(form.Handle());
            EXPECT_EQ(OwnedToolTips(form.Handle()).size(), c.toolTips);
        }
    }
}

} // namespace
