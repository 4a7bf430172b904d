/*
 * A gtest fixture that gives each test an empty folder of its own under the system temporary
 * folder and points TMP and TEMP at it with a trailing backslash. It also fixes the name-number
 * source at 0x1ABCD, so the first name is "~ABCD". TearDown clears the number source, restores
 * both variables and removes the folder.
 */
#pragma once
// A temporary folder of the test's own, named outside the ANSI code page, and a fixed first number.

#include "windows/DVTempFileName.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <filesystem>

class TempFolderTest : public testing::Test {
protected:
    // This is read once, before any SetUp changes TMP, so it stays the system's own folder.
    static inline const std::filesystem::path systemTemp = std::filesystem::temp_directory_path();
    std::filesystem::path folder;
    void SetUp() override
    {
        folder = systemTemp / L"Временная-dv-test";
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        SetEnvironmentVariableW(L"TMP", (folder.wstring() + L"\\").c_str());
        SetEnvironmentVariableW(L"TEMP", (folder.wstring() + L"\\").c_str());
        SetTempNumberSource([]() -> unsigned { return 0x1ABCD; });
    }
    void TearDown() override
    {
        SetTempNumberSource(nullptr);
        SetEnvironmentVariableW(L"TMP", systemTemp.c_str());
        SetEnvironmentVariableW(L"TEMP", systemTemp.c_str());
        std::filesystem::remove_all(folder);
    }
};

