/*
 * Tests the text of message boxes. PathForBox keeps paths of up to 64 characters whole and cuts
 * longer ones in the middle to 64 characters around a marker, never splitting a UTF-8 sequence.
 * GamePathTooLongMessage states the path's length against the 260-character limit and shortens the
 * folder.
 */
#include "windows/DVGameStartMessage.h"

#include <gtest/gtest.h>

namespace {

// Characters, not bytes: what a box shows of a path.
std::size_t Characters(const std::string& text)
{
    // Continuation bytes (10xxxxxx) are skipped, so a multi-byte character counts once.
    std::size_t count = 0;
    for (unsigned char byte : text)
        count += (byte & 0xC0) != 0x80;
    return count;
}

TEST(GameStartMessage, ALongPathIsShownByItsBeginningAndItsEnd)
{
    const std::string deep = "C:\\Games\\" + std::string(300, 'd') + "\\Return to Castle Wolfenstein";
    const std::string cyrillic = "C:\\" + std::string(200, 'x') + "\\\xD0\x98\xD0\xB3\xD1\x80\xD0\xB0" +
                                 std::string(33, 'y');
    struct Case { const char* what; std::string path, begins, ends; std::size_t characters; };
    // 64 is the longest length kept whole. A longer path keeps its beginning and end, 64
    // characters counting the marker. In the second long path the multi-byte letters lie at the
    // cut, and only whole ones may appear in the end part.
    const Case cases[] = {
        {"short: whole", "C:\\Games\\RtCW", "C:\\Games\\RtCW", "C:\\Games\\RtCW", 13},
        {"64 characters: whole", std::string(64, 'a'), std::string(64, 'a'), std::string(64, 'a'), 64},
        {"long: cut in the middle", deep, "C:\\Games\\ddd", "d\\Return to Castle Wolfenstein", 64},
        {"no character cut in two", cyrillic, "C:\\xxx", "\xD0\xB3\xD1\x80\xD0\xB0" + std::string(33, 'y'), 64},
    };
    for (const Case& c : cases) {
        const std::string shown = PathForBox(c.path);
        EXPECT_EQ(Characters(shown), c.characters) << c.what;
        EXPECT_TRUE(shown.starts_with(c.begins)) << c.what << ": " << shown;
        EXPECT_TRUE(shown.ends_with(c.ends)) << c.what << ": " << shown;
        // Only a path longer than 64 bytes must contain the marker's byte sequence.
        if (c.path.size() > 64) {
            EXPECT_NE(shown.find("\xE2\x80\xA6"), std::string::npos) << c.what;
        }
    }
}

TEST(GameStartMessage, APathTooLongForTheSystemIsNamedWithItsLengthAndTheLimit)
{
    const std::string message = GamePathTooLongMessage("C:\\Games\\" + std::string(400, 'd'), 420);
    EXPECT_NE(message.find("is 420 characters long, and Windows starts programs only from paths of fewer than 260 "
                           "characters"),
              std::string::npos)
        << message;
    // The path is 9 + 400 = 409 characters long; no run of 100 d's may appear, so the message
    // shows it shortened.
    EXPECT_EQ(message.find(std::string(100, 'd')), std::string::npos) << "the folder is shortened";
}

} // namespace
