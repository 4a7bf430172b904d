/*
 * Checks the component stream reader against the writer of the dfm2bin tool: trees of DfmObject
 * must come back unchanged from WriteComponentStream then ReadComponentStream, the writer must
 * choose the byte layouts pinned here, and bad input on either side must raise EStreamError with a
 * message saying where and why. Expected bytes are built by hand, so they do not depend on the
 * writer. The picture data helpers are checked the same way at the end.
 */
#include "toolkit/ComponentStream.h"
#include "tools/dfm2bin/ComponentStreamWriter.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

using Bytes = std::vector<uint8_t>;

// Joins the parts in the order given.
Bytes Cat(std::initializer_list<Bytes> parts)
{
    Bytes all;
    for (const Bytes& part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

Bytes Raw(std::string_view text) { return {text.begin(), text.end()}; }
// A length byte, then the text; texts stay at 255 bytes or fewer, since the cast keeps only the
// low byte of the length.
Bytes Short(std::string_view text) { return Cat({{static_cast<uint8_t>(text.size())}, Raw(text)}); }
// Least significant byte first: 256 gives 00 01 00 00.
Bytes Le32(uint32_t value) { return {uint8_t(value), uint8_t(value >> 8), uint8_t(value >> 16), uint8_t(value >> 24)}; }

// A stream of one TForm named F with these property bytes and no children.
Bytes FormWith(const Bytes& properties) { return Cat({Raw("TPF0"), Short("TForm"), Short("F"), properties, {0, 0}}); }

// Same class and name as FormWith, so written streams can be compared with hand-built ones.
DfmObject Form(std::vector<DfmProperty> properties, std::vector<DfmObject> children = {})
{
    return {"TForm", "F", std::move(properties), std::move(children)};
}

// Returns the error text, or a text that contains none of the expected messages when reading
// succeeds, so the find checks fail and print it; exceptions of other types are not caught.
std::string Message(std::span<const uint8_t> bytes)
{
    try {
        ReadComponentStream(bytes);
    } catch (const EStreamError& error) {
        return error.what();
    }
    return "read without error";
}

TEST(ComponentStream, EveryValueKindAndNestedChildrenRoundTrip)
{
    // 70000 bytes need more than a one-byte length, and the NUL and 0xFF bytes must survive as
    // ordinary characters.
    const std::string longText = std::string(70000, 'x') + std::string("\0\xFF", 2);
    // Integers sit on the size boundaries: -128 fits one byte, -129 needs two, 32768 needs four.
    const DfmObject root = Form(
        {
            {"Int8", int64_t{-128}}, {"Int16", int64_t{-129}}, {"Int32", int64_t{32768}},
            {"Min", int64_t{std::numeric_limits<int32_t>::min()}},
            {"Max", int64_t{std::numeric_limits<int32_t>::max()}},
            {"Yes", true}, {"No", false},
            {"Empty", std::string()}, {"Short", std::string(255, 's')}, {"Long", longText},
            {"Font.Color", DfmIdent{"clWindowText"}},
            {"Font.Style", DfmSet{{"fsBold", "fsItalic"}}}, {"None", DfmSet{}},
            {"Blank", DfmBinary{}}, {"Data", DfmBinary(300, 0xAB)},
        },
        {{"TImage", "A", {{"Left", int64_t{1}}}, {{"TImage", "", {}, {}}}}, {"TImage", "B", {}, {}}});
    EXPECT_EQ(ReadComponentStream(WriteComponentStream(root)), root);

    // Starts as one level and gains one per pass, DfmMaxNesting levels in all, the deepest the
    // writer and reader must accept.
    DfmObject deepest{"TPanel", "P", {}, {}};
    for (int level = 1; level < DfmMaxNesting; ++level)
        deepest = DfmObject{"TPanel", "P", {}, {deepest}};
    EXPECT_EQ(ReadComponentStream(WriteComponentStream(deepest)), deepest);
}

TEST(ComponentStream, WriterStoresEachValueInItsSmallestType)
{
    // Each stored value starts with its type byte: 2, 3 and 4 for integers of 1, 2 and 4 bytes, 8
    // and 9 for false and true, 6 and 12 for strings with a 1- or 4-byte length, 7 for an
    // identifier, 11 for a set ended by an empty name, and 10 for binary data with a 4-byte
    // length.
    struct Case { DfmValue value; Bytes stored; };
    const Case cases[] = {
        {int64_t{127}, {2, 0x7F}},
        {int64_t{-128}, {2, 0x80}},
        {int64_t{128}, {3, 0x80, 0x00}},
        {int64_t{-129}, {3, 0x7F, 0xFF}},
        {int64_t{32768}, Cat({{4}, Le32(32768)})},
        {int64_t{std::numeric_limits<int32_t>::min()}, Cat({{4}, Le32(0x80000000)})},
        {false, {8}},
        {true, {9}},
        {std::string(255, 'a'), Cat({{6}, Short(std::string(255, 'a'))})},
        {std::string(256, 'a'), Cat({{12}, Le32(256), Raw(std::string(256, 'a'))})},
        {DfmIdent{"alClient"}, Cat({{7}, Short("alClient")})},
        {DfmSet{{"fsBold", "fsUnderline"}}, Cat({{11}, Short("fsBold"), Short("fsUnderline"), {0}})},
        {DfmBinary{1, 2, 3}, Cat({{10}, Le32(3), {1, 2, 3}})},
    };
    for (const Case& c : cases)
        EXPECT_EQ(WriteComponentStream(Form({{"P", c.value}})), FormWith(Cat({Short("P"), c.stored})))
            << c.value.index();
}

TEST(ComponentStream, ReadsWhatOnlyOtherWritersStore)
{
    // Text of 3 bytes stored with a 4-byte length, which this writer uses only past 255 bytes; the
    // reader must still give the string.
    const Bytes properties = Cat({Short("LStr"), {12}, Le32(3), Raw("abc")});
    // Children with flags: 0xF2 carries a child position, 0xF1 and 0xF4 mark inherited and inline objects.
    const Bytes children = Cat({
        {0xF2, 2, 5}, Short("TImage"), Short("A"), {0, 0},
        {0xF1}, Short("TImage"), Short("B"), {0, 0},
        {0xF4}, Short("TImage"), Short("C"), {0, 0},
    });
    // The 0 after the properties ends them, each child carries two zeros for no properties and no
    // children, and the last 0 ends the form's child list.
    const Bytes stream = Cat({Raw("TPF0"), Short("TForm"), Short("F"), properties, {0}, children, {0}});

    const DfmObject expected = Form(
        {{"LStr", std::string("abc")}}, {{"TImage", "A", {}, {}}, {"TImage", "B", {}, {}}, {"TImage", "C", {}, {}}});
    EXPECT_EQ(ReadComponentStream(stream), expected);
}

TEST(ComponentStream, MalformedStreamsFailWithAClearMessage)
{
    const Bytes valid = FormWith({});
    // One more nested object than DfmMaxNesting, each opening a child list right after its empty
    // property list.
    Bytes deep = Raw("TPF0");
    for (int level = 0; level <= DfmMaxNesting; ++level)
        deep = Cat({deep, Short("TPanel"), Short("P"), {0}});
    // One zero per level closes the child lists, so only the depth is wrong.
    deep.resize(deep.size() + DfmMaxNesting + 1, 0);

    struct Case { const char* name; Bytes stream; std::string message; };
    const Case cases[] = {
        {"empty", {}, "offset 0: truncated signature"},
        {"bad signature", Cat({Raw("TPF1"), Bytes(valid.begin() + 4, valid.end())}), "signature is not TPF0"},
        {"trailing bytes", Cat({valid, {0, 0}}), "2 bytes after the end of the root object"},
        {"binary beyond the end", FormWith(Cat({Short("Data"), {10}, Le32(0x7FFFFFFF), {1, 2}})),
         "length 2147483647 of value of Data lies beyond the 4 bytes left"},
        {"negative length", FormWith(Cat({Short("Caption"), {12}, Le32(0xFFFFFFFF)})),
         "negative length -1 of value of Caption"},
        {"name longer than the stream", Cat({Raw("TPF0"), {9}, Raw("TForm")}), "truncated class name"},
        {"no class name", Cat({Raw("TPF0"), {0, 0, 0, 0}}), "an object without a class name"},
        {"unknown object flags", Cat({Raw("TPF0"), {0xF8}, Bytes(valid.begin() + 4, valid.end())}),
         "unknown object flags 8"},
        {"child position not an integer", Cat({Raw("TPF0"), {0xF2, 6, 1, 'x'}, Bytes(valid.begin() + 4, valid.end())}),
         "child position of value type 6 is not an integer"},
        {"nested too deep", deep, "objects nested deeper than 32 levels"},
    };
    // Message runs a second time only to print a failing case.
    for (const Case& c : cases)
        EXPECT_NE(Message(c.stream).find(c.message), std::string::npos) << c.name << ": " << Message(c.stream);
}

TEST(ComponentStream, UnsupportedValueTypesNameTheProperty)
{
    // null, list, extended, nil, collection, single, currency, date, wide string, int64, UTF-8 string, and codes
    // beyond the last type
    for (const uint8_t type : {0, 1, 5, 13, 14, 15, 16, 17, 18, 19, 20, 21, 255}) {
        const std::string expected = "unsupported value type " + std::to_string(type) + " in property Items";
        // Sixteen spare bytes, so the failure comes from the type and not from running out of
        // bytes.
        const Bytes stream = FormWith(Cat({Short("Items"), {type}, Bytes(16, 0)}));
        EXPECT_NE(Message(stream).find(expected), std::string::npos) << Message(stream);
    }
}

TEST(ComponentStream, EveryTruncationFailsCleanly)
{
    const DfmObject root = Form({{"Left", int64_t{-300}}, {"Caption", std::string("Hello")},
                                 {"Long", std::string(300, 'z')}, {"Align", DfmIdent{"alClient"}},
                                 {"Style", DfmSet{{"a", "b"}}}, {"Data", DfmBinary{1, 2, 3}}, {"On", true}},
                                {{"TImage", "Image1", {{"Top", int64_t{70000}}}, {}}});
    const Bytes stream = WriteComponentStream(root);
    // Every proper prefix, from empty to one byte short, must fail with a message carrying an
    // offset.
    for (size_t length = 0; length < stream.size(); ++length) {
        const std::string message = Message(std::span(stream).first(length));
        EXPECT_NE(message.find("component stream, offset "), std::string::npos) << length << ": " << message;
    }
}

TEST(ComponentStream, WriterRefusesWhatAStreamCannotHold)
{
    DfmObject tooDeep{"TPanel", "P", {}, {}};
    for (int level = 0; level < DfmMaxNesting; ++level)
        tooDeep = DfmObject{"TPanel", "P", {}, {tooDeep}};
    // Each case breaks a limit of the format: 256-byte names overflow a one-byte length, an empty
    // name or set member would read as an end marker, integers beyond int32 have no stored type,
    // and tooDeep has DfmMaxNesting + 1 levels.
    const DfmObject cases[] = {
        Form({{std::string(256, 'n'), true}}),
        Form({{"", true}}),
        Form({{"Color", DfmIdent{std::string(256, 'c')}}}),
        Form({{"Style", DfmSet{{"a", ""}}}}),
        Form({{"Big", int64_t{std::numeric_limits<int32_t>::max()} + 1}}),
        Form({{"Small", int64_t{std::numeric_limits<int32_t>::min()} - 1}}),
        DfmObject{"", "NoClass", {}, {}},
        DfmObject{"TForm", std::string(256, 'o'), {}, {}},
        tooDeep,
    };
    for (const DfmObject& object : cases)
        EXPECT_THROW(WriteComponentStream(object), EStreamError) << object.Name.substr(0, 20);
}

TEST(PictureData, HoldsClassNameCountAndFile)
{
    const Bytes file = {'B', 'M', 1, 2, 3};
    const DfmBinary data = MakePictureData("TBitmap", file);
    // The class name, a 4-byte byte count, then the file itself.
    EXPECT_EQ(data, Cat({Short("TBitmap"), Le32(5), file}));

    const DfmPicture picture = ReadPictureData(data);
    EXPECT_EQ(picture.ClassName, "TBitmap");
    EXPECT_EQ(Bytes(picture.File.begin(), picture.File.end()), file);
    // The file is a view into the data, after the 1 + 7 + 4 = 12 bytes before it.
    EXPECT_EQ(picture.File.data(), data.data() + 12);
}

TEST(PictureData, MalformedDataFails)
{
    struct Case { const char* name; Bytes data; std::string message; };
    // The byte count must equal the bytes left exactly: both 6 and 1 against 2 are refused.
    const Case cases[] = {
        {"empty", {}, "truncated length of the picture's class name"},
        {"class name cut", {7, 'T', 'B'}, "truncated picture's class name"},
        {"count cut", Cat({Short("TBitmap"), {5, 0}}), "truncated picture's byte count"},
        {"count beyond the end", Cat({Short("TBitmap"), Le32(6), Raw("BM")}), "byte count 6 differs from the 2 bytes"},
        {"bytes after the file", Cat({Short("TBitmap"), Le32(1), Raw("BM")}), "byte count 1 differs from the 2 bytes"},
    };
    for (const Case& c : cases) {
        try {
            ReadPictureData(c.data);
            ADD_FAILURE() << c.name << ": read without error";
        } catch (const EStreamError& error) {
            EXPECT_NE(std::string(error.what()).find(c.message), std::string::npos) << c.name << ": " << error.what();
            // Messages carry their own context, as stream messages carry theirs.
            EXPECT_NE(std::string(error.what()).find("picture data, offset"), std::string::npos) << c.name;
        }
    }
}

} // namespace
