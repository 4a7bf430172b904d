/*
 * Keeps a picture's bitmap, made on first need, and fills it from a window definition's picture
 * setting, which must name the TBitmap class.
 */
#include "Graphics.h"

#include "ComponentStream.h"

TBitmap& TPicture::EnsureBitmap()
{
    if (!FBitmap) {
        FBitmap = std::make_unique<TBitmap>();
        // Reads the picture's OnChange at each change, so a handler set after the bitmap was made
        // still fires.
        FBitmap->OnChange = [this] {
            if (OnChange)
                OnChange();
        };
    }
    return *FBitmap;
}

void TPicture::LoadFromPictureData(std::span<const uint8_t> data)
{
    const DfmPicture picture = ReadPictureData(data);
    if (picture.ClassName != "TBitmap")
        throw EInvalidGraphic("Unknown picture class \"" + picture.ClassName + "\": only TBitmap pictures are shown");
    EnsureBitmap().LoadFromBytes(picture.File);
}
