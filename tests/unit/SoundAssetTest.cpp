/*
 * Checks the logo sound asset against fixed numbers: the tags and fields of its RIFF/WAVE header,
 * that its sample count gives 6.89 seconds, and that its loudest sample is above half of full
 * scale yet below it. The fixture reads the whole file anew for each test.
 */
#include "tests/unit/AssetFile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

namespace {

constexpr std::size_t SoundFileSize = 152'010;
// 12 bytes of RIFF header, 8 + 18 of format chunk and 8 of data chunk header: the samples start
// here.
constexpr std::size_t HeaderSize = 46;
constexpr int SampleRate = 11'025;

class SoundAsset : public testing::Test {
protected:
    const std::vector<std::uint8_t> FFile = ReadAssetFile("sound/logo.wav");
};

TEST_F(SoundAsset, IsRiffWaveWithAnEighteenByteFormatChunk)
{
    EXPECT_EQ(FFile.size(), SoundFileSize);
    struct Tag { std::size_t offset; std::string_view text; };
    for (const Tag& t : {Tag{0, "RIFF"}, Tag{8, "WAVE"}, Tag{12, "fmt "}, Tag{38, "data"}})
        EXPECT_EQ(TagAt(FFile, t.offset), t.text) << "at " << t.offset;

    struct Field { const char* name; std::size_t offset, width; std::uint32_t value; };
    const Field fields[] = {
        {"RIFF size", 4, 4, 152'002},
        {"format chunk size", 16, 4, 18},
        {"format (PCM)", 20, 2, 1},
        {"channels", 22, 2, 1},
        {"samples per second", 24, 4, SampleRate},
        {"bytes per second", 28, 4, 22'050},
        {"block alignment", 32, 2, 2},
        {"bits per sample", 34, 2, 16},
        {"extra format size", 36, 2, 0},
        {"data size", 42, 4, 151'964},
    };
    for (const Field& f : fields)
        EXPECT_EQ(LittleEndianAt(FFile, f.offset, f.width), f.value) << f.name;
}

TEST_F(SoundAsset, LastsSixPointEightNineSeconds)
{
    const std::uint32_t dataSize = LittleEndianAt(FFile, 42, 4);
    EXPECT_EQ(HeaderSize + dataSize, FFile.size());
    const std::uint32_t samples = dataSize / 2;
    EXPECT_EQ(samples, 75'982u);
    // Rounded to the nearest hundredth: (75982 * 100 + 5512) / 11025 = 689.
    EXPECT_EQ((samples * 100 + SampleRate / 2) / SampleRate, 689u);  // hundredths of a second
}

TEST_F(SoundAsset, IsAudibleAndNeverClips)
{
    int peak = 0;
    // Each step reads one 16-bit sample; the at + 1 bound leaves out a lone trailing byte.
    for (std::size_t at = HeaderSize; at + 1 < FFile.size(); at += 2) {
        const auto sample = static_cast<std::int16_t>(LittleEndianAt(FFile, at, 2));
        peak = std::max(peak, std::abs(static_cast<int>(sample)));
    }
    EXPECT_GT(peak, 32'767 / 2);
    // A sample of -32768 gives a peak of 32768 and fails here too.
    EXPECT_LT(peak, 32'767);
}

} // namespace
