#include "BackBuffer.h"

HDC TBackBuffer::Prepare(HWND window, int width, int height)
{
    if (FBitmap && width == FWidth && height == FHeight)
        return FContext.Get();
    const TWindowDC screen(window);
    if (!FContext)
        FContext.Reset(CreateCompatibleDC(screen.Get()));
    TGdiObject<HBITMAP> bitmap(CreateCompatibleBitmap(screen.Get(), width, height));
    if (!FContext || !bitmap)
        return nullptr;
    // Selecting the new bitmap lets go of the old one, which its owner then deletes.
    SelectObject(FContext.Get(), bitmap.Get());
    FBitmap = std::move(bitmap);
    FWidth = width;
    FHeight = height;
    return FContext.Get();
}
