/*
 * Tests the bundled icon file byte by byte. A directory with one 32 x 32, 8-bit entry is followed
 * by one image. The image is a 40-byte header, a 256-entry palette, one byte per pixel and a 1-bit
 * mask. The mask must leave between a quarter and three quarters of the icon transparent, with
 * black under every transparent pixel.
 */
#include "tests/unit/AssetFile.h"

#include <gtest/gtest.h>

namespace {

constexpr std::size_t DirectorySize = 6 + 16;  // header and the one entry
// Header 40 + palette 1024 + pixels 1024 + mask 32 rows of 4 bytes = 2216, as the second test
// checks.
constexpr std::size_t ImageSize = 2'216;
constexpr std::size_t InfoHeaderSize = 40;
constexpr std::size_t PaletteSize = 256 * 4;
constexpr std::size_t Side = 32;
constexpr std::size_t PixelsSize = Side * Side;
constexpr std::size_t MaskRowSize = Side / 8;

// One little-endian field: where it starts, how many bytes it spans and the value it must hold.
struct Field { const char* name; std::size_t offset, width; std::uint32_t value; };

class IconAsset : public testing::Test {
protected:
    const std::vector<std::uint8_t> FFile = ReadAssetFile("icon/TheDustvale.ico");

    void ExpectFields(std::span<const Field> fields) const
    {
        for (const Field& f : fields)
            EXPECT_EQ(LittleEndianAt(FFile, f.offset, f.width), f.value) << f.name;
    }
};

TEST_F(IconAsset, HoldsOneImageOf32By32With256Colours)
{
    EXPECT_EQ(FFile.size(), DirectorySize + ImageSize);
    // A colour count of 0 means 256 or more colours, and the image must start right after the
    // 22-byte directory.
    const Field directory[] = {
        {"reserved", 0, 2, 0},
        {"type (icon)", 2, 2, 1},
        {"image count", 4, 2, 1},
        {"width", 6, 1, 32},
        {"height", 7, 1, 32},
        {"colour count (256 or more)", 8, 1, 0},
        {"entry reserved", 9, 1, 0},
        {"planes", 10, 2, 1},
        {"bits per pixel", 12, 2, 8},
        {"image size", 14, 4, ImageSize},
        {"image offset", 18, 4, DirectorySize},
    };
    ExpectFields(directory);
}

TEST_F(IconAsset, ImageIsAPalettedBitmapWithItsMask)
{
    constexpr std::size_t at = DirectorySize;
    // The height is doubled because the colour pixels and the mask are stacked; colours used 0
    // means the full 256-entry palette.
    const Field header[] = {
        {"header size", at, 4, InfoHeaderSize},
        {"width", at + 4, 4, Side},
        {"height (colours and mask)", at + 8, 4, 2 * Side},
        {"planes", at + 12, 2, 1},
        {"bits per pixel", at + 14, 2, 8},
        {"compression (none)", at + 16, 4, 0},
        {"colours used (all 256)", at + 32, 4, 0},
    };
    ExpectFields(header);
    EXPECT_EQ(InfoHeaderSize + PaletteSize + PixelsSize + MaskRowSize * Side, ImageSize);
}

TEST_F(IconAsset, FlameStandsOnATransparentBackground)
{
    constexpr std::size_t pixels = DirectorySize + InfoHeaderSize + PaletteSize;
    constexpr std::size_t mask = pixels + PixelsSize;
    std::size_t transparent = 0;
    for (std::size_t row = 0; row < Side; ++row) {
        for (std::size_t col = 0; col < Side; ++col) {
            // Rows run from the bottom. Within a 4-byte mask row the leftmost pixel is the high
            // bit of the first byte, and a set bit marks it transparent.
            const bool clear = LittleEndianAt(FFile, mask + row * MaskRowSize + col / 8, 1) >> (7 - col % 8) & 1;
            if (clear) {
                ++transparent;
                // Black under the mask leaves the background as it is.
                EXPECT_EQ(LittleEndianAt(FFile, pixels + row * Side + col, 1), 0u)
                    << "pixel " << col << " of row " << row << " from the bottom";
            }
        }
    }
    // Between a quarter and three quarters of the 1024 pixels must be clear, so the mask is
    // neither empty nor nearly full.
    EXPECT_GT(transparent, PixelsSize / 4);
    EXPECT_LT(transparent, PixelsSize * 3 / 4);
    // The first mask byte belongs to the bottom row, and its high bit is the leftmost pixel.
    EXPECT_EQ(LittleEndianAt(FFile, mask, 1) >> 7, 1u) << "the bottom-left corner is clear";
}

} // namespace
