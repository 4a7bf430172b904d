#pragma once
// BMP files made up for tests of the reader and of the toolkit's bitmaps.

#include "toolkit/BmpFile.h"

#include <cstdint>
#include <vector>

// The fire's placeholder picture, written out byte by byte: 1 x 1 pixel, 1 bit per pixel, palette black and white,
// the pixel white; 66 bytes.
extern const std::vector<uint8_t> WhitePixelBmp;

struct TestPicture {
    int BitCount = 24;
    std::vector<BmpColor> Palette;  // written for 8 bits per pixel and fewer
    // Top row first. Palette indices, or 0xRRGGBB above 8 bits per pixel.
    std::vector<std::vector<uint32_t>> Pixels;
    bool TopDown = false;
};

// A well-formed uncompressed BMP file with a 40-byte information header and padded rows.
std::vector<uint8_t> MakeBmpFile(const TestPicture& picture);

// The colour the picture shows at (x, y), y = 0 being the top row.
BmpColor ExpectedColor(const TestPicture& picture, int x, int y);
