// The launcher of The Dustvale: the logo window, then the menu that starts the game.
#include "toolkit/Application.h"
#include "windows/DV_LogoMain.h"

#include <windows.h>

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int)
{
    try {
        Application->Initialize();
        Application->SetTitle(L"The-Dustvale 1.6");
        Application->CreateForm(FormMain);
        Application->Run();
    } catch (const std::exception& error) {
        // Start-up failed before the logo could be built: nothing to run.
        Application->ShowException(error);
        return 1;
    }
    return 0;
}
