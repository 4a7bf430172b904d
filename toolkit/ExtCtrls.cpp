/*
 * Shows a TPicture's bitmap, either stretched to the control's size or at the bitmap's own size,
 * optionally drawn transparent. Changes to the picture and to its bitmap both lead to
 * PictureChanged. PictureChanged resizes the control under AutoSize and invalidates it. Canvas
 * creates a bitmap on first use, so code can draw on an empty image.
 */
#include "ExtCtrls.h"

#include "FormReader.h"
#include "Forms.h"

TImage::TImage(TComponent* AOwner)
    : TControl(AOwner)
{
    // A new image is 105 by 105 until it is resized or a definition sets its bounds.
    SetBounds(0, 0, 105, 105);
    FPicture.OnChange = [this] { PictureChanged(); };
}

TCanvas& TImage::Canvas()
{
    if (FPicture.Empty()) {
        // The bitmap takes the control's current size. Its change handler is then attached, so
        // drawing on it repaints the control.
        FPicture.EnsureBitmap().SetSize(Width(), Height());
        AttachToBitmap();
    }
    return FPicture.Bitmap()->Canvas();
}

void TImage::AttachToBitmap()
{
    // Whatever draws on the bitmap, the control shows it at the next paint.
    FPicture.Bitmap()->OnChange = [this] { PictureChanged(); };
}

void TImage::PictureChanged()
{
    // With AutoSize, a 32×16 bitmap makes the control 32 wide and 16 high, keeping its Left and
    // Top.
    if (FAutoSize && !FPicture.Empty())
        SetBounds(Left(), Top(), FPicture.Bitmap()->Width(), FPicture.Bitmap()->Height());
    Invalidate();
}

void TImage::SetStretch(bool stretch)
{
    FStretch = stretch;
    Invalidate();
}

void TImage::SetTransparent(bool transparent)
{
    FTransparent = transparent;
    Invalidate();
}

void TImage::SetAutoSize(bool autoSize)
{
    FAutoSize = autoSize;
    PictureChanged();
}

void TImage::Paint()
{
    TCanvas* canvas = PaintCanvas();
    if (!canvas) {
        // Asked to paint outside the form's painting: the form paints it with its next repaint.
        Invalidate();
        return;
    }
    if (FPicture.Empty())
        return;
    TBitmap& bitmap = *FPicture.Bitmap();
    // Stretching fills the control's width and height. Otherwise the bitmap keeps its own size and
    // may be clipped or leave space.
    const RECT destination = FStretch ? RECT{0, 0, Width(), Height()} : RECT{0, 0, bitmap.Width(), bitmap.Height()};
    bitmap.Draw(canvas->Handle(), destination, FTransparent);
}

bool TImage::SetProperty(const DfmProperty& property, TReader& reader)
{
    const std::string& name = property.Name;
    if (name == "Picture.Data") {
        FPicture.LoadFromPictureData(TReader::Binary(property));
        // The handler is set on whichever bitmap the load leaves behind, so later drawing on it
        // still repaints the control.
        AttachToBitmap();
        PictureChanged();
    } else if (name == "Stretch")
        SetStretch(TReader::Boolean(property));
    else if (name == "Transparent")
        SetTransparent(TReader::Boolean(property));
    else if (name == "AutoSize")
        SetAutoSize(TReader::Boolean(property));
    else if (name == "Center" || name == "IncrementalDisplay")
        TReader::Boolean(property);  // no effect on a bitmap shown at once
    else
        return TControl::SetProperty(property, reader);
    return true;
}
