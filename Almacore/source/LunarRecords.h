// The yearly records of the lunar table and the solar-term table, their text forms and their
// fixed-size binary forms (the records of Data\LunarTable.dat and Data\SolarTerms.dat).
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "AttributeSet.h"
#include "Containers.h"
#include "common/Statuses.h"

namespace Calendar {

// One solar term: Gregorian month and day and the time of day (China Standard Time).
struct SolarTermEntry {
    uint8_t month = 0, day = 0, hour = 0, minute = 0;
};

// 8 bytes: year (LE 32), byte 4 = new-year month | 0x10 for a 30-day leap month,
// byte 5 = new-year day, bytes 6-7 (LE 16) = leap month in bits 0-3, month m long at bit 16 - m.
class LunarInfoBin {
public:
    static const size_t kSize = 8;
    uint8_t bytes[kSize] = {0};

    void Clear();
    Status SetNewYear(uint32_t year, uint8_t month, uint8_t day);
    Status GetNewYear(uint32_t& year, uint8_t& month, uint8_t& day) const;
    Status SetMonthDays(uint8_t month, uint8_t days);
    Status GetMonthDays(uint8_t month, uint8_t& days) const;
    Status SetLeapMonth(uint8_t month, uint8_t days);
    Status GetLeapMonth(uint8_t& month, uint8_t& days) const;

private:
    uint16_t MonthBits() const;
    void SetMonthBits(uint16_t bits);
};

// 100 bytes: year (LE 32), then the 24 terms in table order, each month, day, hour, minute.
struct SolarTermsBin {
    static const size_t kSize = 100;
    uint8_t bytes[kSize] = {0};
};

// One lunar year, keyed by the Gregorian year of its new-year day (also its number). Its
// attributes are the elements of one "value" of Data\LunarTable.xml.
class CLunarInfo : public CAttributeSet {
public:
    const AttrNodes& GetAttrNodes() const override;

    uint32_t m_dwSolarYear = 0;
    uint8_t m_byNewYearMonth = 0;
    uint8_t m_byNewYearDay = 0;
    std::string m_strLunarMonths;  // twelve lengths, "29,30,..."
    uint8_t m_byLeapMonth = 0;     // the ordinary month followed by the leap month; 0 none
    uint8_t m_byLeapMonthDay = 0;  // 29 or 30; 0 when there is none

    Status EncodeBin(LunarInfoBin& bin) const;
    Status DecodeBin(const LunarInfoBin& bin);
    Status ParseMonthLengths(std::vector<uint8_t>& lengths) const;
    Status FormatMonthLengths(const std::vector<uint8_t>& lengths);
};

// The 24 solar terms of one Gregorian year, item 1 = 小寒 .. item 24 = 冬至.
class CSolarTerms : public CAttributeSet {
public:
    const AttrNodes& GetAttrNodes() const override;

    static const size_t kTermCount = 24;

    uint32_t m_dwSolarYear = 0;
    std::string m_strSolarTerms24;  // "M-D-hh:mm,..." in table order

    Status EncodeBin(SolarTermsBin& bin) const;
    Status DecodeBin(const SolarTermsBin& bin);
    Status ParseTerms(std::vector<SolarTermEntry>& terms) const;
    Status FormatTerms(const std::vector<SolarTermEntry>& terms);
    static Status ParseTermTime(const std::string& text, SolarTermEntry& entry);
    static std::string FormatTermTime(const SolarTermEntry& entry);
};

// The content of Data\LunarTable.xml: the years in increasing order.
class CLunarInfoSet : public CAttributeSet {
public:
    const AttrNodes& GetAttrNodes() const override;
    CVector<CLunarInfo> m_vctLunarInfos;
};

// The content of Data\SolarTerms.xml.
class CSolarTermsSet : public CAttributeSet {
public:
    const AttrNodes& GetAttrNodes() const override;
    CVector<CSolarTerms> m_vctSolarTerms;
};

}  // namespace Calendar
