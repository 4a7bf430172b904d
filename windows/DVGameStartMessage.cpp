/*
 * Builds the text of the error boxes shown when the game cannot be started, naming GameFileName
 * and the launcher's folder. InTheFolder quotes the folder through PathForBox. PathForBox keeps
 * short paths whole and cuts long ones in the middle, counting UTF-8 characters rather than bytes
 * so that no character is split.
 */
#include "DVGameStartMessage.h"

#include <vector>

namespace {

// Characters of a path that a box shows at most, and how many of them come from its end (the game's own folder).
constexpr std::size_t ShownCharacters = 64, ShownAtTheEnd = 36;

std::string InTheFolder(std::string_view folder)
{
    return "in the folder \"" + PathForBox(folder) + "\"";
}

} // namespace

std::string PathForBox(std::string_view path)
{
    // Where each character begins: UTF-8 continuation bytes are 10xxxxxx.
    std::vector<std::size_t> starts;
    for (std::size_t at = 0; at < path.size(); ++at)
        if ((static_cast<unsigned char>(path[at]) & 0xC0) != 0x80)
            starts.push_back(at);
    if (starts.size() <= ShownCharacters)
        return std::string(path);
    // For a path of 100 characters, headEnd is starts[27], the byte offset of the 28th character,
    // so 27 characters lead. tailStart is starts[64], so the last 36 characters follow. The 27
    // characters, the ellipsis and the 36 characters make 64 in all.
    const std::size_t headEnd = starts[ShownCharacters - ShownAtTheEnd - 1];
    const std::size_t tailStart = starts[starts.size() - ShownAtTheEnd];
    return std::string(path.substr(0, headEnd)) + "\xE2\x80\xA6" + std::string(path.substr(tailStart));
}

std::string GameStartFailureMessage(std::string_view folder, bool missing, std::string_view reason)
{
    const std::string game(GameFileName), where = InTheFolder(folder);
    std::string message =
        missing ? "The game was not found: there is no " + game + " " + where +
                      ".\nPut TheDustvale.exe into your Return to Castle Wolfenstein folder, beside " + game +
                      ", and start it from there."
                : "The game could not be started: " + game + " " + where +
                      " did not run.\nCheck that it is the game's own " + game +
                      " and that programs may be run from that folder.";
    // Both kinds of message end with the system's reason after a blank line.
    return message + "\n\nThe system's reason: " + std::string(reason);
}

std::string GamePathTooLongMessage(std::string_view folder, std::size_t length)
{
    const std::string game(GameFileName);
    // The length is the caller's count of the path's characters, written into the text as a
    // decimal number.
    return "The game could not be started: the path of " + game + " " + InTheFolder(folder) + " is " +
           std::to_string(length) +
           " characters long, and Windows starts programs only from paths of fewer than 260 characters.\nMove "
           "your Return to Castle Wolfenstein folder to a shorter path, with TheDustvale.exe beside " + game +
           ", and start it from there.";
}
