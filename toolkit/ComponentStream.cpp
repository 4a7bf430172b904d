/*
 * Parses a component stream into a tree of DfmObject, and splits picture settings into a class
 * name and file bytes. StreamReader walks one byte span with a single offset. Every read is
 * bounds-checked, and every error is thrown as EStreamError naming the source and offset.
 * ReadComponentStream checks the signature and then reads one root object. ReadObject reads an
 * optional prefix, the class and object names, and properties until an empty name, each value
 * decoded by ReadValue. It then reads child objects recursively until a zero byte.
 */
#include "ComponentStream.h"

#include "ComponentFormat.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace {

using namespace DfmFormat;

class StreamReader {
public:
    StreamReader(std::span<const uint8_t> bytes, std::string_view source) : FBytes(bytes), FSource(source) {}

    [[noreturn]] void Fail(const std::string& message) const
    {
        // The message reads, for example, "component stream, offset 12: truncated signature: …".
        throw EStreamError(std::string(FSource) + ", offset " + std::to_string(FOffset) + ": " + message);
    }

    bool AtEnd() const { return FOffset == FBytes.size(); }
    size_t Remaining() const { return FBytes.size() - FOffset; }

    std::span<const uint8_t> Take(size_t count, const std::string& what)
    {
        if (count > Remaining())
            Fail("truncated " + what + ": " + std::to_string(count) + " bytes needed, " +
                 std::to_string(Remaining()) + " left");
        // The span points into the caller's bytes, so nothing is copied. The offset moves only
        // after the bounds check has passed.
        const auto taken = FBytes.subspan(FOffset, count);
        FOffset += count;
        return taken;
    }

    uint8_t Byte(const std::string& what) { return Take(1, what)[0]; }

    uint8_t PeekByte(const std::string& what)
    {
        if (AtEnd())
            Fail("truncated " + what + ": the stream ends");
        return FBytes[FOffset];
    }

    uint64_t LittleEndian(size_t width, const std::string& what)
    {
        uint64_t value = 0;
        const auto bytes = Take(width, what);
        // The bytes are taken from last to first. For width 2, the bytes 0x34 0x12 give 0x1234.
        for (size_t k = width; k-- > 0;)
            value = value << 8 | bytes[k];
        return value;
    }

    int64_t SignedInteger(size_t width, const std::string& what)
    {
        const uint64_t value = LittleEndian(width, what);
        const unsigned unused = static_cast<unsigned>(64 - 8 * width);
        // The value is shifted to the top of 64 bits and back with an arithmetic shift, which
        // extends the sign. For width 1, byte 0xFF becomes -1, while 0x7F stays 127.
        return static_cast<int64_t>(value << unused) >> unused;
    }

    // A 32-bit count of units of unitSize bytes that must all lie within the stream.
    size_t Count(size_t unitSize, const std::string& what)
    {
        const int64_t count = SignedInteger(4, "length of " + what);
        if (count < 0)
            Fail("negative length " + std::to_string(count) + " of " + what);
        // Dividing the remaining bytes, instead of multiplying the count, cannot overflow. With 10
        // bytes left and unitSize 1, a count of 11 fails here, before any read.
        if (static_cast<uint64_t>(count) > Remaining() / unitSize)
            Fail("length " + std::to_string(count) + " of " + what + " lies beyond the " +
                 std::to_string(Remaining()) + " bytes left");
        return static_cast<size_t>(count);
    }

    std::string Text(size_t length, const std::string& what)
    {
        const auto bytes = Take(length, what);
        return {bytes.begin(), bytes.end()};
    }

    // A single length byte, then that many bytes. An empty string is therefore one zero byte,
    // which ends property lists and sets.
    std::string ShortString(const std::string& what) { return Text(Byte("length of " + what), what); }

private:
    std::span<const uint8_t> FBytes;
    std::string_view FSource;
    size_t FOffset = 0;
};

DfmValue ReadValue(StreamReader& reader, const std::string& property)
{
    const std::string what = "value of " + property;
    const uint8_t type = reader.Byte("type of " + what);
    // Any type byte not listed, including ones beyond the enumeration, reaches default. Fail never
    // returns, so default needs no return.
    switch (static_cast<ValueType>(type)) {
    case ValueType::Int8: return reader.SignedInteger(1, what);
    case ValueType::Int16: return reader.SignedInteger(2, what);
    case ValueType::Int32: return reader.SignedInteger(4, what);
    case ValueType::String: return reader.ShortString(what);
    case ValueType::LongString: return reader.Text(reader.Count(1, what), what);
    case ValueType::Ident: return DfmIdent{reader.ShortString(what)};
    case ValueType::False: return false;
    case ValueType::True: return true;
    case ValueType::Binary: {
        const auto bytes = reader.Take(reader.Count(1, what), what);
        return DfmBinary(bytes.begin(), bytes.end());
    }
    case ValueType::Set: {
        DfmSet set;
        // Members are read until an empty name. A set with no members is just that one zero byte.
        for (std::string member = reader.ShortString(what); !member.empty(); member = reader.ShortString(what))
            set.Members.push_back(std::move(member));
        return set;
    }
    default:  // reals, 64-bit integers and wide or UTF-8 texts too: no window definition holds one
        reader.Fail("unsupported value type " + std::to_string(type) + " in property " + property);
    }
}

void SkipObjectPrefix(StreamReader& reader)
{
    const uint8_t prefix = reader.PeekByte("object");
    // A first byte whose high nibble is not 0xF is left in place, to be read as the length of the
    // class name.
    if ((prefix & 0xF0) != PrefixMark)
        return;
    // Only the low three flag bits are accepted. For example, 0xF2 passes and 0xF8 fails.
    if ((prefix & ~KnownPrefixFlags & 0x0F) != 0)
        reader.Fail("unknown object flags " + std::to_string(prefix & 0x0F));
    reader.Byte("object flags");
    if (prefix & ChildPosFlag) {
        const uint8_t type = reader.Byte("type of child position");
        const size_t widths[] = {0, 0, 1, 2, 4};
        // The range check keeps the index within 2 to 4. Int8 (2) takes 1 byte, Int16 (3) takes 2
        // bytes and Int32 (4) takes 4 bytes. The position is skipped, not kept.
        if (type < static_cast<uint8_t>(ValueType::Int8) || type > static_cast<uint8_t>(ValueType::Int32))
            reader.Fail("child position of value type " + std::to_string(type) + " is not an integer");
        reader.Take(widths[type], "child position");
    }
}

DfmObject ReadObject(StreamReader& reader, int level)
{
    // The root is level 1, so a child at level 33 fails. This bounds the recursion that a hostile
    // stream could otherwise drive.
    if (level > DfmMaxNesting)
        reader.Fail("objects nested deeper than " + std::to_string(DfmMaxNesting) + " levels");
    SkipObjectPrefix(reader);
    DfmObject object;
    object.ClassName = reader.ShortString("class name");
    if (object.ClassName.empty())
        reader.Fail("an object without a class name");
    object.Name = reader.ShortString("object name of a " + object.ClassName);
    // Used only in error messages, so that an unnamed object is reported by its class.
    const std::string owner = object.Name.empty() ? object.ClassName : object.Name;
    for (std::string name = reader.ShortString("property name in " + owner); !name.empty();
         name = reader.ShortString("property name in " + owner)) {
        DfmValue value = ReadValue(reader, name);
        object.Properties.push_back({std::move(name), std::move(value)});
    }
    // A zero byte ends the children. Any other byte is left for the nested ReadObject to consume
    // as a prefix or a class-name length.
    while (reader.PeekByte("children of " + owner) != 0)
        object.Children.push_back(ReadObject(reader, level + 1));
    // Consumes the zero byte that ends this object.
    reader.Byte("end of " + owner);
    return object;
}

} // namespace

DfmObject ReadComponentStream(std::span<const uint8_t> bytes)
{
    StreamReader reader(bytes, "component stream");
    const auto signature = reader.Take(Signature.size(), "signature");
    if (!std::equal(signature.begin(), signature.end(), Signature.begin()))
        reader.Fail("the signature is not TPF0");
    DfmObject root = ReadObject(reader, 1);
    // Trailing data is rejected. One extra byte reads "1 byte after the end of the root object".
    if (!reader.AtEnd())
        reader.Fail(std::to_string(reader.Remaining()) + (reader.Remaining() == 1 ? " byte" : " bytes") +
                    " after the end of the root object");
    return root;
}

DfmPicture ReadPictureData(std::span<const uint8_t> data)
{
    StreamReader reader(data, "picture data");
    DfmPicture picture;
    const auto className = reader.Take(reader.Byte("length of the picture's class name"), "picture's class name");
    picture.ClassName.assign(className.begin(), className.end());
    const uint64_t count = reader.LittleEndian(4, "picture's byte count");
    // The count must equal exactly what follows, neither less nor more. File is a span into data,
    // so data must outlive the picture.
    if (count != reader.Remaining())
        reader.Fail("the picture's byte count " + std::to_string(count) + " differs from the " +
                    std::to_string(reader.Remaining()) + " bytes that follow it");
    picture.File = reader.Take(count, "picture");
    return picture;
}
