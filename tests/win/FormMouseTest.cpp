// How a form passes the left button to its windowless controls: a click is a press and a release on the same
// control while the form holds the mouse, and a move reports the button held only for a press the form took.
#include "TestForms.h"

#include "toolkit/Application.h"
#include "toolkit/ExtCtrls.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// One step of what reaches the form; LoseMouse stands for another window or a system move taking the mouse.
enum class Step { Press, DoublePress, MoveHeld, Release, LoseMouse };

class FormMouse : public testing::Test {
protected:
    static void SetUpTestSuite() { Application->Initialize(); }

    // Neither is owned: the image goes before its form, and the application's end leaves both alone.
    TBareForm form{nullptr, 200, 100};
    TImage image{nullptr};
    int clicks = 0;
    std::vector<bool> heldOnMoves;  // whether each move reported the left button held

    void SetUp() override
    {
        image.SetParent(&form);
        image.SetBounds(0, 0, 100, 100);
        image.OnClick = [this](TObject*) { ++clicks; };
        image.OnMouseMove = [this](TObject*, TShiftState shift, int, int) {
            heldOnMoves.push_back((shift & ssLeft) != 0);
        };
    }

    void Play(const std::vector<Step>& steps)
    {
        const LPARAM onImage = MAKELPARAM(20, 20);
        for (Step step : steps) {
            switch (step) {
            case Step::Press:
                SendMessageW(form.Handle(), WM_LBUTTONDOWN, MK_LBUTTON, onImage);
                break;
            case Step::DoublePress:
                SendMessageW(form.Handle(), WM_LBUTTONDBLCLK, MK_LBUTTON, onImage);
                break;
            case Step::MoveHeld:
                SendMessageW(form.Handle(), WM_MOUSEMOVE, MK_LBUTTON, onImage);
                break;
            case Step::Release:
                SendMessageW(form.Handle(), WM_LBUTTONUP, 0, onImage);
                break;
            case Step::LoseMouse:
                ReleaseCapture();
                break;
            }
        }
    }
};

TEST_F(FormMouse, OnlyAPressTheFormStillHoldsTheMouseForDragsOrClicks)
{
    struct Case {
        const char* what;
        std::vector<Step> steps;
        int clicks;
        std::vector<bool> heldOnMoves;
    };
    const Case cases[] = {
        {"press, move and release", {Step::Press, Step::MoveHeld, Step::Release}, 1, {true}},
        {"press, then the mouse is taken, then release",
         {Step::Press, Step::MoveHeld, Step::LoseMouse, Step::MoveHeld, Step::Release}, 0, {true, false}},
        {"a button pressed on another window, let go here", {Step::MoveHeld, Step::Release}, 0, {false}},
        {"the next press after a lost one", {Step::Press, Step::LoseMouse, Step::Release, Step::Press, Step::Release},
         1, {}},
        {"a double press held and moved: a drag, and its release no click",
         {Step::Press, Step::Release, Step::DoublePress, Step::MoveHeld, Step::Release}, 1, {true}},
    };
    for (const Case& c : cases) {
        clicks = 0;
        heldOnMoves.clear();
        Play(c.steps);
        EXPECT_EQ(clicks, c.clicks) << c.what;
        EXPECT_EQ(heldOnMoves, c.heldOnMoves) << c.what;
        ReleaseCapture();
    }
}

TEST_F(FormMouse, PressesWithinTheDoubleClickTimeOfTheInputThatBroughtTheFormAreNotTaken)
{
    struct Case {
        const char* what;
        LONG broughtBefore;  // how long before the press the form came up, in milliseconds
        int clicks;
    };
    const LONG doubleClickTime = static_cast<LONG>(GetDoubleClickTime());
    const Case cases[] = {
        {"at once", 0, 0},
        {"just within the double-click time", doubleClickTime - 50, 0},
        {"after the double-click time", doubleClickTime + 1, 1},
    };
    for (const Case& c : cases) {
        clicks = 0;
        // Posted, so that each message carries the time it was posted at, as input does.
        form.IgnorePressesSoonAfter(static_cast<LONG>(GetTickCount()) - c.broughtBefore);
        PostMessageW(form.Handle(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(20, 20));
        PostMessageW(form.Handle(), WM_LBUTTONUP, 0, MAKELPARAM(20, 20));
        MSG message;
        while (PeekMessageW(&message, form.Handle(), 0, 0, PM_REMOVE))
            DispatchMessageW(&message);
        EXPECT_EQ(clicks, c.clicks) << c.what;
    }
}

} // namespace
