#pragma once
// The image control: shows a picture, or serves as a bitmap to draw on.

#include "Controls.h"
#include "Graphics.h"

class TImage : public TControl {
public:
    explicit TImage(TComponent* AOwner);

    TPicture& Picture() { return FPicture; }
    // The canvas of the picture's bitmap; an empty picture first gets a bitmap of the control's size.
    TCanvas& Canvas();
    bool Stretch() const { return FStretch; }
    void SetStretch(bool stretch);
    bool Transparent() const { return FTransparent; }
    void SetTransparent(bool transparent);
    bool AutoSize() const { return FAutoSize; }
    void SetAutoSize(bool autoSize);

    void Paint() override;
    bool SetProperty(const DfmProperty& property, TReader& reader) override;

private:
    TPicture FPicture;
    bool FStretch = false;
    bool FTransparent = false;
    bool FAutoSize = false;
    void PictureChanged();
    void AttachToBitmap();
};
