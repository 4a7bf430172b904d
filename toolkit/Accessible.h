#pragma once
// What screen readers see of a form (MSAA): the form itself, and as its children the windowless controls that take
// the keyboard focus.

#include <windows.h>

class TForm;
class TAccessibleObject;

// Answers WM_GETOBJECT for the form's client area, always with the same object, made at the first request.
class TFormAccessible {
public:
    explicit TFormAccessible(TForm& form) : FForm(form) {}
    ~TFormAccessible();
    TFormAccessible(const TFormAccessible&) = delete;
    TFormAccessible& operator=(const TFormAccessible&) = delete;

    // The answer to WM_GETOBJECT for OBJID_CLIENT: a reference for the asking client, or an error code.
    LRESULT Answer(WPARAM wParam);
    // The form's window is going: clients that still hold the object are told so from now on.
    void Disconnect();

private:
    TForm& FForm;
    TAccessibleObject* FObject = nullptr;
};
