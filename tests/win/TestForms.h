#pragma once
// A bare form for tests: no definition resource, a borderless window of the given client size.

#include "toolkit/Forms.h"

class TBareForm : public TForm {
public:
    explicit TBareForm(TComponent* AOwner, int width = 100, int height = 100);
    const char* ClassName() const override { return "TBareForm"; }
    DfmObject Definition() const override;
    RECT WindowBounds();
};
