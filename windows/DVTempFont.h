#pragma once
// The launcher's font as a file of the temporary folder: written under a fresh name, held open while the launcher
// runs (so that no other launcher takes it for a leftover), and removed together with its placeholder.

#include "toolkit/Handles.h"
#include "toolkit/Resources.h"

#include <cstdint>
#include <span>
#include <string>

struct TTempFont {
    std::wstring FileName;
    std::wstring Placeholder;
    TKernelHandle Hold;  // read-only, shares no deletion
};

// Writes `font` under a fresh name. When it cannot, raises an error with the reason and leaves nothing behind.
TTempFont WriteTempFont(const TResourceStream& font);

// Lets go of the file, then deletes it and its placeholder, and forgets them. An empty font does nothing.
void DeleteTempFont(TTempFont& font);

// Removes what killed launchers left in the temporary folder: files named "~hhhhttf" that hold exactly `font` and
// that nobody holds (a running launcher holds its own, and Windows holds a registered font's file), each with its
// empty placeholder.
void RemoveLeftoverFonts(std::span<const uint8_t> font);
