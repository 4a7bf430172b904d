#pragma once
// The menu window: the revolver with its five hot spots.

#include "toolkit/ExtCtrls.h"
#include "toolkit/Forms.h"

#include <string>
#include <utility>

class TfrmMenu : public TForm {
public:
    explicit TfrmMenu(TComponent* AOwner);
    const char* ClassName() const override { return "TfrmMenu"; }

    TImage* imgBackground = nullptr;
    TImage* imgQuit = nullptr;
    TImage* imgPlay = nullptr;
    TImage* imgServer = nullptr;
    TImage* imgSafe = nullptr;
    TImage* imgWebsite = nullptr;

    void FormCreate(TObject* Sender);
    void FormClose(TObject* Sender, TCloseAction& Action);
    void FormMouseMove(TObject* Sender, TShiftState Shift, int X, int Y);
    void imgQuitClick(TObject* Sender);
    void imgPlayClick(TObject* Sender);
    void imgServerClick(TObject* Sender);
    void imgSafeClick(TObject* Sender);
    void imgWebsiteClick(TObject* Sender);
    // Escape closes the menu, and so ends the launcher, as closing the window does; Tab, the arrows, Enter and
    // Space go over the hot spots.
    void FormKeyDown(TObject* Sender, unsigned short Key, TShiftState Shift);

    void Publish(TPublisher& publisher) override;

protected:
    void CreateParams(TCreateParams& params) override;
    // Called when the definition has been read: the hot spots take the keyboard focus.
    void Loaded() override;

private:
    void LaunchAndEnd(const std::wstring& commandLine);
};

extern TfrmMenu* frmMenu;
extern HRGN MenuRegion;

// The screen's pixels per inch, vertical then horizontal. Tests put another source in place.
using TScreenResolution = std::pair<int, int> (*)();
void SetScreenResolutionSource(TScreenResolution source);
