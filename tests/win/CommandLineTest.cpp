#include "windows/DVLaunchCommands.h"

#include <windows.h>

#include <gtest/gtest.h>

namespace {

// Under Wine and Explorer alike the program path arrives quoted; the server must get exactly what followed it.
TEST(ProcessCommandLine, ServerCommandCarriesTheArgumentsThisProgramGot)
{
    const std::wstring_view line = GetCommandLineW();
    ASSERT_EQ(line.front(), L'"');
    const std::wstring command = BuildServerCommand(line);
    EXPECT_EQ(command.substr(0, ServerCommandPrefix.size()),
              WideCommand(ServerCommandPrefix));
    EXPECT_EQ(command.substr(ServerCommandPrefix.size()), L" --gtest_color=no");
}

} // namespace
