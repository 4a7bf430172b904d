/*
 * Reads what the font tests need from an sfnt file, with every number big-endian: the leading
 * version word, the table directory and the name records. ReadSfnt reads the directory first, then
 * the first table tagged "name", and decodes its strings to ASCII. SfntChecksum adds up a byte
 * span as 32-bit words.
 */
#include "tests/unit/SfntReader.h"

#include "tests/unit/AssetFile.h"

#include <algorithm>
#include <stdexcept>

namespace {

constexpr std::uint16_t MacintoshPlatform = 1;

std::vector<SfntTable> ReadTableDirectory(std::span<const std::uint8_t> file)
{
    // The table count sits at offset 4. Each 16-byte record from offset 12 holds a tag, a
    // checksum, an offset and a length.
    const std::uint32_t count = BigEndianAt(file, 4, 2);
    std::vector<SfntTable> tables;
    for (std::uint32_t i = 0; i < count; ++i) {
        const std::size_t record = 12 + 16 * i;
        SfntTable table{std::string(TagAt(file, record)), BigEndianAt(file, record + 4, 4),
                        BigEndianAt(file, record + 8, 4), BigEndianAt(file, record + 12, 4)};
        // The length is compared with the bytes left after the offset, so offset + length cannot
        // overflow.
        if (table.offset > file.size() || table.length > file.size() - table.offset)
            throw std::out_of_range("table " + table.tag + " lies outside the file");
        tables.push_back(table);
    }
    return tables;
}

std::string DecodeName(std::span<const std::uint8_t> bytes, std::uint16_t platformId)
{
    // Codes of 0x80 and above become '?', so only ASCII survives. A trailing odd byte in a
    // two-byte string is dropped.
    const std::size_t width = platformId == MacintoshPlatform ? 1 : 2;  // Mac Roman bytes, else UTF-16BE
    std::string text;
    for (std::size_t at = 0; at + width <= bytes.size(); at += width) {
        const std::uint32_t code = BigEndianAt(bytes, at, width);
        text += code < 0x80 ? static_cast<char>(code) : '?';
    }
    return text;
}

std::vector<SfntName> ReadNames(std::span<const std::uint8_t> table)
{
    const std::uint32_t count = BigEndianAt(table, 2, 2);
    // The string storage offset is clamped to the table size, so subspan is never asked to start
    // past the end. Records are 12 bytes, starting at byte 6.
    const auto strings = table.subspan(std::min<std::size_t>(BigEndianAt(table, 4, 2), table.size()));
    std::vector<SfntName> names;
    for (std::uint32_t i = 0; i < count; ++i) {
        const std::size_t record = 6 + 12 * i;
        const auto platformId = static_cast<std::uint16_t>(BigEndianAt(table, record, 2));
        const std::uint32_t length = BigEndianAt(table, record + 8, 2);
        const std::uint32_t offset = BigEndianAt(table, record + 10, 2);
        if (offset > strings.size() || length > strings.size() - offset)
            throw std::out_of_range("name record " + std::to_string(i) + " lies outside the name table");
        names.push_back({platformId, static_cast<std::uint16_t>(BigEndianAt(table, record + 2, 2)),
                         static_cast<std::uint16_t>(BigEndianAt(table, record + 4, 2)),
                         static_cast<std::uint16_t>(BigEndianAt(table, record + 6, 2)),
                         DecodeName(strings.subspan(offset, length), platformId)});
    }
    return names;
}

} // namespace

SfntFont ReadSfnt(std::span<const std::uint8_t> file)
{
    SfntFont font{BigEndianAt(file, 0, 4), ReadTableDirectory(file), {}};
    const auto name = std::ranges::find(font.tables, "name", &SfntTable::tag);
    if (name == font.tables.end())
        throw std::runtime_error("the font has no name table");
    font.names = ReadNames(file.subspan(name->offset, name->length));
    return font;
}

std::uint32_t SfntChecksum(std::span<const std::uint8_t> bytes)
{
    std::uint32_t sum = 0;
    for (std::size_t at = 0; at < bytes.size(); at += 4) {
        const std::size_t width = std::min<std::size_t>(4, bytes.size() - at);
        // A short last word is padded with zero bytes on the right. For example, three trailing
        // bytes are shifted left by 8. The sum wraps modulo 2^32.
        sum += BigEndianAt(bytes, at, width) << (8 * (4 - width));
    }
    return sum;
}
