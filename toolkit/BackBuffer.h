#pragma once
// The off-screen picture a form is painted on before it is copied to the screen in one go. Kept from paint to
// paint: making and deleting a bitmap of the window's size on every frame costs more than the frame's drawing.

#include "Handles.h"

class TBackBuffer {
public:
    // A context holding a bitmap of this size, compatible with the window's; the same one until the size changes.
    // Null when no bitmap of the size can be made.
    HDC Prepare(HWND window, int width, int height);

private:
    // The bitmap is declared before the context, so the context is deleted first and lets go of it.
    TGdiObject<HBITMAP> FBitmap;
    TMemoryDC FContext;
    int FWidth = 0, FHeight = 0;
};
