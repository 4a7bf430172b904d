#pragma once
// Opening a web address in the user's browser.

#include <string>

// Asks the shell to open `address` (with its scheme), maximised, on behalf of the application's window. Raises an
// error in plain words when the system reports that it could not.
void OpenAddress(const std::string& address);
