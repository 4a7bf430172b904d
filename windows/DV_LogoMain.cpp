#include "DV_LogoMain.h"

#include "DVTempFont.h"
#include "DV_MENU16.h"
#include "regions/DrawRegions.h"
#include "toolkit/Application.h"
#include "toolkit/Resources.h"
#include "toolkit/Text.h"

#include <mmsystem.h>

TFormMain* FormMain = nullptr;
std::wstring FontFileName;
HRGN LogoRegion = nullptr;

namespace {

TTempFont TempFont;

// Tells every top-level window that the fonts changed; a window that does not answer is given up on, and frames
// keep running while the launcher waits.
void BroadcastFontChange()
{
    DWORD_PTR result = 0;
    SendMessageTimeoutW(HWND_BROADCAST, WM_FONTCHANGE, 0, 0, SMTO_NORMAL | SMTO_ABORTIFHUNG, 2000, &result);
}

} // namespace

TFormMain::TFormMain(TComponent* AOwner)
    : TForm(AOwner)
{
    OnKeyDown = [this](TObject* Sender, unsigned short Key, TShiftState Shift) { FormKeyDown(Sender, Key, Shift); };
}

void TFormMain::Publish(TPublisher& publisher)
{
    publisher.Field("Fire1", &TFormMain::Fire1, this);
    publisher.Field("Image1", &TFormMain::Image1, this);
    publisher.Method("FormCreate", &TFormMain::FormCreate, this);
    publisher.Method("FormMouseMove", &TFormMain::FormMouseMove, this);
    publisher.Method("FormDestroy", &TFormMain::FormDestroy, this);
    publisher.Method("Fire1Complete", &TFormMain::Fire1Complete, this);
    publisher.Method("FormCloseQuery", &TFormMain::FormCloseQuery, this);
    publisher.Method("Image1DblClick", &TFormMain::Image1DblClick, this);
}

void TFormMain::CreateParams(TCreateParams& params)
{
    TForm::CreateParams(params);
    params.ExStyle |= WS_EX_TRANSPARENT;
}

void TFormMain::Loaded()
{
    TForm::Loaded();
    KeyboardFocus().Accessibility = {L"Corvantine", L"The maker's logo, burning. Escape, Enter or Space skips it.",
                                     TAccessibleRole::Animation};
    LogoRegion = DrawLogoRegion(this);
    PrepareOverlay();
    PlaySoundW(MAKEINTRESOURCEW(1), GetModuleHandleW(nullptr), SND_RESOURCE | SND_ASYNC);
    Fire1->SetDBM(Image1);
}

void TFormMain::PrepareOverlay()
{
    // Frames leave the last row of the odd-height overlay alone: it shows the window's colour, not a new bitmap's
    // white.
    TCanvas& overlay = Image1->Canvas();
    const TColor brush = overlay.BrushColor();
    overlay.SetBrushColor(Color());
    overlay.FillRect({0, 0, Image1->Width(), Image1->Height()});
    overlay.SetBrushColor(brush);
}

void TFormMain::FormCreate(TObject*)
{
    const TResourceStream font(GetModuleHandleW(nullptr), L"CORVANTINEFONT", L"MYFONT");
    RemoveLeftoverFonts(font.Bytes());
    TempFont = WriteTempFont(font);
    // Only a file we wrote is ours to delete at the end.
    FontFileName = TempFont.FileName;
    if (!AddFontResourceW(FontFileName.c_str())) {
        const std::string name = WideToUtf8(FontFileName);
        DeleteTempFont(TempFont);
        FontFileName.clear();
        throw std::runtime_error("The system cannot use the font file \"" + name + "\"");
    }
    BroadcastFontChange();
}

void TFormMain::FormMouseMove(TObject*, TShiftState Shift, int, int)
{
    if (Shift & ssLeft) {
        ReleaseCapture();
        SendMessageW(Handle(), WM_NCLBUTTONDOWN, HTCAPTION, 0);
    }
}

void TFormMain::ShowMenu()
{
    Application->CreateForm(frmMenu);
    frmMenu->Show();
}

void TFormMain::Fire1Complete(TObject*)
{
    Hide();
    ShowMenu();
}

void TFormMain::SkipToMenu()
{
    // Keys still queued for the hidden logo bring no second menu.
    if (!Visible())
        return;
    Hide();
    Fire1->StopAnimation();
    ShowMenu();
    // The rest of the player's clicks or key presses that skipped the logo belong to the logo.
    frmMenu->IgnorePressesSoonAfter(GetMessageTime());
}

void TFormMain::Image1DblClick(TObject*)
{
    SkipToMenu();
}

void TFormMain::FormKeyDown(TObject*, unsigned short Key, TShiftState)
{
    if (Key == VK_ESCAPE || Key == VK_RETURN || Key == VK_SPACE)
        SkipToMenu();
}

void TFormMain::FormCloseQuery(TObject*, bool&)
{
    Fire1->StopAnimation();
}

void TFormMain::FormDestroy(TObject*)
{
    // A font selected into a device context keeps its file open: let go of it first.
    Image1->Canvas().DeselectFont();
    Image1->Canvas().Font().ReleaseHandle();
    RemoveFontResourceW(FontFileName.c_str());
    BroadcastFontChange();
    DeleteTempFont(TempFont);
}
