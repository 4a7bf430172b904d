/*
 * Describes a GDI font and builds its handle lazily. Each setter that really changes a value calls
 * Changed, which notifies the listener and drops the handle; the next Handle call creates a new
 * one from the current values.
 */
#include "Graphics.h"

#include <algorithm>

namespace {

int ScreenPixelsPerInch()
{
    // Read once, on first use, from the screen's context; every later size conversion uses that
    // value.
    static const int pixelsPerInch = [] {
        const TWindowDC screen(nullptr);
        return GetDeviceCaps(screen.Get(), LOGPIXELSY);
    }();
    return pixelsPerInch;
}

} // namespace

// A negative height asks for that many pixels of character height.
TFont::TFont()
    : FName(L"Tahoma"), FHeight(-11), FColor(clWindowText), FCharset(DEFAULT_CHARSET)
{
}

void TFont::Assign(const TFont& source)
{
    // Equal values raise no notification; otherwise all five are copied before a single Changed
    // call.
    if (FName == source.FName && FHeight == source.FHeight && FColor == source.FColor &&
        FCharset == source.FCharset && FStyle == source.FStyle)
        return;
    FName = source.FName;
    FHeight = source.FHeight;
    FColor = source.FColor;
    FCharset = source.FCharset;
    FStyle = source.FStyle;
    Changed();
}

void TFont::SetName(const std::wstring& name)
{
    if (name != FName) {
        FName = name;
        Changed();
    }
}

void TFont::SetHeight(int height)
{
    if (height != FHeight) {
        FHeight = height;
        Changed();
    }
}

int TFont::Size() const
{
    // Example at 96 pixels per inch: -MulDiv(-11, 72, 96) rounds -8.25 to -8, giving 8 points;
    // SetSize(8) gives -MulDiv(8, 96, 72), with 10.67 rounded to 11, which is -11 again.
    return -MulDiv(FHeight, 72, ScreenPixelsPerInch());
}

void TFont::SetSize(int points)
{
    SetHeight(-MulDiv(points, ScreenPixelsPerInch(), 72));
}

void TFont::SetColor(TColor color)
{
    if (color != FColor) {
        FColor = color;
        Changed();
    }
}

void TFont::SetCharset(int charset)
{
    if (charset != FCharset) {
        FCharset = charset;
        Changed();
    }
}

void TFont::SetStyle(unsigned style)
{
    if (style != FStyle) {
        FStyle = style;
        Changed();
    }
}

HFONT TFont::Handle()
{
    if (!FHandle) {
        LOGFONTW description{};
        description.lfHeight = FHeight;
        description.lfWeight = FStyle & fsBold ? FW_BOLD : FW_NORMAL;
        description.lfItalic = (FStyle & fsItalic) != 0;
        description.lfUnderline = (FStyle & fsUnderline) != 0;
        description.lfStrikeOut = (FStyle & fsStrikeOut) != 0;
        description.lfCharSet = static_cast<BYTE>(FCharset);
        description.lfOutPrecision = OUT_DEFAULT_PRECIS;
        description.lfClipPrecision = CLIP_DEFAULT_PRECIS;
        description.lfQuality = DEFAULT_QUALITY;
        description.lfPitchAndFamily = DEFAULT_PITCH;
        // At most LF_FACESIZE - 1 characters are copied, so the zeroed description keeps a
        // terminating null; a longer name is cut short.
        std::copy_n(FName.begin(), std::min<size_t>(FName.size(), LF_FACESIZE - 1), description.lfFaceName);
        FHandle.Reset(CreateFontIndirectW(&description));
    }
    return FHandle.Get();
}

void TFont::ReleaseHandle()
{
    FHandle.Reset();
}

void TFont::Changed()
{
    // Listeners first: a canvas deselects the old GDI font so that it can be deleted.
    if (OnChange)
        OnChange();
    ReleaseHandle();
}
