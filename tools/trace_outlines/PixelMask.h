#pragma once
// Which pixels of a picture belong to the drawing, read from the picture files the outlines are traced from.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

struct PixelMask {
    int Width = 0;
    int Height = 0;
    std::vector<std::uint8_t> Pixels;  // 1 for drawing, 0 for background; rows top first

    bool At(int x, int y) const  // outside the picture counts as background
    {
        return x >= 0 && y >= 0 && x < Width && y < Height && Pixels[std::size_t(y) * Width + x] != 0;
    }
};

// An uncompressed BMP (see toolkit/BmpFile.h). The background is the colour of its lower-left pixel,
// the colour the menu window leaves out when it draws the picture.
PixelMask MaskFromBmp(std::span<const std::uint8_t> file);

// A binary PBM (P4): black pixels are the drawing.
PixelMask MaskFromPbm(std::span<const std::uint8_t> file);

// Reads a .bmp or .pbm file; throws std::runtime_error naming the file on any fault.
PixelMask ReadMaskFile(const std::string& path);
