#include "Graphics.h"

#include "BmpFile.h"

#include <cstring>
#include <string>

namespace {

struct DibDescription {
    BITMAPINFOHEADER Header;
    RGBQUAD Colors[256];
};

// A bottom-up DIB section; its rows are padded to 4 bytes like a BMP file's.
HBITMAP CreateDib(int width, int height, int bitCount, const std::vector<BmpColor>& palette, void** bits)
{
    DibDescription description{};
    description.Header.biSize = sizeof(BITMAPINFOHEADER);
    description.Header.biWidth = width;
    description.Header.biHeight = height;
    description.Header.biPlanes = 1;
    description.Header.biBitCount = static_cast<WORD>(bitCount);
    description.Header.biCompression = BI_RGB;
    description.Header.biClrUsed = static_cast<DWORD>(palette.size());
    for (size_t i = 0; i < palette.size(); ++i)
        description.Colors[i] = {palette[i].Blue, palette[i].Green, palette[i].Red, 0};
    HBITMAP handle = CreateDIBSection(nullptr, reinterpret_cast<const BITMAPINFO*>(&description), DIB_RGB_COLORS,
                                      bits, nullptr, 0);
    if (!handle)
        throw EInvalidGraphic("Cannot create a bitmap of " + std::to_string(width) + " x " + std::to_string(height) +
                              " pixels");
    return handle;
}

} // namespace

TBitmap::TBitmap() = default;

TBitmap::~TBitmap()
{
    FreeImage();
    if (FCanvas) {
        HDC dc = FCanvas->Handle();
        FCanvas->SetHandle(nullptr);
        DeleteDC(dc);
    }
}

void TBitmap::LoadFromBytes(std::span<const uint8_t> file)
{
    BmpImage image;
    try {
        image = ReadBmpFile(file);
    } catch (const EBmpError& error) {
        throw EInvalidGraphic(error.what());
    }
    void* bits = nullptr;
    HBITMAP handle = CreateDib(image.Width, image.Height, image.BitCount, image.Palette, &bits);
    auto* rows = static_cast<uint8_t*>(bits);
    for (int y = 0; y < image.Height; ++y)
        std::memcpy(rows + static_cast<size_t>(image.Height - 1 - y) * image.Stride, image.Row(y).data(),
                    image.Stride);
    SetImage(handle, image.Width, image.Height);
}

void TBitmap::SetSize(int width, int height)
{
    if (width <= 0 || height <= 0) {
        FreeImage();
        Changed();
        return;
    }
    void* bits = nullptr;
    HBITMAP handle = CreateDib(width, height, 32, {}, &bits);
    std::memset(bits, 0xFF, static_cast<size_t>(width) * height * 4);  // white
    SetImage(handle, width, height);
}

TCanvas& TBitmap::Canvas()
{
    if (!FCanvas) {
        FCanvas = std::make_unique<TCanvas>();
        FCanvas->SetHandle(CreateCompatibleDC(nullptr));
        FCanvas->OnChange = [this] { Changed(); };
        if (FHandle)
            FOriginalBitmap = static_cast<HBITMAP>(SelectObject(FCanvas->Handle(), FHandle));
    }
    return *FCanvas;
}

TColor TBitmap::TransparentColor() const
{
    DIBSECTION section{};
    if (!FHandle || !GetObjectW(FHandle, sizeof section, &section) || section.dsBm.bmBitsPixel == 1)
        return clWhite;
    // GetPixel needs the bitmap in a context; making the canvas for that changes nothing one can see.
    HDC dc = const_cast<TBitmap*>(this)->Canvas().Handle();
    return static_cast<TColor>(GetPixel(dc, 0, FHeight - 1));
}

void TBitmap::Draw(HDC target, const RECT& destination, bool transparent)
{
    if (Empty())
        return;
    HDC source = Canvas().Handle();
    const int width = destination.right - destination.left, height = destination.bottom - destination.top;
    const int previousMode = SetStretchBltMode(target, COLORONCOLOR);
    if (transparent)
        TransparentBlt(target, destination.left, destination.top, width, height, source, 0, 0, FWidth, FHeight,
                       ColorToRGB(TransparentColor()));
    else
        StretchBlt(target, destination.left, destination.top, width, height, source, 0, 0, FWidth, FHeight, SRCCOPY);
    SetStretchBltMode(target, previousMode);
}

void TBitmap::SetImage(HBITMAP handle, int width, int height)
{
    FreeImage();
    FHandle = handle;
    FWidth = width;
    FHeight = height;
    if (FCanvas)
        FOriginalBitmap = static_cast<HBITMAP>(SelectObject(FCanvas->Handle(), FHandle));
    Changed();
}

void TBitmap::FreeImage()
{
    if (FCanvas && FOriginalBitmap)
        SelectObject(FCanvas->Handle(), FOriginalBitmap);
    FOriginalBitmap = nullptr;
    if (FHandle)
        DeleteObject(FHandle);
    FHandle = nullptr;
    FWidth = FHeight = 0;
}

void TBitmap::Changed()
{
    if (OnChange)
        OnChange();
}
