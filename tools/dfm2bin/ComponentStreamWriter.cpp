/*
 * Turns a parsed window definition into the binary component stream. The stream is the signature,
 * then each object as an optional prefix mark, its class name, its object name, its properties as
 * name and typed value, a zero, its children and another zero. StreamWriter appends bytes and
 * enforces the length limits, raising EStreamError. WriteValue picks a type tag for each kind of
 * value, and WriteInteger picks the narrowest integer width. MakePictureData packs a picture
 * setting: the class name as a short string, then a 4-byte length and the file.
 */
#include "ComponentStreamWriter.h"

#include "toolkit/ComponentFormat.h"

#include <algorithm>
#include <iterator>
#include <limits>
#include <type_traits>

namespace {

using namespace DfmFormat;

class StreamWriter {
public:
    std::vector<uint8_t> Bytes;

    void Byte(uint8_t value) { Bytes.push_back(value); }
    void Type(ValueType type) { Byte(static_cast<uint8_t>(type)); }

    // Writes the low byte first, so width 2 on 0x1234 gives 34 12.
    void LittleEndian(uint64_t value, size_t width)
    {
        for (size_t k = 0; k < width; ++k)
            Byte(static_cast<uint8_t>(value >> (8 * k)));
    }

    void Raw(std::span<const uint8_t> bytes) { Bytes.insert(Bytes.end(), bytes.begin(), bytes.end()); }
    void Raw(std::string_view text) { Bytes.insert(Bytes.end(), text.begin(), text.end()); }

    void ShortString(std::string_view text, const std::string& what)
    {
        // A short string has a one-byte length. The error quotes only its first 40 bytes.
        if (text.size() > MaxShortString)
            throw EStreamError(what + " \"" + std::string(text.substr(0, 40)) + "...\" is longer than 255 bytes");
        Byte(static_cast<uint8_t>(text.size()));
        Raw(text);
    }

    void Length(size_t length, const std::string& what)
    {
        // Lengths are checked against MaxLength, then written as 4 little-endian bytes.
        if (length > MaxLength)
            throw EStreamError(what + " is too long for a component stream");
        LittleEndian(length, 4);
    }

    void Name(std::string_view name, const std::string& what)
    {
        if (name.empty()) // an empty name ends a list
            throw EStreamError(what + " is empty");
        ShortString(name, what);
    }
};

void WriteInteger(StreamWriter& writer, int64_t value, const std::string& what)
{
    struct Width { ValueType Type; size_t Bytes; int64_t Min, Max; };
    static constexpr Width Widths[] = {
        {ValueType::Int8, 1, INT8_MIN, INT8_MAX},
        {ValueType::Int16, 2, INT16_MIN, INT16_MAX},
        {ValueType::Int32, 4, INT32_MIN, INT32_MAX},
    };
    // Takes the first, narrowest width whose range holds the value. For example, 200 is too large
    // for Int8, so it goes as Int16, bytes C8 00.
    const auto width = std::find_if(std::begin(Widths), std::end(Widths),
                                    [value](const Width& w) { return value >= w.Min && value <= w.Max; });
    // The launcher reads no wider integer.
    if (width == std::end(Widths))
        throw EStreamError(what + ", " + std::to_string(value) + ", does not fit in 32 bits");
    writer.Type(width->Type);
    // The cast keeps two's complement, so -1 as Int8 is the byte FF.
    writer.LittleEndian(static_cast<uint64_t>(value), width->Bytes);
}

void WriteValue(StreamWriter& writer, const DfmProperty& property)
{
    const std::string what = "value of " + property.Name;
    // A generic lambda, resolved at compile time for each kind of value. The static_assert makes
    // any further kind fail to compile until it is handled.
    const auto write = [&](const auto& value) {
        using Kind = std::decay_t<decltype(value)>;
        if constexpr (std::is_same_v<Kind, int64_t>) {
            WriteInteger(writer, value, what);
        } else if constexpr (std::is_same_v<Kind, bool>) {
            writer.Type(value ? ValueType::True : ValueType::False);
        } else if constexpr (std::is_same_v<Kind, std::string>) {
            // Strings within the short limit get a one-byte length; longer ones go as LongString
            // with a 4-byte length.
            if (value.size() <= MaxShortString) {
                writer.Type(ValueType::String);
                writer.ShortString(value, what);
            } else {
                writer.Type(ValueType::LongString);
                writer.Length(value.size(), what);
                writer.Raw(value);
            }
        } else if constexpr (std::is_same_v<Kind, DfmIdent>) {
            writer.Type(ValueType::Ident);
            writer.ShortString(value.Name, what);
        } else if constexpr (std::is_same_v<Kind, DfmSet>) {
            writer.Type(ValueType::Set);
            // Set members are names ended by a zero byte, so Name refuses an empty member, which
            // would end the set early.
            for (const std::string& member : value.Members)
                writer.Name(member, "member of " + what);
            writer.Byte(0);
        } else {
            static_assert(std::is_same_v<Kind, DfmBinary>);
            writer.Type(ValueType::Binary);
            writer.Length(value.size(), what);
            writer.Raw(value);
        }
    };
    std::visit(write, property.Value);
}

void WriteObject(StreamWriter& writer, const DfmObject& object, int level)
{
    // The root is level 1, so DfmMaxNesting counts the root.
    if (level > DfmMaxNesting)
        throw EStreamError("objects nested deeper than " + std::to_string(DfmMaxNesting) + " levels");
    // A class name of 240 bytes or more would begin like the object prefix: a prefix without flags keeps it apart.
    if (object.ClassName.size() >= PrefixMark)
        writer.Byte(PrefixMark);
    writer.Name(object.ClassName, "class name of " + object.Name);
    // The object name goes through ShortString rather than Name, so it may be empty.
    writer.ShortString(object.Name, "object name");
    for (const DfmProperty& property : object.Properties) {
        writer.Name(property.Name, "property name in " + object.Name);
        WriteValue(writer, property);
    }
    // This zero ends the property list; the one after the children ends the child list.
    writer.Byte(0);
    for (const DfmObject& child : object.Children)
        WriteObject(writer, child, level + 1);
    writer.Byte(0);
}

} // namespace

std::vector<uint8_t> WriteComponentStream(const DfmObject& root)
{
    // The writer starts out holding the signature bytes.
    StreamWriter writer{{Signature.begin(), Signature.end()}};
    WriteObject(writer, root, 1);
    return std::move(writer.Bytes);
}

DfmBinary MakePictureData(std::string_view className, std::span<const uint8_t> file)
{
    // The length field has 4 bytes, so a larger file is refused rather than written with a cut-off
    // length.
    if (file.size() > std::numeric_limits<uint32_t>::max())
        throw EStreamError("a picture of " + std::to_string(file.size()) + " bytes is too large");
    StreamWriter writer;
    writer.ShortString(className, "picture class name");
    writer.LittleEndian(file.size(), 4);
    writer.Raw(file);
    return std::move(writer.Bytes);
}
