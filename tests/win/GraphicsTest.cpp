// Fonts, canvases and bitmaps on real GDI: what the fire and the menu picture rely on.
#include "tests/unit/TestBitmaps.h"
#include "toolkit/FormReader.h"
#include "toolkit/Graphics.h"
#include "tools/dfm2bin/ComponentStreamWriter.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Brown's hex form, 0x804000, is the colour the pictures below use for it, so a test can give a
// pixel as hex and check it against Brown, as the transparency test does.
constexpr BmpColor Black{0, 0, 0}, White{255, 255, 255}, Brown{128, 64, 0};
// Olive is the background drawn under everything, and ColorToRGB(clOlive) must equal it; red and
// blue are brush and text colours that no background uses.
constexpr COLORREF Olive = RGB(128, 128, 0), Red = RGB(255, 0, 0), Blue = RGB(0, 0, 255);

// GetPixel gives a COLORREF, so every expected BmpColor is turned into one before comparing.
COLORREF Rgb(BmpColor color)
{
    return RGB(color.Red, color.Green, color.Blue);
}

// Reads bmBitsPixel from the object behind the handle, so the test checks the depth GDI actually
// holds; a failed GetObjectW leaves the zeroed section and gives 0.
int BitDepth(const TBitmap& bitmap)
{
    DIBSECTION section{};
    GetObjectW(bitmap.Handle(), sizeof section, &section);
    return section.dsBm.bmBitsPixel;
}

// A 32-bit bitmap filled with one colour, for drawing on.
void Fill(TBitmap& bitmap, int width, int height, COLORREF color)
{
    bitmap.SetSize(width, height);
    // Solid style comes first, so that the fill is not left out by a clear brush the canvas may
    // have.
    bitmap.Canvas().SetBrushStyle(bsSolid);
    bitmap.Canvas().SetBrushColor(static_cast<TColor>(color));
    bitmap.Canvas().FillRect({0, 0, width, height});
}

// The placeholder is a 1×1, 1-bit white bitmap; a single load must fire OnChange once, and a 1-bit
// picture's transparent colour is white.
TEST(Bitmap, LoadsTheFirePlaceholder)
{
    TBitmap bitmap;
    int changes = 0;
    bitmap.OnChange = [&] { ++changes; };
    bitmap.LoadFromBytes(WhitePixelBmp);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(bitmap.Width(), 1);
    EXPECT_EQ(bitmap.Height(), 1);
    EXPECT_EQ(BitDepth(bitmap), 1);
    EXPECT_EQ(GetPixel(bitmap.Canvas().Handle(), 0, 0), RGB(255, 255, 255));
    EXPECT_EQ(bitmap.TransparentColor(), clWhite);
}

// Four entries, so the 8- and 4-bit pictures can use indexes 0 to 3; index 3 is pure blue.
const std::vector<BmpColor> Palette4 = {Black, White, Brown, {0, 0, 255}};

struct PictureCase {
    const char* Name;
    TestPicture Picture;
};

// Widths are chosen so rows need padding: 3 pixels at 24 bits are 9 bytes, padded to 12, and 9
// pixels at 1 bit span two bytes.
const PictureCase Pictures[] = {
    {"24 bits bottom-up, padded rows", {24, {}, {{0x804000, 0x0000FF, 0x00FF00}, {0xFF0000, 0x123456, 0xFEDCBA}}}},
    {"32 bits", {32, {}, {{0x804000, 0xFFFFFF}, {0x000000, 0x00FF00}}}},
    {"8 bits top-down", {8, Palette4, {{0, 1, 2, 3, 2}, {3, 3, 1, 0, 0}}, true}},
    {"4 bits", {4, Palette4, {{3, 1, 2}, {0, 2, 1}}}},
    {"1 bit", {1, {Black, White}, {{1, 0, 1, 1, 0, 0, 1, 0, 1}, {0, 1, 0, 0, 1, 1, 0, 1, 0}}}},
};

TEST(Bitmap, KeepsDepthAndEveryPixelOfTheFile)
{
    for (const PictureCase& c : Pictures) {
        SCOPED_TRACE(c.Name);
        TBitmap bitmap;
        bitmap.LoadFromBytes(MakeBmpFile(c.Picture));
        // Every row of a picture has the same length, so the first row gives the width.
        const int width = static_cast<int>(c.Picture.Pixels[0].size());
        const int height = static_cast<int>(c.Picture.Pixels.size());
        ASSERT_EQ(bitmap.Width(), width);
        ASSERT_EQ(bitmap.Height(), height);
        EXPECT_EQ(BitDepth(bitmap), c.Picture.BitCount);
        // ExpectedColor resolves palette indexes, so paletted and true-colour pictures are checked
        // the same way.
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                EXPECT_EQ(GetPixel(bitmap.Canvas().Handle(), x, y), Rgb(ExpectedColor(c.Picture, x, y)))
                    << x << ", " << y;
    }
}

// Dropping one byte must make the load throw EInvalidGraphic that mentions truncation, and the
// earlier white 1×1 picture must still be there afterwards.
TEST(Bitmap, RejectsAMalformedFileAndKeepsItsPicture)
{
    TBitmap bitmap;
    bitmap.LoadFromBytes(WhitePixelBmp);
    std::vector<uint8_t> truncated = WhitePixelBmp;
    truncated.pop_back();
    // Any exception other than EInvalidGraphic escapes the test and fails it.
    try {
        bitmap.LoadFromBytes(truncated);
        ADD_FAILURE() << "loaded a truncated file";
    } catch (const EInvalidGraphic& error) {
        EXPECT_NE(std::string(error.what()).find("truncated"), std::string::npos) << error.what();
    }
    EXPECT_EQ(bitmap.Width(), 1);
    EXPECT_EQ(GetPixel(bitmap.Canvas().Handle(), 0, 0), RGB(255, 255, 255));
}

// The transparent colour is read from the pixel at (0, Height − 1) each time it is asked for, so a
// later SetPixel there changes it.
TEST(Bitmap, TransparentColorFollowsTheLowerLeftPixel)
{
    TBitmap bitmap;
    bitmap.LoadFromBytes(MakeBmpFile({24, {}, {{0xFFFFFF, 0x00FF00}, {0x804000, 0x0000FF}}}));
    EXPECT_EQ(ColorToRGB(bitmap.TransparentColor()), Rgb(Brown));
    SetPixel(bitmap.Canvas().Handle(), 0, 1, Blue);
    EXPECT_EQ(ColorToRGB(bitmap.TransparentColor()), Blue);

    TBitmap monochrome;  // white, whatever its lower-left pixel
    monochrome.LoadFromBytes(MakeBmpFile({1, {Black, White}, {{1, 1}, {0, 1}}}));
    EXPECT_EQ(monochrome.TransparentColor(), clWhite);
}

// Scale multiplies the destination size, so Draw must stretch the picture by that factor.
struct DrawCase {
    const char* Name;
    TestPicture Picture;
    bool Transparent;
    int Scale;
};

// In the transparent 24-bit cases the lower-left pixel is brown, so every brown pixel must show
// the olive beneath.
const DrawCase DrawCases[] = {
    {"24 bits opaque", {24, {}, {{0x804000, 0x00FF00, 0x804000}, {0x804000, 0xFF00FF, 0x0000FF}}}, false, 1},
    {"24 bits transparent", {24, {}, {{0x804000, 0x00FF00, 0x804000}, {0x804000, 0xFF00FF, 0x0000FF}}}, true, 1},
    {"24 bits transparent, stretched", {24, {}, {{0x804000, 0x00FF00}, {0x804000, 0x0000FF}}}, true, 2},
    {"8 bits transparent", {8, Palette4, {{2, 1, 3}, {2, 0, 2}}}, true, 1},
    {"1 bit transparent leaves out white", {1, {Black, White}, {{1, 0, 1}, {0, 1, 1}}}, true, 1},
};

TEST(Bitmap, DrawLeavesOutTheTransparentColourOnly)
{
    for (const DrawCase& c : DrawCases) {
        SCOPED_TRACE(c.Name);
        TBitmap source;
        source.LoadFromBytes(MakeBmpFile(c.Picture));
        // The destination starts at (1, 1) inside a target two pixels larger, leaving an olive
        // border that catches any drawing outside it.
        const int width = source.Width() * c.Scale, height = source.Height() * c.Scale;
        const RECT destination{1, 1, 1 + width, 1 + height};
        // The colour Draw should leave out: white for a 1-bit picture, else the lower-left pixel,
        // matching TransparentColor.
        const BmpColor left = c.Picture.BitCount == 1 ? White : ExpectedColor(c.Picture, 0, source.Height() - 1);

        TBitmap target;
        Fill(target, width + 2, height + 2, Olive);
        source.Draw(target.Canvas().Handle(), destination, c.Transparent);

        for (int y = 0; y < target.Height(); ++y) {
            for (int x = 0; x < target.Width(); ++x) {
                COLORREF expected = Olive;
                const POINT point{x, y};
                if (PtInRect(&destination, point)) {
                    // Maps a target pixel back to its source pixel; with Scale 2, x = 4 gives (4 −
                    // 1) / 2 = 1, the second column.
                    const BmpColor color = ExpectedColor(c.Picture, (x - 1) / c.Scale, (y - 1) / c.Scale);
                    // Opaque drawing copies every pixel; transparent drawing skips only those
                    // equal to the left-out colour.
                    if (!c.Transparent || !(color == left))
                        expected = Rgb(color);
                }
                EXPECT_EQ(GetPixel(target.Canvas().Handle(), x, y), expected) << x << ", " << y;
            }
        }
    }
}

struct PixelCounts {
    int Background = 0, Brush = 0, Text = 0;
};

// Writes "Hi" in blue at (4, 4) over olive and counts the colours inside the text's cell.
PixelCounts WriteOverOlive(TBrushStyle brushStyle)
{
    TBitmap bitmap;
    Fill(bitmap, 60, 40, Olive);
    TCanvas& canvas = bitmap.Canvas();
    // A negative height asks for that many pixels of character height.
    canvas.Font().SetHeight(-24);
    canvas.Font().SetColor(static_cast<TColor>(Blue));
    canvas.SetBrushColor(static_cast<TColor>(Red));
    canvas.SetBrushStyle(brushStyle);
    int changes = 0;
    // The handler is set after all setup, so the count covers TextOut alone, which must report
    // exactly one change.
    bitmap.OnChange = [&] { ++changes; };
    canvas.TextOut(4, 4, L"Hi");
    EXPECT_EQ(changes, 1);

    // The counted area is the text cell from TextExtent; smoothed pixels that match none of the
    // three colours are counted nowhere.
    const TSize extent = canvas.TextExtent(L"Hi");
    PixelCounts counts;
    for (int y = 4; y < 4 + extent.cy; ++y) {
        for (int x = 4; x < 4 + extent.cx; ++x) {
            const COLORREF pixel = GetPixel(canvas.Handle(), x, y);
            counts.Background += pixel == Olive;
            counts.Brush += pixel == Red;
            counts.Text += pixel == Blue;
        }
    }
    return counts;
}

TEST(Canvas, TextOutWithAClearBrushKeepsTheBackground)
{
    // With a clear brush, olive must show between the strokes and no red may appear.
    const PixelCounts counts = WriteOverOlive(bsClear);
    EXPECT_GT(counts.Text, 10);
    EXPECT_GT(counts.Background, 10);
    EXPECT_EQ(counts.Brush, 0);
}

TEST(Canvas, TextOutWithASolidBrushFillsTheTextCell)
{
    // A solid brush fills the whole cell behind the strokes, so no olive may be left in it.
    const PixelCounts counts = WriteOverOlive(bsSolid);
    EXPECT_GT(counts.Text, 10);
    EXPECT_GT(counts.Brush, 10);
    EXPECT_EQ(counts.Background, 0);
}

TEST(Canvas, TextExtentFollowsFontChanges)
{
    TBitmap bitmap;
    // The 1×1 bitmap is loaded only to give the canvas a device context to measure with.
    bitmap.LoadFromBytes(WhitePixelBmp);
    TCanvas& canvas = bitmap.Canvas();
    const TSize small = canvas.TextExtent(L"Corvantine");
    canvas.Font().SetHeight(-22);
    const TSize large = canvas.TextExtent(L"Corvantine");
    EXPECT_GT(small.cx, 0);
    EXPECT_GT(small.cy, 0);
    EXPECT_GT(large.cx, small.cx);
    EXPECT_GT(large.cy, small.cy);
}

// Reads the LOGFONTW back from the font handle, so the tests check the GDI font actually made, not
// only the properties.
LOGFONTW Description(TFont& font)
{
    LOGFONTW description{};
    GetObjectW(font.Handle(), sizeof description, &description);
    return description;
}

TEST(Font, DefaultsToEightPointTahoma)
{
    TFont font;
    EXPECT_EQ(font.Name(), L"Tahoma");
    // At 96 dpi, 8 points are 8 × 96 / 72 = 10.67 pixels, rounded to 11.
    EXPECT_EQ(font.Height(), -11);
    EXPECT_EQ(font.Size(), 8);
    EXPECT_EQ(font.Color(), clWindowText);
    EXPECT_EQ(font.Charset(), DEFAULT_CHARSET);
    const LOGFONTW description = Description(font);
    EXPECT_STREQ(description.lfFaceName, L"Tahoma");
    EXPECT_EQ(description.lfHeight, -11);
    EXPECT_EQ(description.lfWeight, FW_NORMAL);
}

TEST(Font, PointsAndPixelsAtTheScreensResolution)
{
    // The expected heights assume 96 pixels per inch, so any other resolution stops the test.
    ASSERT_EQ(GetDeviceCaps(TWindowDC(nullptr).Get(), LOGPIXELSY), 96);
    struct Case { int Points, Height; };
    // Height is −round(points × 96 / 72): 10 points give 13.33, so −13, and 1 point gives 1.33, so
    // −1.
    for (const Case c : {Case{72, -96}, Case{8, -11}, Case{10, -13}, Case{1, -1}}) {
        TFont font;
        font.SetSize(c.Points);
        EXPECT_EQ(font.Height(), c.Height) << c.Points;
        EXPECT_EQ(font.Size(), c.Points) << c.Points;
    }
    TFont font;
    font.SetHeight(-14);  // 10.5 points
    // 14 pixels are 10.5 points, which Size rounds up to 11.
    EXPECT_EQ(font.Size(), 11);
}

TEST(Font, ChangesTellOnChangeAndRemakeTheHandle)
{
    TFont font;
    int changes = 0;
    font.OnChange = [&] { ++changes; };
    font.SetHeight(-11);
    font.SetName(L"Tahoma");
    // Setting a value the font already has fires no OnChange; each real change below fires one.
    EXPECT_EQ(changes, 0);
    font.SetHeight(-20);
    font.SetStyle(fsBold | fsItalic);
    EXPECT_EQ(changes, 2);
    const LOGFONTW description = Description(font);
    EXPECT_EQ(description.lfHeight, -20);
    EXPECT_EQ(description.lfWeight, FW_BOLD);
    EXPECT_TRUE(description.lfItalic);

    TFont copy;
    int copyChanges = 0;
    copy.OnChange = [&] { ++copyChanges; };
    font.SetName(L"Dark Crystal");
    font.SetColor(clBlack);
    font.SetCharset(ANSI_CHARSET);
    // Assign copies five differing properties but must fire OnChange only once.
    copy.Assign(font);
    EXPECT_EQ(copyChanges, 1);
    EXPECT_EQ(copy.Name(), L"Dark Crystal");
    EXPECT_EQ(copy.Height(), -20);
    EXPECT_EQ(copy.Color(), clBlack);
    EXPECT_EQ(copy.Charset(), ANSI_CHARSET);
    EXPECT_EQ(copy.Style(), fsBold | fsItalic);
    EXPECT_STREQ(Description(copy).lfFaceName, L"Dark Crystal");
}

TEST(Font, FaceNameIsReadInTheAnsiCodePage)
{
    // The face name bytes are read in the ANSI code page, so the expected wide name holds only
    // under code page 1252.
    ASSERT_EQ(GetACP(), 1252u);
    TFont font;
    // FontProperty returns true when it handles the named property.
    ASSERT_TRUE(TReader::FontProperty(font, {"Font.Name", std::string("Caf\xE9 Script")}));
    EXPECT_EQ(font.Name(), L"Caf\u00E9 Script");
    EXPECT_STREQ(Description(font).lfFaceName, L"Caf\u00E9 Script");
}

TEST(Color, SystemColoursComeFromTheSystem)
{
    // System colour constants resolve through GetSysColor, while plain RGB values pass through
    // unchanged.
    EXPECT_EQ(ColorToRGB(clWindowText), GetSysColor(COLOR_WINDOWTEXT));
    EXPECT_EQ(ColorToRGB(clBtnFace), GetSysColor(COLOR_BTNFACE));
    EXPECT_EQ(ColorToRGB(clOlive), Olive);
    EXPECT_EQ(ColorToRGB(0x00123456), 0x00123456u);
}

TEST(Picture, LoadsABitmapSetting)
{
    TPicture picture;
    int changes = 0;
    picture.OnChange = [&] { ++changes; };
    EXPECT_TRUE(picture.Empty());
    // A picture stays empty until data names a class it knows; one load fires one OnChange.
    picture.LoadFromPictureData(MakePictureData("TBitmap", WhitePixelBmp));
    ASSERT_FALSE(picture.Empty());
    EXPECT_EQ(picture.Bitmap()->Width(), 1);
    EXPECT_EQ(changes, 1);
}

TEST(Picture, NamesAnUnknownPictureClass)
{
    TPicture picture;
    try {
        // An unknown class must be named, in quotes, in the error, and the picture must stay
        // empty.
        picture.LoadFromPictureData(MakePictureData("TJPEGImage", WhitePixelBmp));
        ADD_FAILURE() << "loaded an unknown picture class";
    } catch (const EInvalidGraphic& error) {
        EXPECT_NE(std::string(error.what()).find("\"TJPEGImage\""), std::string::npos) << error.what();
    }
    EXPECT_TRUE(picture.Empty());
}

} // namespace
