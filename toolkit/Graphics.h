#pragma once
// Fonts, canvases and bitmaps: GDI objects with the ownership and change notices the controls rely on.

#include "Handles.h"

#include <windows.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>

// Colours as the definitions write them: 0x00BBGGRR, or a system colour with the top byte 0xFF.
using TColor = int32_t;
inline constexpr TColor clBlack = 0x000000;
inline constexpr TColor clWhite = 0xFFFFFF;
inline constexpr TColor clOlive = 0x008080;
inline constexpr TColor clWindow = static_cast<TColor>(0xFF000000 | COLOR_WINDOW);
inline constexpr TColor clWindowText = static_cast<TColor>(0xFF000000 | COLOR_WINDOWTEXT);
inline constexpr TColor clBtnFace = static_cast<TColor>(0xFF000000 | COLOR_BTNFACE);
COLORREF ColorToRGB(TColor color);

using TNotifyChange = std::function<void()>;

enum TFontStyle : unsigned { fsBold = 1, fsItalic = 2, fsUnderline = 4, fsStrikeOut = 8 };

// A logical font. Height is in pixels (negative: character height, as in LOGFONT); Size in points at the screen's
// pixels per inch. Changing any attribute drops the cached GDI font and tells OnChange.
class TFont {
public:
    TFont();  // the toolkit's default font: "Tahoma", 8 points, clWindowText
    TFont(const TFont&) = delete;
    TFont& operator=(const TFont&) = delete;

    void Assign(const TFont& source);  // copies every attribute
    const std::wstring& Name() const { return FName; }
    void SetName(const std::wstring& name);
    int Height() const { return FHeight; }
    void SetHeight(int height);
    int Size() const;
    void SetSize(int points);
    TColor Color() const { return FColor; }
    void SetColor(TColor color);
    int Charset() const { return FCharset; }
    void SetCharset(int charset);
    unsigned Style() const { return FStyle; }
    void SetStyle(unsigned style);
    HFONT Handle();  // created on first use, owned by the font
    void ReleaseHandle();  // lets go of the GDI font (a canvas must not hold it selected)
    TNotifyChange OnChange;

private:
    std::wstring FName;
    int FHeight;
    TColor FColor;
    int FCharset;
    unsigned FStyle = 0;
    TGdiObject<HFONT> FHandle;
    void Changed();
};

enum TBrushStyle { bsSolid, bsClear };

struct TSize {
    int cx = 0, cy = 0;
};

// Drawing on a device context. A canvas either owns a memory context (a bitmap's) or borrows one (a form's while it
// paints). Its font is selected into the context when text is drawn.
class TCanvas {
public:
    TCanvas();
    ~TCanvas();
    TCanvas(const TCanvas&) = delete;
    TCanvas& operator=(const TCanvas&) = delete;

    HDC Handle() const { return FHandle; }
    void SetHandle(HDC dc);  // borrowed; the previous font is deselected first
    TFont& Font() { return FFont; }
    TBrushStyle BrushStyle() const { return FBrushStyle; }
    void SetBrushStyle(TBrushStyle style);
    TColor BrushColor() const { return FBrushColor; }
    void SetBrushColor(TColor color);

    TSize TextExtent(const std::wstring& text);
    void TextOut(int x, int y, const std::wstring& text);  // transparent background when the brush is clear
    void FillRect(const RECT& rect);
    void Changed();  // the drawing changed: tells OnChange
    void DeselectFont();  // puts the context's original font back, so the font object can be released

    TNotifyChange OnChange;

private:
    HDC FHandle = nullptr;
    TFont FFont;
    std::optional<TSelection> FFontSelection;  // the font while text is drawn
    TBrushStyle FBrushStyle = bsSolid;
    TColor FBrushColor = clWhite;
    void SelectFont();
};

// A device-independent bitmap (a DIB section, 1, 4, 8 or 24 bits as loaded; 32 bits when made empty) with a canvas.
class TBitmap {
public:
    TBitmap();
    ~TBitmap();
    TBitmap(const TBitmap&) = delete;
    TBitmap& operator=(const TBitmap&) = delete;

    // A complete BMP file; throws EInvalidGraphic when it is not one.
    void LoadFromBytes(std::span<const uint8_t> file);
    void SetSize(int width, int height);  // a new, blank 32-bit bitmap
    int Width() const { return FWidth; }
    int Height() const { return FHeight; }
    bool Empty() const { return !FHandle; }
    HBITMAP Handle() const { return FHandle.Get(); }
    TCanvas& Canvas();  // the bitmap selected into a memory context of its own
    // The colour left out by transparent drawing: the lower-left pixel's (white for a monochrome bitmap).
    TColor TransparentColor() const;

    // Draws the bitmap into `target` scaled to `destination`; with `transparent`, pixels of TransparentColor are left
    // out.
    void Draw(HDC target, const RECT& destination, bool transparent);

    TNotifyChange OnChange;  // the canvas drew on the bitmap, or it was loaded or resized

private:
    // Released in reverse order: the bitmap and the canvas's font leave the context, then context and bitmap go.
    TGdiObject<HBITMAP> FHandle;
    int FWidth = 0, FHeight = 0;
    TMemoryDC FCanvasDC;
    std::unique_ptr<TCanvas> FCanvas;
    std::optional<TSelection> FSelection;  // the bitmap in the canvas's context
    void SetImage(TGdiObject<HBITMAP> handle, int width, int height);  // takes the DIB section; tells OnChange
    void FreeImage();
    void Changed();
};

// A picture: for this program always a bitmap or nothing.
class TPicture {
public:
    TBitmap* Bitmap() { return FBitmap.get(); }
    TBitmap& EnsureBitmap();  // a bitmap, made empty if there was none
    bool Empty() const { return !FBitmap || FBitmap->Empty(); }
    // A picture setting's bytes (class name, count, file). Only "TBitmap" is known.
    void LoadFromPictureData(std::span<const uint8_t> data);
    TNotifyChange OnChange;

private:
    std::unique_ptr<TBitmap> FBitmap;
};

class EInvalidGraphic : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};
