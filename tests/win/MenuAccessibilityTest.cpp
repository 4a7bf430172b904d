// The menu as a screen reader meets it, in process: its accessible object with the five hot spots, their default
// actions, and the focus events as the keyboard moves the focus.
#include "BoxWatcher.h"
#include "TestForms.h"

#include "toolkit/Application.h"
#include "windows/DV_MENU16.h"

#include <oleacc.h>

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

// Expected facts about one hot spot, keyed by the child id that the accessible object uses.
struct Child {
    LONG id;
    const wchar_t* name;
    LONG role;
    const wchar_t* description;  // the hint, as the menu's definition gives it
    // Offsets in the menu; the tests add the window's screen corner to compare with accLocation.
    RECT bounds;                 // left, top, right, bottom in the menu
};

// Ids run from 1 to 5, and the focus moves below rely on this numbering.
const Child Children[] = {
    {1, L"Play", ROLE_SYSTEM_PUSHBUTTON, L"Journey back to the  Dustvale", {208, 20, 287, 81}},
    {2, L"SafeMode", ROLE_SYSTEM_PUSHBUTTON, L"Put that safety on!", {310, 13, 404, 42}},
    {3, L"Start Your Own Server", ROLE_SYSTEM_PUSHBUTTON, L"Start your own Dustvale server", {423, 7, 626, 35}},
    {4, L"The Dustvale website", ROLE_SYSTEM_LINK, L"Visit The Dustvale online", {381, 88, 639, 243}},
    {5, L"Quit", ROLE_SYSTEM_PUSHBUTTON, L"Get out of Dodge!", {24, 204, 78, 233}},
};

// A VT_I4 variant holds no resource, so it needs no VariantClear; the id 0 (CHILDID_SELF) names
// the menu itself.
VARIANT ChildId(LONG id)
{
    VARIANT variant;
    VariantInit(&variant);
    variant.vt = VT_I4;
    variant.lVal = id;
    return variant;
}

using TextGetter = HRESULT (STDMETHODCALLTYPE IAccessible::*)(VARIANT, BSTR*);

// A text the object gives about a child, freed once read.
std::wstring Text(IAccessible& object, TextGetter getter, LONG id)
{
    BSTR text = nullptr;
    const HRESULT result = (object.*getter)(ChildId(id), &text);
    std::wstring value = SUCCEEDED(result) && text ? std::wstring(text, SysStringLen(text)) : L"<none>";
    SysFreeString(text);
    return value;
}

// Takes messages until `done` holds or ten seconds pass.
bool PumpUntil(const std::function<bool()>& done)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        // Sleeps up to 50 ms or until input arrives, so the loop does not spin, then checks the
        // deadline again.
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 50, QS_ALLINPUT);
        MSG message;
        // `done` is checked before each message, so pumping stops as soon as the condition holds.
        while (!done() && PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
    }
    return true;
}

struct FocusEvent {
    HWND window;
    LONG object, child;
    bool operator==(const FocusEvent&) const = default;
};
// Kept at namespace scope because the hook callback has no user-data argument; each move clears it
// first.
std::vector<FocusEvent> focusEvents;

// The hook is out of context, so calls come through this thread's message queue and arrive only
// while messages are pumped.
void CALLBACK RecordFocus(HWINEVENTHOOK, DWORD, HWND window, LONG object, LONG child, DWORD, DWORD)
{
    focusEvents.push_back({window, object, child});
}

class MenuAccessibility : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // AccessibleObjectFromWindow hands back a COM interface, so the thread joins a
        // single-threaded apartment first.
        CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
        Application->Initialize();
        Application->SetTitle(L"The-Dustvale 1.6");
    }
    void SetUp() override
    {
        menu = std::make_unique<TfrmMenu>(nullptr);
        menu->InitializeFromDefinition();
        // Moved to 70, 40 with its size kept, so screen places differ from offsets in the menu and
        // a missing conversion would show.
        menu->SetBounds(70, 40, menu->Width(), menu->Height());
        window = menu->Handle();
        IAccessible* object = nullptr;
        ASSERT_EQ(AccessibleObjectFromWindow(window, OBJID_CLIENT, __uuidof(IAccessible),
                                             reinterpret_cast<void**>(&object)),
                  S_OK);
        // The Releaser gives up the reference; TearDown resets it before the menu is destroyed.
        accessible.reset(object);
    }
    void TearDown() override
    {
        accessible.reset();
        menu.reset();
        EXPECT_TRUE(boxes.Seen().empty()) << "an error was reported";
    }

    struct Releaser {
        void operator()(IAccessible* object) const { object->Release(); }
    };
    BoxWatcher boxes;
    std::unique_ptr<TfrmMenu> menu;
    HWND window = nullptr;
    std::unique_ptr<IAccessible, Releaser> accessible;

    // Gives -1 when no VT_I4 state comes back; -1 has every bit set, so the flag comparisons below
    // fail.
    LONG State(LONG id) const
    {
        VARIANT state;
        VariantInit(&state);
        accessible->get_accState(ChildId(id), &state);
        return state.vt == VT_I4 ? state.lVal : -1;
    }
};

TEST_F(MenuAccessibility, TheMenuHasFiveHotSpotsWithTheirNamesRolesHintsAndPlaces)
{
    EXPECT_EQ(Text(*accessible, &IAccessible::get_accName, CHILDID_SELF), L"The Dustvale Main Menu");
    LONG count = 0;
    ASSERT_EQ(accessible->get_accChildCount(&count), S_OK);
    EXPECT_EQ(count, 5);
    RECT frame;
    // accLocation reports screen coordinates, so each expected place is the window's screen corner
    // plus the child's offset.
    GetWindowRect(window, &frame);
    for (const Child& child : Children) {
        SCOPED_TRACE(testing::Message() << "child " << child.id);
        EXPECT_EQ(Text(*accessible, &IAccessible::get_accName, child.id), child.name);
        EXPECT_EQ(Text(*accessible, &IAccessible::get_accDescription, child.id), child.description);
        VARIANT role;
        VariantInit(&role);
        ASSERT_EQ(accessible->get_accRole(ChildId(child.id), &role), S_OK);
        EXPECT_EQ(role.vt, VT_I4);
        EXPECT_EQ(role.lVal, child.role);
        LONG left = 0, top = 0, width = 0, height = 0;
        ASSERT_EQ(accessible->accLocation(&left, &top, &width, &height, ChildId(child.id)), S_OK);
        EXPECT_EQ(left, frame.left + child.bounds.left);
        EXPECT_EQ(top, frame.top + child.bounds.top);
        EXPECT_EQ(width, child.bounds.right - child.bounds.left);
        EXPECT_EQ(height, child.bounds.bottom - child.bounds.top);
        // Only three flags are compared. Each hot spot must be focusable, none may be focused yet,
        // and only the link may be linked.
        EXPECT_EQ(State(child.id) & (STATE_SYSTEM_FOCUSABLE | STATE_SYSTEM_FOCUSED | STATE_SYSTEM_LINKED),
                  STATE_SYSTEM_FOCUSABLE | (child.role == ROLE_SYSTEM_LINK ? STATE_SYSTEM_LINKED : 0));
        VARIANT hit;
        VariantInit(&hit);
        // The hit test uses the spot's centre; for Play, 79 x 61 gives left + 39, top + 30.
        ASSERT_EQ(accessible->accHitTest(left + width / 2, top + height / 2, &hit), S_OK);
        EXPECT_EQ(hit.vt, VT_I4);
        EXPECT_EQ(hit.lVal, child.id);
    }
    // Child 0 is the menu itself and is valid; 6 lies past the last child and must be rejected.
    for (const LONG outside : {0L, 6L}) {
        VARIANT role;
        VariantInit(&role);
        EXPECT_EQ(accessible->get_accRole(ChildId(outside), &role), outside == 0 ? S_OK : E_INVALIDARG);
    }
}

TEST_F(MenuAccessibility, TheDefaultActionRunsTheHotSpotsClickHandlerFromTheMessageLoop)
{
    EXPECT_EQ(Text(*accessible, &IAccessible::get_accDefaultAction, 5), L"Press");
    EXPECT_EQ(Text(*accessible, &IAccessible::get_accDefaultAction, 4), L"Jump");
    ASSERT_FALSE(Application->Terminated());
    ASSERT_EQ(accessible->accDoDefaultAction(ChildId(5)), S_OK);
    // Still false right after the call, so the handler did not run inside accDoDefaultAction; it
    // runs only when messages are pumped.
    EXPECT_FALSE(Application->Terminated()) << "the client is not kept waiting for the command";
    ASSERT_TRUE(PumpUntil([] { return Application->Terminated(); })) << "Quit's handler ends the launcher";
    Application->Run();  // takes the end request back for the next tests
}

TEST_F(MenuAccessibility, EveryMoveOfTheFocusIsToldToScreenReaders)
{
    menu->Show();
    // Focus is on the menu window itself, because the hot spots are not windows.
    ASSERT_EQ(GetFocus(), window);
    // Only focus events from this process are recorded.
    const HWINEVENTHOOK hook = SetWinEventHook(EVENT_OBJECT_FOCUS, EVENT_OBJECT_FOCUS, nullptr, RecordFocus,
                                               GetCurrentProcessId(), 0, WINEVENT_OUTOFCONTEXT);
    ASSERT_NE(hook, nullptr);
    struct Move {
        const char* what;
        std::function<void()> act;
        LONG focused;
    };
    // Each move starts where the previous one left the focus: Tab goes to 1 and then 2, Shift+Tab
    // goes back to 1 and then wraps to 5, the arrows go 5 to 4 to 3 to 2, and accSelect ends on 5.
    const Move moves[] = {
        {"Tab", [&] { SendKey(window, VK_TAB); }, 1},
        {"Tab", [&] { SendKey(window, VK_TAB); }, 2},
        {"Shift+Tab", [&] { SendKey(window, VK_TAB, true); }, 1},
        {"Shift+Tab past the first", [&] { SendKey(window, VK_TAB, true); }, 5},
        {"Right from Quit", [&] { SendKey(window, VK_RIGHT); }, 4},
        {"Up from the emblem", [&] { SendKey(window, VK_UP); }, 3},
        {"Left from Server", [&] { SendKey(window, VK_LEFT); }, 2},
        {"a screen reader's select", [&] { accessible->accSelect(SELFLAG_TAKEFOCUS, ChildId(5)); }, 5},
    };
    for (const Move& move : moves) {
        SCOPED_TRACE(move.what);
        focusEvents.clear();
        move.act();
        const FocusEvent expected{window, OBJID_CLIENT, move.focused};
        EXPECT_TRUE(PumpUntil([&] { return !focusEvents.empty(); }));
        // Exactly one event must come per move, so a repeated or missing event fails.
        EXPECT_EQ(focusEvents, std::vector<FocusEvent>{expected});
        VARIANT focus;
        VariantInit(&focus);
        EXPECT_EQ(accessible->get_accFocus(&focus), S_OK);
        EXPECT_EQ(focus.vt, VT_I4);
        EXPECT_EQ(focus.lVal, move.focused);
        // Only the focused child may carry STATE_SYSTEM_FOCUSED.
        for (const Child& child : Children)
            EXPECT_EQ((State(child.id) & STATE_SYSTEM_FOCUSED) != 0, child.id == move.focused) << child.id;
    }
    UnhookWinEvent(hook);
}

} // namespace
