/*
 * Tests the fire field's buffer geometry and its burn step. ResizeBuffer keeps half the height as
 * visible rows, rounds the stride up to a multiple of 4 and allocates three rows more than are
 * visible. BurnStep must match ReferenceStep, a direct loop that averages cells from lower rows
 * upward and then redraws the two bottom rows from the toolkit generator. FixedClock fixes the
 * time read for the seed, so RandSeed and every draw repeat.
 */
#include "FixedClock.h"
#include "fire/DVFireField.h"
#include "toolkit/Random.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

namespace {

std::vector<uint8_t> Contents(const TDVFireField& field)
{
    // Copies all FBufferSize bytes, padding included.
    return {field.FBuffer, field.FBuffer + field.FBufferSize};
}

// Rows first .. first + count - 1 of the field.
std::vector<uint8_t> Rows(const TDVFireField& field, int first, int count)
{
    // first and count are in rows of FStride bytes, so the padding at the end of each row is part
    // of the result.
    const uint8_t* begin = field.FBuffer + first * field.FStride;
    return {begin, begin + count * field.FStride};
}

uint8_t Hottest(const std::vector<uint8_t>& cells)
{
    // An empty buffer (stride 0) counts as cold, so cases without a buffer still compare against
    // 0.
    return cells.empty() ? 0 : *std::max_element(cells.begin(), cells.end());
}

// The burn step written as plainly as possible, on a copy of the field, with the seed the clock gives.
void ReferenceStep(std::vector<uint8_t>& B, int S, int R, uint8_t smooth, uint8_t intensity, uint32_t clock)
{
    // The step seeds the generator from the clock, so the reference does the same and then draws
    // in the same order.
    RandSeed = clock;
    // Cell j takes the floored mean of the three cells two rows down around it and the cell three
    // rows down, e.g. (10 + 11 + 12 + 13) / 4 = 11, and writes it into the row below as well. No
    // later cell reads a written index, so every mean uses the buffer as it was before the step.
    // The last cell reads byte (R + 3) * S - 1, the end of the buffer.
    for (int j = 0; j < R * S; ++j) {
        const int v = (B[j + 2 * S - 1] + B[j + 2 * S] + B[j + 2 * S + 1] + B[j + 3 * S]) / 4;
        B[j] = static_cast<uint8_t>(v);
        B[j + S] = static_cast<uint8_t>(v);
    }
    // Each column of seed rows R + 1 and R + 2 is redrawn with chance (255 - smooth) / 255: smooth
    // 255 never redraws and smooth 0 always does. Both rows get the same value, intensity times
    // Random(2).
    for (int c = 0; c < S; ++c) {
        if (RandomReal() < (255 - smooth) / 255.0) {
            const auto heat = static_cast<uint8_t>(intensity * Random(2));
            B[(R + 1) * S + c] = heat;
            B[(R + 2) * S + c] = heat;
        }
    }
}

TEST(FireField, StartsUnsizedWithAZeroedBitmapDescription)
{
    // 1064 zero bytes cover the 40-byte header and 256 four-byte colour entries.
    const TDVFireField field;
    EXPECT_EQ(field.FBuffer, nullptr);
    EXPECT_EQ(field.FBufferSize, 0);
    EXPECT_EQ(field.FFieldWidth, -1);
    EXPECT_EQ(field.FFieldRows, -1);
    EXPECT_EQ(field.FColorTab, 0);
    EXPECT_EQ(field.FSmooth, 128);
    EXPECT_EQ(field.FIntensity, 255);
    EXPECT_TRUE(std::all_of(field.FBitmapInfo, field.FBitmapInfo + 1064, [](uint8_t b) { return b == 0; }));
}

TEST(FireField, GeometryFollowsTheClientArea)
{
    struct Case { int32_t width, height, rows, stride; };
    // Rows are height / 2 rounded down, and the stride is the width rounded up to a multiple of 4.
    // For example 533 x 10 gives 5 rows, stride 536 and 8 x 536 bytes. Width 0 gives stride 0 and
    // no buffer, while height 0 or 1 still gets the three extra rows.
    const Case cases[] = {
        {532, 371, 185, 532}, // the logo's design size
        {635, 549, 274, 636}, // the logo as it runs
        {533, 10, 5, 536},
        {1, 10, 5, 4},
        {0, 10, 5, 0},
        {10, 0, 0, 12},
        {10, 1, 0, 12},
    };
    for (const Case& c : cases) {
        TDVFireField field;
        field.ResizeBuffer(c.width, c.height);
        SCOPED_TRACE(testing::Message() << c.width << " x " << c.height);
        EXPECT_EQ(field.FFieldWidth, c.width);
        EXPECT_EQ(field.FFieldRows, c.rows);
        EXPECT_EQ(field.FBufferRows, c.rows);
        EXPECT_EQ(field.FStride, c.stride);
        EXPECT_EQ(field.FBufferSize, (c.rows + 3) * c.stride);
        EXPECT_EQ(field.FBuffer == nullptr, c.stride == 0);
        EXPECT_EQ(Hottest(Contents(field)), 0);
    }
}

TEST(FireField, OnlyANewSizeRestartsTheField)
{
    TDVFireField field;
    field.ResizeBuffer(532, 370);
    std::fill_n(field.FBuffer, field.FBufferSize, uint8_t{9});
    const uint8_t* before = field.FBuffer;

    // Heights 370 and 371 both halve to 185 rows, so the buffer and its contents stay. A change in
    // rows, or in stride (533 rounds up to 536), brings a new zeroed buffer.
    field.ResizeBuffer(532, 371);
    EXPECT_EQ(field.FBuffer, before);
    EXPECT_EQ(field.FFieldRows, 185);
    EXPECT_EQ(Contents(field), std::vector<uint8_t>(field.FBufferSize, 9));

    field.ResizeBuffer(532, 372);
    EXPECT_EQ(field.FFieldRows, 186);
    // 186 visible rows plus three extra rows of 532 bytes.
    EXPECT_EQ(field.FBufferSize, 189 * 532);
    EXPECT_EQ(Hottest(Contents(field)), 0);

    std::fill_n(field.FBuffer, field.FBufferSize, uint8_t{9});
    field.ResizeBuffer(533, 372);
    EXPECT_EQ(field.FBufferSize, 189 * 536);
    EXPECT_EQ(Hottest(Contents(field)), 0);
}

TEST(FireField, BurnStepMatchesThePlainLoop)
{
    struct Case { int32_t width, height; uint8_t smooth, intensity; };
    const Case cases[] = {
        {1, 0, 0, 255},     // stride 4, seed rows only
        {1, 7, 100, 255},   // fewer cells than one block
        {1, 41, 100, 255},  // strides 4, 8 and 12: one block's two stores overlap
        {5, 33, 60, 255},
        {9, 31, 0, 77},
        {17, 1, 128, 200},  // 16 + 1
        {161, 9, 30, 255},  // 10 x 16 + 1
        {533, 371, 145, 130},
        {635, 549, 145, 130},
        {48, 33, 255, 255},
    };
    // Noise-filled buffers run four steps each and must stay byte-equal to the reference. The
    // generator must end on the same seed, so the step draws as many numbers as the plain loop.
    FixedClock clock(0);
    // A fixed seed makes the starting noise the same on every run.
    std::mt19937 noise(20240611);
    for (const Case& c : cases) {
        TDVFireField field;
        field.FSmooth = c.smooth;
        field.FIntensity = c.intensity;
        field.ResizeBuffer(c.width, c.height);
        std::generate_n(field.FBuffer, field.FBufferSize, [&] { return static_cast<uint8_t>(noise()); });
        std::vector<uint8_t> expected = Contents(field);
        for (uint32_t step = 0; step < 4; ++step) {
            SCOPED_TRACE(testing::Message() << c.width << " x " << c.height << ", step " << step);
            // Each step reads a different time, hence a different seed.
            const uint32_t now = 1000 + 7 * step;
            clock.Set(now);
            field.BurnStep(field.FBuffer);
            const uint32_t seedAfterStep = RandSeed;
            ReferenceStep(expected, field.FStride, field.FBufferRows, c.smooth, c.intensity, now);
            EXPECT_EQ(seedAfterStep, RandSeed);
            const auto [at, _] = std::mismatch(expected.begin(), expected.end(), field.FBuffer);
            ASSERT_EQ(at - expected.begin(), field.FBufferSize) << "first differing byte";
        }
    }
}

TEST(FireField, StepLeavesFieldsWithoutAUsableSizeAndTheGeneratorAlone)
{
    struct Case { const char* name; int32_t width, height; };
    // Fields whose width is 0, or whose stride or total row count (visible rows plus three) is 0
    // or 2 when taken as 16 bits, must come out of the step untouched: no cell heats and RandSeed
    // is not even reseeded.
    const Case cases[] = {
        {"no width", 0, 10},
        {"stride 65536, 0 as 16-bit", 65536, 2},
        {"65536 rows, 0 as 16-bit", 4, 131066},
        {"65538 rows, 2 as 16-bit", 4, 131070},
    };
    FixedClock clock(99);
    for (const Case& c : cases) {
        TDVFireField field;
        field.FSmooth = 0;
        field.ResizeBuffer(c.width, c.height);
        RandSeed = 4242;
        field.BurnStep(field.FBuffer);
        EXPECT_EQ(RandSeed, 4242u) << c.name;
        EXPECT_EQ(Hottest(Contents(field)), 0) << c.name;
    }
}

TEST(FireField, FieldWithoutVisibleRowsStillSeedsItsBase)
{
    FixedClock clock(5);
    // With height 0 or 1 there are no visible rows, so the averaging loop does nothing. Seed rows
    // 1 and 2 must still be filled identically and row 0 left at zero. With smooth 0 and intensity
    // 255 each seed cell is 0 or 255, and at least one must be 255.
    for (int32_t height : {0, 1}) {
        TDVFireField field;
        field.FSmooth = 0;
        field.ResizeBuffer(64, height);
        field.BurnStep(field.FBuffer);
        const std::vector<uint8_t> seedRow = Rows(field, 1, 1);
        EXPECT_EQ(Rows(field, 0, 1), std::vector<uint8_t>(64, 0)) << height;
        EXPECT_EQ(Rows(field, 2, 1), seedRow) << height;
        EXPECT_EQ(std::count(seedRow.begin(), seedRow.end(), 255) +
                  std::count(seedRow.begin(), seedRow.end(), 0), 64) << height;
        EXPECT_EQ(Hottest(Contents(field)), 255) << height;
    }
}

TEST(FireField, SmoothSetsHowOftenSeedCellsAreRedrawn)
{
    FixedClock clock(77);
    struct Case { uint8_t smooth; bool redrawn; };
    for (const Case c : {Case{255, false}, Case{0, true}}) {
        TDVFireField field;
        field.FSmooth = c.smooth;
        field.FIntensity = 200;
        field.ResizeBuffer(64, 20);
        // 20 / 2 = 10 visible rows put the seed rows at 11 and 12. The 77 in them is neither 0 nor
        // intensity 200, so a cell showing 0 or 200 was redrawn: none of 128 with smooth 255, all
        // with smooth 0.
        std::fill_n(field.FBuffer + 11 * 64, 2 * 64, uint8_t{77});
        field.BurnStep(field.FBuffer);
        const std::vector<uint8_t> base = Rows(field, 11, 2);
        const auto redrawn = std::count_if(base.begin(), base.end(), [](uint8_t v) { return v == 0 || v == 200; });
        EXPECT_EQ(redrawn, c.redrawn ? 128 : 0) << int{c.smooth};
    }
}

// From all zeros, the seed rows hold only 0 or intensity, and means of such cells never exceed it.
// The hottest cell must therefore equal intensity, and after 30 steps heat must have reached row 0
// whenever intensity is above 0.
TEST(FireField, HeatFromAColdStartNeverExceedsIntensity)
{
    FixedClock clock(0);
    for (uint8_t intensity : {0, 130, 255}) {
        TDVFireField field;
        field.FSmooth = 145;
        field.FIntensity = intensity;
        field.ResizeBuffer(96, 40);
        for (uint32_t step = 0; step < 30; ++step) {
            clock.Set(3 * step);
            field.BurnStep(field.FBuffer);
        }
        EXPECT_EQ(Hottest(Contents(field)), intensity);
        EXPECT_EQ(Hottest(Rows(field, 0, 1)) > 0, intensity > 0) << "heat in row 0";
    }
}

// Both steps read the same time and so reseed identically; seed rows 16 and 17 (for 15 visible
// rows) come out the same.
TEST(FireField, StepsWithinOneMillisecondSeedTheSamePattern)
{
    FixedClock clock(12'345);
    TDVFireField field;
    field.ResizeBuffer(128, 30);
    field.BurnStep(field.FBuffer);
    const std::vector<uint8_t> first = Rows(field, 16, 2);
    field.BurnStep(field.FBuffer);
    EXPECT_EQ(Rows(field, 16, 2), first);
}

} // namespace
