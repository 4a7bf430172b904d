#pragma once
// Message boxes. Each is modal for the whole program: no form takes input while it is open, and a form shown
// meanwhile appears when the last box has closed. A close request to the application still ends it.

#include <string>

// Whether one of our boxes is open now.
bool BoxOpen();

// The plain box: the text, one OK button, the application title as caption.
void ShowMessage(const std::wstring& text);
// The information dialog: "Information" as caption, the information icon, the text, one OK button.
void ShowInformation(const std::wstring& text);
// The error box: the application title as caption, the error icon.
void ShowError(const std::wstring& text);
