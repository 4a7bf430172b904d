/*
 * Builds the two timed subjects. Each gets a fresh folder under `work` holding its program and a
 * copy of the game named WolfMP.exe. The launcher's second window counts as shown when the screen
 * matches a BMP picture; the minimal program's counts as shown when it matches one colour.
 */
#include "Subjects.h"

#include "Probes.h"
#include "driver/Screens.h"
#include "toolkit/BmpFile.h"

#include <fstream>
#include <iterator>
#include <stdexcept>

namespace bench {

namespace {

namespace fs = std::filesystem;

fs::path GameFolderWith(const fs::path& folder, const fs::path& program, const fs::path& game)
{
    // The folder is wiped first, so copy_file never meets an existing file and every subject
    // starts from the same contents.
    fs::remove_all(folder);
    fs::create_directories(folder);
    fs::copy_file(program, folder / program.filename());
    fs::copy_file(game, folder / "WolfMP.exe");
    return folder / program.filename();
}

e2e::Image ReadPicture(const fs::path& path)
{
    std::ifstream file(path, std::ios::binary);
    if (!file)
        throw std::runtime_error("cannot read " + path.string());
    // Reads the whole file; a missing or unreadable file has already thrown above.
    const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    const BmpImage bmp = ReadBmpFile(bytes);
    e2e::Image picture{bmp.Width, bmp.Height, {}};
    // Pixels go row by row, so pixel (x, y) lands at index y * Width + x.
    for (int y = 0; y < bmp.Height; ++y)
        for (int x = 0; x < bmp.Width; ++x) {
            const BmpColor colour = bmp.PixelColor(x, y);
            picture.pixels.push_back({colour.Red, colour.Green, colour.Blue});
        }
    return picture;
}

} // namespace

Subject TheLauncher(const std::string& name, const fs::path& launcher, const fs::path& menuPicture,
                    const fs::path& game, const fs::path& work)
{
    const fs::path folder = work / name;
    return {name,
            folder,
            GameFolderWith(folder, launcher, game),
            e2e::LogoCaption,
            e2e::MenuCaption,
            e2e::Play.bounds.CentreX(),
            e2e::Play.bounds.CentreY(),
            [picture = ReadPicture(menuPicture)](const e2e::XSession& x, const e2e::Rect& window) {
                return ShowsMenuPicture(x, window, picture);
            }};
}

Subject TheMinimalProgram(const fs::path& program, const fs::path& game, const fs::path& work)
{
    // The Play point 320,122 is the centre of the 640x244 ellipse the minimal program shows, so a
    // click there lands inside its shaped window.
    const fs::path folder = work / "minimal";
    // Its second window is an ellipse of the menu's size in one colour.
    return {"minimal program",
            folder,
            GameFolderWith(folder, program, game),
            "Minimal window",
            "Minimal menu",
            320,
            122,
            [](const e2e::XSession& x, const e2e::Rect& window) { return ShowsColour(x, window, {128, 0, 255}); }};
}

} // namespace bench
