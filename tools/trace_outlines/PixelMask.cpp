/*
 * Turns BMP or binary PBM bytes into a PixelMask holding 1 for drawing and 0 for background, with
 * rows top first. ReadMaskFile reads the whole file, picks the decoder by the file's ending, and
 * re-throws any decoder error with the path in front. For BMP, every pixel whose colour differs
 * from the lower-left pixel counts as drawing. For PBM, every set bit counts as drawing, and
 * ReadPbmNumber bounds both header sizes by MaxSide before anything is allocated.
 */
#include "tools/trace_outlines/PixelMask.h"

#include "toolkit/BmpFile.h"

#include <cctype>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace {

// Masks larger than this are not ours; refusing them keeps a broken PBM header from allocating gigabytes.
constexpr int MaxSide = 8192;

// Reads the next number of a PBM header, skipping blanks and comments.
int ReadPbmNumber(std::span<const std::uint8_t> file, std::size_t& at)
{
    // A '#' starts a comment that runs to the end of the line; the newline itself is then skipped
    // as a blank on the next pass.
    while (at < file.size() && (std::isspace(file[at]) || file[at] == '#')) {
        if (file[at] == '#')
            while (at < file.size() && file[at] != '\n')
                ++at;
        else
            ++at;
    }
    int value = 0;
    const std::size_t start = at;
    // The value <= MaxSide condition stops reading digits before int can overflow. For example,
    // "99999" stops at 9999, which then fails the range check.
    while (at < file.size() && std::isdigit(file[at]) && value <= MaxSide)
        value = value * 10 + (file[at++] - '0');
    if (at == start)
        throw std::runtime_error("PBM header lacks its size");
    if (value < 1 || value > MaxSide)
        throw std::runtime_error("PBM size " + std::to_string(value) + " is out of range");
    return value;
}

} // namespace

PixelMask MaskFromBmp(std::span<const std::uint8_t> file)
{
    const BmpImage image = ReadBmpFile(file);
    // The mask is indexed by the same (x, y) as PixelColor, so y = Height - 1 is the bottom row.
    const BmpColor background = image.PixelColor(0, image.Height - 1);
    PixelMask mask{image.Width, image.Height, std::vector<std::uint8_t>(std::size_t(image.Width) * image.Height)};
    for (int y = 0; y < mask.Height; ++y)
        for (int x = 0; x < mask.Width; ++x)
            mask.Pixels[std::size_t(y) * mask.Width + x] = !(image.PixelColor(x, y) == background);
    return mask;
}

PixelMask MaskFromPbm(std::span<const std::uint8_t> file)
{
    if (file.size() < 2 || file[0] != 'P' || file[1] != '4')
        throw std::runtime_error("not a binary PBM file (P4)");
    std::size_t at = 2;
    const int width = ReadPbmNumber(file, at);
    const int height = ReadPbmNumber(file, at);
    // Exactly one blank byte ends the header and the raster starts right after it. For example,
    // with "P4\n3 2\n", at points at the final '\n'.
    if (at >= file.size() || !std::isspace(file[at]))
        throw std::runtime_error("PBM header is not ended by a blank");
    ++at;

    // Each row is padded to whole bytes: a width of 10 gives 2 bytes per row, and the last 6 bits
    // are ignored.
    const std::size_t rowSize = (std::size_t(width) + 7) / 8;
    // The earlier check guarantees at < file.size(), so the subtraction cannot wrap. Any bytes
    // after the raster are ignored.
    if (file.size() - at < rowSize * height)
        throw std::runtime_error("PBM pixel data is truncated");
    PixelMask mask{width, height, std::vector<std::uint8_t>(std::size_t(width) * height)};
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            mask.Pixels[std::size_t(y) * width + x] = file[at + y * rowSize + x / 8] >> (7 - x % 8) & 1;
    return mask;
}

PixelMask ReadMaskFile(const std::string& path)
{
    std::ifstream stream(path, std::ios::binary);
    if (!stream)
        throw std::runtime_error(path + ": cannot be read");
    const std::vector<std::uint8_t> file{std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>()};
    // The unknown-type error is thrown inside the try so it gets the path prefix too. The ending
    // match is case-sensitive.
    try {
        if (path.ends_with(".bmp"))
            return MaskFromBmp(file);
        if (path.ends_with(".pbm"))
            return MaskFromPbm(file);
        throw std::runtime_error("unknown picture type (.bmp or .pbm expected)");
    } catch (const std::runtime_error& error) {
        throw std::runtime_error(path + ": " + error.what());
    }
}
