#pragma once
// oleacc and the COM libraries it brings, loaded at a screen reader's first request: loading them at start-up
// would cost every start a tenth of a second under Wine, and most players run no screen reader.

#include <windows.h>

#include <oleacc.h>

struct TOleAccess {
    decltype(&::LresultFromObject) LresultFromObject;
    decltype(&::CreateStdAccessibleObject) CreateStdAccessibleObject;
    decltype(&::SysAllocString) SysAllocString;
};

// The functions, loaded once from the system folder, with a COM apartment entered on the calling thread (the
// user-interface thread, which owns the forms); null when the system lacks them. Libraries and apartment stay for
// the rest of the process: a screen reader may hold on to an object and call at any time.
const TOleAccess* OleAccess();
