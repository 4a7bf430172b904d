#include "windows/DVLaunchCommands.h"

#include <gtest/gtest.h>

namespace {

TEST(LaunchCommands, ConstantsAreExact)
{
    struct Case { std::string_view value; std::size_t length; std::string_view text; };
    const Case cases[] = {
        {PlayCommand, 32, "WolfMP.exe set fs_game Dustvale "},
        {SafeCommand, 37, "WolfMP.exe set fs_game Dustvale +safe"},
        {ServerCommandPrefix, 169,
         "WolfMP.exe set fs_game Dustvale +set sv_pure 1 +set vm_game 0 +set dedicated 2 "
         "+set net_port 27960 +set punkbuster 1 +set cl_punkbuster 1 +exec cfgs\\Dustvale_server.cfg "},
        {ServerNotice, 157,
         "An Internet server will be started with our recommended settings.  However, you may edit "
         "the Dustvale_Server.cfg in the Dustvale folder in your RtCW folder. "},
        {ExeMarker, 5, ".exe\""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.value.size(), c.length) << c.text;
        EXPECT_EQ(c.value, c.text);
    }
    EXPECT_EQ(ServerCommandPrefix.find('\\'), ServerCommandPrefix.find("cfgs\\") + 4);
    EXPECT_EQ(ServerCommandPrefix.find('\\'), ServerCommandPrefix.rfind('\\'));
}

TEST(LaunchCommands, ServerCommandPassesOnEverythingAfterTheProgramPath)
{
    struct Case { const char* name; std::string_view commandLine; std::string_view tail; };
    const Case cases[] = {
        {"quoted path alone", R"("C:\Games\RtCW\TheDustvale.exe")", ""},
        {"quoted path, arguments", R"("C:\RtCW\TheDustvale.exe" +set a "b c"  d)", R"( +set a "b c"  d)"},
        {"no blank after the quote", R"("C:\RtCW\TheDustvale.exe"+map mp_beach)", "+map mp_beach"},
        {"marker twice", R"("C:\a\TheDustvale.exe" "D:\x\other.exe" z)", R"( "D:\x\other.exe" z)"},
        {"quoted path without marker", R"("C:\RtCW\TheDustvale" +x)", " +x"},
        {"quoted path, upper-case extension", R"("C:\RtCW\THEDUSTVALE.EXE" +x 1)", " +x 1"},
        {"unquoted path, arguments", R"(C:\RtCW\TheDustvale.exe +x 1)", " +x 1"},
        {"unquoted path alone", R"(TheDustvale.exe)", ""},
        {"unquoted path, argument holding the marker", R"(C:\RtCW\dv.exe "C:\x y\a.exe" q)",
         R"( "C:\x y\a.exe" q)"},
        {"tab after unquoted path", "C:\\dv.exe\t+x", "\t+x"},
        {"tab after quoted path", "\"C:\\dv.exe\"\t+x", "\t+x"},
        {"unclosed quote", R"("C:\RtCW\TheDustvale.exe +x)", ""},
        {"empty", "", ""},
        {"trailing blanks kept", "\"dv.exe\" a  ", " a  "},
    };
    for (const Case& c : cases) {
        std::string expected(ServerCommandPrefix);
        expected += c.tail;
        EXPECT_EQ(BuildServerCommand(c.commandLine), expected) << c.name;
    }
}

TEST(LaunchCommands, QuotedPathArgumentsStandTwoBlanksAfterTheConfigFile)
{
    const std::string command = BuildServerCommand(R"("Z:\g\TheDustvale.exe" +set fraglimit 30)");
    EXPECT_NE(command.find("cfgs\\Dustvale_server.cfg  +set fraglimit 30"), std::string::npos);
}

} // namespace
