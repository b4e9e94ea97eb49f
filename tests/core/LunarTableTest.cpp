// The table service on the shipped tables and on small tables written by the tests.
#include <gtest/gtest.h>

#include "LunarTestSupport.h"
#include "TestSupport.h"

using namespace Calendar;
using LunarTestSupport::ShippedTables;

TEST(LunarTableState, LookupsNeedInitialize) {
    CLunarTable& table = CLunarTable::Instance();
    // The table is one shared instance that an earlier test may have started, so it is put back to
    // the unstarted state first.
    table.ResetForTesting();
    uint8_t month = 0, day = 0;
    uint32_t first = 0, last = 0;
    std::vector<LunarMonthItem> months;
    std::vector<SolarTermItem> terms;
    EXPECT_EQ(kTableNotInitialized, table.GetNewYearDay(2024, month, day));
    EXPECT_EQ(kTableNotInitialized, table.GetLunarMonths(2024, months));
    EXPECT_EQ(kTableNotInitialized, table.GetLunarMonthDays(2024, 1, false, day));
    EXPECT_EQ(kTableNotInitialized, table.GetSolarTerms(2024, terms));
    EXPECT_EQ(kTableNotInitialized, table.GetYearRange(first, last));
}

TEST_F(ShippedTables, SecondInitializeSaysSo) {
    // The fixture has already started the table. Another start is not taken as success but
    // answered with a status of its own.
    EXPECT_EQ(kTableAlreadyInitialized, CLunarTable::Instance().Initialize(&CAlmacore::Instance()));
}

TEST_F(ShippedTables, YearRangeStartsAtTheSecondRecord) {
    uint32_t first = 0, last = 0;
    ASSERT_EQ(kOk, CLunarTable::Instance().GetYearRange(first, last));
    // The file does hold 1583, and ReadLunarInfo reaches it, but the range given out starts one
    // year later.
    EXPECT_EQ(1584u, first);
    EXPECT_EQ(2135u, last);
}

TEST_F(ShippedTables, MonthsOfALeapYear) {
    CLunarTable& table = CLunarTable::Instance();
    std::vector<LunarMonthItem> months;
    ASSERT_EQ(kOk, table.GetLunarMonths(2023, months));
    ASSERT_EQ(13u, months.size());
    // A leap month follows the month whose number it shares, so the list runs 1, 2, leap 2, 3.
    // From index 2 on, an item's month is therefore no longer its index plus 1.
    EXPECT_TRUE(months[2].leap);
    EXPECT_EQ(2, months[2].month);
    EXPECT_EQ(29, months[2].days);
    EXPECT_FALSE(months[3].leap);
    EXPECT_EQ(3, months[3].month);

    uint8_t days = 0;
    EXPECT_EQ(kOk, table.GetLunarMonthDays(2023, 2, true, days));
    EXPECT_EQ(29, days);
    // The leap flag must match the table: 2023 has a leap month 2 but no leap month 3. Month 13 is
    // refused as well, although the year has 13 months, because numbers end at 12.
    EXPECT_EQ(kBadLunarMonth, table.GetLunarMonthDays(2023, 3, true, days));
    EXPECT_EQ(kBadLunarMonth, table.GetLunarMonthDays(2023, 13, false, days));
    ASSERT_EQ(kOk, table.GetLunarMonths(2024, months));
    // The vector still held the 13 months of 2023, so 12 shows that a lookup replaces the content
    // and does not append.
    EXPECT_EQ(12u, months.size());

    uint8_t month = 0, day = 0;
    ASSERT_EQ(kOk, table.GetNewYearDay(2024, month, day));
    EXPECT_EQ(2, month);
    EXPECT_EQ(10, day);
}

TEST_F(ShippedTables, RecordsOutsideTheTable) {
    CLunarTable& table = CLunarTable::Instance();
    CLunarInfo info;
    CSolarTerms terms;
    // 1582 and 2136 are the first years outside at either end. The reads of 1583 and 2135 below
    // show that both end records can still be reached.
    EXPECT_EQ(kLunarRecordUnreachable, table.ReadLunarInfo(1582, info));
    EXPECT_EQ(kLunarRecordUnreachable, table.ReadLunarInfo(2136, info));
    EXPECT_EQ(kLunarRecordUnreachable, table.ReadLunarInfo(0xFFFFFFFFu, info));  // offset beyond 4 GB
    EXPECT_EQ(kYearZero, table.ReadLunarInfo(0, info));
    EXPECT_EQ(kTermsRecordUnreachable, table.ReadSolarTerms(2136, terms));
    EXPECT_EQ(kTermsRecordUnreachable, table.ReadSolarTerms(1582, terms));
    EXPECT_EQ(kOk, table.ReadLunarInfo(1583, info));
    EXPECT_EQ(kOk, table.ReadLunarInfo(2135, info));
    EXPECT_EQ(kOk, table.ReadSolarTerms(2135, terms));
}

TEST_F(ShippedTables, SolarTermsOf2024) {
    std::vector<SolarTermItem> terms;
    ASSERT_EQ(kOk, CLunarTable::Instance().GetSolarTerms(2024, terms));
    ASSERT_EQ(24u, terms.size());
    // Items come in calendar order and are numbered from 1, so the item at position 0 has index 1
    // and the one at 23 has index 24.
    struct Expected {
        uint8_t month, day;
        const char* time;
    } expected[] = {{1, 6, "04:49"}, {1, 20, "22:07"}, {2, 4, "16:27"}};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(expected[i].month, terms[i].month);
        EXPECT_EQ(expected[i].day, terms[i].day);
        EXPECT_EQ(expected[i].time, terms[i].time);
        EXPECT_EQ(i + 1, terms[i].index);
    }
    EXPECT_EQ(12, terms[23].month);  // 冬至
    EXPECT_EQ(21, terms[23].day);
    EXPECT_EQ(24, terms[23].index);

    CSolarTerms record;
    ASSERT_EQ(kOk, CLunarTable::Instance().ReadSolarTerms(2024, record));
    // Finding the text at position 0 checks that the record begins with these three terms.
    EXPECT_EQ(0u, record.m_strSolarTerms24.find("1-6-04:49,1-20-22:07,2-4-16:27,"));
}

// ---- tables written by the tests ------------------------------------------------------------

namespace {
// Leaves the leap fields at their default of 0, which makes a year without a leap month.
CLunarInfo Year(uint32_t year, uint8_t month, uint8_t day, const std::string& months) {
    CLunarInfo info;
    info.m_dwSolarYear = year;
    info.m_byNewYearMonth = month;
    info.m_byNewYearDay = day;
    info.m_strLunarMonths = months;
    return info;
}

// Gives every year the same 24 valid terms. Only the year number differs, which is enough for
// tests that need a terms table beside the lunar one.
CSolarTerms TermsOf(uint32_t year) {
    CSolarTerms terms;
    terms.m_dwSolarYear = year;
    terms.m_strSolarTerms24 =
        "1-6-04:49,1-20-22:07,2-4-16:27,2-19-12:13,3-5-10:23,3-20-11:06,4-4-15:02,4-19-22:00,5-5-08:10,"
        "5-20-20:59,6-5-12:10,6-21-04:51,7-6-22:20,7-22-15:44,8-7-08:09,8-22-22:55,9-7-11:11,9-22-20:44,"
        "10-8-03:00,10-23-06:15,11-7-06:20,11-22-03:56,12-6-23:17,12-21-17:21";
    return terms;
}

// Twelve short months make 348 days, less than a solar year, which leaves days that no lunar month
// covers.
const char kAll29[] = "29,29,29,29,29,29,29,29,29,29,29,29";

// Gives each test an empty Data folder for its tables and a core log of its own, whose lines it
// can read back without those of other tests.
struct ScratchTables : ::testing::Test {
    TestSupport::ScratchFolder folder;
    std::string data;
    void SetUp() override {
        data = folder / "Data";
        ASSERT_TRUE(Platform::MakeDirectory(data));
        // Takes the last character of the folder's path, so that file names can be appended to
        // data directly.
        data += folder.path().substr(folder.path().size() - 1);  // the separator
        SetCoreLogPath(folder / "AlmCore.log");
    }
    void TearDown() override {
        // TearDown runs before the folder member is destroyed, so the program folder is released
        // while the scratch folder still exists.
        LunarTestSupport::ReleaseProgramFolder();
        SetCoreLogPath(".\\AlmCore.log");
    }
};
}  // namespace

TEST_F(ScratchTables, ToLunarFailsInAGapBeforeTheNextNewYear) {
    // Twelve 29-day months from 2001-01-24 end on 2002-01-06; the next year starts 2002-02-12.
    ASSERT_EQ(kOk, WriteLunarTableFile({Year(2001, 1, 24, kAll29), Year(2002, 2, 12, kAll29)}, "test",
                                       data + "LunarTable.dat"));
    ASSERT_EQ(kOk, WriteSolarTermsFile({TermsOf(2001), TermsOf(2002)}, "test", data + "SolarTerms.dat"));
    // Both files must be written before this call, because it starts the table on the folder.
    ASSERT_EQ(kOk, LunarTestSupport::UseProgramFolder(folder.path()));

    CLunarDate lunar;
    uint8_t monthDays = 0;
    // The day lies before the New Year of 2002, so it is counted from 2001-01-24. It is day 348 of
    // that lunar year: eleven months make 319 days, and 29 more reach the end of month 12.
    EXPECT_EQ(kOk, CSolarDate(2002, 1, 6).ToLunar(lunar, monthDays));
    EXPECT_EQ(CLunarDate(2001, 12, 29, false), lunar);
    EXPECT_EQ(29, monthDays);
    // From 7 January to 11 February the months of 2001 are used up and 2002 has not begun. Both
    // ends of the gap must fail rather than give a month 13 or a day 30.
    EXPECT_EQ(kLunarMonthsTooShort, CSolarDate(2002, 1, 7).ToLunar(lunar));
    EXPECT_EQ(kLunarMonthsTooShort, CSolarDate(2002, 2, 11).ToLunar(lunar));
    EXPECT_EQ(kOk, CSolarDate(2002, 2, 12).ToLunar(lunar));
    EXPECT_EQ(CLunarDate(2002, 1, 1, false), lunar);
}

TEST_F(ScratchTables, TheTableKeepsTheProgramFolderItStartedIn) {
    ASSERT_EQ(kOk, WriteLunarTableFile({Year(2001, 1, 24, kAll29)}, "test", data + "LunarTable.dat"));
    ASSERT_EQ(kOk, WriteSolarTermsFile({TermsOf(2001)}, "test", data + "SolarTerms.dat"));
    ASSERT_EQ(kOk, LunarTestSupport::UseProgramFolder(folder.path()));
    TestSupport::ScratchFolder elsewhere;  // no tables there
    // The program path moves only after the start. A lookup that still finds 2001 shows that it
    // does not work out the folder anew.
    Platform::OverrideExecutablePathForTesting(elsewhere / "Velmora.exe");
    uint8_t month = 0, day = 0;
    EXPECT_EQ(kOk, CLunarTable::Instance().GetNewYearDay(2001, month, day));
    EXPECT_EQ(24, day);
}

TEST_F(ScratchTables, RecordHoldingAnotherYear) {
    // Two records of different years side by side, but 2003 is where 2002 should be.
    ASSERT_EQ(kOk, WriteLunarTableFile({Year(2001, 1, 24, kAll29)}, "test", data + "a.dat"));
    ASSERT_EQ(kOk, WriteLunarTableFile({Year(2003, 2, 1, kAll29)}, "test", data + "b.dat"));
    // The writer refuses years with a gap, so each record is written alone and the files are
    // joined. That works because a table is nothing but records, with no header.
    TestSupport::WriteFileText(data + "LunarTable.dat", TestSupport::ReadFileText(data + "a.dat") +
                                                            TestSupport::ReadFileText(data + "b.dat"));
    ASSERT_EQ(kOk, WriteSolarTermsFile({TermsOf(2001)}, "test", data + "SolarTerms.dat"));
    ASSERT_EQ(kOk, LunarTestSupport::UseProgramFolder(folder.path()));
    CLunarInfo info;
    // A record is found by its distance from the first year: 2002 - 2001 = 1 leads to the second
    // record. The year stored there is then compared, and 2003 does not match.
    EXPECT_EQ(kLunarRecordMismatch, CLunarTable::Instance().ReadLunarInfo(2002, info));
    uint32_t first = 0, last = 0;
    EXPECT_EQ(kOk, CLunarTable::Instance().GetYearRange(first, last));
    // The range takes the year stored in the second record, not the one its position would give.
    EXPECT_EQ(2003u, first);
}

TEST_F(ScratchTables, WritingStopsAtTheFirstFaultAndLeavesNoFile) {
    const std::string dat = data + "LunarTable.dat";
    // Two good records come before the fault, so this also shows that a table written halfway is
    // not left behind.
    EXPECT_EQ(kYearsNotConsecutive,
              WriteLunarTableFile({Year(2001, 1, 24, kAll29), Year(2002, 2, 12, kAll29), Year(2004, 1, 22, kAll29)},
                                  "LunarTable.xml", dat));
    EXPECT_FALSE(Platform::FileExists(dat));
    EXPECT_EQ(kYearZero, WriteLunarTableFile({Year(0, 1, 24, kAll29)}, "LunarTable.xml", dat));
    EXPECT_EQ(kBadMonthLength, WriteLunarTableFile({Year(2001, 1, 24, "29,28,29,29,29,29,29,29,29,29,29,29")},
                                                   "LunarTable.xml", dat));
    EXPECT_EQ(kEmptyTableSource, WriteLunarTableFile({}, "LunarTable.xml", dat));
    EXPECT_FALSE(Platform::FileExists(dat));
    EXPECT_FALSE(Platform::FileExists(dat + ".~tmp"));

    std::vector<std::string> lines = CLogManager::Instance().LinesOf(CoreLogPath());
    // Four calls failed but only three lines were logged: the empty list gives a status and no
    // line.
    ASSERT_EQ(3u, lines.size());
    EXPECT_NE(std::string::npos,
              lines[0].find("ERR:Solar Year not continuous in LunarTable.xml, CurYear = 2004,PreYear = 2002"));
    EXPECT_NE(std::string::npos, lines[0].find("<CLunarTable.cpp Line:"));
    EXPECT_NE(std::string::npos, lines[1].find("ERR:Invalid Solar Year in LunarTable.xml, PreYear = 0"));
    EXPECT_NE(std::string::npos, lines[2].find("ERR:LunarInfoBin Parse Error,CurYear = 2001"));

    CSolarTerms bad = TermsOf(2001);
    bad.m_strSolarTerms24 = "1-6-04:49";
    // One entry instead of 24 is caught when the record is encoded, and no file remains here
    // either.
    EXPECT_EQ(kBadSolarTermsText, WriteSolarTermsFile({bad}, "SolarTerms.xml", data + "SolarTerms.dat"));
    EXPECT_FALSE(Platform::FileExists(data + "SolarTerms.dat"));
    EXPECT_EQ(kCannotCreateTermsDat, WriteSolarTermsFile({TermsOf(2001)}, "x", data + "no-such-folder\\x.dat"));
}

TEST_F(ScratchTables, InitializeWithoutTablesFailsAndCanBeRetried) {
    CLunarTable& table = CLunarTable::Instance();
    table.ResetForTesting();
    Platform::OverrideExecutablePathForTesting(folder / "Velmora.exe");
    const Status unreadable = table.Initialize(&CAlmacore::Instance());
    // Either status is accepted, as both mean that there was no XML form to build the table from.
    EXPECT_TRUE(unreadable == kPersistBeginFailed || unreadable == kPersistLoadFailed) << unreadable;
    EXPECT_FALSE(table.IsInitialized());
    EXPECT_FALSE(Platform::FileExists(data + "LunarTable.dat"));

    ASSERT_EQ(kOk, WriteLunarTableFile({Year(2001, 1, 24, kAll29)}, "test", data + "LunarTable.dat"));
    // The lunar table alone is not enough for a start. The failure must leave the table unstarted,
    // or the next call could not succeed.
    EXPECT_NE(kOk, table.Initialize(&CAlmacore::Instance()));  // the solar terms are missing still
    ASSERT_EQ(kOk, WriteSolarTermsFile({TermsOf(2001)}, "test", data + "SolarTerms.dat"));
    EXPECT_EQ(kOk, table.Initialize(&CAlmacore::Instance()));
    uint32_t first = 0, last = 0;
    // A start needs only one record, but the range begins at the second, so a table of one year
    // can be read and still has no range.
    EXPECT_EQ(kYearRangeUnreadable, table.GetYearRange(first, last));  // a single record
}

namespace {
// Wraps each year in a value element, the form the lunar table is built from. An empty list gives
// a well-formed document without years.
std::string LunarXml(const std::vector<std::string>& years) {
    std::string text = "<?xml version=\"1.0\" encoding=\"gb2312\" standalone=\"yes\" ?>\r\n<root>\r\n<LunarInfos>\r\n";
    for (const std::string& year : years) text += "<value>" + year + "</value>\r\n";
    return text + "</LunarInfos>\r\n</root>\r\n";
}
// Only the year and the leap elements vary. For 1583 with kLeapAfterTwo the rest matches the first
// shipped record, so the bytes built from it are known.
std::string LunarYearXml(const std::string& year, const std::string& leap) {
    return "<SolarYear>" + year + "</SolarYear><NewYearMonth>1</NewYearMonth><NewYearDay>24</NewYearDay>" +
           "<LunarMonths>29,30,29,30,29,29,30,29,30,30,30,30</LunarMonths>" + leap;
}
const char kLeapAfterTwo[] = "<LeapMonth>2</LeapMonth><LeapMonthDay>29</LeapMonthDay>";
}  // namespace

TEST_F(ScratchTables, InitializeBuildsMissingTablesFromTheirXmlForms) {
    TestSupport::WriteFileText(data + "LunarTable.xml",
                               LunarXml({LunarYearXml("1583", kLeapAfterTwo), LunarYearXml("1584", "")}));
    TestSupport::WriteFileText(data + "SolarTerms.xml",
                               "<root><SolarTerms><value><SolarYear>2001</SolarYear><SolarTerms24>" +
                                   TermsOf(2001).m_strSolarTerms24 + "</SolarTerms24></value></SolarTerms></root>");
    // The folder holds only the XML forms, so this start has to write both .dat files before it
    // can read them.
    ASSERT_EQ(kOk, LunarTestSupport::UseProgramFolder(folder.path()));

    std::vector<unsigned char> lunar = TestSupport::ReadFileBytes(data + "LunarTable.dat");
    // Two years of 8 bytes each. Byte 14 below is thus byte 6 of the second record: its high half
    // has months 9 to 12 at 30 days, its low half the leap month.
    ASSERT_EQ(16u, lunar.size());
    EXPECT_EQ((std::vector<unsigned char>{0x2F, 0x06, 0x00, 0x00, 0x01, 0x18, 0xF2, 0x52}),
              std::vector<unsigned char>(lunar.begin(), lunar.begin() + 8));
    EXPECT_EQ(0xF0, lunar[14]);  // no leap month: the missing leap elements keep their default 0
    EXPECT_EQ(100u, TestSupport::ReadFileBytes(data + "SolarTerms.dat").size());
    std::vector<SolarTermItem> terms;
    EXPECT_EQ(kOk, CLunarTable::Instance().GetSolarTerms(2001, terms));
}

TEST_F(ScratchTables, AFaultyXmlFormLeavesNoTableBehind) {
    // A leap month without its day count leaves the count at 0, hence kBadMonthLength. The last
    // text breaks off inside an element, so it fails on opening, before any year is looked at.
    struct Case {
        std::string xml;
        Status status;
    } cases[] = {
        {LunarXml({LunarYearXml("2001", ""), LunarYearXml("2002", ""), LunarYearXml("2004", "")}),
         kYearsNotConsecutive},
        {LunarXml({LunarYearXml("2001", ""), LunarYearXml("0", "")}), kYearZero},
        {LunarXml({LunarYearXml("2001", "<LeapMonth>2</LeapMonth>")}), kBadMonthLength},
        {LunarXml({}), kEmptyTableSource},
        {"<root><LunarInfos><value><SolarYear>2001", kPersistBeginFailed},
    };
    CLunarTable& table = CLunarTable::Instance();
    for (const Case& c : cases) {
        TestSupport::WriteFileText(data + "LunarTable.xml", c.xml);
        EXPECT_EQ(c.status, table.BuildLunarTableFile(data + "LunarTable.xml", data + "LunarTable.dat"));
        // Checked after every case, since a file left by one would hide what the next one does.
        EXPECT_FALSE(Platform::FileExists(data + "LunarTable.dat"));
        EXPECT_FALSE(Platform::FileExists(data + "LunarTable.dat.~tmp"));
    }
    // The start fails the same way and tries again next time.
    Platform::OverrideExecutablePathForTesting(folder / "Velmora.exe");
    table.ResetForTesting();
    // The XML file still holds the last case, the text that breaks off, so the start returns that
    // status.
    EXPECT_EQ(kPersistBeginFailed, table.Initialize(&CAlmacore::Instance()));
    EXPECT_FALSE(table.IsInitialized());
}

// Each of the four paths has its own status, so a caller can tell which one was empty. The build
// needs no started table.
TEST(LunarTableBuild, EmptyPathsAreRefused) {
    CLunarTable& table = CLunarTable::Instance();
    EXPECT_EQ(kEmptyLunarXmlPath, table.BuildLunarTableFile("", "x.dat"));
    EXPECT_EQ(kEmptyLunarDatPath, table.BuildLunarTableFile("x.xml", ""));
    EXPECT_EQ(kEmptyTermsXmlPath, table.BuildSolarTermsFile("", "x.dat"));
    EXPECT_EQ(kEmptyTermsDatPath, table.BuildSolarTermsFile("x.xml", ""));
}
