// The yearly records: month-length and solar-term texts, and the 8- and 100-byte codecs.
#include <gtest/gtest.h>

#include "LunarRecords.h"

using namespace Calendar;

namespace {
// In the 8-byte record a 30-day month is a 1 bit. Months 1 to 8 fill byte 7 from the high bit
// down, here 01010010 or 0x52, and months 9 to 12 fill the high half of byte 6, here 1111. The low
// half of byte 6 holds the leap month.
const char kMonths1583[] = "29,30,29,30,29,29,30,29,30,30,30,30";

CLunarInfo Info(uint32_t year, uint8_t month, uint8_t day, const std::string& months, uint8_t leap, uint8_t leapDays) {
    CLunarInfo info;
    info.m_dwSolarYear = year;
    info.m_byNewYearMonth = month;
    info.m_byNewYearDay = day;
    info.m_strLunarMonths = months;
    info.m_byLeapMonth = leap;
    info.m_byLeapMonthDay = leapDays;
    return info;
}

// Puts the entry under test in front of 23 fixed valid ones, so the text has the required 24
// entries and only the first can cause a fault.
std::string Terms(const std::string& first) {
    std::string text = first;
    for (int i = 1; i < 24; ++i) text += ",1-20-22:07";
    return text;
}
}  // namespace

TEST(LunarMonthsText, ParsesAndRefuses) {
    // A wrong number of pieces gives kBadLunarMonth, a piece other than 29 or 30 gives
    // kBadMonthLength, and an empty text has a status of its own.
    struct Case {
        const char* text;
        Status status;
    } cases[] = {
        {"29,30,29,30,29,29,30,29,30,30,30,30", kOk},
        {"29, 30,29,30,29,29,30,29,30,30,30,30", kOk},  // blanks anywhere are dropped
        {"2 9,30,29,30,29,29,30,29,30,30,30,30", kOk},
        {"29,30,29,30,29,29,30,29,30,30,30,30,", kBadLunarMonth},  // 13 pieces
        {"29,31,29,30,29,29,30,29,30,30,30,30", kBadMonthLength},
        {"29,30,29,30,29,29,30,29,30,30,30", kBadLunarMonth},
        {"29,,29,30,29,29,30,29,30,30,30,30", kBadMonthLength},  // an empty piece reads 0
        {"", kGenericFailure},
    };
    for (const Case& c : cases) {
        CLunarInfo info;
        info.m_strLunarMonths = c.text;
        std::vector<uint8_t> lengths;
        EXPECT_EQ(c.status, info.ParseMonthLengths(lengths)) << c.text;
        if (c.status == kOk) EXPECT_EQ((std::vector<uint8_t>{29, 30, 29, 30, 29, 29, 30, 29, 30, 30, 30, 30}), lengths);
    }
    CLunarInfo info;
    // Formatting keeps the same two rules as parsing: 11 lengths are too few, and 28 is no month
    // length.
    EXPECT_EQ(kBadLunarMonth, info.FormatMonthLengths(std::vector<uint8_t>(11, 29)));
    EXPECT_EQ(kBadMonthLength, info.FormatMonthLengths(std::vector<uint8_t>(12, 28)));
    EXPECT_EQ(kOk, info.FormatMonthLengths({29, 30, 29, 30, 29, 29, 30, 29, 30, 30, 30, 30}));
    EXPECT_EQ(kMonths1583, info.m_strLunarMonths);
}

TEST(LunarInfoBin, FirstShippedRecordDecodesAndEncodes) {
    LunarInfoBin bin;
    // Bytes 0 to 3 are the year, low byte first: 0x062F is 1583. Byte 4 is the month and byte 5
    // the day of the New Year, 0x18 being 24. The last two bytes hold the month lengths and leap
    // month 2.
    const uint8_t shipped[8] = {0x2F, 0x06, 0x00, 0x00, 0x01, 0x18, 0xF2, 0x52};
    std::copy(shipped, shipped + 8, bin.bytes);
    CLunarInfo info;
    ASSERT_EQ(kOk, info.DecodeBin(bin));
    EXPECT_EQ(1583u, info.m_dwSolarYear);
    EXPECT_EQ(1, info.m_byNewYearMonth);
    EXPECT_EQ(24, info.m_byNewYearDay);
    EXPECT_EQ(kMonths1583, info.m_strLunarMonths);
    EXPECT_EQ(2, info.m_byLeapMonth);
    EXPECT_EQ(29, info.m_byLeapMonthDay);

    LunarInfoBin again;
    ASSERT_EQ(kOk, info.EncodeBin(again));
    // Encoding must give back the same eight bytes, so nothing is lost on the way through the text
    // form.
    EXPECT_TRUE(std::equal(shipped, shipped + 8, again.bytes));
}

TEST(LunarInfoBin, LongLeapMonthSetsBitFourAndBackAgain) {
    LunarInfoBin bin;
    ASSERT_EQ(kOk, Info(2023, 1, 22, kMonths1583, 11, 30).EncodeBin(bin));
    // New Year month 1 sits in the low half, and 0x10 is added because the leap month has 30 days.
    // With 29 days the byte would be 0x01.
    EXPECT_EQ(0x11, bin.bytes[4]);
    EXPECT_EQ(0x0B, bin.bytes[6] & 0x0F);
    CLunarInfo back;
    ASSERT_EQ(kOk, back.DecodeBin(bin));
    EXPECT_EQ(11, back.m_byLeapMonth);
    EXPECT_EQ(30, back.m_byLeapMonthDay);

    // Bit 4 without a leap month is ignored, and so are bits 5-7.
    bin.bytes[4] = 0xF1;
    // Clears the leap month but leaves the lengths of months 9 to 12 in the high half.
    bin.bytes[6] &= 0xF0;
    ASSERT_EQ(kOk, back.DecodeBin(bin));
    EXPECT_EQ(0, back.m_byLeapMonth);
    EXPECT_EQ(0, back.m_byLeapMonthDay);
    EXPECT_EQ(1, back.m_byNewYearMonth);
}

TEST(LunarInfoBin, EncodeRefusesFaultyRecords) {
    // Leap month and leap days must agree: month 0 goes with 0 days, months 1 to 12 with 29 or 30.
    // Every case breaks one rule only, so the status names that rule.
    struct Case {
        CLunarInfo info;
        Status status;
    } cases[] = {
        {Info(2023, 0, 22, kMonths1583, 0, 0), kBadMonth},
        {Info(2023, 13, 22, kMonths1583, 0, 0), kBadMonth},
        {Info(2023, 1, 0, kMonths1583, 0, 0), kBadDay},
        {Info(2023, 1, 32, kMonths1583, 0, 0), kBadDay},
        {Info(2023, 1, 22, "29,30", 0, 0), kBadLunarMonth},
        {Info(2023, 1, 22, kMonths1583, 0, 29), kBadMonthLength},
        {Info(2023, 1, 22, kMonths1583, 13, 29), kBadLunarMonth},
        {Info(2023, 1, 22, kMonths1583, 4, 0), kBadMonthLength},
        {Info(2023, 1, 22, kMonths1583, 4, 31), kBadMonthLength},
    };
    for (const Case& c : cases) {
        LunarInfoBin bin;
        EXPECT_EQ(c.status, c.info.EncodeBin(bin)) << int(c.info.m_byNewYearMonth) << " " << c.info.m_strLunarMonths
                                                   << " " << int(c.info.m_byLeapMonth);
    }
    LunarInfoBin bin;
    uint8_t days = 0;
    // Months count from 1 to 12 here, so 0 and 13 are the nearest values outside.
    EXPECT_EQ(kBadLunarMonth, bin.SetMonthDays(0, 29));
    EXPECT_EQ(kBadMonthLength, bin.SetMonthDays(12, 31));
    EXPECT_EQ(kBadLunarMonth, bin.GetMonthDays(13, days));
}

TEST(SolarTermsText, ParsesAndRefuses) {
    // Text that is not a number reads as 0 in any field. That is out of range for a month but a
    // valid hour and minute, so "ab:cd" passes while "x" as the month fails. One entry and 25
    // entries are both refused, since the count must be exactly 24.
    struct Case {
        std::string text;
        Status status;
    } cases[] = {
        {Terms("1-6-04:49"), kOk},
        {Terms("1-6-2:57"), kOk},
        {Terms("1-6-0257"), kBadTermTime},
        {Terms("1-6-24:00"), kTermTimeOutOfRange},
        {Terms("1-6-23:60"), kTermTimeOutOfRange},
        {Terms("x-6-02:57"), kBadMonth},  // not a number reads as 0
        {Terms("1-32-02:57"), kBadDay},
        {Terms("1-6-ab:cd"), kOk},
        {Terms("1-6"), kBadSolarTermsText},
        {Terms("1-6-02:57") + ",1-20-22:07", kBadSolarTermsText},
        {"1-6-04:49", kBadSolarTermsText},
        {"", kGenericFailure},
    };
    for (const Case& c : cases) {
        CSolarTerms terms;
        terms.m_strSolarTerms24 = c.text;
        std::vector<SolarTermEntry> entries;
        EXPECT_EQ(c.status, terms.ParseTerms(entries)) << c.text.substr(0, 12);
    }
}

TEST(SolarTermsText, WritesTimesWithTwoDigits) {
    CSolarTerms terms;
    // The blank and the line end inside the text are dropped, and the one-digit hour 2 comes back
    // as 02.
    terms.m_strSolarTerms24 = Terms(" 1-6-2:57\r\n");
    std::vector<SolarTermEntry> entries;
    ASSERT_EQ(kOk, terms.ParseTerms(entries));
    ASSERT_EQ(24u, entries.size());
    EXPECT_EQ(2, entries[0].hour);
    EXPECT_EQ(57, entries[0].minute);
    ASSERT_EQ(kOk, terms.FormatTerms(entries));
    EXPECT_EQ(Terms("1-6-02:57"), terms.m_strSolarTerms24);

    terms.m_strSolarTerms24 = Terms("1-6-ab:cd");
    ASSERT_EQ(kOk, terms.ParseTerms(entries));
    // Letters in the time were read as 0, so the entry stands for midnight.
    EXPECT_EQ("00:00", CSolarTerms::FormatTermTime(entries[0]));

    entries.pop_back();
    EXPECT_EQ(kNotTwentyFourTerms, terms.FormatTerms(entries));
}

TEST(SolarTermsBin, RoundTripAndBadBytes) {
    CSolarTerms terms;
    terms.m_dwSolarYear = 2024;
    terms.m_strSolarTerms24 = Terms("1-6-04:49");
    SolarTermsBin bin;
    ASSERT_EQ(kOk, terms.EncodeBin(bin));
    EXPECT_EQ(0xE8, bin.bytes[0]);  // 2024 little-endian
    EXPECT_EQ(0x07, bin.bytes[1]);
    // After the 4-byte year come 24 entries of four bytes each: month, day, hour, minute. The last
    // starts at 4 + 23 x 4 = 96 and ends the 100 bytes.
    EXPECT_EQ((std::vector<uint8_t>{1, 6, 4, 49}), std::vector<uint8_t>(bin.bytes + 4, bin.bytes + 8));
    EXPECT_EQ((std::vector<uint8_t>{1, 20, 22, 7}), std::vector<uint8_t>(bin.bytes + 96, bin.bytes + 100));
    CSolarTerms back;
    ASSERT_EQ(kOk, back.DecodeBin(bin));
    EXPECT_EQ(2024u, back.m_dwSolarYear);
    EXPECT_EQ(terms.m_strSolarTerms24, back.m_strSolarTerms24);

    bin.bytes[4] = 13;
    EXPECT_EQ(kBadMonth, back.DecodeBin(bin));
    // The month is mended first, so that the day is the only fault left.
    bin.bytes[4] = 1;
    bin.bytes[5] = 0;
    EXPECT_EQ(kBadDay, back.DecodeBin(bin));
}
