/*
 * Builds a table of wire-level test cases for the client calls: each entry pairs the bytes a call
 * must send with the status and bytes given back to it, a lambda that makes the call, and the
 * status the call must return. Small builders at the top make a row or display record and,
 * separately, its byte image, so that encoding and decoding are checked against bytes written by
 * hand. Lists in the client's form keep slot 0 as an unused place and count from 1, while on the
 * wire a count comes first and slot 0 is not sent. MakeCases fills the table group by group, and
 * WireCases builds it once and hands out the same table on later calls.
 */
#include "WireCases.h"

#include <gtest/gtest.h>

#include "Actions.h"
#include "ErrCodes.h"

using namespace CoreClient;

namespace ClientTest {

namespace {

// Typed as VBool so that comparisons and calls use the client's own boolean values. kTrue is not
// 1: several cases pass 1 or 5 as a value that is not True, so a plain 1 can't stand in for T.
const VBool T = kTrue;
const VBool F = kFalse;

// A display status with every field distinct, and its bytes from m_blLocked on.
DisplayStatus SampleDisplay() {
    DisplayStatus s;
    // Runs before the assignments, so fields not set below keep their initial values and two
    // samples compare equal.
    InitDisplayStatus(s);
    s.m_iPosX = -70000;  // beyond 16 bits: a monitor left of the primary one
    s.m_iPosY = 90000;
    s.m_blLocked = T;
    s.m_blRelayFestivalFirst = 1;  // not True: goes as 0
    s.m_byZOrder = 2;
    s.m_dwDisplayWidth = 4000;
    s.m_stFontColorDesc.m_strFontName = L"Arial";
    s.m_stFontColorDesc.m_strCHIFontName = L"SimSun";
    s.m_stFontColorDesc.m_blShowShd = T;
    // Each colour is a different multiple, 0x010203, then 0x020406, then 0x030609, so two colours
    // sent or read in the wrong order would show. The member pointers in kFontColors give the
    // order, and DisplayAfterPosition relies on the same one.
    for (int i = 0; i < kFontColorCount; ++i) s.m_stFontColorDesc.*kFontColors[i] = 0x010203u * (i + 1);
    s.m_strFestaRestrainRule = L"5>3";
    s.m_strFestaEnableList = L"111111";
    return s;
}
// The byte image of SampleDisplay without its position, written out by hand rather than through
// the client's encoder. relayFirst is a parameter because the two directions differ: the sample's
// value 1 is not True and goes out as 0, while an answer can carry 1, which is read as True.
Bytes DisplayAfterPosition(uint8_t relayFirst) {
    Bytes b;
    b.B(1).B(relayFirst).B(2).L(4000).S("Arial").S("SimSun").B(1);
    for (int i = 0; i < kFontColorCount; ++i) b.L(0x010203 * (i + 1));
    b.S("5>3").S("111111");
    return b;
}

// Makes a row as the client holds it. The detail text comes from the name, "Youth" giving
// "Youth-d", so the two strings always differ and a swap shows. The third number lands in
// m_byWeekday; relay festivals use it, but for fixed-date rows the calls neither send it nor fill
// it from the answer.
FestaRow Row(uint8_t month, uint8_t day, uint8_t third, const char* name, int32_t start, VBool enabled) {
    FestaRow row;
    row.m_byMonth = month;
    row.m_byDay = day;
    row.m_byWeekday = third;
    row.m_strName = WideOf(name);
    row.m_strDetail = WideOf(std::string(name) + "-d");
    row.m_lngStartYear = start;
    row.m_blEnabled = enabled;
    return row;
}
// The wire counterpart of Row, with the same derived detail text. Here the third byte is the kind
// for a fixed-date row (non-zero Gregorian, 0 lunar) and the weekday for a relay row. enabled is a
// raw byte, not a VBool, so that a case can put a value such as 3 on the wire. Returns b so that
// more can be chained on.
Bytes& WireRow(Bytes& b, uint8_t month, uint8_t day, uint8_t third, const char* name, int32_t start, uint8_t enabled) {
    return b.B(month).B(day).B(third).S(name).S(std::string(name) + "-d").L(start).B(enabled);
}
// Puts the rows after one default row, because the client's lists count from 1. List({a, b}) has
// size 3, with a at index 1 and b at index 2; without the extra slot the first row would be taken
// for the unused place and not be sent.
std::vector<FestaRow> List(std::initializer_list<FestaRow> rows) {
    std::vector<FestaRow> list(1);
    list.insert(list.end(), rows);
    return list;
}
// Uses EXPECT, not ASSERT, so one run reports every differing field. It takes a reference to an
// existing row, so callers check the list's size before they index into it.
void ExpectRow(const FestaRow& row, uint8_t month, uint8_t day, uint8_t third, const char* name, int32_t start,
               VBool enabled) {
    EXPECT_EQ(month, row.m_byMonth);
    EXPECT_EQ(day, row.m_byDay);
    EXPECT_EQ(third, row.m_byWeekday);
    EXPECT_EQ(WideOf(name), row.m_strName);
    EXPECT_EQ(WideOf(std::string(name) + "-d"), row.m_strDetail);
    EXPECT_EQ(start, row.m_lngStartYear);
    EXPECT_EQ(enabled, row.m_blEnabled);
}

// The arguments stand in the order in which the row goes on the wire: key, modifiers, action code,
// parameters.
HotkeyRow Hotkey(int32_t key, int32_t modifiers, int32_t action, const char* parameters) {
    HotkeyRow row;
    row.m_lngVirtualKey = key;
    row.m_lngModifiers = modifiers;
    row.m_lngActionCode = action;
    row.m_strParameters = WideOf(parameters);
    return row;
}

// Bytes of a caller's stream from its start.
std::vector<uint8_t> Drain(CoreStream& stream) {
    std::vector<uint8_t> bytes;
    // Starts at 0, so the result is empty if Remaining sets nothing. The count is taken once,
    // before the loop reads any byte.
    int32_t left = 0;
    stream.Remaining(left);
    for (int32_t i = 0; i < left; ++i) {
        uint8_t b = 0;
        stream.GetByte(b);
        bytes.push_back(b);
    }
    return bytes;
}

// The values of an entry are, in order: name, call number, expected request bytes, answered
// status, answer bytes, the call itself, and the status it must return. The last one differs from
// the answered status where the client makes a status of its own. The lambdas capture nothing, so
// they stay valid after the local byte buffers here are gone, and each repeats the values it
// expects. Their stream parameter matters just for the two byte-file cases at the end.
std::vector<WireCase> MakeCases() {
    std::vector<WireCase> c;
    // --- start-up, settings, system
    c.push_back({"GetAppConfig", 3, Bytes().B(1), 0, Bytes().B(0).B(1).B(2).B(0).B(4).B(1).B(0).B(7),
                 [](CoreStream&) {
                     AppConfig a;
                     InitAppConfig(a);
                     uint32_t s = GetAppConfig(a, T);
                     EXPECT_EQ(F, a.m_blMinMemUse);
                     EXPECT_EQ(T, a.m_blShowLockTip);
                     EXPECT_EQ(T, a.m_blEnableEdgeArrow) << "any non-zero byte is True";
                     EXPECT_EQ(0, a.m_byFirstWeekday);
                     EXPECT_EQ(4, a.m_byShortestWeek);
                     EXPECT_EQ(T, a.m_blShowSysTrayIcon);
                     EXPECT_EQ(F, a.m_blFlatTrayIconUse);
                     EXPECT_EQ(T, a.m_blFlatStyleUse);
                     return s;
                 }, 0});
    c.push_back({"GetAppConfigFailedLeavesTheRecord", 3, Bytes().B(0), 2031, Bytes(),
                 [](CoreStream&) {
                     AppConfig a;
                     InitAppConfig(a);
                     // A mark that differs from any value in the answer, which is empty. If the
                     // call reset or filled the record in spite of status 2031, the 9 would be
                     // gone.
                     a.m_byShortestWeek = 9;
                     uint32_t s = GetAppConfig(a, 1);  // 1 is not True
                     EXPECT_EQ(9, a.m_byShortestWeek);
                     return s;
                 }, 2031});
    c.push_back({"SetAppConfig", 4, Bytes().B(1).B(0).B(1).B(6).B(7).B(0).B(1).B(0), 0, Bytes(),
                 [](CoreStream&) {
                     // Sending is stricter than reading: a flag goes out as 1 just when it equals
                     // True, so 5 becomes 0, while a 5 in an answer would be read as True. The 6
                     // and 7 are numbers, not flags, and go out as they are.
                     AppConfig a = {T, 5, T, 6, 7, F, T, F};  // 5 is not True: 0
                     return SetAppConfig(a);
                 }, 0});
    // The answer begins with the two position values and goes on with the shared image. Its relay
    // byte is 1, so the expected record must hold True there instead of the sample's odd 1, or the
    // comparison would fail.
    c.push_back({"GetDisplayStatus", 5, Bytes().B(0), 0, Bytes().L(-70000).L(90000).Raw(DisplayAfterPosition(1).v),
                 [](CoreStream&) {
                     DisplayStatus d;
                     InitDisplayStatus(d);
                     uint32_t s = GetDisplayStatus(d, F);
                     DisplayStatus expected = SampleDisplay();
                     expected.m_blRelayFestivalFirst = T;
                     EXPECT_EQ(T, IsSameDisplayStatus(expected, d));
                     EXPECT_EQ(-70000, d.m_iPosX) << "no narrowing to 16 bits";
                     return s;
                 }, 0});
    // The request holds the flag and then the fields from m_blLocked on. The position is left out,
    // though the sample has one, so a caller that wants the position stored must use
    // SaveDisplayStatus, the next case, which sends it first and has no flag.
    c.push_back({"SetDisplayStatusSendsNoPosition", 6, Bytes().B(1).Raw(DisplayAfterPosition(0).v), 0, Bytes(),
                 [](CoreStream&) { return SetDisplayStatus(SampleDisplay(), T); }, 0});
    c.push_back({"SaveDisplayStatusSendsThePosition", 57, Bytes().L(-70000).L(90000).Raw(DisplayAfterPosition(0).v), 0,
                 Bytes(), [](CoreStream&) { return SaveDisplayStatus(SampleDisplay()); }, 0});
    c.push_back({"GetPathFileName", 21, Bytes().S("C:\\a\\b.txt").B(1), 0, Bytes().S("b.txt"),
                 [](CoreStream&) {
                     std::wstring name;
                     uint32_t s = GetPathFileName(L"C:\\a\\b.txt", T, name);
                     EXPECT_EQ(L"b.txt", name);
                     return s;
                 }, 0});
    c.push_back({"GetPathFolder", 24, Bytes().S("C:\\a\\b.txt"), 0, Bytes().S("C:\\a\\"),
                 [](CoreStream&) {
                     std::wstring folder;
                     uint32_t s = GetPathFolder(L"C:\\a\\b.txt", folder);
                     EXPECT_EQ(L"C:\\a\\", folder);
                     return s;
                 }, 0});
    c.push_back({"SetAutoStart", 28, Bytes().B(0), 0, Bytes(), [](CoreStream&) { return SetAutoStart(F); }, 0});
    c.push_back({"GetEmbedParentSendsAnEmptyRequest", 29, Bytes(), 0, Bytes().L(0x10010).B(1),
                 [](CoreStream&) {
                     // The outputs start with values other than the expected ones, here and in the
                     // cases below, so that a call which returns status 0 but writes nothing fails
                     // the checks.
                     int32_t window = 0;
                     VBool desktop = F;
                     uint32_t s = GetEmbedParent(window, desktop);
                     EXPECT_EQ(0x10010, window);
                     EXPECT_EQ(T, desktop);
                     return s;
                 }, 0});
    // 65537 is 1 * 65536 + 1, so both the high and the low half are 1.
    c.push_back({"SplitLongWords", 34, Bytes().L(65537), 0, Bytes().L(1).L(1),
                 [](CoreStream&) {
                     int32_t high = 0, low = 0;
                     uint32_t s = SplitLongWords(65537, high, low);
                     EXPECT_EQ(1, high);
                     EXPECT_EQ(1, low);
                     return s;
                 }, 0});
    // This flag is read by comparing with 1, not by a non-zero test as in GetAppConfig, so the
    // byte 2 means False. on starts as True to prove that the call wrote False.
    c.push_back({"IsActiveDesktopOnOnlyForTheByteOne", 43, Bytes(), 0, Bytes().B(2),
                 [](CoreStream&) {
                     VBool on = T;
                     uint32_t s = IsActiveDesktopOn(on);
                     EXPECT_EQ(F, on);
                     return s;
                 }, 0});
    c.push_back({"GetAboutTexts", 44, Bytes(), 0, Bytes().S("a").S("b").S("c").S("d").S("e"),
                 [](CoreStream&) {
                     // The call fills the caller's array, which must have room for the five
                     // strings of the answer. Checking the first and the last shows that reading
                     // began and ended at the right places.
                     std::wstring texts[5];
                     uint32_t s = GetAboutTexts(texts);
                     EXPECT_EQ(L"a", texts[0]);
                     EXPECT_EQ(L"e", texts[4]);
                     return s;
                 }, 0});
    c.push_back({"TrimWorkingSet", 45, Bytes(), 0, Bytes(), [](CoreStream&) { return TrimWorkingSet(); }, 0});
    c.push_back({"GetDefaultDisplayWidth", 46, Bytes(), 0, Bytes().L(4000),
                 [](CoreStream&) {
                     int32_t width = 0;
                     uint32_t s = GetDefaultDisplayWidth(width);
                     EXPECT_EQ(4000, width);
                     return s;
                 }, 0});
    c.push_back({"ShowHelp", 47, Bytes().S("h.chm"), 0, Bytes().L(77),
                 [](CoreStream&) {
                     int32_t window = 0;
                     uint32_t s = ShowHelp(L"h.chm", window);
                     EXPECT_EQ(77, window);
                     return s;
                 }, 0});
    // A call without outputs still has to pass a failure on: the answered 4001 comes back
    // unchanged.
    c.push_back({"RefreshDesktopWindow", 56, Bytes(), 4001, Bytes(), [](CoreStream&) { return RefreshDesktopWindow(); },
                 4001});
    c.push_back({"TestTrigger", -1, Bytes(), 0, Bytes(), [](CoreStream&) { return TestTrigger(); }, 0});
    // --- calendar
    c.push_back({"GetSolarMonthDays", 7, Bytes().L(2024).B(2), 0, Bytes().B(29),
                 [](CoreStream&) {
                     uint8_t days = 0;
                     uint32_t s = GetSolarMonthDays(2024, 2, days);
                     EXPECT_EQ(29, days);
                     return s;
                 }, 0});
    c.push_back({"GetWeekday", 8, Bytes().L(2026).B(12).B(19), 0, Bytes().B(6),
                 [](CoreStream&) {
                     uint8_t weekday = 0;
                     uint32_t s = GetWeekday(2026, 12, 19, weekday);
                     EXPECT_EQ(6, weekday);
                     return s;
                 }, 0});
    // On the wire the leap flag stands between month and day, and the outputs of the call follow
    // the same order. 22 March 2023 is day 1 of the leap second month, which has 29 days, so the
    // month number 2 is ambiguous without the flag.
    c.push_back({"SolarToLunar", 9, Bytes().L(2023).B(3).B(22), 0, Bytes().L(2023).B(2).B(1).B(1).B(29),
                 [](CoreStream&) {
                     int32_t year = 0;
                     uint8_t month = 0, day = 0, length = 0;
                     VBool leap = F;
                     uint32_t s = SolarToLunar(2023, 3, 22, year, month, leap, day, length);
                     EXPECT_EQ(2023, year);
                     EXPECT_EQ(2, month);
                     EXPECT_EQ(T, leap);
                     EXPECT_EQ(1, day);
                     EXPECT_EQ(29, length);
                     return s;
                 }, 0});
    c.push_back({"SolarToLunarFailure", 9, Bytes().L(1500).B(1).B(1), 3001, Bytes(),
                 [](CoreStream&) {
                     // 5 is a mark: the failed answer has no bytes, and reading a year from it
                     // anyway would overwrite the mark.
                     int32_t year = 5;
                     uint8_t month = 0, day = 0, length = 0;
                     VBool leap = F;
                     uint32_t s = SolarToLunar(1500, 1, 1, year, month, leap, day, length);
                     EXPECT_EQ(5, year) << "nothing read on a failure";
                     return s;
                 }, 3001});
    c.push_back({"GetSolarTerm", 10, Bytes().L(2026).B(12).B(21), 0, Bytes().B(22).B(15).S("23:03"),
                 [](CoreStream&) {
                     uint8_t term = 0, next = 0;
                     std::wstring time;
                     uint32_t s = GetSolarTerm(2026, 12, 21, term, next, time);
                     EXPECT_EQ(22, term);
                     EXPECT_EQ(15, next);
                     EXPECT_EQ(L"23:03", time);
                     return s;
                 }, 0});
    c.push_back({"GetDateGanZhi", 11, Bytes().L(2026).B(1).B(2), 0, Bytes().S("y").S("m").S("d"),
                 [](CoreStream&) {
                     std::wstring y, m, d;
                     uint32_t s = GetDateGanZhi(2026, 1, 2, y, m, d);
                     EXPECT_EQ(L"y", y);
                     EXPECT_EQ(L"m", m);
                     EXPECT_EQ(L"d", d);
                     return s;
                 }, 0});
    c.push_back({"GetYearAnimal", 12, Bytes().L(2026), 0, Bytes().S("horse"),
                 [](CoreStream&) {
                     std::wstring animal;
                     uint32_t s = GetYearAnimal(2026, animal);
                     EXPECT_EQ(L"horse", animal);
                     return s;
                 }, 0});
    // The numbers differ from each other, so swapped outputs show, and they fit together: 3 days
    // within and 7 to the next make the length of 10. The two cases after this one are built
    // alike, with 4 + 5 = 9 and 8 + 22 = 30.
    c.push_back({"GetHotSeasonInfo", 13, Bytes().L(2026).B(7).B(20), 0, Bytes().B(1).B(10).B(3).B(7),
                 [](CoreStream&) {
                     uint8_t period = 0, length = 0, within = 0, next = 0;
                     uint32_t s = GetHotSeasonInfo(2026, 7, 20, period, length, within, next);
                     EXPECT_EQ(1, period);
                     EXPECT_EQ(10, length);
                     EXPECT_EQ(3, within);
                     EXPECT_EQ(7, next);
                     return s;
                 }, 0});
    c.push_back({"GetDay9PeriodInfo", 14, Bytes().L(2026).B(1).B(2), 0, Bytes().B(2).B(4).B(5),
                 [](CoreStream&) {
                     uint8_t nine = 0, within = 0, next = 0;
                     uint32_t s = GetDay9PeriodInfo(2026, 1, 2, nine, within, next);
                     EXPECT_EQ(2, nine);
                     EXPECT_EQ(4, within);
                     EXPECT_EQ(5, next);
                     return s;
                 }, 0});
    c.push_back({"GetBaiuInfo", 15, Bytes().L(2026).B(6).B(20), 0, Bytes().B(30).B(8).B(22),
                 [](CoreStream&) {
                     uint8_t length = 0, within = 0, next = 0;
                     uint32_t s = GetBaiuInfo(2026, 6, 20, length, within, next);
                     EXPECT_EQ(30, length);
                     EXPECT_EQ(8, within);
                     EXPECT_EQ(22, next);
                     return s;
                 }, 0});
    // The week has a year of its own because it can belong to the following one: 31 December 2026
    // is answered as week 1 of 2027. A caller that pairs the week with the date's year would get
    // it wrong.
    c.push_back({"GetWeekOfYear", 18, Bytes().L(2026).B(12).B(31), 0, Bytes().L(1).L(2027),
                 [](CoreStream&) {
                     int32_t week = 0, year = 0;
                     uint32_t s = GetWeekOfYear(2026, 12, 31, week, year);
                     EXPECT_EQ(1, week);
                     EXPECT_EQ(2027, year);
                     return s;
                 }, 0});
    c.push_back({"GetSolarYearRange", 27, Bytes(), 0, Bytes().L(1584).L(2135),
                 [](CoreStream&) {
                     int32_t first = 0, last = 0;
                     uint32_t s = GetSolarYearRange(first, last);
                     EXPECT_EQ(1584, first);
                     EXPECT_EQ(2135, last);
                     return s;
                 }, 0});
    // 90061 is 86400 + 3600 + 60 + 1, one of each unit. The days are a 32-bit value, the other
    // three single bytes.
    c.push_back({"SecondsToTimeSpan", 54, Bytes().L(90061), 0, Bytes().L(1).B(1).B(1).B(1),
                 [](CoreStream&) {
                     TimeSpan span;
                     uint32_t s = SecondsToTimeSpan(90061, span);
                     EXPECT_EQ(1, span.m_lngDays);
                     EXPECT_EQ(1, span.m_byHours);
                     EXPECT_EQ(1, span.m_byMinutes);
                     EXPECT_EQ(1, span.m_bySeconds);
                     return s;
                 }, 0});
    // 2 * 86400 + 3 * 3600 + 4 * 60 + 5 = 172800 + 10800 + 240 + 5 = 183845.
    c.push_back({"TimeSpanToSeconds", 55, Bytes().L(2).B(3).B(4).B(5), 0, Bytes().L(183845),
                 [](CoreStream&) {
                     TimeSpan span;
                     span.m_lngDays = 2;
                     span.m_byHours = 3;
                     span.m_byMinutes = 4;
                     span.m_bySeconds = 5;
                     int32_t seconds = 0;
                     uint32_t s = TimeSpanToSeconds(span, seconds);
                     EXPECT_EQ(183845, seconds);
                     return s;
                 }, 0});
    c.push_back({"GetHourGanZhi", 58, Bytes().L(2026).B(1).B(2).B(23), 0, Bytes().S("zi"),
                 [](CoreStream&) {
                     std::wstring pillar;
                     uint32_t s = GetHourGanZhi(2026, 1, 2, 23, pillar);
                     EXPECT_EQ(L"zi", pillar);
                     return s;
                 }, 0});
    c.push_back({"GetStarSign", 59, Bytes().L(2026).B(1).B(2), 0, Bytes().S("cap"),
                 [](CoreStream&) {
                     std::wstring sign;
                     uint32_t s = GetStarSign(2026, 1, 2, sign);
                     EXPECT_EQ(L"cap", sign);
                     return s;
                 }, 0});
    // --- festivals
    {
        // One count covers both kinds of rows, and the client sorts them into two lists by the
        // third byte. The rows arrive mixed, Gregorian, lunar, Gregorian, so the test shows that
        // order within a list is kept while the kinds are parted. The enabled byte 3 must be read
        // as True.
        Bytes answer;
        answer.L(3);
        WireRow(answer, 1, 1, 1, "NewYear", 0, 1);
        WireRow(answer, 1, 15, 0, "Lantern", 0, 0);
        WireRow(answer, 5, 4, 7, "Youth", 1919, 3);  // any non-zero kind is Gregorian
        c.push_back({"GetFestaListSortsRowsByKind", 16, Bytes().B(1), 0, answer,
                     [](CoreStream&) {
                         // 5 goes out as 1 here, while the flag of GetAppConfig sends 0 for a
                         // value that is not True. The rule differs from call to call, so it can't
                         // be put into one shared helper without changing what is sent.
                         FestaListResult r = GetFestaList(5);  // the data-folder flag by a non-zero test
                         EXPECT_EQ(2, SafeUpperBoundFestaRows(r.solar));
                         EXPECT_EQ(1, SafeUpperBoundFestaRows(r.lunar));
                         // EXPECT lets the lambda go on after a wrong count, so the rows are
                         // touched just when they exist.
                         if (SafeUpperBoundFestaRows(r.solar) == 2) {
                             // The third value is 0 although the wire had 1 and, for Youth, 7: the
                             // kind byte serves to choose the list and is not stored as a weekday.
                             ExpectRow(r.solar[1], 1, 1, 0, "NewYear", 0, T);
                             ExpectRow(r.solar[2], 5, 4, 0, "Youth", 1919, T);
                         }
                         if (SafeUpperBoundFestaRows(r.lunar) == 1) ExpectRow(r.lunar[1], 1, 15, 0, "Lantern", 0, F);
                         return r.status;
                     }, 0});
    }
    {
        // After a success, a list without rows has the upper bound 0. The failure case that
        // follows is stricter and wants vectors of size 0, without even the unused slot.
        Bytes answer;
        answer.L(1);
        WireRow(answer, 8, 15, 0, "MidAutumn", 0, 1);
        c.push_back({"GetFestaListOnlyLunarGivesAnEmptyGregorianList", 16, Bytes().B(0), 0, answer,
                     [](CoreStream&) {
                         FestaListResult r = GetFestaList(F);
                         EXPECT_EQ(0, SafeUpperBoundFestaRows(r.solar));
                         EXPECT_EQ(1, SafeUpperBoundFestaRows(r.lunar));
                         return r.status;
                     }, 0});
    }
    c.push_back({"GetFestaListFailureLeavesNoLists", 16, Bytes().B(0), 3039, Bytes(),
                 [](CoreStream&) {
                     FestaListResult r = GetFestaList(F);
                     EXPECT_TRUE(r.solar.empty());
                     EXPECT_TRUE(r.lunar.empty());
                     return r.status;
                 }, 3039});
    {
        // Relay rows have no kind byte. Their third byte is a real weekday and must be kept, 0 as
        // well as 4, unlike in GetFestaList.
        Bytes answer;
        answer.L(2);
        WireRow(answer, 5, 2, 0, "Mother", 1914, 1);
        WireRow(answer, 11, 4, 4, "Thanks", 0, 0);
        c.push_back({"GetRelayFestaList", 17, Bytes().B(0), 0, answer,
                     [](CoreStream&) {
                         RelayFestaListResult r = GetRelayFestaList(F);
                         EXPECT_EQ(2, SafeUpperBoundRelayFestaRows(r.relay));
                         if (SafeUpperBoundRelayFestaRows(r.relay) == 2) {
                             ExpectRow(r.relay[1], 5, 2, 0, "Mother", 1914, T);
                             ExpectRow(r.relay[2], 11, 4, 4, "Thanks", 0, F);
                         }
                         return r.status;
                     }, 0});
    }
    {
        // The two lists go out under a single count, 2 + 1 = 3, with the Gregorian rows first. The
        // rows hold 9, 0 and 9 as their third value, yet the bytes must be 1, 1 and 0.
        Bytes request;
        request.L(3);
        WireRow(request, 1, 1, 1, "NewYear", 0, 1);
        WireRow(request, 10, 1, 1, "National", 1949, 0);
        WireRow(request, 1, 15, 0, "Lantern", 0, 1);
        c.push_back({"SetFestaListOneCountGregorianFirst", 19, request, 0, Bytes(),
                     [](CoreStream&) {
                         // The third byte of a fixed-date row is not sent: the kind comes from the list.
                         return SetFestaList(List({Row(1, 1, 9, "NewYear", 0, T), Row(10, 1, 0, "National", 1949, F)}),
                                             List({Row(1, 15, 9, "Lantern", 0, T)}));
                     }, 0});
    }
    // Both vectors have size 0, so they lack even the unused slot. The count must still be 0,
    // where a plain size minus one would give -1.
    c.push_back({"SetFestaListOfListsNeverFilled", 19, Bytes().L(0), 0, Bytes(),
                 [](CoreStream&) { return SetFestaList({}, {}); }, 0});
    {
        // For a relay list the third byte is the row's own weekday, sent as it stands; 0 is a
        // valid value here and doesn't mean lunar.
        Bytes request;
        request.L(1);
        WireRow(request, 5, 2, 0, "Mother", 1914, 1);
        c.push_back({"SetRelayFestaList", 20, request, 0, Bytes(),
                     [](CoreStream&) { return SetRelayFestaList(List({Row(5, 2, 0, "Mother", 1914, T)})); }, 0});
    }
    // The days to the next festival come first, then the count, then rows of name, detail and
    // years. The final False asks for the whole list.
    c.push_back({"GetSolarDateFestas", 22, Bytes().L(2026).B(10).B(1), 0,
                 Bytes().B(3).L(2).S("National").S("n").L(77).S("Music").S("m").L(0),
                 [](CoreStream&) {
                     DayFestaResult r = GetSolarDateFestas(2026, 10, 1, F);
                     EXPECT_EQ(3, r.daysToNext);
                     EXPECT_EQ(2, SafeUpperBoundDayFestaRows(r.rows));
                     if (SafeUpperBoundDayFestaRows(r.rows) == 2) {
                         EXPECT_EQ(L"National", r.rows[1].m_strName);
                         EXPECT_EQ(L"n", r.rows[1].m_strDetail);
                         EXPECT_EQ(77, r.rows[1].m_lngYears);
                         EXPECT_EQ(L"Music", r.rows[2].m_strName);
                     }
                     return r.status;
                 }, 0});
    // Request and answer are the same bytes as in the case before, and just the last argument
    // differs. The first-only choice is therefore not sent: the client keeps one of the two rows
    // it was given.
    c.push_back({"GetSolarDateFestasFirstOnly", 22, Bytes().L(2026).B(10).B(1), 0,
                 Bytes().B(3).L(2).S("National").S("n").L(77).S("Music").S("m").L(0),
                 [](CoreStream&) {
                     DayFestaResult r = GetSolarDateFestas(2026, 10, 1, T);
                     EXPECT_EQ(1, SafeUpperBoundDayFestaRows(r.rows));
                     return r.status;
                 }, 0});
    // The answered status is 0, but the call must return kNoDayFestas, a status made by the client
    // when the count is 0. The 5 comes before the count and has to be kept, so callers may use
    // daysToNext with this status.
    c.push_back({"GetSolarDateFestasNoneKeepsTheDaysToNext", 22, Bytes().L(2026).B(10).B(2), 0, Bytes().B(5).L(0),
                 [](CoreStream&) {
                     DayFestaResult r = GetSolarDateFestas(2026, 10, 2, F);
                     EXPECT_EQ(5, r.daysToNext);
                     EXPECT_EQ(0, SafeUpperBoundDayFestaRows(r.rows));
                     return r.status;
                 }, kNoDayFestas});
    // The leap argument 3 goes out as 1, by a non-zero test, and stands between month and day.
    c.push_back({"GetLunarDateFestasLeapByANonZeroTest", 23, Bytes().L(2026).B(8).B(1).B(15), 0,
                 Bytes().B(0).L(1).S("MidAutumn").S("x").L(0),
                 [](CoreStream&) {
                     DayFestaResult r = GetLunarDateFestas(2026, 8, 3, 15, 0);
                     EXPECT_EQ(1, SafeUpperBoundDayFestaRows(r.rows));
                     return r.status;
                 }, 0});
    c.push_back({"FlushFestaCache", 25, Bytes(), 0, Bytes(), [](CoreStream&) { return FlushFestaCache(); }, 0});
    c.push_back({"BuildFestaIndex", 35, Bytes().S("Spring").L(7), 0, Bytes(),
                 [](CoreStream&) { return BuildFestaIndex(L"Spring", 7); }, 0});
    c.push_back({"RemoveFestaIndex", 36, Bytes().S("Spring"), 0, Bytes(),
                 [](CoreStream&) { return RemoveFestaIndex(L"Spring"); }, 0});
    // The first 2 is the count and isn't part of the result: 3 lands at index 1 and 7 at index 2,
    // giving a vector of size 3.
    c.push_back({"SearchFestaIndex", 37, Bytes().S("Spr"), 0, Bytes().L(2).L(3).L(7),
                 [](CoreStream&) {
                     IndexListResult r = SearchFestaIndex(L"Spr");
                     EXPECT_EQ(2, SafeUpperBoundLongs(r.indices));
                     if (r.indices.size() == 3) {
                         EXPECT_EQ(3, r.indices[1]);
                         EXPECT_EQ(7, r.indices[2]);
                     }
                     return r.status;
                 }, 0});
    c.push_back({"SearchFestaIndexNoMatch", 37, Bytes().S("zz"), 1511, Bytes(),
                 [](CoreStream&) {
                     IndexListResult r = SearchFestaIndex(L"zz");
                     EXPECT_EQ(0, SafeUpperBoundLongs(r.indices));
                     return r.status;
                 }, 1511});
    c.push_back({"ClearFestaIndex", 38, Bytes(), 0, Bytes(), [](CoreStream&) { return ClearFestaIndex(); }, 0});
    // The arguments say whether a key is lunar, but the wire carries the kind, which is the other
    // way round: False becomes 1 and True becomes 0. Passing the flag straight through would swap
    // the two keys' kinds.
    c.push_back({"CompareFestaKeysKindFromIsLunar", 39, Bytes().B(5).B(5).B(1).B(5).B(5).B(0), 0, Bytes().B(1),
                 [](CoreStream&) {
                     VBool before = F;
                     uint32_t s = CompareFestaKeys(5, 5, F, 5, 5, T, before);
                     EXPECT_EQ(T, before);
                     return s;
                 }, 0});
    // The third value of a relay key is a weekday and is sent unchanged, with no turning round as
    // in CompareFestaKeys.
    c.push_back({"CompareRelayFestaKeys", 40, Bytes().B(5).B(2).B(0).B(11).B(4).B(4), 0, Bytes().B(0),
                 [](CoreStream&) {
                     VBool before = T;
                     uint32_t s = CompareRelayFestaKeys(5, 2, 0, 11, 4, 4, before);
                     EXPECT_EQ(F, before);
                     return s;
                 }, 0});
    {
        // After the path come two counted groups: the fixed-date rows, Gregorian then lunar under
        // one count of 2, and then the relay rows under their own count of 1. The path is sent
        // without the blanks at either end.
        Bytes request;
        request.S("C:\\f.fst").L(2);
        WireRow(request, 1, 1, 1, "NewYear", 0, 1);
        WireRow(request, 1, 15, 0, "Lantern", 0, 1);
        request.L(1);
        WireRow(request, 5, 2, 0, "Mother", 1914, 1);
        c.push_back({"ExportFestaListTrimsThePath", 41, request, 0, Bytes(),
                     [](CoreStream&) {
                         return ExportFestaList(L"  C:\\f.fst ", List({Row(1, 1, 0, "NewYear", 0, T)}),
                                                List({Row(1, 15, 0, "Lantern", 0, T)}),
                                                List({Row(5, 2, 0, "Mother", 1914, T)}));
                     }, 0});
    }
    {
        // The answer has the same two groups as an export. The lunar row comes first here, so the
        // rows must be sorted by their kind byte and not by their place in the answer.
        Bytes answer;
        answer.L(2);
        WireRow(answer, 1, 15, 0, "Lantern", 0, 1);
        WireRow(answer, 1, 1, 1, "NewYear", 0, 1);
        answer.L(1);
        WireRow(answer, 5, 2, 0, "Mother", 1914, 0);
        c.push_back({"ImportFestaList", 42, Bytes().S("C:\\f.fst"), 0, answer,
                     [](CoreStream&) {
                         FestaImportResult r = ImportFestaList(L"C:\\f.fst  ");
                         EXPECT_EQ(1, SafeUpperBoundFestaRows(r.solar));
                         EXPECT_EQ(1, SafeUpperBoundFestaRows(r.lunar));
                         EXPECT_EQ(1, SafeUpperBoundRelayFestaRows(r.relay));
                         if (r.relay.size() == 2) ExpectRow(r.relay[1], 5, 2, 0, "Mother", 1914, F);
                         return r.status;
                     }, 0});
    }
    // --- hotkeys
    c.push_back({"UnregisterAllHotkeys", 26, Bytes(), 0, Bytes(), [](CoreStream&) { return UnregisterAllHotkeys(); }, 0});
    c.push_back({"ReapplyHotkeysAllRegisteredReadsNothing", 30, Bytes().B(1), 0, Bytes().L(0),
                 [](CoreStream&) {
                     HotkeyFailResult r = ReapplyHotkeys(T);
                     EXPECT_EQ(0, SafeUpperBoundHotkeyFailRows(r.rows));
                     return r.status;
                 }, 0});
    // An exception to the rule that a failure leaves the answer unread: with status 3057 the
    // answer lists the hotkeys that failed, and the call must return both the status and the rows.
    // Each row is a hotkey row with its own status, here 1409, added at the end.
    c.push_back({"ReapplyHotkeysFailureReadsTheFailedRows", 30, Bytes().B(0), 3057,
                 Bytes().L(1).L(0x78).L(3).L(1011).S("a|b").L(1409),
                 [](CoreStream&) {
                     HotkeyFailResult r = ReapplyHotkeys(F);
                     EXPECT_EQ(1, SafeUpperBoundHotkeyFailRows(r.rows));
                     if (r.rows.size() == 2) {
                         EXPECT_EQ(0x78, r.rows[1].m_lngVirtualKey);
                         EXPECT_EQ(3, r.rows[1].m_lngModifiers);
                         EXPECT_EQ(1011, r.rows[1].m_lngActionCode);
                         EXPECT_EQ(L"a|b", r.rows[1].m_strParameters);
                         EXPECT_EQ(1409, r.rows[1].m_lngStatus);
                     }
                     return r.status;
                 }, 3057});
    // A listed hotkey has four fields and no status of its own. The empty parameter string still
    // takes its place in the row.
    c.push_back({"GetHotkeyList", 31, Bytes().B(1), 0, Bytes().L(1).L(0x70).L(2).L(1005).S(""),
                 [](CoreStream&) {
                     HotkeyListResult r = GetHotkeyList(T);
                     EXPECT_EQ(1, SafeUpperBoundHotkeyRows(r.rows));
                     if (r.rows.size() == 2) EXPECT_EQ(1005, r.rows[1].m_lngActionCode);
                     return r.status;
                 }, 0});
    // The mode flag goes before the count, though it is the last argument of the call. Two rows
    // are sent and just the second comes back as failed, so the result has one row, not one for
    // each hotkey sent.
    c.push_back({"SetHotkeyListModeFirst", 32, Bytes().B(1).L(2).L(0x70).L(2).L(1005).S("").L(0x71).L(6).L(1011).S("x"),
                 3057, Bytes().L(1).L(0x71).L(6).L(1011).S("x").L(1409),
                 [](CoreStream&) {
                     std::vector<HotkeyRow> rows(1);
                     rows.push_back(Hotkey(0x70, 2, 1005, ""));
                     rows.push_back(Hotkey(0x71, 6, 1011, "x"));
                     HotkeyFailResult r = SetHotkeyList(rows, T);
                     EXPECT_EQ(1, SafeUpperBoundHotkeyFailRows(r.rows));
                     return r.status;
                 }, 3057});
    c.push_back({"IsHotkeyRegistered", 33, Bytes().L(0x70).L(2), 0, Bytes().B(1),
                 [](CoreStream&) {
                     VBool registered = F;
                     uint32_t s = IsHotkeyRegistered(0x70, 2, registered);
                     EXPECT_EQ(T, registered);
                     return s;
                 }, 0});
    // --- visibility rule
    c.push_back({"ParseFestaRestrainRule", 48, Bytes().S("5>3>4"), 0, Bytes().L(3).B(5).B(3).B(4),
                 [](CoreStream&) {
                     ByteListResult r = ParseFestaRestrainRule(L"5>3>4");
                     EXPECT_EQ(3, SafeUpperBoundBytes(r.bytes));
                     if (r.bytes.size() == 4) EXPECT_EQ(4, r.bytes[3]);
                     return r.status;
                 }, 0});
    // The answer has six bytes for a text of three characters: 1, 0, 1 from the text, then three
    // times 1. The client takes the length from the count and not from its own argument. Index 2
    // is the second entry, the 0.
    c.push_back({"ParseFestaEnableList", 60, Bytes().S("101"), 0, Bytes().L(6).B(1).B(0).B(1).B(1).B(1).B(1),
                 [](CoreStream&) {
                     ByteListResult r = ParseFestaEnableList(L"101");
                     EXPECT_EQ(6, SafeUpperBoundBytes(r.bytes));
                     if (r.bytes.size() == 7) EXPECT_EQ(0, r.bytes[2]);
                     return r.status;
                 }, 0});
    // The count says 1000000 but one byte follows. The result must hold that one byte, so neither
    // the size of the list nor the number of reads may follow the count alone.
    c.push_back({"ParseFestaEnableListCountBeyondTheAnswer", 60, Bytes().S("1"), 0, Bytes().L(1000000).B(1),
                 [](CoreStream&) {
                     ByteListResult r = ParseFestaEnableList(L"1");
                     EXPECT_EQ(1, SafeUpperBoundBytes(r.bytes)) << "a count is never taken beyond the bytes left";
                     return r.status;
                 }, 0});
    c.push_back({"MarkRestrainCategory", 49, Bytes().B(3), 0, Bytes(), [](CoreStream&) { return MarkRestrainCategory(3); },
                 0});
    c.push_back({"ClearRestrainMarks", 50, Bytes(), 0, Bytes(), [](CoreStream&) { return ClearRestrainMarks(); }, 0});
    // The answer is part of the case, so True is expected for category 4 although the marking case
    // above used 3; no earlier case has to run first.
    c.push_back({"TestRestrainCategory", 51, Bytes().B(4), 0, Bytes().B(1),
                 [](CoreStream&) {
                     VBool suppressed = F;
                     uint32_t s = TestRestrainCategory(4, suppressed);
                     EXPECT_EQ(T, suppressed);
                     return s;
                 }, 0});
    // --- byte files
    c.push_back({"WriteBytesToFileAppendsEveryByteOfTheCallersObject", 52, Bytes().S("f.dat").B(9).B(8).B(7), 0,
                 Bytes(),
                 [](CoreStream& caller) {
                     caller.PutByte(9);
                     caller.PutByte(8);
                     caller.PutByte(7);
                     uint8_t read = 0;
                     caller.GetByte(read);  // its read position does not matter
                     return WriteBytesToFile(L"f.dat", caller);
                 }, 0});
    // The content comes back without a count, as the whole answer. If the call appended to the
    // stream instead of clearing it, Drain would return 0xEE, 4, 5.
    c.push_back({"ReadBytesFromFileClearsTheCallersObjectFirst", 53, Bytes().S("f.dat"), 0, Bytes().B(4).B(5),
                 [](CoreStream& caller) {
                     caller.PutByte(0xEE);  // left from an earlier use of the object
                     uint32_t s = ReadBytesFromFile(L"f.dat", caller);
                     EXPECT_EQ((std::vector<uint8_t>{4, 5}), Drain(caller));
                     return s;
                 }, 0});
    return c;
}

}  // namespace

// The table is a local static, built on the first call and kept until the program ends, so
// references to it and to its entries stay valid. It is const because all users share the one
// table.
const std::vector<WireCase>& WireCases() {
    static const std::vector<WireCase> cases = MakeCases();
    return cases;
}

}  // namespace ClientTest
