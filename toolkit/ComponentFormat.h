#pragma once
// The layout of a component stream, shared by the launcher's reader and the build's writer.

#include <array>
#include <cstddef>
#include <cstdint>
#include <limits>

namespace DfmFormat {

inline constexpr std::array<uint8_t, 4> Signature{'T', 'P', 'F', '0'};

// The type byte before each value; the numbering is the format's.
enum class ValueType : uint8_t {
    Null, List, Int8, Int16, Int32, Extended, String, Ident, False, True, Binary, Set, LongString, Nil,
    Collection, Single, Currency, Date, WideString, Int64, Utf8String,
};

// An object may start with a byte 0xF0 | flags; flag ChildPos is followed by an integer.
inline constexpr uint8_t PrefixMark = 0xF0;
inline constexpr uint8_t KnownPrefixFlags = 0x07;
inline constexpr uint8_t ChildPosFlag = 0x02;

inline constexpr std::size_t MaxShortString = 255;
inline constexpr std::size_t MaxLength = std::numeric_limits<int32_t>::max();

} // namespace DfmFormat
