#pragma once
// The logo window: the fire burning under the maker's name, in the font the launcher carries, while its sound plays.

#include "fire/DVFire.h"
#include "toolkit/ExtCtrls.h"
#include "toolkit/Forms.h"

#include <string>

class TFormMain : public TForm {
public:
    explicit TFormMain(TComponent* AOwner);
    const char* ClassName() const override { return "TFormMain"; }

    TDVFire* Fire1 = nullptr;
    TImage* Image1 = nullptr;

    void FormCreate(TObject* Sender);
    void FormMouseMove(TObject* Sender, TShiftState Shift, int X, int Y);
    void FormDestroy(TObject* Sender);
    void Fire1Complete(TObject* Sender);
    void FormCloseQuery(TObject* Sender, bool& CanClose);
    void Image1DblClick(TObject* Sender);
    // Escape, Enter and Space skip the logo as a double-click does.
    void FormKeyDown(TObject* Sender, unsigned short Key, TShiftState Shift);

    void Publish(TPublisher& publisher) override;

protected:
    // Called when the definition has been read, before the fire's own Loaded.
    void Loaded() override;
    void CreateParams(TCreateParams& params) override;

private:
    void ShowMenu();
    void SkipToMenu();
    void PrepareOverlay();
};

extern TFormMain* FormMain;
extern std::wstring FontFileName;
extern HRGN LogoRegion;
