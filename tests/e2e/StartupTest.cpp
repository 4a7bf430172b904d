/*
 * Starts the launcher in a fresh "startup" folder, waits for a window captioned with its version,
 * and expects it to end by itself with code 0 within 20 s.
 */
#include "driver/Launcher.h"
#include "driver/XSession.h"

#include <gtest/gtest.h>

namespace e2e {
namespace {

TEST(Startup, LauncherShowsAWindowAndEndsWithCodeZero)
{
    XSession x;
    GameFolder folder("startup");
    LauncherProcess launcher(folder.Launcher());
    const Window window = x.WaitForWindow("The-Dustvale 1.6");
    EXPECT_GT(x.Geometry(window).width, 0);
    EXPECT_EQ(launcher.Wait(20s), 0);
}

} // namespace
} // namespace e2e
