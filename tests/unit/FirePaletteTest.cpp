/*
 * Tests the 256-entry colour table that BuildPalette writes after the 40-byte header in
 * FBitmapInfo. Entries run through a blue rise and fall, black, then red, yellow and white ramps.
 * FColorTab turns the whole table around by its value. InitBitmapHeader, called after it, must
 * leave the table alone.
 */
#include "fire/DVFireField.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>

namespace {

// Entry e of the colour table as red, green, blue and the reserved byte.
std::array<int, 4> Entry(const TDVFireField& field, int e)
{
    // Entries start after the 40-byte header and are stored blue, green, red, reserved, so the
    // bytes are reordered to red, green, blue, reserved.
    const uint8_t* bgr0 = field.FBitmapInfo + 40 + 4 * e;
    return {bgr0[2], bgr0[1], bgr0[0], bgr0[3]};
}

TEST(FirePalette, TellingEntries)
{
    struct Case { uint8_t colorTab; int heat; std::array<int, 4> color; };
    // With ColorTab 0, blue rises 2 per heat to 63 at heat 32 and falls back to 1 at 63, and heat
    // 64 is black. Each later band of 64 heats ramps one channel by 4 up to 252, and the next band
    // holds it at 255. With 183 every entry moves up 183 places, so heat 183 is the old 0 and heat
    // 55 the old 128.
    const Case cases[] = {
        {0, 0, {0, 0, 0, 0}},
        {0, 31, {0, 0, 62, 0}},
        {0, 32, {0, 0, 63, 0}},
        {0, 63, {0, 0, 1, 0}},
        {0, 64, {0, 0, 0, 0}},
        {0, 127, {252, 0, 0, 0}},
        {0, 128, {255, 0, 0, 0}},
        {0, 191, {255, 252, 0, 0}},
        {0, 192, {255, 255, 0, 0}},
        {0, 255, {255, 255, 252, 0}},
        // the logo's table
        {183, 0, {36, 0, 0, 0}},
        {183, 1, {40, 0, 0, 0}},
        {183, 54, {252, 0, 0, 0}},
        {183, 55, {255, 0, 0, 0}},
        {183, 72, {255, 68, 0, 0}},
        {183, 100, {255, 180, 0, 0}},
        {183, 118, {255, 252, 0, 0}},
        {183, 119, {255, 255, 0, 0}},
        {183, 130, {255, 255, 44, 0}},
        {183, 182, {255, 255, 252, 0}},
        {183, 183, {0, 0, 0, 0}},
        {183, 215, {0, 0, 63, 0}},
        {183, 246, {0, 0, 1, 0}},
        {183, 247, {0, 0, 0, 0}},
        {183, 255, {32, 0, 0, 0}},
    };
    TDVFireField field;
    for (const Case& c : cases) {
        field.FColorTab = c.colorTab;
        field.BuildPalette();
        EXPECT_EQ(Entry(field, c.heat), c.color) << "ColorTab " << int{c.colorTab} << ", heat " << c.heat;
    }
}

TEST(FirePalette, ColorTabRotatesTheTable)
{
    TDVFireField unrotated;
    unrotated.BuildPalette();
    TDVFireField field;
    // Every offset t from 0 to 255 must move base entry i to (i + t) mod 256; e.g. t = 183 puts
    // base 128 at 55.
    for (int t = 0; t < 256; ++t) {
        field.FColorTab = static_cast<uint8_t>(t);
        field.BuildPalette();
        for (int i = 0; i < 256; ++i)
            ASSERT_EQ(Entry(field, (i + t) % 256), Entry(unrotated, i)) << "ColorTab " << t << ", base " << i;
    }
}

TEST(FirePalette, PaletteAndHeaderKeepToTheirOwnBytes)
{
    TDVFireField field;
    field.FColorTab = 183;
    field.BuildPalette();
    field.InitBitmapHeader();
    // Size 40, width and height 0, 1 plane, 8 bits, and the other 24 bytes zero. Entries 0 and 255
    // must still hold the rotated colours afterwards.
    const uint8_t header[40] = {40, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 8, 0};
    EXPECT_EQ(std::memcmp(field.FBitmapInfo, header, sizeof header), 0);
    EXPECT_EQ(Entry(field, 0), (std::array<int, 4>{36, 0, 0, 0}));
    EXPECT_EQ(Entry(field, 255), (std::array<int, 4>{32, 0, 0, 0}));
}

} // namespace
