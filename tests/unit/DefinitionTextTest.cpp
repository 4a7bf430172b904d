/*
 * Tests the text parser for form definitions. A sample holding every kind of value must parse into
 * the expected object tree. The loader must be asked once for each bitmap() reference. The tree
 * must come back unchanged after a write and read through the binary component stream. A table of
 * malformed inputs fixes the exact EStreamError message, line number included, and Message turns
 * each parse into that text or a success marker.
 */
#include "toolkit/ComponentStream.h"
#include "tools/dfm2bin/ComponentStreamWriter.h"
#include "tools/dfm2bin/DefinitionText.h"

#include <gtest/gtest.h>

namespace {

// Collects, in call order, each file name the parser asks LoadFake for, so a test can check which
// bitmaps were requested.
struct LoadedFiles {
    std::vector<std::string> Names;
};

// Loader callback handed to the parser. It records the name through the context pointer, which
// must point at a LoadedFiles, and returns the same three bytes for every name, so the expected
// picture data is known without any file.
std::vector<uint8_t> LoadFake(const std::string& fileName, void* context)
{
    static_cast<LoadedFiles*>(context)->Names.push_back(fileName);
    return {'B', 'M', 7};
}

// Returns the thrown message or a fixed success string, so each error case is one string
// comparison; an exception of another type than EStreamError leaves the test.
std::string Message(std::string_view text)
{
    LoadedFiles loaded;
    try {
        ParseTextDefinition(text, LoadFake, &loaded);
    } catch (const EStreamError& error) {
        return error.what();
    }
    return "parsed without error";
}

TEST(DefinitionText, EveryValueKindParsesAndSurvivesTheStream)
{
    // Quote joins a doubled quote, #13#10 and #39 to quoted text, giving It's, CR LF, x and a
    // quote. Code = #65 alone yields the string "A". The hex digits of Data, split over two lines,
    // still give six bytes. True and false parse whatever their case, and END in capitals closes
    // the root.
    const std::string_view text = R"(object FormMain: TFormMain
  Left = 227
  Font.Height = -96
  Big = 2147483647
  Caption = ' '
  Quote = 'It''s'#13#10'x'#39
  Code = #65
  Color = clBlack
  Visible = True
  KeyPreview = false
  Font.Style = [fsBold, fsItalic]
  Empty = [ ]
  Data = {
    0754 4269
    746d}
  Picture.Data = bitmap('menu.bmp')
  object Fire1: TDVFire
    Left = 0
    object Inner: TImage
    end
  end
  object Image1: TImage
  end
END
)";
    LoadedFiles loaded;
    const DfmObject parsed = ParseTextDefinition(text, LoadFake, &loaded);

    // Dotted names such as Font.Height stay single property names. Picture.Data becomes picture
    // data built from class TBitmap and the loader's bytes. Children keep their order and nesting.
    const DfmObject expected{
        "TFormMain", "FormMain",
        {
            {"Left", int64_t{227}}, {"Font.Height", int64_t{-96}}, {"Big", int64_t{2147483647}},
            {"Caption", std::string(" ")}, {"Quote", std::string("It's\r\nx'")}, {"Code", std::string("A")},
            {"Color", DfmIdent{"clBlack"}}, {"Visible", true}, {"KeyPreview", false},
            {"Font.Style", DfmSet{{"fsBold", "fsItalic"}}}, {"Empty", DfmSet{}},
            {"Data", DfmBinary{0x07, 0x54, 0x42, 0x69, 0x74, 0x6D}},
            {"Picture.Data", MakePictureData("TBitmap", std::vector<uint8_t>{'B', 'M', 7})},
        },
        {{"TDVFire", "Fire1", {{"Left", int64_t{0}}}, {{"TImage", "Inner", {}, {}}}}, {"TImage", "Image1", {}, {}}}};
    EXPECT_EQ(parsed, expected);
    EXPECT_EQ(loaded.Names, std::vector<std::string>{"menu.bmp"});
    // The round trip through the binary stream means every value kind in the sample needs a binary
    // form that reads back equal.
    EXPECT_EQ(ReadComponentStream(WriteComponentStream(parsed)), parsed);
}

TEST(DefinitionText, ErrorsNameTheLine)
{
    std::string tooDeep;
    for (int level = 0; level <= DfmMaxNesting; ++level)
        tooDeep += "object P: TPanel\n";

    struct Case { const char* name; std::string text; std::string message; };
    const Case cases[] = {
        {"empty", "", "line 1: a definition starts with 'object'"},
        {"missing end", "object F: TForm\n  Left = 1\n  object I: TImage\n  end\n",
         "line 5: missing 'end' of F (begun on line 1)"},
        {"bad hex digit", "object F: TForm\n  Data = {\n    0A0G}\nend", "line 3: bad hex digit 'G' in a binary value"},
        {"odd hex digits", "object F: TForm\n  Data = {0A0}\nend", "line 2: odd number of hex digits in a binary value"},
        {"binary without end", "object F: TForm\n  Data = {\n 0A0B\n", "line 2: binary value without its closing '}'"},
        {"unterminated string", "object F: TForm\n  Caption = 'open\nend\n", "line 2: unterminated string"},
        {"bad character code", "object F: TForm\n  Caption = 'a'#256\nend", "line 2: bad character code #256"},
        {"missing '='", "object F: TForm\n  Left 1\nend", "line 2: expected '=' after Left, found '1'"},
        {"missing value", "object F: TForm\n  Left =\nend", "line 3: expected a value for Left, found 'end'"},
        {"missing class", "object F\nend", "line 2: expected ':' after the object name F, found 'end'"},
        {"set member", "object F: TForm\n  Style = [a, 'b']\nend", "line 2: expected a set member, found a string"},
        {"real", "object F: TForm\n  Ratio = 0.125\nend",
         "line 2: real number 0.125 for Ratio: the launcher reads none"},
        {"real with an exponent", "object F: TForm\n\n  Scaled = -2.5E3\nend",
         "line 3: real number -2.5E3 for Scaled: the launcher reads none"},
        {"number too large", "object F: TForm\n  Left = 99999999999999999999\nend", "line 2: number 99999999999999999999 out of range"},
        {"comment", "object F: TForm\n  // note\nend", "line 2: unexpected character '/'"},
        {"setting after child", "object F: TForm\n  object I: TImage\n  end\n  Left = 1\nend",
         "line 4: setting Left after the child objects of F"},
        {"text after the end", "object F: TForm\nend\nend", "line 3: text after the end of the root object"},
        {"unknown function", "object F: TForm\n  Picture.Data = icon('a.ico')\nend", "line 2: unknown function icon"},
        {"bitmap without a name", "object F: TForm\n  Picture.Data = bitmap(menu)\nend",
         "line 2: expected a quoted file name in bitmap(), found 'menu'"},
        {"nested too deep", tooDeep, "line 33: objects nested deeper than 32 levels"},
    };
    for (const Case& c : cases) {
        const std::string message = Message(c.text);
        // Every message starts with 'definition text, ' before its line part; the case name is
        // printed when one differs.
        EXPECT_EQ(message, "definition text, " + c.message) << c.name;
    }
}

TEST(DefinitionText, BitmapNeedsALoader)
{
    const std::string_view text = "object F: TForm\n  Picture.Data = bitmap('menu.bmp')\nend";
    // Called without a loader and context, the parser must throw EStreamError when it meets
    // bitmap().
    EXPECT_THROW(ParseTextDefinition(text), EStreamError);
}

} // namespace
