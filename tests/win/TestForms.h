#pragma once
// A bare form for tests: no definition resource, a window of the given client size, borderless unless asked.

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
