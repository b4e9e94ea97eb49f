/*
 * Pins the layout of a log line, the limits on its length and number, and the bytes that reach the
 * disk. Tests write through WriteLog, look at the buffered lines with LinesOf, then call FlushAll
 * and read the file back where its content matters. The buffers live in one shared log manager, so
 * the fixture resets it before and after each test.
 */
#include <gtest/gtest.h>

#include "Log.h"
#include "TestSupport.h"

using namespace Calendar;
using TestSupport::ScratchFolder;

namespace {
struct LogTest : ::testing::Test {
    void SetUp() override { CLogManager::Instance().Reset(); }
    void TearDown() override { CLogManager::Instance().Reset(); }
    ScratchFolder folder;
};
}  // namespace

TEST(LogLine, LayoutAndCleaning) {
    // The weekday comes from the last argument, not from the date: 15 January 2026 is a Thursday,
    // but weekday 1 still prints Mon. A one-digit day is padded with a blank, the time with zeros.
    struct Case {
        const char* message;
        int day;
        std::string expected;
    } cases[] = {
        {"ERR: x", 5, "Mon Jan  5 09:03:07 2026\tERR: x\t<Log.cpp Line:42>"},
        {"two\r\nlines", 15, "Mon Jan 15 09:03:07 2026\ttwolines\t<Log.cpp Line:42>"},
    };
    for (const auto& c : cases) {
        // The path mixes both separators, and only the part after the last one may appear in the
        // line.
        LogSite site{"C:\\src\\core/Log.cpp", 42};
        EXPECT_EQ(c.expected, CLogManager::BuildLine(site, c.message, 2026, 1, c.day, 9, 3, 7, 1));
    }
}

TEST_F(LogTest, MessagesAreCutTo1023Bytes) {
    std::string path = folder / "a.log";
    std::string big(2000, 'x');
    WriteLog(LogSite{"f.cpp", 1}, path, "%s", big.c_str());
    std::vector<std::string> lines = CLogManager::Instance().LinesOf(path);
    ASSERT_EQ(1u, lines.size());
    EXPECT_NE(std::string::npos, lines[0].find("\t" + std::string(1023, 'x') + "\t<f.cpp Line:1>"));
}

TEST_F(LogTest, FileChangesOnlyAtFlushAndKeeps1024Lines) {
    std::string path = folder / "a.log";
    for (int i = 0; i < 1030; ++i) WriteLog(LogSite{"f.cpp", 1}, path, "line %d", i);
    // The file is created empty on first use and untouched until the flush.
    EXPECT_EQ("", TestSupport::ReadFileText(path));
    std::vector<std::string> lines = CLogManager::Instance().LinesOf(path);
    ASSERT_EQ(1024u, lines.size());
    EXPECT_NE(std::string::npos, lines.front().find("\tline 6\t"));
    EXPECT_NE(std::string::npos, lines.back().find("\tline 1029\t"));

    CLogManager::Instance().FlushAll();
    std::string content = TestSupport::ReadFileText(path);
    EXPECT_EQ(lines.front() + "\r\r\n", content.substr(0, lines.front().size() + 3));
    EXPECT_EQ("\r\r\n", content.substr(content.size() - 3));
}

TEST_F(LogTest, ReloadSplitsAtLineEndsAndKeepsBytesAfterCtrlZ) {
    std::string path = folder / "b.log";
    // A 0x1A byte inside a line must not end the read, and NULs are dropped.
    TestSupport::WriteFileText(path, std::string("old\x1A" "one\r\r\n\r\r\nold two\r\n", 23) + std::string("\0z\r\r\n", 5));
    WriteLog(LogSite{"f.cpp", 9}, path, "new");
    std::vector<std::string> lines = CLogManager::Instance().LinesOf(path);
    // Three old lines plus the new one: the blank line is not kept.
    ASSERT_EQ(4u, lines.size());
    EXPECT_EQ("old\x1A" "one", lines[0]);
    EXPECT_EQ("old two", lines[1]);
    EXPECT_EQ("z", lines[2]);
    CLogManager::Instance().FlushAll();
    // The lone CR LF after "old two" is written back as CR CR LF.
    EXPECT_EQ(0u, TestSupport::ReadFileText(path).find("old\x1A" "one\r\r\nold two\r\r\nz\r\r\n"));
}

TEST_F(LogTest, AFileWithMoreThan1024LinesKeepsItsLength) {
    std::string path = folder / "c.log";
    std::string content;
    for (int i = 0; i < 1100; ++i) content += "l" + std::to_string(i) + "\r\r\n";
    TestSupport::WriteFileText(path, content);
    WriteLog(LogSite{"f.cpp", 1}, path, "new");
    std::vector<std::string> lines = CLogManager::Instance().LinesOf(path);
    // The new line pushes out l0, and the buffer is not cut back to 1024.
    ASSERT_EQ(1100u, lines.size());
    EXPECT_EQ("l1", lines.front());
}

TEST_F(LogTest, TwoSpellingsOfOnePathShareOneBuffer) {
    std::string folderPath = folder.path();
    WriteLog(LogSite{"f.cpp", 1}, folderPath + "AlmCore.log", "first");
    WriteLog(LogSite{"f.cpp", 2}, folderPath + ".\\AlmCore.log", "second");
    EXPECT_EQ(2u, CLogManager::Instance().LinesOf(folderPath + "AlmCore.log").size());
}

TEST_F(LogTest, NothingHappensWithoutFormatOrPath) {
    WriteLog(LogSite{"f.cpp", 1}, "", "x");
    // The format is checked too: a null one adds no line.
    WriteLog(LogSite{"f.cpp", 1}, folder / "d.log", nullptr);
    EXPECT_TRUE(CLogManager::Instance().LinesOf(folder / "d.log").empty());
}
