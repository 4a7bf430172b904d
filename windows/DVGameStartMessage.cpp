#include "DVGameStartMessage.h"

std::string GameStartFailureMessage(std::string_view folder, bool missing, std::string_view reason)
{
    const std::string game(GameFileName), where = "the folder \"" + std::string(folder) + "\"";
    std::string message =
        missing ? "The game was not found: there is no " + game + " in " + where +
                      ".\nPut TheDustvale.exe into your Return to Castle Wolfenstein folder, beside " + game +
                      ", and start it from there."
                : "The game could not be started: " + game + " in " + where +
                      " did not run.\nCheck that it is the game's own " + game +
                      " and that programs may be run from that folder.";
    return message + "\n\nThe system's reason: " + std::string(reason);
}
