/*
 * Tests the bundled TrueType font by parsing it with the test's sfnt reader. It must have glyph
 * outlines and no CFF tables. It must carry each Dark Crystal name exactly once on the Macintosh
 * and the Windows platform. No other family name may appear, in a name record or anywhere in its
 * bytes. Table and whole-file checksums must still match.
 */
#include "tests/unit/AssetFile.h"
#include "tests/unit/SfntReader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <string>

namespace {

constexpr std::string_view FontPath = "font/DarkCrystal.ttf";

class FontAsset : public testing::Test {
protected:
    // gtest builds a fresh fixture for each test, so the file is read and parsed again each time;
    // FFont must stay declared after FFile, since members initialise in declaration order.
    const std::vector<std::uint8_t> FFile = ReadAssetFile(FontPath);
    const SfntFont FFont = ReadSfnt(FFile);

    const SfntTable* Table(std::string_view tag) const
    {
        // The first table whose tag matches, or null when the font has none.
        const auto table = std::ranges::find(FFont.tables, tag, &SfntTable::tag);
        return table == FFont.tables.end() ? nullptr : &*table;
    }
};

// Lower-cases the text byte by byte, then searches for the name as 8-bit text and as big-endian
// UTF-16, where each letter follows a zero byte. The explicit length 12 keeps the embedded zeros
// in the pattern.
bool MentionsOriginalFamily(std::string text)
{
    std::ranges::transform(text, text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text.find("kristi") != std::string::npos ||
           text.find(std::string("\0k\0r\0i\0s\0t\0i", 12)) != std::string::npos;
}

TEST_F(FontAsset, IsTrueTypeWithGlyphOutlines)
{
    // Version 0x00010000 marks TrueType outlines.
    EXPECT_EQ(FFont.version, 0x00010000u);
    for (const std::string_view tag : {"glyf", "loca", "head", "cmap", "OS/2"}) {
        const SfntTable* table = Table(tag);
        ASSERT_NE(table, nullptr) << tag;
        EXPECT_GT(table->length, 0u) << tag;
    }
    EXPECT_EQ(Table("CFF "), nullptr);
    EXPECT_EQ(Table("CFF2"), nullptr);
}

TEST_F(FontAsset, NamesTheDarkCrystalFamilyOnMacintoshAndWindows)
{
    struct Record { std::uint16_t platformId, encodingId, languageId; const char* system; };
    // Platform 1 encoding 0 is Macintosh Roman, and platform 3 encoding 1 language 1033 is Windows
    // Unicode US English. Name IDs 1, 2, 4 and 6 are family, subfamily, full and PostScript names.
    const Record records[] = {{1, 0, 0, "Macintosh Roman"}, {3, 1, 1033, "Windows English (United States)"}};
    struct Name { std::uint16_t nameId; std::string_view text; };
    const Name names[] = {
        {1, "Dark Crystal"}, {2, "Script"}, {4, "Dark Crystal Script"}, {6, "DarkCrystal-Script"}};
    for (const Record& r : records) {
        for (const Name& n : names) {
            const auto matches = std::ranges::count_if(FFont.names, [&](const SfntName& name) {
                return name.platformId == r.platformId && name.encodingId == r.encodingId &&
                       name.languageId == r.languageId && name.nameId == n.nameId && name.text == n.text;
            });
            // Exactly one match rules out both a missing and a duplicated record.
            EXPECT_EQ(matches, 1) << r.system << ", name " << n.nameId << " \"" << n.text << '"';
        }
    }
}

TEST_F(FontAsset, KeepsNoTraceOfTheOriginalFamily)
{
    for (const SfntName& name : FFont.names)
        EXPECT_FALSE(MentionsOriginalFamily(name.text)) << "name " << name.nameId << ": " << name.text;
    // Nor anywhere else in the file, as 8-bit or UTF-16 text.
    EXPECT_FALSE(MentionsOriginalFamily({FFile.begin(), FFile.end()}));
}

TEST_F(FontAsset, ChecksumsStillMatchAfterRenaming)
{
    // checkSumAdjustment lies inside the head table, so it is zeroed in a copy before head's own
    // checksum is compared. The whole file, adjustment included, must sum to the constant.
    constexpr std::uint32_t WholeFontChecksum = 0xB1B0AFBA;  // what head's checkSumAdjustment makes the file sum to
    constexpr std::size_t CheckSumAdjustmentOffset = 8;
    const std::span<const std::uint8_t> file(FFile);
    for (const SfntTable& table : FFont.tables) {
        std::vector<std::uint8_t> bytes(FFile.begin() + table.offset, FFile.begin() + table.offset + table.length);
        if (table.tag == "head")
            std::fill_n(bytes.begin() + CheckSumAdjustmentOffset, 4, 0);
        EXPECT_EQ(SfntChecksum(bytes), table.checksum) << table.tag;
    }
    EXPECT_EQ(SfntChecksum(file), WholeFontChecksum);
}

} // namespace
