/*
 * Checks the binary component streams that the build made for the launcher's logo and menu
 * windows. Definition reads a stream, checks its size and compares the tree read from it with the
 * tree parsed from the window's text definition; the tests then walk that tree with Child and
 * Setting and check names, classes, settings and the bitmaps embedded as picture data.
 */
#include "tests/unit/AssetFile.h"
#include "toolkit/ComponentStream.h"
#include "tools/dfm2bin/DefinitionText.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

namespace {

// Reads the whole file as bytes; a file that cannot be opened throws, ending the test with an
// error.
std::vector<uint8_t> ReadFile(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    if (!file)
        throw std::runtime_error("cannot open " + path);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// Lets ParseTextDefinition load files named in a text definition from the assets; the pointer
// argument is unused.
std::vector<uint8_t> LoadAsset(const std::string& fileName, void*)
{
    return ReadAssetFile(fileName);
}

// The stream that the build made for the launcher, checked against its text definition.
DfmObject Definition(const std::string& resource, const std::string& textFile, size_t expectedSize)
{
    const std::vector<uint8_t> stream = ReadFile(std::string(DV_DEFINITIONS_DIR) + "/" + resource + ".dfm.bin");
    // EXPECT rather than ASSERT: a size mismatch still lets the comparison and the later checks
    // run.
    EXPECT_EQ(stream.size(), expectedSize) << resource;
    const std::vector<uint8_t> text = ReadFile(std::string(DV_WINDOWS_DIR) + "/" + textFile);
    const DfmObject root = ReadComponentStream(stream);
    // The stream and the text must give equal trees, so the settings checked afterwards hold for
    // both.
    EXPECT_EQ(ParseTextDefinition({reinterpret_cast<const char*>(text.data()), text.size()}, LoadAsset), root);
    return root;
}

// Returns the first child of that name; a missing one throws, naming the parent.
const DfmObject& Child(const DfmObject& parent, std::string_view name)
{
    for (const DfmObject& child : parent.Children)
        if (child.Name == name)
            return child;
    throw std::runtime_error(parent.Name + " has no " + std::string(name));
}

// The setting's value, or nullptr when the definition leaves it out.
const DfmValue* Setting(const DfmObject& object, std::string_view name)
{
    // Names are matched whole, so dotted ones such as "Font.Name" are single properties here.
    for (const DfmProperty& property : object.Properties)
        if (property.Name == name)
            return &property.Value;
    return nullptr;
}

template <typename T>
void ExpectSetting(const DfmObject& object, std::string_view name, const T& expected)
{
    const DfmValue* value = Setting(object, name);
    // ASSERT inside a helper only leaves the helper: the calling test goes on with its next check.
    ASSERT_NE(value, nullptr) << object.Name << "." << name;
    // The expected value is wrapped in a DfmValue and compared whole, so its type counts as well
    // as its value; callers write integers as int64_t and text as std::string.
    EXPECT_EQ(*value, DfmValue(expected)) << object.Name << "." << name;
}

std::vector<std::string> ChildNamesAndClasses(const DfmObject& parent)
{
    std::vector<std::string> names;
    for (const DfmObject& child : parent.Children)
        names.push_back(child.Name + ": " + child.ClassName);
    return names;
}

TEST(WindowDefinitions, LogoWindowHoldsTheFireAndTheOverlay)
{
    const DfmObject form = Definition("TFORMMAIN", "DV_LogoMain.dfm", 960);
    EXPECT_EQ(form.Name + ": " + form.ClassName, "FormMain: TFormMain");
    EXPECT_EQ(ChildNamesAndClasses(form), (std::vector<std::string>{"Fire1: TDVFire", "Image1: TImage"}));
    ExpectSetting(form, "Caption", std::string(" "));
    ExpectSetting(form, "Visible", true);
    ExpectSetting(form, "KeyPreview", true);
    ExpectSetting(form, "TextHeight", int64_t{16});
    ExpectSetting(form, "OnCloseQuery", DfmIdent{"FormCloseQuery"});

    const DfmObject& fire = Child(form, "Fire1");
    ExpectSetting(fire, "Caption", std::string("Corvantine"));
    ExpectSetting(fire, "ColorTab", int64_t{183});
    ExpectSetting(fire, "DurationMS", int64_t{7500});
    ExpectSetting(fire, "Intensity", int64_t{130});
    ExpectSetting(fire, "Smooth", int64_t{145});
    ExpectSetting(fire, "Font.Name", std::string("Dark Crystal"));
    ExpectSetting(fire, "Font.Height", int64_t{-96});
    ExpectSetting(fire, "DBM", DfmIdent{"Fire1"});
    ExpectSetting(fire, "OnComplete", DfmIdent{"Fire1Complete"});

    // The placeholder: a 1 x 1 bitmap of 1 bit per pixel whose pixel is palette entry 1, white.
    const DfmValue* data = Setting(fire, "Picture.Data");
    ASSERT_NE(data, nullptr);
    // std::get throws std::bad_variant_access if the setting is not binary data.
    const DfmPicture picture = ReadPictureData(std::get<DfmBinary>(*data));
    EXPECT_EQ(picture.ClassName, "TBitmap");
    ASSERT_EQ(picture.File.size(), 66u);
    EXPECT_EQ(TagAt(picture.File, 0).substr(0, 2), "BM");
    // BMP header fields: file size 66 at offset 2, pixel offset 62 at 10, width and height 1 at 18
    // and 22, 1 bit per pixel at 28; palette entries at 54 and 58; the top bit of byte 62 is the
    // pixel's index.
    EXPECT_EQ(LittleEndianAt(picture.File, 2, 4), 66u);
    EXPECT_EQ(LittleEndianAt(picture.File, 10, 4), 62u);
    EXPECT_EQ(LittleEndianAt(picture.File, 18, 4), 1u);
    EXPECT_EQ(LittleEndianAt(picture.File, 22, 4), 1u);
    EXPECT_EQ(LittleEndianAt(picture.File, 28, 2), 1u);
    EXPECT_EQ(LittleEndianAt(picture.File, 54, 4), 0x000000u);
    EXPECT_EQ(LittleEndianAt(picture.File, 58, 4), 0xFFFFFFu);
    EXPECT_EQ(picture.File[62] >> 7, 1);

    const DfmObject& image = Child(form, "Image1");
    ExpectSetting(image, "Align", DfmIdent{"alClient"});
    ExpectSetting(image, "OnDblClick", DfmIdent{"Image1DblClick"});
    EXPECT_EQ(Setting(image, "Picture.Data"), nullptr);
}

TEST(WindowDefinitions, MenuWindowHoldsTheBackgroundAndFiveHotSpots)
{
    const DfmObject form = Definition("TFRMMENU", "DV_MENU16.dfm", 470'023);
    EXPECT_EQ(form.Name + ": " + form.ClassName, "frmMenu: TfrmMenu");
    EXPECT_EQ(ChildNamesAndClasses(form),
              (std::vector<std::string>{"imgBackground: TImage", "imgQuit: TImage", "imgPlay: TImage",
                                        "imgServer: TImage", "imgSafe: TImage", "imgWebsite: TImage"}));
    ExpectSetting(form, "Caption", std::string("The Dustvale Main Menu"));
    ExpectSetting(form, "Color", DfmIdent{"clOlive"});
    ExpectSetting(form, "ClientWidth", int64_t{641});
    ExpectSetting(form, "TextHeight", int64_t{13});
    EXPECT_EQ(Setting(form, "Visible"), nullptr);

    const DfmObject& background = Child(form, "imgBackground");
    const DfmValue* data = Setting(background, "Picture.Data");
    ASSERT_NE(data, nullptr);
    const DfmPicture picture = ReadPictureData(std::get<DfmBinary>(*data));
    EXPECT_EQ(picture.ClassName, "TBitmap");
    EXPECT_EQ(picture.File.size(), 468'534u);
    // The embedded bitmap is byte for byte the menu.bmp asset file.
    EXPECT_TRUE(std::ranges::equal(picture.File, ReadAssetFile("menu.bmp")));
    ExpectSetting(background, "AutoSize", true);
    EXPECT_EQ(Setting(background, "Cursor"), nullptr);
    EXPECT_EQ(Setting(background, "Hint"), nullptr);

    // stretch only says whether a Stretch setting is present; its value is not checked.
    struct HotSpot { const char* name; const char* hint; bool stretch; int64_t left, top, width, height; };
    // Bounds as left, top, width, height: imgPlay's 208 + 79 = 287 and 20 + 61 = 81 give its right
    // and bottom edges.
    const HotSpot hotSpots[] = {
        {"imgQuit", "Get out of Dodge!", false, 24, 204, 54, 29},
        {"imgPlay", "Journey back to the  Dustvale", true, 208, 20, 79, 61},
        {"imgServer", "Start your own Dustvale server", true, 423, 7, 203, 28},
        {"imgSafe", "Put that safety on!", true, 310, 13, 94, 29},
        {"imgWebsite", "Visit The Dustvale online", false, 381, 88, 258, 155},
    };
    for (const HotSpot& spot : hotSpots) {
        const DfmObject& image = Child(form, spot.name);
        ExpectSetting(image, "Hint", std::string(spot.hint));
        ExpectSetting(image, "Cursor", DfmIdent{"crHandPoint"});
        ExpectSetting(image, "ParentShowHint", false);
        ExpectSetting(image, "ShowHint", true);
        // Each click handler is the image's name plus Click, for example imgQuitClick.
        ExpectSetting(image, "OnClick", DfmIdent{std::string(spot.name) + "Click"});
        EXPECT_EQ(Setting(image, "Stretch") != nullptr, spot.stretch) << spot.name;
        ExpectSetting(image, "Left", spot.left);
        ExpectSetting(image, "Top", spot.top);
        ExpectSetting(image, "Width", spot.width);
        ExpectSetting(image, "Height", spot.height);
    }
    // All six children, the background included, are transparent and share the form's mouse-move
    // handler.
    for (const DfmObject& image : form.Children) {
        ExpectSetting(image, "Transparent", true);
        ExpectSetting(image, "OnMouseMove", DfmIdent{"FormMouseMove"});
    }
}

} // namespace
