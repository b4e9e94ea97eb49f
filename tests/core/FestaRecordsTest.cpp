/*
 * Exercises the festival records directly, without a festival store: keys, single entries, the
 * fixed and week-based lists, and the week positions that week-based keys resolve to. Lists are
 * built by hand from small helpers, and answers are compared as status codes and ordered names.
 * The tests climb from key order and validation, through list checks and active-entry lookups, to
 * gathering one month, where week-based keys become rows of a calendar page and lunar keys become
 * real days of a given year. Only the last test asks the lunar table for month lengths, so it runs
 * under a fixture.
 */
#include <gtest/gtest.h>

#include "BinStreamMedium.h"
#include "CFestaInfosSet.h"
#include "CRelayFestaInfosSet.h"
#include "common/Statuses.h"
#include "Log.h"
#include "LunarTestSupport.h"
#include "TestSupport.h"

using namespace Calendar;
using LunarTestSupport::ShippedTables;

namespace {

// By default an entry has no lower year limit (0) and is enabled (1), so a test spells out only
// the values it is about.
CFestaInfo Festa(const std::string& name, uint32_t startYear = 0, int32_t enabled = 1) {
    CFestaInfo festa;
    festa.FestaName = name;
    festa.StartYear = startYear;
    festa.IfEnable = enabled;
    return festa;
}

// Keeps the list's order, so comparing the result also proves which festival comes first.
std::vector<std::string> Names(const FestaInfoList& festas) {
    std::vector<std::string> names;
    for (const CFestaInfo& festa : festas) names.push_back(festa.FestaName);
    return names;
}

// The core's log goes to a scratch file for the test's lifetime.
struct ScratchLog {
    // The old path is saved in the initialiser, before the body redirects the log; saving it later
    // would record the scratch path and the destructor would restore the wrong one.
    ScratchLog() : previous(CoreLogPath()) {
        SetCoreLogPath(folder / "AlmCore.log");
        CLogManager::Instance().Reset();
    }
    // The body runs before the members are destroyed, so the log is reset and pointed back while
    // the scratch folder still exists.
    ~ScratchLog() {
        CLogManager::Instance().Reset();
        SetCoreLogPath(previous);
    }
    std::vector<std::string> Lines() { return CLogManager::Instance().LinesOf(CoreLogPath()); }
    TestSupport::ScratchFolder folder;
    std::string previous;
};

}  // namespace

TEST(FestaKey, OrderAndValidation) {
    // Keys compare by month, then day, then type. On the same day "+" precedes "-", as it does in
    // ASCII, so a Gregorian entry comes before a lunar one.
    EXPECT_TRUE(CFestaKey(2, 14, "+") < CFestaKey(2, 14, "-"));
    EXPECT_FALSE(CFestaKey(2, 14, "-") < CFestaKey(2, 14, "+"));
    EXPECT_TRUE(CFestaKey(12, 25, "+") < CFestaKey(12, 255, "-"));
    // The month outranks the day and the type: 1/31 lunar still sorts before 2/1 Gregorian.
    EXPECT_TRUE(CFestaKey(1, 31, "-") < CFestaKey(2, 1, "+"));
    EXPECT_TRUE(CRelayFestaKey(5, 2, 0) < CRelayFestaKey(5, 254, 0));
    EXPECT_FALSE(CRelayFestaKey(5, 254, 0) < CRelayFestaKey(5, 2, 0));
    // The sequence is compared before the weekday: 6 is below 254, so the larger weekday 6 does
    // not matter.
    EXPECT_TRUE(CRelayFestaKey(5, 6, 6) < CRelayFestaKey(5, 254, 0));

    // A key carries no year, so a Gregorian day is only held to 1-31 and February 30th passes. A
    // lunar day must be 1-30 or the marker 255 for the last day, which a Gregorian key may not
    // use. The two calendars also report a wrong month or day with different codes.
    struct Case {
        CFestaKey key;
        Status expected;
    } cases[] = {
        {{2, 30, "+"}, kOk},          {{1, 31, "-"}, kBadMonthLength}, {{1, 255, "-"}, kOk},
        {{12, 30, "-"}, kOk},         {{13, 1, "+"}, kBadMonth},       {{1, 32, "+"}, kBadDay},
        {{1, 0, "+"}, kBadDay},       {{0, 1, "-"}, kBadLunarMonth},   {{1, 0, "-"}, kBadMonthLength},
        {{1, 255, "+"}, kBadDay},     {{1, 1, "*"}, kBadFestaType},    {{1, 1, ""}, kBadFestaType},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.expected, c.key.ValidateKey()) << int(c.key.FestaMonth) << "/" << int(c.key.FestaDay) << c.key.FestaType;

    // Accepted sequences are 1 to 6 plus the markers 254 and 255; 0, 7 and 253 lie just outside.
    // Weekdays run from 0 to 6.
    struct RelayCase {
        CRelayFestaKey key;
        Status expected;
    } relayCases[] = {
        {{1, 1, 0}, kOk},           {{12, 6, 6}, kOk},          {{1, 254, 3}, kOk},           {{1, 255, 3}, kOk},
        {{0, 1, 0}, kBadMonth},     {{13, 1, 0}, kBadMonth},    {{1, 0, 0}, kBadWeekDaySeq},  {{1, 7, 0}, kBadWeekDaySeq},
        {{1, 253, 0}, kBadWeekDaySeq}, {{1, 1, 7}, kBadRelayWeekday},
    };
    for (const RelayCase& c : relayCases) EXPECT_EQ(c.expected, c.key.ValidateRelayKey());
}

TEST(FestaInfo, ValidityAndActiveYears) {
    EXPECT_EQ(kEmptyFestaName, Festa(" \t\r\n").ValidateFesta());
    // The explicit length 2 keeps the NUL in the string; built from the bare literal it would end
    // at the NUL and be empty. A name of only NUL and blanks counts as empty.
    EXPECT_EQ(kEmptyFestaName, Festa(std::string("\0 ", 2)).ValidateFesta());
    EXPECT_EQ(kOk, Festa(" a ").ValidateFesta());

    CFestaInfo from2000 = Festa("x", 2000);
    // The start year itself is included: 2000 is active and 1999 is not. The second argument
    // chooses how strictly IfEnable is read, as the last two lines of this test show.
    EXPECT_TRUE(from2000.IsActiveIn(2000, true));
    EXPECT_TRUE(from2000.IsActiveIn(2100, false));
    EXPECT_FALSE(from2000.IsActiveIn(1999, true));
    EXPECT_FALSE(Festa("x", 0, 0).IsActiveIn(2000, true));
    EXPECT_TRUE(Festa("x", 0, 2).IsActiveIn(2000, true));   // listing counts any non-zero
    EXPECT_FALSE(Festa("x", 0, 2).IsActiveIn(2000, false));  // the next-date search only 1
}

// A list stored with IfEnable 2 must not be listed as enabled yet skipped by the next-date
// search: loading stores 0 or 1 only.
TEST(FestaInfosSet, LoadingNormalisesIfEnable) {
    CFestaInfosSet set;
    // Covers a positive value, a negative value and zero: 2 and -5 must both come back as 1, while
    // 0 stays 0.
    set.FestaInfosMap[CFestaKey(3, 1, "+")] = {Festa("a", 0, 2), Festa("b", 0, -5), Festa("c", 0, 0)};
    CRelayFestaInfosSet relay;
    relay.FestaInfosMap[CRelayFestaKey(3, 1, 0)] = {Festa("a", 0, 7)};

    ByteArray bytes, relayBytes;
    {
        // The inner block ends the writing streams before the same arrays are opened for reading.
        CBinStreamMedium out(bytes, 1, 1), relayOut(relayBytes, 1, 1);
        ASSERT_EQ(kOk, set.SaveTo(out));
        ASSERT_EQ(kOk, relay.SaveTo(relayOut));
    }
    CFestaInfosSet back;
    CRelayFestaInfosSet relayBack;
    CBinStreamMedium in(bytes, 0, 1), relayIn(relayBytes, 0, 1);
    ASSERT_EQ(kOk, back.LoadFrom(in));
    ASSERT_EQ(kOk, relayBack.LoadFrom(relayIn));
    const FestaInfoList& festas = back.FestaInfosMap[CFestaKey(3, 1, "+")];
    ASSERT_EQ(3u, festas.size());
    EXPECT_EQ(1, festas[0].IfEnable);
    EXPECT_EQ(1, festas[1].IfEnable);
    EXPECT_EQ(0, festas[2].IfEnable);
    EXPECT_EQ(1, relayBack.FestaInfosMap[CRelayFestaKey(3, 1, 0)][0].IfEnable);

    CFestaKey next;
    // The search counts only IfEnable 1, so it can stop at March 1st because loading turned 2 and
    // -5 into 1. The starting key, 2/1, need not be in the list.
    EXPECT_EQ(kOk, back.FindNextActiveKey(2024, CFestaKey(2, 1, "+"), next));
    EXPECT_EQ(3, next.FestaMonth);
}

TEST(FestaInfosSet, CheckLogsEveryFaultAndAnswersTheLast) {
    ScratchLog log;
    CFestaInfosSet set;
    set.Comment = "list";
    set.FestaInfosMap[CFestaKey(1, 31, "-")] = {Festa("a")};
    // Names are compared with their blanks removed, so "a b" and " ab\t" are both "ab" and clash
    // even though their start years differ.
    set.FestaInfosMap[CFestaKey(2, 1, "+")] = {Festa("a b"), Festa("x", 1990), Festa(" ab\t", 2001)};
    set.FestaInfosMap[CFestaKey(2, 2, "+")] = {Festa("ab")};  // the same name under another key is fine
    // The bad key 1/31 is met first and the duplicate under 2/1 after it, so the duplicate's code
    // is the one returned, while both faults are logged.
    EXPECT_EQ(kDuplicateFesta, set.Check());
    std::vector<std::string> lines = log.Lines();
    ASSERT_EQ(2u, lines.size());
    EXPECT_NE(std::string::npos,
              lines[0].find("\tERR:Invalid FestaInfo Key,errCode:3005;FestaMonth=1,FestaDay=31,FestaType=-;Comment:list\t"
                            "<CFestaInfosSet.cpp Line:204>"));
    // The message reports the later of the two clashing entries, with its blanks intact and its
    // own start year 2001. The source position is part of the expected text too.
    EXPECT_NE(std::string::npos, lines[1].find("\tERR:Reduplicate FestaInfo Value,errCode:3040,FestaMonth=2,FestaDay=1,"
                                               "FestaType=+;FestaName= ab\t,StartYear=2001;Comment:list\t"
                                               "<CFestaInfosSet.cpp Line:263>"));

    CFestaInfosSet faults;
    // A key with no entries is a fault of its own. It sorts before 3/4, so the blank name there
    // decides the answer until that key is erased.
    faults.FestaInfosMap[CFestaKey(3, 3, "+")] = {};
    faults.FestaInfosMap[CFestaKey(3, 4, "+")] = {Festa(" ")};
    EXPECT_EQ(kEmptyFestaName, faults.Check());
    faults.FestaInfosMap.erase(CFestaKey(3, 4, "+"));
    EXPECT_EQ(kEmptyFestaList, faults.Check());

    CRelayFestaInfosSet relay;
    relay.FestaInfosMap[CRelayFestaKey(5, 2, 0)] = {Festa("m"), Festa(" m")};
    EXPECT_EQ(kDuplicateFesta, relay.Check());
    // Earlier calls have already written to the same log, so only the newest line is examined.
    EXPECT_NE(std::string::npos, log.Lines().back().find("ERR:Reduplicate RelayFestaInfo Value,errCode:3040,FestaMonth=5,"
                                                         "FestaWeekDaySeq=2,FestaWeekDay=0;FestaName= m,StartYear=0;"
                                                         "Comment:\t<CRelayFestaInfosSet.cpp Line:667>"));
    EXPECT_EQ(kOk, relay.Reset());
    // A list without keys passes, unlike a key without entries.
    EXPECT_EQ(kOk, relay.Check());
}

TEST(FestaInfosSet, ActiveFestasAndNextKey) {
    CFestaInfosSet set;
    set.FestaInfosMap[CFestaKey(1, 1, "+")] = {Festa("new year")};
    set.FestaInfosMap[CFestaKey(1, 31, "+")] = {Festa("off", 0, 0)};
    set.FestaInfosMap[CFestaKey(2, 3, "-")] = {Festa("lunar")};
    set.FestaInfosMap[CFestaKey(2, 14, "+")] = {Festa("later", 2030), Festa("valentine")};
    set.FestaInfosMap[CFestaKey(3, 1, "+")] = {Festa("future", 2030)};

    // The stale entry proves that the output list is cleared even when nothing is found.
    FestaInfoList festas{Festa("stale")};
    EXPECT_EQ(kNoActiveFesta, set.GetActiveFestas(2024, CFestaKey(1, 31, "+"), festas));
    EXPECT_TRUE(festas.empty());
    // A key that is absent gives the same answer as one whose entries are all disabled.
    EXPECT_EQ(kNoActiveFesta, set.GetActiveFestas(2024, CFestaKey(5, 5, "+"), festas));
    EXPECT_EQ(kOk, set.GetActiveFestas(2024, CFestaKey(2, 14, "+"), festas));
    // "later" starts in 2030, so 2024 yields one name; in 2030 both appear, in the order they were
    // stored.
    EXPECT_EQ(std::vector<std::string>{"valentine"}, Names(festas));
    EXPECT_EQ(kOk, set.GetActiveFestas(2030, CFestaKey(2, 14, "+"), festas));
    EXPECT_EQ((std::vector<std::string>{"later", "valentine"}), Names(festas));
    EXPECT_EQ(kYearZero, set.GetActiveFestas(0, CFestaKey(2, 14, "+"), festas));
    EXPECT_EQ(kBadDay, set.GetActiveFestas(2024, CFestaKey(2, 32, "+"), festas));

    CFestaKey next;
    EXPECT_EQ(kOk, set.FindNextActiveKey(2024, CFestaKey(1, 1, "+"), next));  // past a disabled one and the lunar key
    EXPECT_TRUE(next == CFestaKey(2, 14, "+"));
    // The search begins strictly after the given key, so 2/14 does not find itself, and 3/1
    // qualifies because 2030 is its start year.
    EXPECT_EQ(kOk, set.FindNextActiveKey(2030, CFestaKey(2, 14, "+"), next));
    EXPECT_TRUE(next == CFestaKey(3, 1, "+"));
    EXPECT_EQ(kNoNextActiveFesta, set.FindNextActiveKey(2024, CFestaKey(2, 14, "+"), next));  // no wrap to January
    EXPECT_EQ(kNoNextActiveFesta, set.FindNextActiveKey(2024, CFestaKey(2, 3, "-"), next));
    // The search stays within the calendar of the starting key: from lunar 1/1 it passes the
    // Gregorian 1/31 and stops at lunar 2/3.
    EXPECT_EQ(kOk, set.FindNextActiveKey(2024, CFestaKey(1, 1, "-"), next));
    EXPECT_TRUE(next == CFestaKey(2, 3, "-"));
}

TEST(WeekPosition, PlacesAndDatesIn2024) {
    // Rows are weeks starting on Sunday, and row 1 holds the 1st. For the second Sunday of May
    // 2024, the 1st is a Wednesday (3), so row 1 has no Sunday and the row is 3; the day is 2*7 +
    // 0 - 3 + 1 = 12. Where placing fails, the remaining columns are fillers the loop does not
    // read.
    struct Case {
        CRelayFestaKey key;
        Status placed;
        uint8_t row;
        Status dated;
        uint8_t day;
    } cases[] = {
        {{5, 2, 0}, kOk, 3, kOk, 12},                  // May 1st a Wednesday: second Sunday in row 3
        {{4, 255, 3}, kOk, 4, kOk, 24},                // April 30th a Tuesday: last complete week is row 4
        {{3, 254, 1}, kOk, 6, kNoDayAtPosition, 0},    // March 31st a Sunday in row 6: its Monday is in April
        {{8, 5, 5}, kOk, 5, kOk, 30},                  // August has five Fridays
        {{2, 5, 5}, kOk, 5, kNoDayAtPosition, 0},      // February has four
        {{5, 5, 4}, kOk, 5, kOk, 30},                  // the fifth Thursday of May ...
        {{5, 254, 4}, kOk, 5, kOk, 30},                // ... is the Thursday of the last week
        {{8, 255, 6}, kOk, 5, kOk, 31},                // August 31st a Saturday: the last row is complete
        {{6, 6, 6}, kOk, 6, kNoDayAtPosition, 0},      // a sixth Saturday never has a day
        {{5, 6, 0}, kBadWeekRow, 0, kOk, 0},           // Sunday comes before May 1st's Wednesday: row 7
        {{13, 1, 0}, kBadMonth, 0, kOk, 0},
    };
    for (const Case& c : cases) {
        WeekPosition position;
        ASSERT_EQ(c.placed, c.key.PlaceInYear(2024, position)) << int(c.key.FestaMonth) << "," << int(c.key.FestaWeekDaySeq);
        // A key that could not be placed leaves no position to turn into a date.
        if (c.placed != kOk) continue;
        EXPECT_EQ(c.row, position.row) << int(c.key.FestaMonth) << "," << int(c.key.FestaWeekDaySeq);
        CSolarDate date;
        ASSERT_EQ(c.dated, position.DateOfPosition(2024, date)) << int(c.key.FestaMonth);
        if (c.dated == kOk) {
            EXPECT_EQ(c.day, date.Day());
            WeekPosition back;
            // Going back from the date must give the same position, so the two conversions are
            // inverses for these days.
            ASSERT_EQ(kOk, PositionOfDate(date, back));
            EXPECT_TRUE(back == position);
        }
    }
    WeekPosition position;
    EXPECT_EQ(kYearZero, CRelayFestaKey(5, 2, 0).PlaceInYear(0, position));
    CSolarDate date;
    // Row 1 of May 2024 starts on Wednesday, so its Sunday would be day 0 + 0 - 3 + 1 = -2. The
    // row and weekday are in range, hence a missing day and not a bad position.
    EXPECT_EQ(kNoDayAtPosition, WeekPosition(5, 1, 0).DateOfPosition(2024, date));  // before May 1st
    EXPECT_EQ(kBadWeekRow, WeekPosition(5, 7, 0).DateOfPosition(2024, date));
    EXPECT_EQ(kBadRelayWeekday, WeekPosition(5, 1, 7).DateOfPosition(2024, date));
}

// Every month of two centuries: the Sunday of the last week always has a date, and every date
// of the month sits at a place that gives the date back.
TEST(WeekPosition, SweepOfTwoCenturies) {
    for (uint32_t year = 1901; year <= 2100; ++year) {
        for (uint8_t month = 1; month <= 12; ++month) {
            WeekPosition position;
            CSolarDate date;
            // The last week contains the month's final day, and its Sunday is at most six days
            // earlier, so it falls within even a 28-day month.
            ASSERT_EQ(kOk, CRelayFestaKey(month, kLastWeek, 0).PlaceInYear(year, position));
            ASSERT_EQ(kOk, position.DateOfPosition(year, date)) << year << "-" << int(month);
            uint8_t days = 0;
            CSolarDate(year, month, 1).DaysInMonth(days);
            for (uint8_t day = 1; day <= days; ++day) {
                ASSERT_EQ(kOk, PositionOfDate(CSolarDate(year, month, day), position));
                ASSERT_EQ(kOk, position.DateOfPosition(year, date));
                ASSERT_EQ(day, date.Day()) << year << "-" << int(month);
            }
        }
    }
}

TEST(RelayFestaInfosSet, GatherMonthAndNextPosition) {
    CRelayFestaInfosSet set;
    // In May 2024 these keys land as follows: the second Sunday in row 3, the fifth and the last
    // Thursday both in row 5, the Tuesday of the last complete week in row 4, and the sixth Sunday
    // in row 7, which does not exist.
    set.FestaInfosMap[CRelayFestaKey(5, 2, 0)] = {Festa("mother")};
    set.FestaInfosMap[CRelayFestaKey(5, 5, 4)] = {Festa("fifth")};
    set.FestaInfosMap[CRelayFestaKey(5, 6, 0)] = {Festa("no sixth sunday")};
    set.FestaInfosMap[CRelayFestaKey(5, 254, 4)] = {Festa("last")};
    set.FestaInfosMap[CRelayFestaKey(5, 255, 2)] = {Festa("off", 0, 0)};
    set.FestaInfosMap[CRelayFestaKey(6, 1, 0)] = {Festa("june")};

    WeekPositionMap map;
    // The impossible sixth Sunday is left out for 2024, not a reason to lose the month.
    ASSERT_EQ(kOk, set.GatherMonth(2024, 5, map));
    // Two keys share the position of Thursday the 30th and are merged, the disabled entry keeps
    // its place, and June is not gathered, which leaves three positions.
    ASSERT_EQ(3u, map.size());
    FestaInfoList festas;
    ASSERT_EQ(kOk, map.GetActiveFestas(2024, WeekPosition(5, 5, 4), festas));
    EXPECT_EQ((std::vector<std::string>{"fifth", "last"}), Names(festas));  // the key that orders first comes first
    // The position is present but holds only a disabled entry; the next line asks for a position
    // that is absent. Both get the same answer.
    EXPECT_EQ(kNoActiveFesta, map.GetActiveFestas(2024, WeekPosition(5, 4, 2), festas));
    EXPECT_EQ(kNoActiveFesta, map.GetActiveFestas(2024, WeekPosition(5, 1, 0), festas));

    WeekPosition next;
    ASSERT_EQ(kOk, map.FindNextActivePosition(2024, WeekPosition(5, 1, 3), next));
    EXPECT_TRUE(next == WeekPosition(5, 3, 0));
    // The same object is passed as start and result, so the search must finish with the start
    // before overwriting it. It passes the disabled entry at row 4 on its way to row 5.
    ASSERT_EQ(kOk, map.FindNextActivePosition(2024, next, next));
    EXPECT_TRUE(next == WeekPosition(5, 5, 4));
    EXPECT_EQ(kNoNextActiveFesta, map.FindNextActivePosition(2024, next, next));  // only the disabled one follows

    // In 2022 May 1st is a Sunday: the sixth Sunday does not exist either, the second is the 8th.
    ASSERT_EQ(kOk, set.GatherMonth(2022, 5, map));
    // The same key that sat in row 3 for 2024 is in row 2 here, because a month starting on Sunday
    // has a Sunday in its first row.
    EXPECT_EQ(kOk, map.GetActiveFestas(2022, WeekPosition(5, 2, 0), festas));

    EXPECT_EQ(kBadMonth, set.GatherMonth(2024, 13, map));
    // A failed gather leaves the map empty, so results of the previous month cannot be mistaken
    // for an answer.
    EXPECT_TRUE(map.empty());
    EXPECT_EQ(kYearZero, set.GatherMonth(0, 5, map));
    set.FestaInfosMap[CRelayFestaKey(5, 3, 9)] = {Festa("bad weekday")};
    // An invalid key fails the whole month, in contrast to a valid key that merely has no place in
    // this year.
    EXPECT_EQ(kBadRelayWeekday, set.GatherMonth(2024, 5, map));
    EXPECT_TRUE(map.empty());
}

namespace {
// A lunar year whose twelfth month has the given length.
uint32_t YearWithTwelfthMonthOf(uint8_t length) {
    // Returns the first match from 2000 to 2099. Years the table cannot answer are skipped, and 0
    // means none was found, so callers must test for it.
    for (uint32_t year = 2000; year < 2100; ++year) {
        uint8_t days = 0;
        if (CLunarTable::Instance().GetLunarMonthDays(year, 12, false, days) == kOk && days == length) return year;
    }
    return 0;
}
}  // namespace

TEST_F(ShippedTables, LastLunarDayAndGatheredMonth) {
    // Both lengths are needed, since the marker 255 must resolve to 29 in one year and 30 in the
    // other.
    uint32_t short12 = YearWithTwelfthMonthOf(29), long12 = YearWithTwelfthMonthOf(30);
    ASSERT_NE(0u, short12);
    ASSERT_NE(0u, long12);
    CFestaKey resolved;
    ASSERT_EQ(kOk, CFestaKey(12, 255, "-").ResolveLastDay(short12, resolved));
    EXPECT_EQ(29, resolved.FestaDay);
    ASSERT_EQ(kOk, CFestaKey(12, 255, "-").ResolveLastDay(long12, resolved));
    EXPECT_EQ(30, resolved.FestaDay);
    // An ordinary day passes through unchanged; only the marker is replaced.
    EXPECT_EQ(kOk, CFestaKey(12, 8, "-").ResolveLastDay(long12, resolved));
    EXPECT_EQ(8, resolved.FestaDay);
    EXPECT_EQ(kBadFestaType, CFestaKey(12, 8, "+").ResolveLastDay(long12, resolved));
    EXPECT_EQ(kYearZero, CFestaKey(12, 8, "-").ResolveLastDay(0, resolved));
    EXPECT_EQ(kBadMonthLength, CFestaKey(12, 31, "-").ResolveLastDay(long12, resolved));
    // A length the caller already read is taken as it is; the key's own faults still come first.
    ASSERT_EQ(kOk, CFestaKey(12, 255, "-").ResolveLastDay(long12, 30, resolved));
    EXPECT_EQ(30, resolved.FestaDay);
    EXPECT_EQ(kOk, CFestaKey(12, 8, "-").ResolveLastDay(long12, 30, resolved));
    EXPECT_EQ(8, resolved.FestaDay);
    EXPECT_EQ(kBadFestaType, CFestaKey(12, 8, "+").ResolveLastDay(long12, 30, resolved));
    EXPECT_EQ(kYearZero, CFestaKey(12, 255, "-").ResolveLastDay(0, 30, resolved));
    EXPECT_EQ(kBadMonthLength, CFestaKey(12, 31, "-").ResolveLastDay(long12, 30, resolved));

    CFestaInfosSet set;
    set.FestaInfosMap[CFestaKey(12, 8, "-")] = {Festa("laba")};
    set.FestaInfosMap[CFestaKey(12, 25, "+")] = {Festa("christmas")};
    set.FestaInfosMap[CFestaKey(12, 29, "-")] = {Festa("on 29")};
    set.FestaInfosMap[CFestaKey(12, 30, "-")] = {Festa("on 30")};
    set.FestaInfosMap[CFestaKey(12, 255, "-")] = {Festa("eve")};
    set.FestaInfosMap[CFestaKey(11, 1, "-")] = {Festa("other month")};

    CFestaInfosSet month;
    ASSERT_EQ(kOk, set.GatherLunarMonth(short12, 12, 0, month));
    // The three keys are the 8th, 29th and 30th. The marker's entry joins the 29th, and the
    // Gregorian and eleventh-month entries are left out.
    ASSERT_EQ(3u, month.FestaInfosMap.size());
    // The day's own entry comes before the one moved from 255, following key order.
    EXPECT_EQ((std::vector<std::string>{"on 29", "eve"}), Names(month.FestaInfosMap[CFestaKey(12, 29, "-")]));
    // The entry for the 30th stays under its own key even though this month has 29 days; gathering
    // does not drop or move it.
    EXPECT_EQ(std::vector<std::string>{"on 30"}, Names(month.FestaInfosMap[CFestaKey(12, 30, "-")]));

    ASSERT_EQ(kOk, set.GatherLunarMonth(long12, 12, 0, month));
    EXPECT_EQ((std::vector<std::string>{"on 30", "eve"}), Names(month.FestaInfosMap[CFestaKey(12, 30, "-")]));
    // With the month length passed in, the result must match the call that looks it up.
    ASSERT_EQ(kOk, set.GatherLunarMonth(short12, 12, 0, 29, month));
    ASSERT_EQ(3u, month.FestaInfosMap.size());
    EXPECT_EQ((std::vector<std::string>{"on 29", "eve"}), Names(month.FestaInfosMap[CFestaKey(12, 29, "-")]));

    // For a leap month the call succeeds with an empty result, and it also clears what the
    // previous gather left in the output.
    EXPECT_EQ(kOk, set.GatherLunarMonth(long12, 12, 1, month));
    EXPECT_TRUE(month.FestaInfosMap.empty());
    EXPECT_EQ(kBadLunarMonth, set.GatherLunarMonth(long12, 13, 0, month));
    EXPECT_EQ(kYearZero, set.GatherLunarMonth(0, 12, 0, month));
}
