#pragma once
// Reading the checked-in asset files and the numbers stored in them, for tests of the assets themselves.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

// The whole file at relativePath below the assets folder; throws std::runtime_error when it cannot be read.
std::vector<std::uint8_t> ReadAssetFile(std::string_view relativePath);

// The unsigned number of width bytes (1 to 4) at offset; throws std::out_of_range past the end.
std::uint32_t LittleEndianAt(std::span<const std::uint8_t> bytes, std::size_t offset, std::size_t width);
std::uint32_t BigEndianAt(std::span<const std::uint8_t> bytes, std::size_t offset, std::size_t width);

// The four bytes at offset as text, for chunk ids and table tags.
std::string_view TagAt(std::span<const std::uint8_t> bytes, std::size_t offset);
