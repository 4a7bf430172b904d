/*
 * Tests FolderOf, which cuts a program path at its last backslash but keeps the backslash after a
 * drive root. It also tests PathInFolder, which joins a folder and a file name with exactly one
 * backslash between them.
 */
#include "windows/DVGameFolder.h"

#include <gtest/gtest.h>

namespace {

TEST(GameFolder, FolderOfAProgramKeepsTheBackslashOfADriveRoot)
{
    struct Case { std::wstring_view path, folder; };
    const Case cases[] = {
        {LR"(C:\Games\RtCW\TheDustvale.exe)", LR"(C:\Games\RtCW)"},
        {LR"(Q:\TheDustvale.exe)", LR"(Q:\)"},
        {LR"(Z:\tmp\a:b\TheDustvale.exe)", LR"(Z:\tmp\a:b)"},
        {LR"(\\server\share\TheDustvale.exe)", LR"(\\server\share)"},
        {LR"(\\?\C:\TheDustvale.exe)", LR"(\\?\C:\)"},
        {LR"(TheDustvale.exe)", L""},
    };
    for (const Case& c : cases)
        EXPECT_TRUE(FolderOf(c.path) == c.folder) << testing::PrintToString(std::wstring(c.path));
}

TEST(GameFolder, TheGameLiesInTheFolderWithOneBackslashBetween)
{
    struct Case { std::wstring_view folder, path; };
    // A folder already ending in a backslash, such as Q:\, gets no second one.
    const Case cases[] = {
        {LR"(C:\Games\RtCW)", LR"(C:\Games\RtCW\WolfMP.exe)"},
        {LR"(Q:\)", LR"(Q:\WolfMP.exe)"},
        {LR"(\\server\share)", LR"(\\server\share\WolfMP.exe)"},
    };
    for (const Case& c : cases)
        EXPECT_TRUE(PathInFolder(c.folder, L"WolfMP.exe") == c.path) << testing::PrintToString(std::wstring(c.folder));
}

} // namespace
