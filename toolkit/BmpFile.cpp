/*
 * Checks a BMP file and describes it without copying its pixels. ReadBmpFile reads the header
 * fields little-endian, rejects any kind of file it does not handle and checks every length
 * against the real size of the file. It then returns a BmpImage whose rows point into the caller's
 * bytes. Row maps a top-down y to the stored row, and PixelColor uses Row to unpack one pixel from
 * its bytes or its palette index.
 */
#include "BmpFile.h"

#include <climits>
#include <string>

namespace {

constexpr size_t FileHeaderSize = 14;
constexpr uint32_t InfoHeaderSize = 40, V4HeaderSize = 108, V5HeaderSize = 124;
constexpr uint32_t UncompressedRgb = 0;

// Offset is compared first, so file.size() - offset cannot wrap. The length is 64-bit, so a
// product such as count * 4 cannot overflow before the check.
void RequireBytes(std::span<const uint8_t> file, size_t offset, uint64_t length)
{
    if (offset > file.size() || file.size() - offset < length)
        throw EBmpError("BMP file is truncated");
}

uint32_t LittleEndian(std::span<const uint8_t> file, size_t offset, size_t width)
{
    RequireBytes(file, offset, width);
    uint32_t value = 0;
    // The loop runs from the last byte down, so the first byte ends up lowest: bytes 0x01 0x02
    // give 0x0201.
    for (size_t i = width; i-- > 0;)
        value = value << 8 | file[offset + i];
    return value;
}

bool IsPaletted(int bitCount)
{
    return bitCount <= 8;
}

std::vector<BmpColor> ReadPalette(std::span<const uint8_t> file, size_t offset, uint32_t count)
{
    RequireBytes(file, offset, uint64_t{count} * 4);
    std::vector<BmpColor> palette(count);
    for (BmpColor& color : palette) {
        // Stored blue, green, red and one unused byte.
        color = {file[offset + 2], file[offset + 1], file[offset]};
        offset += 4;
    }
    return palette;
}

} // namespace

BmpImage ReadBmpFile(std::span<const uint8_t> file)
{
    if (file.size() < 2 || file[0] != 'B' || file[1] != 'M')
        throw EBmpError("Not a BMP file");
    // The size field in the file header is not trusted: every length below is checked against the real size.
    const uint32_t pixelOffset = LittleEndian(file, 10, 4);
    const uint32_t headerSize = LittleEndian(file, FileHeaderSize, 4);
    if (headerSize != InfoHeaderSize && headerSize != V4HeaderSize && headerSize != V5HeaderSize)
        throw EBmpError("Unsupported BMP header size " + std::to_string(headerSize));
    // Checks that the whole declared header is present, not just the fields read below.
    RequireBytes(file, FileHeaderSize, headerSize);

    const auto width = static_cast<int32_t>(LittleEndian(file, 18, 4));
    const auto height = static_cast<int32_t>(LittleEndian(file, 22, 4));
    const uint32_t planes = LittleEndian(file, 26, 2);
    const uint32_t bitCount = LittleEndian(file, 28, 2);
    const uint32_t compression = LittleEndian(file, 30, 4);
    const uint32_t colorsUsed = LittleEndian(file, 46, 4);

    // INT32_MIN is refused because negating it for Height would overflow.
    if (width <= 0 || height == 0 || height == INT32_MIN)
        throw EBmpError("Invalid BMP size " + std::to_string(width) + " x " + std::to_string(height));
    if (planes != 1)
        throw EBmpError("Invalid BMP plane count " + std::to_string(planes));
    if (bitCount != 1 && bitCount != 4 && bitCount != 8 && bitCount != 24 && bitCount != 32)
        throw EBmpError("Unsupported BMP bit count " + std::to_string(bitCount));
    if (compression != UncompressedRgb)
        throw EBmpError("Unsupported BMP compression " + std::to_string(compression));

    BmpImage image;
    image.Width = width;
    image.Height = height < 0 ? -height : height;
    image.BitCount = static_cast<int>(bitCount);
    image.TopDown = height < 0;

    // Above 8 bits per pixel a colour table is only a hint for palette devices: it is skipped like the header.
    uint32_t paletteCount = colorsUsed;
    const size_t paletteOffset = FileHeaderSize + headerSize;
    if (IsPaletted(image.BitCount)) {
        // A table can hold at most 1 << bitCount colours, which is 16 at 4 bits. A count of zero
        // means the full table.
        if (paletteCount > 1u << bitCount)
            throw EBmpError("BMP palette of " + std::to_string(colorsUsed) + " colours for " +
                            std::to_string(bitCount) + " bits per pixel");
        if (paletteCount == 0)
            paletteCount = 1u << bitCount;
        image.Palette = ReadPalette(file, paletteOffset, paletteCount);
    }
    // Above 8 bits, paletteCount is still the declared colorsUsed, so a skipped table must also
    // fit before the pixels.
    if (pixelOffset < paletteOffset + uint64_t{paletteCount} * 4)
        throw EBmpError("BMP pixels overlap its headers");

    // Each row's bits are rounded up to whole 32-bit words. For example, 3 pixels at 24 bits are
    // 72 bits, which become 3 words, or 12 bytes.
    const uint64_t stride = (uint64_t{static_cast<uint32_t>(width)} * bitCount + 31) / 32 * 4;
    const uint64_t rowsSize = stride * static_cast<uint64_t>(image.Height);
    // Once this passes, rowsSize is no more than the file's size, so the size_t casts below lose
    // nothing.
    RequireBytes(file, pixelOffset, rowsSize);
    image.Stride = static_cast<size_t>(stride);
    image.Rows = file.subspan(pixelOffset, static_cast<size_t>(rowsSize));
    return image;
}

std::span<const uint8_t> BmpImage::Row(int y) const
{
    if (y < 0 || y >= Height)
        throw EBmpError("Row " + std::to_string(y) + " is outside the BMP picture");
    const int stored = TopDown ? y : Height - 1 - y;
    return Rows.subspan(static_cast<size_t>(stored) * Stride, Stride);
}

BmpColor BmpImage::PixelColor(int x, int y) const
{
    if (x < 0 || x >= Width)
        throw EBmpError("Column " + std::to_string(x) + " is outside the BMP picture");
    const std::span<const uint8_t> row = Row(y);
    if (!IsPaletted(BitCount)) {
        // Three bytes per pixel at 24 bits and four at 32, stored blue first. The fourth byte is
        // not read.
        const size_t at = static_cast<size_t>(x) * (BitCount / 8);
        return {row[at + 2], row[at + 1], row[at]};
    }
    // Indices are packed most significant bits first.
    const size_t bit = static_cast<size_t>(x) * BitCount;
    // For 4 bits at x = 3, bit is 12 and shift is 8 - 4 - 4 = 0, which gives the low half of byte
    // 1. For 1 bit at x = 0, shift is 7, the top bit.
    const unsigned shift = 8 - BitCount - bit % 8;
    const size_t index = (row[bit / 8] >> shift) & ((1u << BitCount) - 1);
    // A file that declares fewer colours than its bits can index can still hold larger indices in
    // its pixels.
    if (index >= Palette.size())
        throw EBmpError("BMP pixel index " + std::to_string(index) + " is past the palette");
    return Palette[index];
}
