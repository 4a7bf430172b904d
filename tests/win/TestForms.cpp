#include "TestForms.h"

#include "toolkit/FormReader.h"

TBareForm::TBareForm(TComponent* AOwner, int width, int height)
    : TForm(AOwner)
{
    LoadForm(*this, Definition());
    SetBounds(0, 0, width, height);
}

DfmObject TBareForm::Definition() const
{
    return {"TBareForm", "BareForm", {{"BorderStyle", DfmIdent{"bsNone"}}}, {}};
}

RECT TBareForm::WindowBounds()
{
    RECT bounds;
    GetWindowRect(Handle(), &bounds);
    return bounds;
}
