// The hotkey records: key order, validation, rows, and the strict XML files.
#include <gtest/gtest.h>

#include "CHotkeyInfo.h"
#include "Log.h"
#include "HotkeyTestRows.h"
#include "TestSupport.h"

using namespace Calendar;

namespace {
// Points into the source tree, so the tests read the data file itself and not an installed copy.
const std::string kShippedHotkeys = std::string(ALM_SOURCE_DIR) + "/data/Data/Hotkeys.xml";

// Writes each row as key/modifiers/action/parameters; in the given order, so one string comparison
// covers both order and content. Empty parameters still leave their slash, as in "65/2/1005/;".
std::string Describe(const HotkeyRows& rows) {
    std::string text;
    for (const HotkeyRow& r : rows)
        text += std::to_string(r.virtualKey) + "/" + std::to_string(r.modifiers) + "/" + std::to_string(r.action) +
                "/" + r.parameters + ";";
    return text;
}

// Log lines go to a scratch file so that they can be counted.
struct HotkeyRecords : ::testing::Test {
    void SetUp() override { SetCoreLogPath(folder / "AlmCore.log"); }
    // The log path and the log manager outlive the test, so both are put back before the scratch
    // folder goes.
    void TearDown() override {
        SetCoreLogPath(".\\AlmCore.log");
        CLogManager::Instance().Reset();
    }
    size_t LogLines() { return CLogManager::Instance().LinesOf(CoreLogPath()).size(); }
    TestSupport::ScratchFolder folder;
};
}  // namespace

TEST(HotkeyRows, ImportOrdersByKeyThenModifiersAndALaterRowWins) {
    // The key decides first and the modifiers break ties, both compared as unsigned. With signed
    // numbers 0xFFFFFFFF would be -1 and come before key 1.
    struct Case {
        const char* what;
        HotkeyRows in;
        std::string exported;
    } cases[] = {
        {"same key twice", {Row(65, 2, 1005), Row(65, 2, 1006)}, "65/2/1006/;"},
        {"mask orders within a key", {Row(65, 6, 1007), Row(65, 2, 1005)}, "65/2/1005/;65/6/1007/;"},
        {"key before mask", {Row(66, 1, 1000), Row(65, 4, 1001)}, "65/4/1001/;66/1/1000/;"},
        {"unsigned order", {Row(0xFFFFFFFFu, 1, 1000), Row(1, 0xFFFFFFFFu, 1001)},
         "1/4294967295/1001/;4294967295/1/1000/;"},
        {"faulty rows are kept for Check", {Row(0, 0, 0)}, "0/0/0/;"},
        {"empty", {}, ""},
    };
    for (const Case& c : cases) {
        CHotkeyInfoSet set;
        set.ImportRows({Row(1, 1, 1000)});  // replaced, not merged
        set.ImportRows(c.in);
        HotkeyRows out = {Row(9, 9, 9)};  // emptied first
        set.ExportRows(out);
        EXPECT_EQ(c.exported, Describe(out)) << c.what;
        // Imported rows start out unregistered, whatever the set held before.
        EXPECT_EQ(0, set.AnyRegistered()) << c.what;
    }
}

TEST_F(HotkeyRecords, CheckReturnsTheLastFaultAndLogsEveryOne) {
    // An entry gives 3048 when key and modifiers are both 0, and 3049 when its action lies outside
    // 1000 to 1015. Checking goes on after a fault and the last one is returned. In the final case
    // the rows arrive as 66, 0 but are checked as 0, 66, so 3048 is logged first and 3049 is the
    // result.
    struct Case {
        const char* what;
        HotkeyRows rows;
        Status status;
        size_t lines;
    } cases[] = {
        {"empty set", {}, kOk, 0},
        {"key 0 with Alt is a combination", {Row(0, 1, 1000)}, kOk, 0},
        {"no key and no mask", {Row(0, 0, 1000)}, 3048, 1},
        {"no action", {Row(65, 1, 0)}, 3049, 1},
        {"first and last hotkey action", {Row(65, 1, 1000), Row(66, 1, 1015)}, kOk, 0},
        {"just below the hotkey actions", {Row(65, 1, 999)}, 3049, 1},
        {"just above the hotkey actions", {Row(65, 1, 1016)}, 3049, 1},
        {"a negative event code", {Row(65, 1, 4294967294u)}, 3049, 1},
        {"both faults", {Row(0, 0, 0)}, 3049, 2},
        {"one faulty entry fails the set", {Row(65, 1, 1000), Row(66, 1, 0), Row(67, 1, 1001)}, 3049, 1},
        {"last fault in key order", {Row(66, 1, 0), Row(0, 0, 1000)}, 3049, 2},
    };
    for (const Case& c : cases) {
        CHotkeyInfoSet set;
        set.ImportRows(c.rows);
        // The log file is shared by all the cases and keeps growing, so each case counts just the
        // lines it added.
        size_t before = LogLines();
        EXPECT_EQ(c.status, set.Check()) << c.what;
        EXPECT_EQ(c.lines, LogLines() - before) << c.what;
    }
    CHotkeyInfoSet set;
    // One entry with both faults must give two lines, the key fault before the action fault, each
    // naming the whole entry with its parameters.
    set.ImportRows({Row(0, 0, 0, "p")});
    set.Check();
    std::vector<std::string> lines = CLogManager::Instance().LinesOf(CoreLogPath());
    // Has to stop the test here, since with fewer than two lines the index size() - 2 below would
    // wrap round.
    ASSERT_LE(2u, lines.size());
    EXPECT_NE(std::string::npos,
              lines[lines.size() - 2].find("ERR:Invalid HotkeyInfo Key,errCode:3048;Key=0,Shift=0,ActCode=0;Params:p"));
    EXPECT_NE(std::string::npos,
              lines.back().find("ERR:Invalid HotkeyInfo Info,errCode:3049;Key=0,Shift=0,ActCode=0;Params:p"));
    EXPECT_NE(std::string::npos, lines.back().find("<CHotkeyInfo.cpp Line:"));
}

TEST(HotkeyRows, CopiesCarryTheRegistrationAndClearingResetsIt) {
    CHotkeyInfoSet set;
    set.ImportRows({Row(65, 1, 1000), Row(66, 1, 1001)});
    // The map is in key order, so this is the entry for key 65. Its registration is set by hand
    // because no manager takes part in this test.
    CHotkeyInfo& first = set.m_mapHotkeyInfos.begin()->second;
    first.m_registered = 1;
    first.m_hotkeyId = 0xC000;
    CHotkeyInfoSet copy = set;
    EXPECT_EQ(1, copy.AnyRegistered());
    EXPECT_EQ(0xC000, copy.m_mapHotkeyInfos.begin()->second.m_hotkeyId);
    // Clears the flag and the id in the copy; the original must still count as registered, which
    // shows that the two sets share no entries.
    copy.ClearRegistration();
    EXPECT_EQ(0, copy.AnyRegistered());
    EXPECT_EQ(0, copy.m_mapHotkeyInfos.begin()->second.m_hotkeyId);
    EXPECT_EQ(1, set.AnyRegistered());
}

TEST(HotkeyFiles, TheShippedDefaultsAreAltZEqualsAndMinusAndOurWriterMakesTheSameBytes) {
    CHotkeyInfoSet shipped;
    ASSERT_EQ(kOk, shipped.LoadFromFile(kShippedHotkeys));
    HotkeyRows rows;
    shipped.ExportRows(rows);
    // Rows come out by key, which puts action 1002 on key 187 before action 1001 on key 189.
    EXPECT_EQ("90/1/1000/;187/1/1002/;189/1/1001/;", Describe(rows));
    EXPECT_EQ(kOk, shipped.Check());

    // data/Data/Hotkeys.xml is made by tools/MakeHotkeyData.cpp; it must stay what the core writes.
    TestSupport::ScratchFolder folder;
    ASSERT_EQ(kOk, shipped.SaveToFile(folder / "Hotkeys.xml"));
    std::vector<unsigned char> written = TestSupport::ReadFileBytes(folder / "Hotkeys.xml");
    // The fixed size also catches a change made to the data file and the writer together, which
    // the byte comparison alone would accept.
    EXPECT_EQ(1027u, written.size());
    EXPECT_EQ(TestSupport::ReadFileBytes(kShippedHotkeys), written);
}

TEST(HotkeyFiles, AnEmptySetAndProgramParametersGoThroughUnchanged) {
    TestSupport::ScratchFolder folder;
    CHotkeyInfoSet empty;
    ASSERT_EQ(kOk, empty.SaveToFile(folder / "empty.xml"));
    // An empty set still writes its m_mapHotkeyInfos element. Leaving it out would make the file
    // unreadable, since a root without that element is refused with 1002.
    EXPECT_EQ("<?xml version=\"1.0\" encoding=\"gb2312\" standalone=\"yes\" ?>\r\n<root>\r\n"
              "    <m_mapHotkeyInfos />\r\n</root>\r\n",
              TestSupport::ReadFileText(folder / "empty.xml"));
    CHotkeyInfoSet loaded;
    // Gives the load something to replace; a load that merged would leave this row behind.
    loaded.ImportRows({Row(1, 1, 1000)});
    ASSERT_EQ(kOk, loaded.LoadFromFile(folder / "empty.xml"));
    EXPECT_TRUE(loaded.m_mapHotkeyInfos.empty());

    // A program path with GBK text (松岩, whose trail bytes are not special) and arguments.
    const std::string program = "C:\\\xCB\xC9\xD1\xD2\\run.exe|-a <b> & \"c\"";
    CHotkeyInfoSet set;
    // The angle brackets, the ampersand and the quotes have a meaning in XML, so they survive only
    // if writing escapes them and reading turns them back.
    set.ImportRows({Row(80, 3, RunProgram, program), Row(81, 2, PowerShutdown, "30")});
    ASSERT_EQ(kOk, set.SaveToFile(folder / "run.xml"));
    ASSERT_EQ(kOk, loaded.LoadFromFile(folder / "run.xml"));
    HotkeyRows rows;
    loaded.ExportRows(rows);
    EXPECT_EQ("80/3/1011/" + program + ";81/2/1012/30;", Describe(rows));
}

TEST(HotkeyFiles, StrictReadingRefusesIncompleteDocuments) {
    TestSupport::ScratchFolder folder;
    const std::string head = "<?xml version=\"1.0\" encoding=\"gb2312\" standalone=\"yes\" ?>\r\n";
    // Builds one stored entry: the first part holds the key and modifiers that identify it, the
    // second the action and its parameters.
    auto entry = [](const std::string& first, const std::string& second) {
        return "<map><first>" + first + "</first><second>" + second + "</second></map>";
    };
    const std::string goodFirst = "<m_dwKey>65</m_dwKey><m_dwShift>2</m_dwShift>";
    const std::string goodSecond = "<m_dwActionCode>1005</m_dwActionCode><m_strParams></m_strParams>";
    // A document that cannot be parsed or has no root element gives 1005, and a missing element
    // inside the root gives 1002. Values are not judged while loading: action 0 and a malformed
    // number both load, and it is left to Check to refuse an entry.
    struct Case {
        const char* what;
        std::string content;
        Status status;
    } cases[] = {
        {"empty file", "", 1005},
        {"no root", head + "<top><m_mapHotkeyInfos /></top>", 1005},
        {"not XML", "<root><m_mapHotkeyInfos>", 1005},
        {"no map element", head + "<root></root>", 1002},
        {"entry without m_dwShift", head + "<root><m_mapHotkeyInfos>" +
                                        entry("<m_dwKey>65</m_dwKey>", goodSecond) + "</m_mapHotkeyInfos></root>",
         1002},
        {"entry without m_strParams",
         head + "<root><m_mapHotkeyInfos>" + entry(goodFirst, "<m_dwActionCode>1005</m_dwActionCode>") +
             "</m_mapHotkeyInfos></root>",
         1002},
        {"action 0 loads (Check refuses it later)",
         head + "<root><m_mapHotkeyInfos>" + entry(goodFirst, "<m_dwActionCode>0</m_dwActionCode><m_strParams />") +
             "</m_mapHotkeyInfos></root>",
         kOk},
        {"malformed number reads as 0",
         head + "<root><m_mapHotkeyInfos>" + entry("<m_dwKey>abc</m_dwKey><m_dwShift>0x2</m_dwShift>", goodSecond) +
             "</m_mapHotkeyInfos></root>",
         kOk},
    };
    for (const Case& c : cases) {
        TestSupport::WriteFileText(folder / "h.xml", c.content);
        CHotkeyInfoSet set;
        EXPECT_EQ(c.status, set.LoadFromFile(folder / "h.xml")) << c.what;
    }
    CHotkeyInfoSet set;
    // A missing file gives the same code as an unreadable document, while an empty path has a code
    // of its own.
    EXPECT_EQ(1005u, set.LoadFromFile(folder / "missing.xml"));
    EXPECT_EQ(1007u, set.LoadFromFile(""));

    // A key stored twice keeps its last value.
    TestSupport::WriteFileText(folder / "twice.xml", head + "<root><m_mapHotkeyInfos>" + entry(goodFirst, goodSecond) +
                                                         entry(goodFirst, "<m_dwActionCode>1006</m_dwActionCode>"
                                                                          "<m_strParams>x</m_strParams>") +
                                                         "</m_mapHotkeyInfos></root>");
    // Both entries have key 65 with modifiers 2. The duplicate is no error: the second replaces
    // action and parameters together, leaving one row.
    ASSERT_EQ(kOk, set.LoadFromFile(folder / "twice.xml"));
    HotkeyRows rows;
    set.ExportRows(rows);
    EXPECT_EQ("65/2/1006/x;", Describe(rows));
}
