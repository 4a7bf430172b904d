/*
 * Turns BMP file bytes into a GDI bitmap and draws it. LoadFromBytes checks the file through
 * ReadBmpFile and copies its rows into a bottom-up DIB section; SetSize makes a blank white 32-bit
 * one instead. Both hand the new handle to SetImage, which frees the old image and fires OnChange.
 * Canvas makes a memory context on first use, and SetImage puts each later bitmap into it through
 * FSelection; Draw and TransparentColor read the pixels through that context.
 */
#include "Graphics.h"

#include "BmpFile.h"

#include <cstring>
#include <string>
#include <utility>

namespace {

// Laid out as BITMAPINFO expects: the header, then room for 256 colours, the most that 8 bits per
// pixel can index.
struct DibDescription {
    BITMAPINFOHEADER Header;
    RGBQUAD Colors[256];
};

// A bottom-up DIB section; its rows are padded to 4 bytes like a BMP file's.
TGdiObject<HBITMAP> CreateDib(int width, int height, int bitCount, const std::vector<BmpColor>& palette,
                              void** bits)
{
    DibDescription description{};
    description.Header.biSize = sizeof(BITMAPINFOHEADER);
    description.Header.biWidth = width;
    description.Header.biHeight = height;
    description.Header.biPlanes = 1;
    description.Header.biBitCount = static_cast<WORD>(bitCount);
    description.Header.biCompression = BI_RGB;
    description.Header.biClrUsed = static_cast<DWORD>(palette.size());
    // ReadBmpFile caps a palette at 1 << bitCount entries, so at most 256 arrive here; above 8
    // bits the palette is empty.
    for (size_t i = 0; i < palette.size(); ++i)
        description.Colors[i] = {palette[i].Blue, palette[i].Green, palette[i].Red, 0};
    TGdiObject<HBITMAP> handle(CreateDIBSection(nullptr, reinterpret_cast<const BITMAPINFO*>(&description),
                                                DIB_RGB_COLORS, bits, nullptr, 0));
    if (!handle)
        throw EInvalidGraphic("Cannot create a bitmap of " + std::to_string(width) + " x " + std::to_string(height) +
                              " pixels");
    return handle;
}

} // namespace

TBitmap::TBitmap() = default;

TBitmap::~TBitmap() = default;

void TBitmap::LoadFromBytes(std::span<const uint8_t> file)
{
    BmpImage image;
    try {
        image = ReadBmpFile(file);
    } catch (const EBmpError& error) {
        throw EInvalidGraphic(error.what());
    }
    void* bits = nullptr;
    TGdiObject<HBITMAP> handle = CreateDib(image.Width, image.Height, image.BitCount, image.Palette, &bits);
    auto* rows = static_cast<uint8_t*>(bits);
    // The DIB has a positive height, so it is bottom-up: picture row y goes to stored row Height -
    // 1 - y. With Height 3, the top row lands in stored row 2. The strides match because both
    // sides pad rows to 4 bytes at the same bit count.
    for (int y = 0; y < image.Height; ++y)
        std::memcpy(rows + static_cast<size_t>(image.Height - 1 - y) * image.Stride, image.Row(y).data(),
                    image.Stride);
    SetImage(std::move(handle), image.Width, image.Height);
}

void TBitmap::SetSize(int width, int height)
{
    if (width <= 0 || height <= 0) {
        FreeImage();
        Changed();
        return;
    }
    void* bits = nullptr;
    TGdiObject<HBITMAP> handle = CreateDib(width, height, 32, {}, &bits);
    // At 32 bits a row has no padding, so the pixels take exactly width * height * 4 bytes.
    std::memset(bits, 0xFF, static_cast<size_t>(width) * height * 4);  // white
    SetImage(std::move(handle), width, height);
}

TCanvas& TBitmap::Canvas()
{
    // Made once only; SetImage selects each later bitmap into this same context.
    if (!FCanvas) {
        FCanvasDC.Reset(CreateCompatibleDC(nullptr));
        FCanvas = std::make_unique<TCanvas>();
        FCanvas->SetHandle(FCanvasDC.Get());
        FCanvas->OnChange = [this] { Changed(); };
        if (FHandle)
            FSelection.emplace(FCanvasDC.Get(), FHandle.Get());
    }
    return *FCanvas;
}

TColor TBitmap::TransparentColor() const
{
    DIBSECTION section{};
    // A 1-bit bitmap, or none, gets white without reading any pixel.
    if (!FHandle || !GetObjectW(FHandle.Get(), sizeof section, &section) || section.dsBm.bmBitsPixel == 1)
        return clWhite;
    // GetPixel needs the bitmap in a context; making the canvas for that changes nothing one can see.
    HDC dc = const_cast<TBitmap*>(this)->Canvas().Handle();
    // The pixel at the bottom-left corner decides which colour counts as transparent.
    return static_cast<TColor>(GetPixel(dc, 0, FHeight - 1));
}

void TBitmap::Draw(HDC target, const RECT& destination, bool transparent)
{
    if (Empty())
        return;
    HDC source = Canvas().Handle();
    const int width = destination.right - destination.left, height = destination.bottom - destination.top;
    // COLORONCOLOR drops the rows and columns that shrinking removes, instead of blending them;
    // the old mode is put back below.
    const int previousMode = SetStretchBltMode(target, COLORONCOLOR);
    if (transparent)
        TransparentBlt(target, destination.left, destination.top, width, height, source, 0, 0, FWidth, FHeight,
                       ColorToRGB(TransparentColor()));
    else
        StretchBlt(target, destination.left, destination.top, width, height, source, 0, 0, FWidth, FHeight, SRCCOPY);
    SetStretchBltMode(target, previousMode);
}

void TBitmap::SetImage(TGdiObject<HBITMAP> handle, int width, int height)
{
    // The old selection ends before its handle is released, so the bitmap is not deleted while it
    // is still in the context.
    FreeImage();
    FHandle = std::move(handle);
    FWidth = width;
    FHeight = height;
    if (FCanvas)
        FSelection.emplace(FCanvasDC.Get(), FHandle.Get());
    Changed();
}

void TBitmap::FreeImage()
{
    FSelection.reset();
    FHandle.Reset();
    FWidth = FHeight = 0;
}

void TBitmap::Changed()
{
    if (OnChange)
        OnChange();
}
