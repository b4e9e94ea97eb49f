// Damaged user files at the start: each one leads to a start with the defaults or the shipped
// list, a line in AlmCore.log, and the damaged festival list kept aside under ".bad".
#include <gtest/gtest.h>

#include "VelmoraFixture.h"

using namespace VelmoraTest;

namespace {

// What a damaged file looks like after a crash or a bad disk: a cut XML file, or bytes of no
// known format.
const char kCutXml[] = "<?xml version=\"1.0\" encoding=\"gb2312\" standalone=\"yes\" ?>\r\n<root>\r\n    <m_iPos";
const char kNoFormat[] = "\x01\x02\x03 not a list \xff\xfe\x00garbage";

struct BadFile {
    const wchar_t* file;
    std::string bytes;
    const char* logLine;  // a part of the line the core logs about it
    const wchar_t* keptAs;  // where the damaged bytes are kept (null: the file is rewritten later)
};

}  // namespace

TEST_F(VelmoraExe, ADamagedUserFileStartsWithTheDefaultsKeepsTheListAsideAndLogsIt) {
    // The defaults as a new user sees them: the window's size from a start with no user files.
    HWND window = StartAndFind();
    ASSERT_NE(nullptr, window);
    RECT fresh = WindowRect(window);
    EndByExitRequest(window);
    std::string shippedList;
    ASSERT_TRUE(folder->ReadFile(L"Data\\Festivals.dat", shippedList));

    const BadFile cases[] = {
        {L"User\\Display.xml", kCutXml, "Display.xml not used", nullptr},
        {L"User\\AppData.xml", kCutXml, "AppData.xml not used", nullptr},
        {L"User\\Hotkeys.xml", kCutXml, "Unusable hotkey file, shipped defaults used instead", nullptr},
        {L"User\\Festivals.dat", std::string(kNoFormat, sizeof kNoFormat - 1), "User festival file unreadable",
         L"User\\Festivals.dat.bad"},
    };
    for (const BadFile& c : cases) {
        std::string what(c.file, c.file + wcslen(c.file));
        // Every other user file as the clean run left it; only this one damaged.
        ASSERT_TRUE(folder->Remove(L"AlmCore.log") || !folder->Exists(L"AlmCore.log")) << what;
        ASSERT_TRUE(folder->WriteFile(c.file, c.bytes)) << what;

        ASSERT_TRUE(program.Start(folder->Executable())) << what;
        window = Driver::FindMainWindow(kStartTimeoutMs);
        ASSERT_NE(nullptr, window) << what << ": the start stopped";
        EXPECT_TRUE(Driver::MessageBoxes(program.Id()).empty()) << what << ": a message at the start";
        RECT started = WindowRect(window);
        EXPECT_EQ(fresh.right - fresh.left, started.right - started.left) << what << ": not the default width";
        EXPECT_EQ(fresh.bottom - fresh.top, started.bottom - started.top) << what;
        // The shipped temporary-unlock hotkey Alt + Z is the program's again.
        EXPECT_FALSE(RegisterHotKey(nullptr, 1, MOD_ALT, 'Z')) << what << ": the shipped hotkeys are not in use";
        UnregisterHotKey(nullptr, 1);
        EndByExitRequest(window);

        std::string log;
        ASSERT_TRUE(folder->ReadFile(L"AlmCore.log", log)) << what;
        EXPECT_NE(std::string::npos, log.find(c.logLine)) << what << "\n" << log;
        if (c.keptAs) {
            std::string kept, remade;
            ASSERT_TRUE(folder->ReadFile(c.keptAs, kept)) << what << ": not kept aside";
            EXPECT_EQ(c.bytes, kept) << what;
            ASSERT_TRUE(folder->ReadFile(c.file, remade)) << what;
            EXPECT_EQ(shippedList, remade) << what << ": not made again from the shipped list";
            folder->Remove(c.keptAs);
        }
        // The next case starts from sound files again.
        folder->Remove(c.file);
    }
}
