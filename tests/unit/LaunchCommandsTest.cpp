/*
 * Tests the launcher's fixed command strings and BuildServerCommand, which widens
 * ServerCommandPrefix and appends whatever follows the program path on a wide command line. The
 * first test pins each constant's exact text and length. The others run through quoted, unquoted,
 * blank-led, unclosed and non-ANSI paths and check the tail that is kept. When a launcher path is
 * passed, an unquoted path that begins with it, in any letter case, counts as the whole program
 * item even though it holds blanks.
 */
#include "windows/DVLaunchCommands.h"

#include <gtest/gtest.h>

namespace {

// Each length is written apart from its text, so a change to either one shows up.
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
        // The streamed text names the failing constant by its expected value.
        EXPECT_EQ(c.value.size(), c.length) << c.text;
        EXPECT_EQ(c.value, c.text);
    }
    // The server prefix holds exactly one backslash, the one right after "cfgs". The first and
    // last backslash must be the same one, and it must sit four characters after "cfgs\\" starts.
    EXPECT_EQ(ServerCommandPrefix.find('\\'), ServerCommandPrefix.find("cfgs\\") + 4);
    EXPECT_EQ(ServerCommandPrefix.find('\\'), ServerCommandPrefix.rfind('\\'));
}

// The cases pin down these rules. A quoted path ends at its closing quote, whether or not a blank
// follows. An unquoted path ends at the first blank or tab. Blanks before the path are dropped. An
// unclosed quote, an empty line or blanks alone give no tail. Blanks, percent signs, carets and
// quotes in the tail pass through unchanged.
TEST(LaunchCommands, ServerCommandPassesOnEverythingAfterTheProgramPath)
{
    struct Case { const char* name; std::wstring_view commandLine; std::wstring_view tail; };
    const Case cases[] = {
        {"quoted path alone", LR"("C:\Games\RtCW\TheDustvale.exe")", L""},
        {"quoted path, arguments", LR"("C:\RtCW\TheDustvale.exe" +set a "b c"  d)", LR"( +set a "b c"  d)"},
        {"no blank after the quote", LR"("C:\RtCW\TheDustvale.exe"+map mp_beach)", L"+map mp_beach"},
        {"marker twice", LR"("C:\a\TheDustvale.exe" "D:\x\other.exe" z)", LR"( "D:\x\other.exe" z)"},
        {"quoted path without marker", LR"("C:\RtCW\TheDustvale" +x)", L" +x"},
        {"quoted path, upper-case extension", LR"("C:\RtCW\THEDUSTVALE.EXE" +x 1)", L" +x 1"},
        {"unquoted path, arguments", LR"(C:\RtCW\TheDustvale.exe +x 1)", L" +x 1"},
        {"unquoted path alone", LR"(TheDustvale.exe)", L""},
        {"unquoted path, argument holding the marker", LR"(C:\RtCW\dv.exe "C:\x y\a.exe" q)",
         LR"( "C:\x y\a.exe" q)"},
        {"tab after unquoted path", L"C:\\dv.exe\t+x", L"\t+x"},
        {"tab after quoted path", L"\"C:\\dv.exe\"\t+x", L"\t+x"},
        {"unclosed quote", LR"("C:\RtCW\TheDustvale.exe +x)", L""},
        {"empty", L"", L""},
        {"trailing blanks kept", L"\"dv.exe\" a  ", L" a  "},
        {"leading blanks before a quoted path", LR"(  "C:\RtCW\TheDustvale.exe" +x)", L" +x"},
        {"leading tab and blank before an unquoted path", L"\t C:\\dv.exe +x", L" +x"},
        {"blanks only", L" \t ", L""},
        {"arguments outside the ANSI code page", L"\"C:\\dv.exe\" +set sv_hostname \u65E5\u672C \u03A9",
         L" +set sv_hostname \u65E5\u672C \u03A9"},
        {"a path outside the ANSI code page", L"\"C:\\\u0414\u043E\u043B\\dv.exe\" +x", L" +x"},
        {"percent, caret and quotes kept", LR"("dv.exe" %PATH% ^& "a\"b")", LR"( %PATH% ^& "a\"b")"},
    };
    for (const Case& c : cases) {
        // The expected command is the prefix, turned wide by WideCommand, followed directly by the
        // case's tail. The tail carries its own leading blank or tab.
        std::wstring expected = WideCommand(ServerCommandPrefix);
        expected += c.tail;
        EXPECT_TRUE(BuildServerCommand(c.commandLine) == expected) << c.name;
    }
}

// If the line does not start with the launcher path followed by a blank, tab or its end, splitting
// falls back to the first blank. For example, "...TheDustvale.exe2 +x" keeps "
// Files\\RtCW\\TheDustvale.exe2 +x".
TEST(LaunchCommands, AnUnquotedLauncherPathWithBlanksIsTheProgramItem)
{
    constexpr std::wstring_view Launcher = LR"(Z:\g\Program Files\RtCW\TheDustvale.exe)";
    struct Case { const char* name; std::wstring_view commandLine; std::wstring_view tail; };
    const Case cases[] = {
        {"the path, arguments", LR"(Z:\g\Program Files\RtCW\TheDustvale.exe +set g_gametype 4)", L" +set g_gametype 4"},
        {"the path alone", LR"(Z:\g\Program Files\RtCW\TheDustvale.exe)", L""},
        {"the path after blanks, a tab after it", L"  Z:\\g\\Program Files\\RtCW\\TheDustvale.exe\t+x", L"\t+x"},
        {"the path quoted", LR"("Z:\g\Program Files\RtCW\TheDustvale.exe" +x)", L" +x"},
        {"the path with more after it", LR"(Z:\g\Program Files\RtCW\TheDustvale.exe2 +x)", LR"( Files\RtCW\TheDustvale.exe2 +x)"},
        {"another program's path", LR"(Z:\g\Program Files\Other.exe +x)", LR"( Files\Other.exe +x)"},
        {"the path in other letter case", LR"(z:\g\program files\rtcw\thedustvale.exe +x)", L" +x"},
    };
    for (const Case& c : cases) {
        std::wstring expected = WideCommand(ServerCommandPrefix);
        expected += c.tail;
        EXPECT_TRUE(BuildServerCommand(c.commandLine, Launcher) == expected) << c.name;
    }
}

// The prefix already ends in a blank, and a quoted path's tail starts with its own blank. So two
// blanks stand between the config file name and the first argument.
TEST(LaunchCommands, QuotedPathArgumentsStandTwoBlanksAfterTheConfigFile)
{
    const std::wstring command = BuildServerCommand(LR"("Z:\g\TheDustvale.exe" +set fraglimit 30)");
    EXPECT_NE(command.find(L"cfgs\\Dustvale_server.cfg  +set fraglimit 30"), std::wstring::npos);
}

} // namespace
