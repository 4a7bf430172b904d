/*
 * Checks ReadBmpFile against a checked-in one-pixel file, against pictures MakeBmpFile builds at
 * each supported depth and row order, and against byte-patched copies of one small valid file,
 * each of which must fail with an EBmpError that names the reason. Every pixel is compared through
 * BmpImage::PixelColor with ExpectedColor, so palette lookup, bit unpacking and row order are
 * tested together. PixelColor must also reject coordinates outside the image and palette indexes
 * beyond the palette.
 */
#include "TestBitmaps.h"
#include "toolkit/BmpFile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>

namespace {

constexpr BmpColor Black{0, 0, 0}, White{255, 255, 255};

TEST(BmpFile, ReadsTheFirePlaceholder)
{
    // 14 bytes of file header, 40 of information header and two 4-byte palette entries end at 62,
    // where one 4-byte row follows: 66 in all.
    ASSERT_EQ(WhitePixelBmp.size(), 66u);
    const BmpImage image = ReadBmpFile(WhitePixelBmp);
    EXPECT_EQ(image.Width, 1);
    EXPECT_EQ(image.Height, 1);
    EXPECT_EQ(image.BitCount, 1);
    EXPECT_FALSE(image.TopDown);
    EXPECT_EQ(image.Palette, (std::vector<BmpColor>{Black, White}));
    // One pixel of 1 bit needs one byte, padded to 4.
    EXPECT_EQ(image.Stride, 4u);
    // Rows views the given bytes rather than copying them, starting at the pixel offset.
    EXPECT_EQ(image.Rows.data(), WhitePixelBmp.data() + 62);
    EXPECT_EQ(image.PixelColor(0, 0), White);
}

struct ValidCase {
    const char* Name;
    TestPicture Picture;
    // Bytes per row after padding to a multiple of 4: 3 pixels of 24 bits are 9 bytes, padded to
    // 12; 9 pixels of 1 bit are 2 bytes, padded to 4; 5 pixels of 8 bits are 5, padded to 8.
    size_t Stride;
};

const std::vector<BmpColor> SixteenColors = {
    Black, White, {255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {128, 64, 0}, {1, 2, 3}, {9, 8, 7},
    {10, 20, 30}, {40, 50, 60}, {70, 80, 90}, {100, 110, 120}, {130, 140, 150}, {160, 170, 180},
    {190, 200, 210}, {220, 230, 240},
};

const ValidCase ValidCases[] = {
    {"24 bits bottom-up, 3 pixels padded to 12 bytes",
     {24, {}, {{0x804000, 0x0000FF, 0x00FF00}, {0xFF0000, 0x123456, 0xFEDCBA}}}, 12},
    {"24 bits top-down", {24, {}, {{0x010203, 0x040506}, {0x070809, 0x0A0B0C}, {0x0D0E0F, 0x101112}}, true}, 8},
    {"32 bits", {32, {}, {{0x804000, 0xFFFFFF}, {0x000000, 0x00FF00}}}, 8},
    {"8 bits with a 4-colour palette", {8, {Black, White, {128, 64, 0}, {0, 0, 255}}, {{0, 1, 2, 3, 2}, {3, 3, 1, 0, 0}}}, 8},
    {"4 bits, odd width", {4, SixteenColors, {{15, 1, 7}, {0, 14, 9}}}, 4},
    {"1 bit across a byte boundary", {1, {Black, White}, {{1, 0, 1, 1, 0, 0, 1, 0, 1}, {0, 1, 0, 0, 1, 1, 0, 1, 0}}}, 4},
};

TEST(BmpFile, ReadsEveryPixelOfEachDepthAndOrder)
{
    for (const ValidCase& c : ValidCases) {
        SCOPED_TRACE(c.Name);
        const std::vector<uint8_t> file = MakeBmpFile(c.Picture);
        const BmpImage image = ReadBmpFile(file);
        // Height is the number of pixel rows and width the length of the first row, so every row
        // of a case must be equally long.
        const int height = static_cast<int>(c.Picture.Pixels.size());
        const int width = static_cast<int>(c.Picture.Pixels[0].size());
        EXPECT_EQ(image.Width, width);
        EXPECT_EQ(image.Height, height);
        EXPECT_EQ(image.BitCount, c.Picture.BitCount);
        EXPECT_EQ(image.TopDown, c.Picture.TopDown);
        EXPECT_EQ(image.Stride, c.Stride);
        // Rows ends with the last row's padding: stride times height bytes.
        EXPECT_EQ(image.Rows.size(), c.Stride * height);
        EXPECT_EQ(image.Palette, c.Picture.Palette);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                EXPECT_EQ(image.PixelColor(x, y), ExpectedColor(c.Picture, x, y)) << x << ", " << y;
    }
}

// The same picture behind a longer header, as newer writers store it.
std::vector<uint8_t> WithHeaderSize(std::vector<uint8_t> file, uint32_t headerSize)
{
    // Bytes are inserted at 54, right after a 40-byte header and before the palette. For 108 that
    // is 68 bytes, moving a 3-colour picture's pixel offset from 66 to 134; only the low bytes of
    // the offset at 10 and of the header size at 14 are changed, which holds while both stay below
    // 256.
    const uint32_t growth = headerSize - 40;
    file.insert(file.begin() + 54, growth, 0);
    file[10] = static_cast<uint8_t>(file[10] + growth);
    file[14] = static_cast<uint8_t>(headerSize);
    return file;
}

TEST(BmpFile, AcceptsVersion4And5Headers)
{
    // Rows {2, 1} and {0, 2}: (0, 0) and (1, 1) both hold index 2, so both reads prove the palette
    // was found behind the longer header.
    const TestPicture picture{8, {Black, White, {128, 64, 0}}, {{2, 1}, {0, 2}}};
    for (uint32_t headerSize : {108u, 124u}) {
        const std::vector<uint8_t> file = WithHeaderSize(MakeBmpFile(picture), headerSize);
        const BmpImage image = ReadBmpFile(file);
        EXPECT_EQ(image.Palette, picture.Palette) << headerSize;
        EXPECT_EQ(image.PixelColor(0, 0), (BmpColor{128, 64, 0})) << headerSize;
        EXPECT_EQ(image.PixelColor(1, 1), (BmpColor{128, 64, 0})) << headerSize;
    }
}

// The Width low bytes of Value are stored little-endian from Offset on, which must lie inside the
// 70 bytes since the vector is indexed unchecked.
struct Patch {
    size_t Offset;
    uint32_t Value;
    int Width;
};

// A KeepBytes that cuts nothing, since the file is cut to the smaller of its size and KeepBytes.
constexpr size_t WholeFile = SIZE_MAX;

// MessagePart need only occur somewhere in the error text.
struct MalformedCase {
    const char* Name;
    std::vector<Patch> Patches;
    size_t KeepBytes;
    const char* MessagePart;
};

// Mutations of a 3 x 2 picture of 8 bits with 2 colours: pixels at 62, 4 bytes a row, 70 bytes in all.
const MalformedCase MalformedCases[] = {
    {"empty", {}, 0, "Not a BMP"},
    {"wrong signature", {{0, 'X', 1}}, WholeFile, "Not a BMP"},
    {"cut inside the file header", {}, 12, "truncated"},
    {"cut inside the information header", {}, 40, "truncated"},
    {"cut inside the palette", {}, 58, "truncated"},
    {"cut inside the last row", {}, 69, "truncated"},
    {"pixel offset past the end", {{10, 0xFFFFFFF0, 4}}, WholeFile, "truncated"},
    {"pixel offset inside the palette", {{10, 58, 4}}, WholeFile, "overlap"},
    {"core header of 12 bytes", {{14, 12, 4}}, WholeFile, "header size"},
    {"header size past the end", {{14, 0xFFFFFFFF, 4}}, WholeFile, "header size"},
    {"zero width", {{18, 0, 4}}, WholeFile, "size 0 x"},
    {"negative width", {{18, 0xFFFFFFFD, 4}}, WholeFile, "size -3 x"},
    {"zero height", {{22, 0, 4}}, WholeFile, "x 0"},
    {"smallest height", {{22, 0x80000000, 4}}, WholeFile, "x -2147483648"},
    {"absurd width", {{18, 0x7FFFFFFF, 4}}, WholeFile, "truncated"},
    {"absurd height", {{22, 0x7FFFFFFF, 4}}, WholeFile, "truncated"},
    {"two planes", {{26, 2, 2}}, WholeFile, "plane count 2"},
    {"16 bits per pixel", {{28, 16, 2}}, WholeFile, "bit count 16"},
    {"no bits per pixel", {{28, 0, 2}}, WholeFile, "bit count 0"},
    {"run-length compression", {{30, 1, 4}}, WholeFile, "compression 1"},
    {"bit fields", {{30, 3, 4}}, WholeFile, "compression 3"},
    {"palette larger than 8 bits address", {{46, 257, 4}}, WholeFile, "257 colours"},
    {"palette past the end", {{46, 256, 4}}, WholeFile, "truncated"},
};

TEST(BmpFile, RejectsMalformedFilesWithAReason)
{
    // 54 header bytes and 2 palette entries of 4 bytes end at 62; two rows of 3 one-byte pixels,
    // padded to 4 bytes each, bring the file to 70.
    const std::vector<uint8_t> valid = MakeBmpFile({8, {Black, White}, {{0, 1, 0}, {1, 0, 1}}});
    ASSERT_EQ(valid.size(), 70u);
    ASSERT_NO_THROW(ReadBmpFile(valid));
    for (const MalformedCase& c : MalformedCases) {
        SCOPED_TRACE(c.Name);
        std::vector<uint8_t> file = valid;
        // Patches are applied before the cut, so a case can both patch and truncate.
        for (const Patch& patch : c.Patches)
            for (int i = 0; i < patch.Width; ++i)
                file[patch.Offset + i] = static_cast<uint8_t>(patch.Value >> (8 * i));
        file.resize(std::min(file.size(), c.KeepBytes));
        try {
            ReadBmpFile(file);
            // Reached only if ReadBmpFile returns; an exception of another type is not caught
            // here.
            ADD_FAILURE() << "read without error";
        } catch (const EBmpError& error) {
            EXPECT_NE(std::string(error.what()).find(c.MessagePart), std::string::npos) << error.what();
        }
    }
}

TEST(BmpFile, PixelColorChecksItsArguments)
{
    // One row of 3 pixels with indexes 0, 1 and 5.
    const std::vector<uint8_t> file = MakeBmpFile({8, {Black, White}, {{0, 1, 5}}});
    const BmpImage image = ReadBmpFile(file);
    EXPECT_EQ(image.PixelColor(1, 0), White);
    EXPECT_THROW(image.PixelColor(2, 0), EBmpError);  // index 5 of a 2-colour palette
    // x equals the width of 3, one past the last pixel.
    EXPECT_THROW(image.PixelColor(3, 0), EBmpError);
    EXPECT_THROW(image.PixelColor(-1, 0), EBmpError);
    EXPECT_THROW(image.PixelColor(0, 1), EBmpError);
    EXPECT_THROW(image.PixelColor(0, -1), EBmpError);
}

} // namespace
