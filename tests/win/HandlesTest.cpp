// The handle owners give back what they hold on every way out of a scope, and a form's paint leaves nothing behind.
#include "TestForms.h"
#include "toolkit/Application.h"
#include "toolkit/Controls.h"
#include "toolkit/Handles.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace {

// Runs `body`, which ends with EndScope; with `throwing` it leaves by an error, the way out that a release written by
// hand would miss.
template <typename Body>
void LeaveScope(bool throwing, Body body)
{
    try {
        body(throwing);
    } catch (const std::runtime_error&) {
    }
}

void EndScope(bool throwing)
{
    if (throwing)
        throw std::runtime_error("leaving by an error");
}

// A named event exists as long as a handle to it is open (handle values are reused, names are not).
const std::wstring EventName = L"DustvaleHandlesTest" + std::to_wstring(GetCurrentProcessId());

bool EventExists()
{
    const TKernelHandle opened(OpenEventW(SYNCHRONIZE, FALSE, EventName.c_str()));
    return static_cast<bool>(opened);
}

HANDLE CreateNamedEvent()
{
    return CreateEventW(nullptr, TRUE, FALSE, EventName.c_str());
}

TEST(Handles, OwnersReleaseOnReturnAndOnError)
{
    for (const bool throwing : {false, true}) {
        HGDIOBJ brush = nullptr;
        HDC dc = nullptr;
        LeaveScope(throwing, [&](bool byError) {
            const TKernelHandle ownedEvent(CreateNamedEvent());
            const TGdiObject<HBRUSH> ownedBrush(CreateSolidBrush(RGB(1, 2, 3)));
            const TMemoryDC ownedDc(CreateCompatibleDC(nullptr));
            brush = ownedBrush.Get();
            dc = ownedDc.Get();
            ASSERT_TRUE(EventExists());
            ASSERT_EQ(GetObjectType(brush), static_cast<DWORD>(OBJ_BRUSH));
            ASSERT_EQ(GetObjectType(dc), static_cast<DWORD>(OBJ_MEMDC));
            EndScope(byError);
        });
        EXPECT_FALSE(EventExists()) << "throwing " << throwing;
        EXPECT_EQ(GetObjectType(brush), 0u) << "throwing " << throwing;
        EXPECT_EQ(GetObjectType(dc), 0u) << "throwing " << throwing;
    }
}

TEST(Handles, AMoveHandsOwnershipOverAndAFailedCallMakesAnEmptyOwner)
{
    TKernelHandle target;
    {
        TKernelHandle source(CreateNamedEvent());
        target = std::move(source);
        EXPECT_FALSE(source);
    }
    EXPECT_TRUE(EventExists()) << "the moved-from owner closed the handle";
    target.Reset();
    EXPECT_FALSE(EventExists());

    // CreateFile reports failure as INVALID_HANDLE_VALUE, which must not be closed or taken for a handle.
    const TKernelHandle missing(CreateFileW(L"Z:\\no\\such\\folder\\file", GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                                            FILE_ATTRIBUTE_NORMAL, nullptr));
    EXPECT_FALSE(missing);
}

TEST(Handles, ASelectionPutsThePreviousObjectBackSoTheObjectCanBeDeleted)
{
    const TMemoryDC dc(CreateCompatibleDC(nullptr));
    const HGDIOBJ original = GetCurrentObject(dc.Get(), OBJ_BITMAP);
    HGDIOBJ bitmap = nullptr;
    LeaveScope(true, [&](bool byError) {
        const TGdiObject<HBITMAP> owned(CreateCompatibleBitmap(dc.Get(), 8, 8));
        const TSelection selection(dc.Get(), owned.Get());
        bitmap = owned.Get();
        ASSERT_EQ(GetCurrentObject(dc.Get(), OBJ_BITMAP), bitmap);
        EndScope(byError);
    });
    EXPECT_EQ(GetCurrentObject(dc.Get(), OBJ_BITMAP), original);
    // An object still selected when deleted lives on until deselected: gone now means it left the context first.
    EXPECT_EQ(GetObjectType(bitmap), 0u);
}

class HandlesOfAForm : public testing::Test {
protected:
    static void SetUpTestSuite() { Application->Initialize(); }
};

int HookCalls = 0;

LRESULT CALLBACK CountingHook(int code, WPARAM wParam, LPARAM lParam)
{
    ++HookCalls;
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

void TakeOnePostedMessage()
{
    PostThreadMessageW(GetCurrentThreadId(), WM_APP + 7, 0, 0);
    MSG message;
    PeekMessageW(&message, nullptr, WM_APP + 7, WM_APP + 7, PM_REMOVE);
}

TEST(Handles, AHookIsRemovedWithItsOwner)
{
    HookCalls = 0;
    LeaveScope(true, [](bool byError) {
        const THook hook(SetWindowsHookExW(WH_GETMESSAGE, CountingHook, nullptr, GetCurrentThreadId()));
        ASSERT_TRUE(hook);
        TakeOnePostedMessage();
        ASSERT_GT(HookCalls, 0);
        EndScope(byError);
    });
    const int calls = HookCalls;
    TakeOnePostedMessage();
    EXPECT_EQ(HookCalls, calls);
}

// Notes the context and bitmap that its form paints into.
class TContextWitness : public TControl {
public:
    using TControl::TControl;
    void Paint() override
    {
        Context = PaintCanvas()->Handle();
        Bitmap = GetCurrentObject(Context, OBJ_BITMAP);
    }
    HDC Context = nullptr;
    HGDIOBJ Bitmap = nullptr;
};

SIZE BitmapSize(HGDIOBJ bitmap)
{
    BITMAP info{};
    GetObjectW(bitmap, sizeof info, &info);
    return {info.bmWidth, info.bmHeight};
}

void PaintOnScreenOrCaptured(TForm& form, bool onScreen, HDC capture)
{
    if (onScreen) {
        form.Show();
        RedrawWindow(form.Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    } else {
        SendMessageW(form.Handle(), WM_PRINTCLIENT, reinterpret_cast<WPARAM>(capture), PRF_CLIENT);
    }
}

// A form paints on one off-screen bitmap of its client size, on screen and captured alike, until its size changes;
// the old bitmap is deleted then, and the context and bitmap go with the form. (Wine counts no GDI objects:
// GetGuiResources gives 0.)
TEST_F(HandlesOfAForm, PaintsKeepOneBackBufferUntilTheSizeChangesAndTheFormGoes)
{
    const TMemoryDC capture(CreateCompatibleDC(nullptr));
    const TGdiObject<HBITMAP> captured(CreateCompatibleBitmap(capture.Get(), 60, 50));
    const TSelection selection(capture.Get(), captured.Get());
    HDC context = nullptr;
    HGDIOBJ bitmap = nullptr;
    {
        TBareForm form(Application, 40, 30);
        auto* witness = new TContextWitness(&form);
        witness->SetParent(&form);
        witness->SetBounds(0, 0, 40, 30);
        for (const bool onScreen : {false, true, false}) {
            witness->Context = nullptr;
            PaintOnScreenOrCaptured(form, onScreen, capture.Get());
            ASSERT_NE(witness->Context, nullptr) << "the form did not paint; on screen " << onScreen;
            if (!context) {
                context = witness->Context;
                bitmap = witness->Bitmap;
            }
            EXPECT_EQ(witness->Context, context) << "on screen " << onScreen;
            EXPECT_EQ(witness->Bitmap, bitmap) << "on screen " << onScreen;
            EXPECT_EQ(BitmapSize(bitmap).cx, 40);
            EXPECT_EQ(BitmapSize(bitmap).cy, 30);
        }

        form.SetBounds(form.Left(), form.Top(), 60, 50);
        PaintOnScreenOrCaptured(form, true, capture.Get());
        EXPECT_NE(witness->Bitmap, bitmap);
        EXPECT_EQ(GetObjectType(bitmap), 0u) << "the bitmap of the old size was not deleted";
        EXPECT_EQ(BitmapSize(witness->Bitmap).cx, 60);
        EXPECT_EQ(BitmapSize(witness->Bitmap).cy, 50);
        context = witness->Context;
        bitmap = witness->Bitmap;
    }
    EXPECT_EQ(GetObjectType(bitmap), 0u);
    EXPECT_EQ(GetObjectType(context), 0u);
}

} // namespace
