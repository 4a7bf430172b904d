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
