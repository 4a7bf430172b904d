#pragma once
// BMP files as the launcher's pictures are stored: uncompressed, 1, 4, 8, 24 or 32 bits per pixel, rows bottom-up or
// top-down. Portable, so the reader is unit-tested and fuzzed natively; the toolkit's bitmaps are made from it.

#include <cstddef>
#include <cstdint>
#include <span>
#include <stdexcept>
#include <vector>

// A file that is not a BMP of the kind above, or that promises more bytes than it has.
class EBmpError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct BmpColor {
    uint8_t Red = 0, Green = 0, Blue = 0;
    bool operator==(const BmpColor&) const = default;
};

// A checked view of a BMP file; the pixel rows stay in the caller's bytes, which must outlive it.
struct BmpImage {
    int Width = 0;
    int Height = 0;  // always positive; TopDown tells the stored order
    int BitCount = 0;
    bool TopDown = false;
    std::vector<BmpColor> Palette;  // as many entries as the file declares; empty above 8 bits per pixel
    size_t Stride = 0;  // bytes per stored row, padded to a multiple of 4
    std::span<const uint8_t> Rows;  // Height rows of Stride bytes, in stored order

    // Row y of the picture, y = 0 being the top row, whichever order the file stores.
    std::span<const uint8_t> Row(int y) const;
    // The colour of the pixel at (x, y), y = 0 being the top row. Throws EBmpError outside the picture and for an
    // index past the palette.
    BmpColor PixelColor(int x, int y) const;
};

BmpImage ReadBmpFile(std::span<const uint8_t> file);
