// Draws a caption the way the logo does (black, transparent background, centred on a canvas of the logo's size, on a
// 32-bit bitmap) and writes the canvas as a binary greyscale PGM, so that the end-to-end tests can compare the logo's
// caption with the same text in a known face.
// Usage: CaptionSample OUTPUT.pgm WIDTH HEIGHT FACE PIXEL-HEIGHT TEXT [FONT-FILE]
// With FONT-FILE the font is registered for this process first; without it the system substitutes its own face.
#include "toolkit/Handles.h"

#include <windows.h>

#include <cstdio>
#include <cstring>
#include <cwchar>
#include <string>

int wmain(int argc, wchar_t** argv)
{
    if (argc != 7 && argc != 8) {
        std::fputs("usage: CaptionSample OUTPUT.pgm WIDTH HEIGHT FACE PIXEL-HEIGHT TEXT [FONT-FILE]\n", stderr);
        return 2;
    }
    const int width = _wtoi(argv[2]), height = _wtoi(argv[3]), pixelHeight = _wtoi(argv[5]);
    const std::wstring text = argv[6];
    if (argc == 8 && AddFontResourceExW(argv[7], FR_PRIVATE, nullptr) == 0) {
        std::fputs("the font file cannot be registered\n", stderr);
        return 1;
    }

    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    const TMemoryDC memory(CreateCompatibleDC(nullptr));
    HDC dc = memory.Get();
    const TGdiObject<HBITMAP> bitmap(CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
    if (!bitmap) {
        std::fputs("no bitmap\n", stderr);
        return 1;
    }
    const TSelection drawOnBitmap(dc, bitmap.Get());
    std::memset(bits, 0xFF, static_cast<size_t>(width) * height * 4);

    LOGFONTW description{};
    description.lfHeight = pixelHeight;
    description.lfWeight = FW_NORMAL;
    description.lfCharSet = DEFAULT_CHARSET;
    wcsncpy(description.lfFaceName, argv[4], LF_FACESIZE - 1);
    const TGdiObject<HFONT> font(CreateFontIndirectW(&description));
    const TSelection drawInFont(dc, font.Get());
    SIZE extent{};
    GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &extent);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, RGB(0, 0, 0));
    TextOutW(dc, (width - extent.cx) / 2, (height - extent.cy) / 2, text.c_str(), static_cast<int>(text.size()));
    GdiFlush();

    FILE* output = _wfopen(argv[1], L"wb");
    if (!output)
        return 1;
    std::fprintf(output, "P5\n%d %d\n255\n", width, height);
    const auto* pixels = static_cast<const unsigned char*>(bits);
    for (int i = 0; i < width * height; ++i) {
        const unsigned char* pixel = pixels + 4 * i;  // blue, green, red, unused
        std::fputc((pixel[0] + pixel[1] + pixel[2]) / 3, output);
    }
    std::fclose(output);
    return 0;
}
