// What the logo leaves behind and what it plays: the temporary font from start to end of every run, its placeholder,
// a file under the font's name that is never overwritten, and the sound.
#include "driver/Screens.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <fstream>
#include <functional>
#include <iterator>
#include <regex>
#include <set>

namespace e2e {
namespace {

std::vector<uint8_t> ReadBytes(const fs::path& path)
{
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

std::set<std::string> TempNames()
{
    std::set<std::string> names;
    fs::create_directories(WineTempFolder());
    for (const fs::directory_entry& entry : fs::directory_iterator(WineTempFolder()))
        names.insert(entry.path().filename().string());
    return names;
}

std::string FontName(unsigned number)
{
    char name[16];
    std::snprintf(name, sizeof name, "~%04Xttf", number & 0xFFFF);
    return name;
}

std::string PlaceholderName(unsigned number)
{
    char name[16];
    std::snprintf(name, sizeof name, "~%04X.tmp", number & 0xFFFF);
    return name;
}

// The placeholder a font name was derived from: "~1A2Bttf" from "~1A2B.tmp".
std::string PlaceholderOf(const std::string& fontName)
{
    return fontName.substr(0, 5) + ".tmp";
}

class LogoTrace : public testing::Test {
protected:
    XSession x;
    const std::set<std::string> namesBefore = TempNames();
    const std::vector<uint8_t> fontBytes = ReadBytes(BuildPaths::Get().assets / "font" / "DarkCrystal.ttf");

    // The launcher's font in the temporary folder: the one file named like it that was not there before.
    std::string NewFontName() const
    {
        std::vector<std::string> fonts;
        for (const std::string& name : TempNames())
            if (name.ends_with("ttf") && !namesBefore.contains(name))
                fonts.push_back(name);
        if (fonts.size() != 1) {
            ADD_FAILURE() << fonts.size() << " new font files";
            return {};
        }
        EXPECT_TRUE(std::regex_match(fonts[0], std::regex("~[0-9A-F]{4}ttf"))) << fonts[0];
        return fonts[0];
    }

    // A run to its end through `wayOut`, taken on the logo or, with `onMenu`, on the menu once the logo has handed
    // over to it: the font exists, byte for byte, while either window shows, and is gone afterwards with its
    // placeholder.
    void RunTo(const std::string& name, bool onMenu, const std::function<void(Window)>& wayOut)
    {
        SCOPED_TRACE(name);
        GameFolder folder(name);
        LauncherProcess launcher(folder.Launcher());
        Window window = WaitForLogo(x);
        const std::string fontName = NewFontName();
        if (fontName.empty())
            return;
        const fs::path font = WineTempFolder() / fontName;
        EXPECT_EQ(ReadBytes(font), fontBytes) << "the font is there while the logo shows";
        if (onMenu) {
            window = WaitForMenu(x);
            EXPECT_EQ(ReadBytes(font), fontBytes) << "the font is still there while the menu shows";
        }
        wayOut(window);
        EXPECT_EQ(launcher.Wait(), 0);
        EXPECT_FALSE(fs::exists(font));
        EXPECT_FALSE(fs::exists(WineTempFolder() / PlaceholderOf(fontName)));
    }

    void ClickOnMenu(Window menu, const HotSpot& spot) const
    {
        ClickHotSpot(x, x.Geometry(menu), spot);
    }
};

TEST_F(LogoTrace, TheFontLastsUntilTheGameIsStarted)
{
    RunTo("play", true, [&](Window menu) { ClickOnMenu(menu, Play); });
    RunTo("safe", true, [&](Window menu) { ClickOnMenu(menu, Safe); });
    RunTo("server", true, [&](Window menu) {
        ClickOnMenu(menu, Server);
        PressBoxButton(x, WaitForBox(x, "Information"));
    });
}

TEST_F(LogoTrace, TheFontLastsUntilTheMenuIsLeft)
{
    RunTo("quit", true, [&](Window menu) { ClickOnMenu(menu, Quit); });
    RunTo("close-menu", true, [&](Window menu) { x.SendCloseRequest(menu); });
}

TEST_F(LogoTrace, TheFontLastsUntilTheLogoIsClosed)
{
    RunTo("close-logo", false, [&](Window logo) { x.SendCloseRequest(logo); });
    RunTo("alt-f4", false, [&](Window logo) {
        x.Focus(logo);
        Sleep(200ms);
        x.Key("F4", {"Alt_L"});
    });
}

// Removes the files it was given when the test ends, however it ends.
class FilesToRemove {
public:
    ~FilesToRemove()
    {
        for (const fs::path& path : paths)
            fs::remove(path);
    }
    void Add(const fs::path& path) { paths.push_back(path); }

private:
    std::vector<fs::path> paths;
};

TEST_F(LogoTrace, AFileUnderTheFontsNameIsLeftAloneAndTheNextNameTaken)
{
    // A font left behind by a run that did not end (killed, say) under a number whose placeholder is free: numbers
    // `left` and `left + 1` are the only free ones, so whatever number the clock gives, the launcher steps to `left`,
    // finds its font name taken, and must go on to `left + 1`.
    unsigned left = 0x4D56;
    while (namesBefore.contains(PlaceholderName(left)) || namesBefore.contains(PlaceholderName(left + 1)) ||
           namesBefore.contains(FontName(left)) || namesBefore.contains(FontName(left + 1)))
        ++left;
    FilesToRemove created;
    const fs::path leftOver = WineTempFolder() / FontName(left);
    const std::string leftOverText = "left behind by a launcher that was killed";
    std::ofstream(leftOver) << leftOverText;
    created.Add(leftOver);
    for (unsigned number = 0; number <= 0xFFFF; ++number) {
        if (number == (left & 0xFFFF) || number == ((left + 1) & 0xFFFF))
            continue;
        const fs::path placeholder = WineTempFolder() / PlaceholderName(number);
        const int file = open(placeholder.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0644);
        if (file >= 0) {
            close(file);
            created.Add(placeholder);
        }
    }

    GameFolder folder("left-over");
    LauncherProcess launcher(folder.Launcher());
    const Window logo = x.WaitForWindow(LogoCaption);
    const fs::path font = WineTempFolder() / FontName(left + 1);
    EXPECT_EQ(ReadBytes(font), fontBytes);
    EXPECT_FALSE(fs::exists(WineTempFolder() / PlaceholderName(left))) << "its name was taken: removed at once";
    EXPECT_TRUE(fs::exists(WineTempFolder() / PlaceholderName(left + 1)));
    x.SendCloseRequest(logo);
    EXPECT_EQ(launcher.Wait(), 0);
    EXPECT_FALSE(fs::exists(font));
    EXPECT_FALSE(fs::exists(WineTempFolder() / PlaceholderName(left + 1)));
    const std::vector<uint8_t> leftOverBytes = ReadBytes(leftOver);
    EXPECT_EQ(std::string(leftOverBytes.begin(), leftOverBytes.end()), leftOverText);
}

// The samples of the embedded sound: the data chunk of its WAVE file.
std::vector<uint8_t> SoundSamples()
{
    const std::vector<uint8_t> wave = ReadBytes(BuildPaths::Get().assets / "sound" / "logo.wav");
    const std::string marker = "data";
    const auto data = std::search(wave.begin(), wave.end(), marker.begin(), marker.end());
    if (data == wave.end() || wave.end() - data < 8)
        throw std::runtime_error("the sound has no data chunk");
    const size_t size = data[4] | data[5] << 8 | data[6] << 16 | static_cast<size_t>(data[7]) << 24;
    return {data + 8, data + 8 + static_cast<std::ptrdiff_t>(std::min<size_t>(size, wave.end() - data - 8))};
}

// How far `captured` holds `samples` in order: bytes of the samples matched, and where in `captured` they end. Wine
// writes silent frames (16-bit mono: two zero bytes) to the device while the player's thread is late with its next
// buffer, as on a busy machine, so silence may come between samples; it is passed over.
struct SoundMatch {
    size_t samples = 0, end = 0;
};
SoundMatch MatchSamples(const std::vector<uint8_t>& captured, const std::vector<uint8_t>& samples)
{
    SoundMatch match;
    while (match.samples + 1 < samples.size() && match.end + 1 < captured.size()) {
        const uint8_t* frame = &captured[match.end];
        if (frame[0] == samples[match.samples] && frame[1] == samples[match.samples + 1])
            match.samples += 2;
        else if (frame[0] != 0 || frame[1] != 0)
            break;
        match.end += 2;
    }
    return match;
}

TEST_F(LogoTrace, TheSoundPlaysOnce)
{
    // Wine plays through ALSA's default device; this one writes all it is given, raw, into a file. Wine hands it the
    // sound in the sound's own format (mono, 16-bit, 11,025 samples a second: 22,050 bytes a second), so the file
    // receives the very samples of the sound: 151,964 bytes, 6.89 s.
    GameFolder folder("sound");
    const fs::path home = folder.Path() / "home", capture = folder.Path() / "sound.raw";
    fs::create_directories(home);
    std::ofstream(home / ".asoundrc") << "pcm.!default { type file slave.pcm \"null\" file \"" << capture.string()
                                      << "\" format \"raw\" }\n";
    const std::vector<uint8_t> samples = SoundSamples();
    ASSERT_NEAR(samples.size() / 22050.0, 6.9, 0.1);

    LauncherProcess launcher(folder.Launcher(), {}, {"HOME=" + home.string()});
    x.WaitForWindow(LogoCaption);
    EXPECT_TRUE(WaitFor([&] { return ReadBytes(capture).size() >= samples.size(); }))
        << "the whole sound arrives while the launcher runs";
    ClickHotSpot(x, x.Geometry(WaitForMenu(x)), Quit);
    EXPECT_EQ(launcher.Wait(), 0);

    // Once: every sample in order, then nothing but silence.
    const std::vector<uint8_t> captured = ReadBytes(capture);
    const SoundMatch match = MatchSamples(captured, samples);
    EXPECT_EQ(match.samples, samples.size()) << "the samples differ from byte " << match.samples;
    EXPECT_TRUE(std::all_of(captured.begin() + static_cast<std::ptrdiff_t>(match.end), captured.end(),
                            [](uint8_t byte) { return byte == 0; }))
        << "after the sound, only silence: it plays once";
}

} // namespace
} // namespace e2e
