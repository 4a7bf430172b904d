#pragma once
// A bare form for tests: no definition resource, a window of the given client size, borderless unless asked. And
// keys as the window's message loop would deliver them.

#include "toolkit/Forms.h"

class TBareForm : public TForm {
public:
    explicit TBareForm(TComponent* AOwner, int width = 100, int height = 100, TBorderStyle border = bsNone);
    const char* ClassName() const override { return "TBareForm"; }
    DfmObject Definition() const override;
    RECT WindowBounds();

private:
    TBorderStyle FBorder;
};

// Sends `window` the key's WM_KEYDOWN, with Shift seen as held when `shift`.
void SendKey(HWND window, WORD key, bool shift = false);
