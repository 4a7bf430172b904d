/*
 * TBareForm builds itself from a definition made in code, holding only BorderStyle, and then sets
 * its bounds. SendKey delivers a WM_KEYDOWN synchronously, with the thread's Shift state set just
 * for that call.
 */
#include "TestForms.h"

#include "toolkit/FormReader.h"

TBareForm::TBareForm(TComponent* AOwner, int width, int height, TBorderStyle border)
    : TForm(AOwner), FBorder(border)
{
    LoadForm(*this, Definition());
    SetBounds(0, 0, width, height);
}

DfmObject TBareForm::Definition() const
{
    return {"TBareForm", "BareForm", {{"BorderStyle", DfmIdent{FBorder == bsNone ? "bsNone" : "bsSingle"}}}, {}};
}

RECT TBareForm::WindowBounds()
{
    RECT bounds;
    GetWindowRect(Handle(), &bounds);
    return bounds;
}

void SendKey(HWND window, WORD key, bool shift)
{
    BYTE keys[256];
    GetKeyboardState(keys);
    const BYTE before = keys[VK_SHIFT];
    keys[VK_SHIFT] = shift ? 0x80 : 0;
    SetKeyboardState(keys);
    // A first press: repeat count 1, the key up before.
    SendMessageW(window, WM_KEYDOWN, key, 1);
    // The earlier Shift byte is put back, so later input on this thread sees the real state again.
    keys[VK_SHIFT] = before;
    SetKeyboardState(keys);
}
