/*
 * Builds BMP files in memory for tests: a fixed 66-byte one-pixel file, and MakeBmpFile, which
 * packs each row of a TestPicture with PackRow, lays the rows out bottom-up or top-down and writes
 * the two headers and the palette before them. ExpectedColor gives the colour a reader should
 * report for a pixel, so a test can compare a decoded bitmap with its picture.
 */
#include "TestBitmaps.h"

const std::vector<uint8_t> WhitePixelBmp = {
    'B', 'M', 66, 0, 0, 0, 0, 0, 0, 0, 62, 0, 0, 0,  // file header: size 66, pixels at 62
    40, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0,  // header size, width 1, height 1
    1, 0, 1, 0, 0, 0, 0, 0, 4, 0, 0, 0,  // planes 1, 1 bit per pixel, uncompressed, 4 bytes of pixels
    0x13, 0x0B, 0, 0, 0x13, 0x0B, 0, 0, 2, 0, 0, 0, 2, 0, 0, 0,  // 2835 pixels per metre, 2 colours
    0, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0,  // black, white
    0x80, 0, 0, 0,  // the one row: index 1
};

namespace {

void PutLittleEndian(std::vector<uint8_t>& bytes, uint32_t value, int width)
{
    for (int i = 0; i < width; ++i)
        bytes.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

std::vector<uint8_t> PackRow(const std::vector<uint32_t>& row, int bitCount)
{
    // Each stored row is padded to a multiple of 4 bytes: 3 pixels at 24 bits are 72 bits, (72 +
    // 31) / 32 * 4 = 12 bytes, 3 of them padding.
    std::vector<uint8_t> bytes((row.size() * bitCount + 31) / 32 * 4);
    for (size_t x = 0; x < row.size(); ++x) {
        if (bitCount <= 8) {
            const size_t bit = x * bitCount;
            // Pixels fill each byte from its top bit: at 4 bits, pixel 0 shifts by 4 and pixel 1
            // by 0; an index must fit in bitCount bits.
            bytes[bit / 8] |= static_cast<uint8_t>(row[x] << (8 - bitCount - bit % 8));
        } else {
            // Blue, green, red from 0xRRGGBB; at 32 bits the fourth byte of each pixel stays zero.
            const size_t at = x * (bitCount / 8);
            bytes[at] = static_cast<uint8_t>(row[x]);  // blue
            bytes[at + 1] = static_cast<uint8_t>(row[x] >> 8);
            bytes[at + 2] = static_cast<uint8_t>(row[x] >> 16);
        }
    }
    return bytes;
}

} // namespace

std::vector<uint8_t> MakeBmpFile(const TestPicture& picture)
{
    const int height = static_cast<int>(picture.Pixels.size());
    // front() needs at least one row; every row is taken to be this wide.
    const int width = static_cast<int>(picture.Pixels.front().size());
    const uint32_t paletteSize = static_cast<uint32_t>(picture.Palette.size()) * 4;
    // 14 bytes of file header, 40 of information header and 4 per palette entry.
    const uint32_t pixelOffset = 14 + 40 + paletteSize;

    std::vector<uint8_t> rows;
    for (int stored = 0; stored < height; ++stored) {
        // Unless TopDown, the picture's bottom row is stored first.
        const int y = picture.TopDown ? stored : height - 1 - stored;
        const std::vector<uint8_t> row = PackRow(picture.Pixels[y], picture.BitCount);
        rows.insert(rows.end(), row.begin(), row.end());
    }

    std::vector<uint8_t> file = {'B', 'M'};
    PutLittleEndian(file, pixelOffset + static_cast<uint32_t>(rows.size()), 4);
    PutLittleEndian(file, 0, 4);
    PutLittleEndian(file, pixelOffset, 4);
    PutLittleEndian(file, 40, 4);
    PutLittleEndian(file, static_cast<uint32_t>(width), 4);
    // A negative height marks top-down rows; the cast keeps its two's complement bits.
    PutLittleEndian(file, static_cast<uint32_t>(picture.TopDown ? -height : height), 4);
    PutLittleEndian(file, 1, 2);
    PutLittleEndian(file, static_cast<uint32_t>(picture.BitCount), 2);
    PutLittleEndian(file, 0, 4);  // uncompressed
    PutLittleEndian(file, static_cast<uint32_t>(rows.size()), 4);
    PutLittleEndian(file, 2835, 4);
    PutLittleEndian(file, 2835, 4);
    PutLittleEndian(file, static_cast<uint32_t>(picture.Palette.size()), 4);
    PutLittleEndian(file, 0, 4);
    for (const BmpColor& color : picture.Palette)
        file.insert(file.end(), {color.Blue, color.Green, color.Red, 0});
    file.insert(file.end(), rows.begin(), rows.end());
    return file;
}

BmpColor ExpectedColor(const TestPicture& picture, int x, int y)
{
    const uint32_t value = picture.Pixels[y][x];
    if (picture.BitCount <= 8)
        return picture.Palette[value];
    return {static_cast<uint8_t>(value >> 16), static_cast<uint8_t>(value >> 8), static_cast<uint8_t>(value)};
}
