/*
 * Runs the launcher's menu window. It lists the images as keyboard stops, and gives them fixed
 * pixel bounds when the screen is not 96 by 96 pixels per inch. Its clicks start the game or open
 * the website. Play, SafeMode and Server each build a command line with DVLaunchCommands and hand
 * it to LaunchAndEnd, which hides the menu, starts WolfMP.exe from the launcher's folder through
 * Application->Guard and then terminates the application. The screen's resolution comes from a
 * replaceable source function.
 */
#include "DV_MENU16.h"

#include "DVGameFolder.h"
#include "DVGameStart.h"
#include "DVLaunchCommands.h"
#include "DVOpenAddress.h"
#include "DVWebsiteAddress.h"
#include "regions/DrawRegions.h"
#include "toolkit/Application.h"
#include "toolkit/Dialogs.h"
#include "toolkit/Handles.h"
#include "toolkit/Text.h"

TfrmMenu* frmMenu = nullptr;
HRGN MenuRegion = nullptr;

namespace {

std::pair<int, int> ScreenResolution()
{
    const TWindowDC screen(nullptr);
    // The pair is vertical first, then horizontal, which is the order in which FormCreate unpacks
    // it.
    return {GetDeviceCaps(screen.Get(), LOGPIXELSY), GetDeviceCaps(screen.Get(), LOGPIXELSX)};
}

// Starts as the real screen query and can be replaced through SetScreenResolutionSource.
TScreenResolution screenResolution = ScreenResolution;

std::wstring LauncherFolder()
{
    // Takes the launcher's path from Application->ExeName() and cuts it at its last backslash with
    // FolderOf.
    return FolderOf(Application->ExeName());
}

} // namespace

void SetScreenResolutionSource(TScreenResolution source)
{
    // A null source puts the real screen query back.
    screenResolution = source ? source : ScreenResolution;
}

TfrmMenu::TfrmMenu(TComponent* AOwner)
    : TForm(AOwner)
{
    OnKeyDown = [this](TObject* Sender, unsigned short Key, TShiftState Shift) { FormKeyDown(Sender, Key, Shift); };
}

void TfrmMenu::Publish(TPublisher& publisher)
{
    publisher.Field("imgBackground", &TfrmMenu::imgBackground, this);
    publisher.Field("imgQuit", &TfrmMenu::imgQuit, this);
    publisher.Field("imgPlay", &TfrmMenu::imgPlay, this);
    publisher.Field("imgServer", &TfrmMenu::imgServer, this);
    publisher.Field("imgSafe", &TfrmMenu::imgSafe, this);
    publisher.Field("imgWebsite", &TfrmMenu::imgWebsite, this);
    publisher.Method("FormCreate", &TfrmMenu::FormCreate, this);
    publisher.Method("FormClose", &TfrmMenu::FormClose, this);
    publisher.Method("FormMouseMove", &TfrmMenu::FormMouseMove, this);
    publisher.Method("imgQuitClick", &TfrmMenu::imgQuitClick, this);
    publisher.Method("imgPlayClick", &TfrmMenu::imgPlayClick, this);
    publisher.Method("imgServerClick", &TfrmMenu::imgServerClick, this);
    publisher.Method("imgSafeClick", &TfrmMenu::imgSafeClick, this);
    publisher.Method("imgWebsiteClick", &TfrmMenu::imgWebsiteClick, this);
}

void TfrmMenu::CreateParams(TCreateParams& params)
{
    TForm::CreateParams(params);
}

void TfrmMenu::Loaded()
{
    TForm::Loaded();
    // In the order the picture reads, with the names its labels give them.
    KeyboardFocus().SetStops({
        {imgPlay, L"Play", TAccessibleRole::PushButton},
        {imgSafe, L"SafeMode", TAccessibleRole::PushButton},
        {imgServer, L"Start Your Own Server", TAccessibleRole::PushButton},
        {imgWebsite, L"The Dustvale website", TAccessibleRole::Link},
        {imgQuit, L"Quit", TAccessibleRole::PushButton},
    });
}

void TfrmMenu::FormCreate(TObject*)
{
    // The game is started from here, beside the launcher.
    SetCurrentDirectoryW(LauncherFolder().c_str());
    MenuRegion = DrawMenuRegion(this);
    const auto [vertical, horizontal] = screenResolution();
    // Only exactly 96 on both axes keeps the stored layout. A screen at 120 by 120, or at 96 by
    // 120, gets the bounds below.
    if (vertical == 96 && horizontal == 96)
        return;
    // The picture and the shape are fixed in pixels: every image keeps its rectangle.
    imgBackground->SetBounds(0, 0, 640, 244);
    imgQuit->SetBounds(24, 204, 54, 29);
    imgPlay->SetBounds(208, 20, 79, 61);
    imgServer->SetBounds(423, 7, 203, 28);
    imgSafe->SetBounds(310, 13, 94, 29);
    imgWebsite->SetBounds(381, 88, 258, 155);
}

void TfrmMenu::FormClose(TObject*, TCloseAction&)
{
    // Closing the menu ends the whole application, not only this window.
    Application->Terminate();
}

void TfrmMenu::FormKeyDown(TObject*, unsigned short Key, TShiftState Shift)
{
    // Escape closes the menu, after which FormClose ends the launcher. Any other key goes to the
    // keyboard stops set in Loaded.
    if (Key == VK_ESCAPE)
        Close();
    else
        KeyboardFocus().Key(Key, Shift);
}

void TfrmMenu::FormMouseMove(TObject*, TShiftState Shift, int, int)
{
    if (Shift & ssLeft) {
        // The left-button drag is passed to the system as a press on the caption, so the window
        // can be dragged from anywhere on it.
        ReleaseCapture();
        SendMessageW(Handle(), WM_NCLBUTTONDOWN, HTCAPTION, 0);
    }
}

void TfrmMenu::LaunchAndEnd(const std::wstring& commandLine)
{
    Hide();
    // Terminate runs once Guard returns, so the launcher ends after any start attempt.
    Application->Guard([&] { StartGame(LauncherFolder(), commandLine); });
    Application->Terminate();
}

void TfrmMenu::imgPlayClick(TObject*)
{
    LaunchAndEnd(WideCommand(PlayCommand));
}

void TfrmMenu::imgSafeClick(TObject*)
{
    LaunchAndEnd(WideCommand(SafeCommand));
}

void TfrmMenu::imgServerClick(TObject*)
{
    ShowInformation(AnsiToWide(ServerNotice));
    // A close asked for while the notice was open ends the launcher with nothing started.
    if (Application->Terminated())
        return;
    // GetCommandLineW gives the launcher's own command line. ExeName lets CommandLineTail
    // recognise an unquoted program path that contains blanks.
    LaunchAndEnd(BuildServerCommand(GetCommandLineW(), Application->ExeName()));
}

void TfrmMenu::imgWebsiteClick(TObject*)
{
    // With its scheme the address can never be taken for a file name.
    OpenAddress("https://" + std::string(WebsiteAddress));
}

void TfrmMenu::imgQuitClick(TObject*)
{
    // Quit ends the application directly.
    Application->Terminate();
}
