#pragma once
// The two programs timed side by side: the launcher, and the yardstick that does the least for the same steps.

#include "driver/XSession.h"

#include <filesystem>
#include <functional>
#include <string>

namespace bench {

struct Subject {
    std::string Name;
    std::filesystem::path Folder;   // the program and the stand-in game, as in a game folder
    std::filesystem::path Program;
    std::string FirstCaption;       // the window shown at start
    std::string SecondCaption;      // the window a double-click on the first one brings
    int PlayX = 0, PlayY = 0;       // where a click on the second window starts the game (window coordinates)
    std::function<bool(const e2e::XSession&, const e2e::Rect&)> SecondShown;
};

// Each in a folder of its own under `work` (named after it), beside a copy of the stand-in `game`.
Subject TheLauncher(const std::string& name, const std::filesystem::path& launcher,
                    const std::filesystem::path& menuPicture, const std::filesystem::path& game,
                    const std::filesystem::path& work);
Subject TheMinimalProgram(const std::filesystem::path& program, const std::filesystem::path& game,
                          const std::filesystem::path& work);

} // namespace bench
