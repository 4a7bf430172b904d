/*
 * Draws text and filled rectangles on a device context, using the brush style and colour and the
 * font it holds. The font is selected into the context only when text needs it. That selection is
 * kept in FFontSelection until the font changes, the handle changes or the canvas goes. Every
 * drawing call ends with Changed, which runs OnChange.
 */
#include "Graphics.h"

COLORREF ColorToRGB(TColor color)
{
    const auto value = static_cast<uint32_t>(color);
    // A top byte of 0xFF marks a system colour whose index is the low byte: 0xFF00000F passes 15
    // to GetSysColor. Any other value is returned unchanged as the RGB value.
    if (value >> 24 == 0xFF)
        return GetSysColor(static_cast<int>(value & 0xFF));
    return value;
}

TCanvas::TCanvas()
{
    // A changed font is selected afresh at the next text; the old one must leave the context before it is deleted.
    FFont.OnChange = [this] { DeselectFont(); };
}

TCanvas::~TCanvas()
{
    DeselectFont();
}

void TCanvas::SetHandle(HDC dc)
{
    // The font's selection belongs to the old context, so it ends before the handle changes.
    DeselectFont();
    FHandle = dc;
}

void TCanvas::SetBrushStyle(TBrushStyle style)
{
    FBrushStyle = style;
}

void TCanvas::SetBrushColor(TColor color)
{
    FBrushColor = color;
}

TSize TCanvas::TextExtent(const std::wstring& text)
{
    SelectFont();
    SIZE extent{};
    GetTextExtentPoint32W(FHandle, text.data(), static_cast<int>(text.size()), &extent);
    return {extent.cx, extent.cy};
}

void TCanvas::TextOut(int x, int y, const std::wstring& text)
{
    SelectFont();
    // A clear brush leaves the background under the text as it is. Any other style fills the
    // background behind the glyphs with the brush colour.
    if (FBrushStyle == bsClear) {
        SetBkMode(FHandle, TRANSPARENT);
    } else {
        SetBkMode(FHandle, OPAQUE);
        SetBkColor(FHandle, ColorToRGB(FBrushColor));
    }
    SetTextColor(FHandle, ColorToRGB(FFont.Color()));
    ::TextOutW(FHandle, x, y, text.data(), static_cast<int>(text.size()));
    Changed();
}

void TCanvas::FillRect(const RECT& rect)
{
    if (FBrushStyle == bsClear)
        return;  // a clear brush paints nothing
    const TGdiObject<HBRUSH> brush(CreateSolidBrush(ColorToRGB(FBrushColor)));
    ::FillRect(FHandle, &rect, brush.Get());
    Changed();
}

void TCanvas::Changed()
{
    if (OnChange)
        OnChange();
}

void TCanvas::SelectFont()
{
    // Without a handle there is nothing to select into. Once selected, the font stays selected, so
    // successive text calls select it only once.
    if (FHandle && !FFontSelection)
        FFontSelection.emplace(FHandle, FFont.Handle());
}

void TCanvas::DeselectFont()
{
    FFontSelection.reset();
}
