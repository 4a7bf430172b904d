#pragma once
// Message boxes. Each is modal for the whole program: no window of ours takes input while it is open.

#include <string>

// The plain box: the text, one OK button, the application title as caption.
void ShowMessage(const std::string& text);
// The information dialog: "Information" as caption, the information icon, the text, one OK button.
void ShowInformation(const std::string& text);
// The error box: the application title as caption, the error icon. Error texts are UTF-8 (they may hold paths).
void ShowError(const std::string& text);
