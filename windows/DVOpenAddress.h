#pragma once
// Opening a web address in the user's browser.

#include <string>

// Asks the shell to open `address` (with its scheme), maximised, on behalf of the application's window. The shell
// shows its own choices and messages; an error in plain words is raised only when the shell cannot be reached.
void OpenAddress(const std::string& address);
