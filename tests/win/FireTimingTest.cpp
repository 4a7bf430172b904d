// When the animation ends: its duration on the fire clock, StopAnimation, OnComplete, priorities after the stop.
#include "FireScene.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <ostream>
#include <string>

namespace {

// OneSecondToMidnight is 86,399,000 ms, one second short of a whole day.
constexpr uint64_t MsPerDay = 86'400'000;
constexpr uint64_t OneSecondToMidnight = MsPerDay - 1000;

struct DurationCase {
    const char* Name;
    uint64_t StartMs;
    int32_t DurationMS;  // in 10^-8 day, 0.864 ms each
    uint64_t ElapsedMs;
    bool Ends;
};

// Lets gtest print a case by its name instead of its raw bytes.
void PrintTo(const DurationCase& c, std::ostream* out)
{
    *out << c.Name;
}

class FireDuration : public testing::TestWithParam<DurationCase> {};

TEST_P(FireDuration, EndsOnceTheElapsedCountExceedsIt)
{
    const DurationCase& c = GetParam();
    TFireScene scene;
    // The start time is set before Start, and the elapsed time before any message is pumped, so
    // the first frame served already sees the whole ElapsedMs.
    scene.Clock.Set(c.StartMs);
    scene.Fire->SetDurationMS(c.DurationMS);
    scene.Start();
    scene.Clock.Set(c.StartMs + c.ElapsedMs);

    if (c.Ends) {
        ASSERT_TRUE(PumpUntil([&] { return scene.Completions > 0; }));
        EXPECT_FALSE(scene.Fire->Running());
        ASSERT_TRUE(PumpUntil([&] { return ThreadEnded(scene.Fire->ThreadHandle()); }));
    } else {
        // Thirty frames at an unchanged clock must leave a case that does not end still running.
        ASSERT_TRUE(scene.RunFrames(30));
        EXPECT_TRUE(scene.Fire->Running());
    }
    EXPECT_EQ(scene.Completions, c.Ends ? 1 : 0);
}

// At 0.864 ms per count, 7500 counts are exactly 6480 ms: 6480 elapsed does not exceed that, but
// 6481 does. One count is 0.864 ms, so 2 ms ends it. Zero never ends, even after 30 days, and -1
// ends at once. Starting at 86,399,000 ms, 6481 ms lands past a whole day and still ends only by
// elapsed time.
INSTANTIATE_TEST_SUITE_P(
    Durations, FireDuration,
    testing::Values(DurationCase{"ExactlyItsCountGoesOn", 0, 7500, 6480, false},
                    DurationCase{"OneCountMoreEnds", 0, 7500, 6481, true},
                    DurationCase{"ShortOneEnds", 5000, 1, 2, true},
                    DurationCase{"ZeroNeverEnds", 0, 0, 30 * MsPerDay, false},
                    DurationCase{"NegativeEndsAtTheFirstFrame", 0, -1, 0, true},
                    DurationCase{"AcrossMidnightNotYet", OneSecondToMidnight, 7500, 6480, false},
                    DurationCase{"AcrossMidnightEndsAfterItsDuration", OneSecondToMidnight, 7500, 6481, true}),
    [](const testing::TestParamInfo<DurationCase>& info) { return std::string(info.param.Name); });

TEST(FireCompletion, IsRaisedOnceAfterStoppingAndTheLastFrameIsStillDrawn)
{
    TFireScene scene;
    // 100 counts are 86.4 ms, so frames at clock 0 keep it running and the jump to 1000 ends it.
    scene.Fire->SetDurationMS(100);
    scene.Start();
    ASSERT_TRUE(scene.RunFrames(10));
    std::vector<uint8_t> fieldSeenByHandler;
    int handlerCalls = 0;
    // Replaces the scene's handler, so Completions no longer counts here.
    scene.Fire->SetOnComplete([&](TObject*) {
        ++handlerCalls;
        EXPECT_FALSE(scene.Fire->Running());
        // A snapshot of the field as the handler sees it, compared below to show that a frame
        // still ran after the handler.
        fieldSeenByHandler = FieldBytes(scene.Fire->Field());
    });
    scene.Clock.Set(1000);
    ASSERT_TRUE(PumpUntil([&] { return handlerCalls > 0; }));
    ASSERT_TRUE(PumpUntil([&] { return ThreadEnded(scene.Fire->ThreadHandle()); }));
    // Once the thread has ended, a repaint and 200 ms of messages must not read the clock again.
    const int readsAfterEnd = scene.Clock.Reads();
    scene.Form.Invalidate();
    PumpUntil([] { return false; }, 200ms);

    EXPECT_EQ(handlerCalls, 1);
    EXPECT_EQ(scene.Clock.Reads(), readsAfterEnd) << "a frame ran after the end";
    EXPECT_NE(FieldBytes(scene.Fire->Field()), fieldSeenByHandler) << "no frame after the handler";
    const TPixels pixels = scene.TargetPixels();
    const TDVFireField& field = scene.Fire->Field();
    // Each pixel of target row R must be the table colour of the field byte in buffer row R - 1,
    // rows being S bytes apart (60 rows on a stride of 204 here).
    const int R = field.FFieldRows, S = field.FStride;
    for (int x = 0; x < field.FFieldWidth; ++x)
        ASSERT_EQ(pixels.At(x, R), HeatColor(field, field.FBuffer[(R - 1) * S + x])) << x;
}

TEST(FireCompletion, NeverFollowsStopAnimation)
{
    TFireScene scene;
    scene.Fire->SetDurationMS(100);
    scene.Start();
    ASSERT_TRUE(scene.RunFrames(10));
    scene.Fire->StopAnimation();
    const std::vector<uint8_t> fieldAtStop = FieldBytes(scene.Fire->Field());
    scene.Clock.Set(1000);
    // A second stop, after the clock has passed the duration, must still raise no completion.
    scene.Fire->StopAnimation();
    ASSERT_TRUE(PumpUntil([&] { return ThreadEnded(scene.Fire->ThreadHandle()); }));
    scene.Form.Invalidate();
    PumpUntil([] { return false; }, 200ms);

    EXPECT_FALSE(scene.Fire->Running());
    EXPECT_EQ(scene.Completions, 0);
    EXPECT_EQ(FieldBytes(scene.Fire->Field()), fieldAtStop) << "the field moved after the stop";
}

TEST(FireCompletion, WithoutAParentTimeIsKeptButNothingIsDrawn)
{
    // No parent: frames still read the clock and complete, but the field never gets a buffer and
    // Target keeps its fill.
    TFireScene scene(false);
    scene.Fire->SetDurationMS(100);
    scene.Start();
    ASSERT_TRUE(scene.RunFrames(10));
    EXPECT_EQ(scene.Completions, 0);
    scene.Clock.Set(1000);
    ASSERT_TRUE(PumpUntil([&] { return scene.Completions > 0; }));
    ASSERT_TRUE(PumpUntil([&] { return ThreadEnded(scene.Fire->ThreadHandle()); }));

    EXPECT_EQ(scene.Completions, 1);
    EXPECT_EQ(scene.Fire->Field().FBuffer, nullptr);
    const TPixels pixels = scene.TargetPixels();
    for (int y = 0; y < pixels.Height(); ++y)
        for (int x = 0; x < pixels.Width(); ++x)
            ASSERT_EQ(pixels.At(x, y), TFireScene::Sentinel) << x << ", " << y;
}

TEST(FireCompletion, AHandlerErrorEndsTheThreadQuietly)
{
    // Off the form, so that no repaint runs a frame (whose error would go to the error box): the completion comes
    // in a frame that the thread asked for.
    TFireScene scene(false);
    // -1 ends the animation at its first frame, so the throwing handler set just after Start is
    // the one that is called.
    scene.Fire->SetDurationMS(-1);
    scene.Start();
    scene.Fire->SetOnComplete([](TObject*) { throw std::runtime_error("handler failed"); });

    ASSERT_TRUE(PumpUntil([&] { return ThreadEnded(scene.Fire->ThreadHandle()); }));
    EXPECT_FALSE(scene.Fire->Running());
}

TEST(FirePriority, AppliesToTheRunningThreadAndIsOnlyStoredAfterTheStop)
{
    TFireScene scene;
    scene.Start();
    const HANDLE thread = scene.Fire->ThreadHandle();
    // A started thread runs at idle priority; setting tpLower moves it to below normal at once.
    EXPECT_EQ(GetThreadPriority(thread), THREAD_PRIORITY_IDLE);

    scene.Fire->SetPriority(tpLower);
    EXPECT_EQ(GetThreadPriority(thread), THREAD_PRIORITY_BELOW_NORMAL);

    scene.Fire->StopAnimation();
    // After StopAnimation the value is only stored, and the thread keeps below normal.
    scene.Fire->SetPriority(tpHighest);
    EXPECT_EQ(scene.Fire->GetPriority(), tpHighest);
    EXPECT_EQ(GetThreadPriority(thread), THREAD_PRIORITY_BELOW_NORMAL);
    ASSERT_TRUE(PumpUntil([&] { return ThreadEnded(thread); }));
    scene.Fire->SetPriority(tpTimeCritical);
    EXPECT_EQ(scene.Fire->GetPriority(), tpTimeCritical);
}

} // namespace
