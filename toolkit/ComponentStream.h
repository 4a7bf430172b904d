#pragma once
// Window definitions as the launcher reads them: the binary component stream ("TPF0") that it embeds. Portable: the
// build's converter (tools/dfm2bin, which also writes streams) and the fuzzers use it natively.

#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

// A malformed definition. Never a crash: every reader error ends here.
class EStreamError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct DfmIdent {
    std::string Name;  // an enumeration value, a colour name or the name of a method or component
    bool operator==(const DfmIdent&) const = default;
};
struct DfmSet {
    std::vector<std::string> Members;
    bool operator==(const DfmSet&) const = default;
};
using DfmBinary = std::vector<uint8_t>;

// One setting's value: the kinds that window definitions hold. Integers, stored in 8, 16 or 32 bits, as int64_t;
// texts as std::string, 8-bit in the ANSI code page as written.
using DfmValue = std::variant<int64_t, bool, std::string, DfmIdent, DfmSet, DfmBinary>;

struct DfmProperty {
    std::string Name;  // dotted for nested objects: "Font.Name", "Picture.Data"
    DfmValue Value;
    bool operator==(const DfmProperty&) const = default;
};

struct DfmObject {
    std::string ClassName;
    std::string Name;
    std::vector<DfmProperty> Properties;  // in stream order
    std::vector<DfmObject> Children;      // in stream order
    bool operator==(const DfmObject&) const = default;
};

// The deepest nesting of objects that the readers and the writer accept; the window itself is level 1.
inline constexpr int DfmMaxNesting = 32;

// Reads a whole stream: signature, one object, nothing after it.
DfmObject ReadComponentStream(std::span<const uint8_t> bytes);

// A picture setting's bytes: one length byte, the picture's class name, a 32-bit little-endian count and the file.
struct DfmPicture {
    std::string ClassName;
    std::span<const uint8_t> File;
};
DfmPicture ReadPictureData(std::span<const uint8_t> data);
