// Puts the lunar table in front of a program folder for a test: the shipped tables of the
// source tree, or a scratch folder with tables written by the test itself.
#pragma once
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "CAlmacore.h"
#include "CLunarTable.h"
#include "Log.h"
#include "platform/Platform.h"

namespace Calendar {
// Failure messages show lunar dates readably.
inline void PrintTo(const CLunarDate& date, std::ostream* out) {
    *out << date.Year() << "-" << (date.IsLeap() ? "leap " : "") << int(date.Month()) << "-" << int(date.Day());
}
inline void PrintTo(const CSolarDate& date, std::ostream* out) {
    *out << date.Year() << "-" << int(date.Month()) << "-" << int(date.Day());
}
}  // namespace Calendar

namespace LunarTestSupport {

// The source tree's data/ folder, which holds Data\LunarTable.dat and Data\SolarTerms.dat as
// shipped. Under Wine the Unix path is reached through drive Z:.
inline std::string ShippedProgramFolder() {
    std::string folder = std::string(ALM_SOURCE_DIR) + "/data/";
#ifdef _WIN32
    for (char& c : folder)
        if (c == '/') c = '\\';
    folder = "Z:" + folder;
#endif
    return folder;
}

// Points the core at a program folder and starts the table on it; undone at the end.
inline Calendar::Status UseProgramFolder(const std::string& folder) {
    Calendar::Platform::OverrideExecutablePathForTesting(folder + "Velmora.exe");
    Calendar::CLunarTable::Instance().ResetForTesting();
    return Calendar::CLunarTable::Instance().Initialize(&Calendar::CAlmacore::Instance());
}

inline void ReleaseProgramFolder() {
    Calendar::CLunarTable::Instance().ResetForTesting();
    Calendar::Platform::OverrideExecutablePathForTesting("");
    Calendar::CLogManager::Instance().Reset();
}

// Tests that read the shipped tables.
struct ShippedTables : ::testing::Test {
    void SetUp() override { ASSERT_EQ(Calendar::kOk, UseProgramFolder(ShippedProgramFolder())); }
    void TearDown() override { ReleaseProgramFolder(); }
};

}  // namespace LunarTestSupport
