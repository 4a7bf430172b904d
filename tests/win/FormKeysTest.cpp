// Which key presses a form passes on: its own presses and their auto-repeats, never a key held down since before it
// had the focus, nor a press within the double-click time of the input that brought it up.
#include "TestForms.h"

#include "toolkit/Application.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// What the keyboard sends; a repeat has the key's previous state (bit 30) set.
enum class Step { Press, Repeat, Release, FocusLost };

class FormKeys : public testing::Test {
protected:
    static void SetUpTestSuite() { Application->Initialize(); }

    TBareForm form{nullptr};
    std::vector<unsigned short> keys;  // the keys passed on, in order

    void SetUp() override
    {
        form.OnKeyDown = [this](TObject*, unsigned short key, TShiftState) { keys.push_back(key); };
    }

    // Posted, so that each message carries the time it was posted at, as input does.
    void Play(const std::vector<Step>& steps)
    {
        constexpr LPARAM PreviousStateDown = 1 << 30, Released = LPARAM(1) << 31 | PreviousStateDown;
        for (Step step : steps) {
            switch (step) {
            case Step::Press:
                PostMessageW(form.Handle(), WM_KEYDOWN, VK_ESCAPE, 1);
                break;
            case Step::Repeat:
                PostMessageW(form.Handle(), WM_KEYDOWN, VK_ESCAPE, PreviousStateDown | 1);
                break;
            case Step::Release:
                PostMessageW(form.Handle(), WM_KEYUP, VK_ESCAPE, Released | 1);
                break;
            case Step::FocusLost:
                PostMessageW(form.Handle(), WM_KILLFOCUS, 0, 0);
                break;
            }
        }
        MSG message;
        while (PeekMessageW(&message, form.Handle(), 0, 0, PM_REMOVE))
            DispatchMessageW(&message);
    }
};

TEST_F(FormKeys, OnlyAPressTheFormSawAndItsRepeatsArePassedOn)
{
    struct Case {
        const char* what;
        std::vector<Step> steps;
        size_t passed;
    };
    const Case cases[] = {
        {"a press, held, then released", {Step::Press, Step::Repeat, Step::Repeat, Step::Release}, 3},
        {"a key held since before the form had the focus", {Step::Repeat, Step::Repeat, Step::Release}, 0},
        {"the next press after such a key", {Step::Repeat, Step::Release, Step::Press}, 1},
        {"a press held while the focus went elsewhere and came back", {Step::Press, Step::FocusLost, Step::Repeat}, 1},
    };
    for (const Case& c : cases) {
        keys.clear();
        Play(c.steps);
        EXPECT_EQ(keys, std::vector<unsigned short>(c.passed, VK_ESCAPE)) << c.what;
        Play({Step::Release});
    }
}

TEST_F(FormKeys, PressesWithinTheDoubleClickTimeOfTheInputThatBroughtTheFormAreNotPassedOn)
{
    struct Case {
        const char* what;
        LONG broughtBefore;  // how long before the press the form came up, in milliseconds
        size_t passed;
    };
    const LONG doubleClickTime = static_cast<LONG>(GetDoubleClickTime());
    const Case cases[] = {
        {"at once, and its repeats", 0, 0},
        {"just within the double-click time", doubleClickTime - 50, 0},
        {"after the double-click time, and its repeats", doubleClickTime + 1, 2},
    };
    for (const Case& c : cases) {
        keys.clear();
        form.IgnorePressesSoonAfter(static_cast<LONG>(GetTickCount()) - c.broughtBefore);
        Play({Step::Press, Step::Repeat, Step::Release});
        EXPECT_EQ(keys, std::vector<unsigned short>(c.passed, VK_ESCAPE)) << c.what;
    }
}

} // namespace
