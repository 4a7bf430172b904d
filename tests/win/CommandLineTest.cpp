#include "windows/DVLaunchCommands.h"

#include <windows.h>

#include <gtest/gtest.h>

namespace {

// Under Wine and Explorer alike the program path arrives quoted; the server must get exactly what followed it.
TEST(ProcessCommandLine, ServerCommandCarriesTheArgumentsThisProgramGot)
{
    const std::string_view line = GetCommandLineA();
    ASSERT_EQ(line.front(), '"') << line;
    const std::string command = BuildServerCommand(line);
    EXPECT_EQ(command.substr(0, ServerCommandPrefix.size()), ServerCommandPrefix);
    EXPECT_EQ(command.substr(ServerCommandPrefix.size()), " --gtest_color=no");
}

} // namespace
