#pragma once
// A small reader of TrueType (sfnt) files: the table directory and the name records, enough to check a font asset.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

struct SfntTable {
    std::string tag;
    std::uint32_t checksum;
    std::uint32_t offset;
    std::uint32_t length;
};

struct SfntName {
    std::uint16_t platformId;
    std::uint16_t encodingId;
    std::uint16_t languageId;
    std::uint16_t nameId;
    // Characters outside ASCII read as '?': the names checked here are plain ASCII.
    std::string text;
};

struct SfntFont {
    std::uint32_t version;
    std::vector<SfntTable> tables;
    std::vector<SfntName> names;
};

// Throws std::out_of_range when a table or string lies outside the file, std::runtime_error when there is no name table.
SfntFont ReadSfnt(std::span<const std::uint8_t> file);

// The sum of the bytes as big-endian 32-bit words, the last one padded with zeros.
std::uint32_t SfntChecksum(std::span<const std::uint8_t> bytes);
