/*
 * Checks the menu picture asset directly. Its BMP file and info header fields are read as
 * little-endian numbers at fixed offsets, and then, once decoded through ReadBmpFile, its four
 * corner pixels must all carry one background colour.
 */
#include "tests/unit/AssetFile.h"
#include "toolkit/BmpFile.h"

#include <gtest/gtest.h>

namespace {

TEST(MenuPicture, IsAnUncompressed24BitBitmapOf640x244)
{
    const std::vector<std::uint8_t> file = ReadAssetFile("menu.bmp");
    // The size is 54 header bytes plus 640 × 3 = 1920 bytes per row for 244 rows, which is 54 +
    // 468480. 1920 is a multiple of four, so the rows carry no padding.
    ASSERT_EQ(file.size(), 468534u);
    struct Field {
        const char* name;
        std::size_t offset, width;
        std::uint32_t value;
    };
    const Field fields[] = {
        {"signature", 0, 2, 0x4D42},   {"file size", 2, 4, 468534}, {"pixel offset", 10, 4, 54},
        {"header size", 14, 4, 40},    {"width", 18, 4, 640},       {"height, rows bottom-up", 22, 4, 244},
        {"planes", 26, 2, 1},          {"bits per pixel", 28, 2, 24}, {"compression", 30, 4, 0},
        {"image size", 34, 4, 1920 * 244}, {"pixels per metre across", 38, 4, 2835},
        {"pixels per metre down", 42, 4, 2835},
    };
    for (const Field& field : fields)
        EXPECT_EQ(LittleEndianAt(file, field.offset, field.width), field.value) << field.name;
}

TEST(MenuPicture, LowerLeftPixelHasTheBackgroundColourThatFramesTheDrawing)
{
    const std::vector<std::uint8_t> file = ReadAssetFile("menu.bmp");
    const BmpImage image = ReadBmpFile(file);
    const BmpColor background{128, 64, 0};
    EXPECT_EQ(image.PixelColor(0, 243), background);
    for (const auto& [x, y] : {std::pair{0, 0}, {639, 0}, {639, 243}})
        EXPECT_EQ(image.PixelColor(x, y), background) << "corner (" << x << ", " << y << ")";
}

} // namespace
