/*
 * Reads whole files below the folder that DV_ASSETS_DIR names, and decodes unsigned numbers and
 * four-byte tags at given offsets of their bytes. Every field goes through FieldAt, which throws
 * std::out_of_range before any byte past the end is touched. NumberAt adds a width limit of 1 to 4
 * bytes, so every decoded number fits std::uint32_t.
 */
#include "tests/unit/AssetFile.h"

#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>

namespace {

std::span<const std::uint8_t> FieldAt(std::span<const std::uint8_t> bytes, std::size_t offset, std::size_t width)
{
    // The first test keeps size - offset from wrapping, and comparing width with the bytes left
    // avoids an offset + width sum that could wrap: size 10, offset 8, width 4 throws because 4 >
    // 2.
    if (offset > bytes.size() || width > bytes.size() - offset)
        throw std::out_of_range("field at " + std::to_string(offset) + " of " + std::to_string(width) +
                                " bytes lies past the end of " + std::to_string(bytes.size()) + " bytes");
    return bytes.subspan(offset, width);
}

std::span<const std::uint8_t> NumberAt(std::span<const std::uint8_t> bytes, std::size_t offset, std::size_t width)
{
    if (width < 1 || width > sizeof(std::uint32_t))
        throw std::invalid_argument("numbers are 1 to 4 bytes wide, not " + std::to_string(width));
    return FieldAt(bytes, offset, width);
}

} // namespace

std::vector<std::uint8_t> ReadAssetFile(std::string_view relativePath)
{
    const std::string path = std::string(DV_ASSETS_DIR) + "/" + std::string(relativePath);
    std::ifstream file(path, std::ios::binary);
    if (!file)
        throw std::runtime_error("cannot open " + path);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

std::uint32_t LittleEndianAt(std::span<const std::uint8_t> bytes, std::size_t offset, std::size_t width)
{
    std::uint32_t value = 0;
    const auto field = NumberAt(bytes, offset, width);
    // Walks from the last byte back, so the first byte ends up least significant: bytes 0x34 0x12
    // at width 2 give 0x1234.
    for (auto byte = field.rbegin(); byte != field.rend(); ++byte)
        value = value << 8 | *byte;
    return value;
}

std::uint32_t BigEndianAt(std::span<const std::uint8_t> bytes, std::size_t offset, std::size_t width)
{
    std::uint32_t value = 0;
    for (const std::uint8_t byte : NumberAt(bytes, offset, width))
        value = value << 8 | byte;
    return value;
}

std::string_view TagAt(std::span<const std::uint8_t> bytes, std::size_t offset)
{
    const auto field = FieldAt(bytes, offset, 4);
    return {reinterpret_cast<const char*>(field.data()), field.size()};
}
