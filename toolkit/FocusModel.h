#pragma once
// Keyboard focus over a form's windowless controls: Tab and the arrow keys move it, Enter and Space click; a cue
// shows it once a key has been used, with the control's hint beside it; screen readers are told where it is.

#include "Accessible.h"
#include "Classes.h"
#include "SpatialNavigation.h"

#include <windows.h>

#include <string>
#include <vector>

class TControl;
class TForm;

enum class TAccessibleRole { Client, PushButton, Link, Animation };

// A control that takes the focus, with the name screen readers give it; its hint is its description.
struct TFocusStop {
    TControl* Control;
    std::wstring Name;
    TAccessibleRole Role;
};

// What screen readers are told of the form itself.
struct TFormAccessibility {
    std::wstring Name;  // empty: the caption
    std::wstring Description;
    TAccessibleRole Role = TAccessibleRole::Client;
};

class TFocusModel {
public:
    explicit TFocusModel(TForm& form);
    TFocusModel(const TFocusModel&) = delete;
    TFocusModel& operator=(const TFocusModel&) = delete;

    // The controls that take the focus, in Tab order.
    void SetStops(std::vector<TFocusStop> stops);
    const std::vector<TFocusStop>& Stops() const { return FStops; }
    int Focused() const { return FFocused; }  // -1 until a key or a screen reader moves the focus
    // The focused stop is drawn with its cue and its hint: a key has been used since the mouse last was.
    bool CueShown() const { return FFocused >= 0 && !FHideFocus; }
    // Gives a stop the focus; its cue and hint follow it, and screen readers are told.
    void Focus(int index);
    // Tab and Shift+Tab cycle the stops, an arrow goes to the nearest stop its way (the first of these keys goes to
    // the first stop), Enter and Space click the focused stop. While the cue is hidden, a key brings it back
    // before it does anything else. False for any other key.
    bool Key(unsigned short key, TShiftState shift);
    // The stop that an arrow leads to from `index`, or -1.
    int Neighbour(int index, TNavDirection direction) const;
    // Clicks the stop once the message loop comes to it, for callers that must not wait for its handler.
    void PostClick(int index) const;

    TFormAccessibility Accessibility;

    // The form's window passes every message here first; true when it was answered with `result`.
    bool WindowMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);
    // Draws the cue on the form's picture, over its controls.
    void PaintCue(HDC dc) const;

private:
    TForm& FForm;
    std::vector<TFocusStop> FStops;
    int FFocused = -1;
    bool FHideFocus = true;  // UISF_HIDEFOCUS: the cue waits for a key
    POINT FKeyCursor{};      // where the mouse was when a key showed the cue
    bool FWindowFocused = false;  // the hint shows only while the form has the keyboard
    TFormAccessible FAccessible;

    void SetCueShown(bool shown);
    void UiStateChanged(WORD action, WORD flags);
    void MouseUsed(UINT message, LPARAM lParam);
    void Click(int index) const;
    void InvalidateStop(int index) const;
    void UpdateHint() const;
};
