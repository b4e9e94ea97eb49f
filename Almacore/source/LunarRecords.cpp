/*
 * Converts yearly lunar and solar-term records between text members and packed bytes. EncodeBin
 * parses the text, checks it and fills the bytes; DecodeBin unpacks the bytes and rebuilds the
 * text through the Format methods. LunarInfoBin does the bit packing for the lunar record, while
 * the solar-term record is laid out directly in its EncodeBin and DecodeBin. A failed conversion
 * can leave its target partly filled, so the status must be checked before the result is used.
 */
#include "LunarRecords.h"

#include "StrUtil.h"

namespace Calendar {

namespace {
// Writes the low byte first whatever the machine's own byte order: 2024 (0x7E8) becomes E8 07 00
// 00. Get32 reads the same order.
void Put32(uint8_t* at, uint32_t value) {
    for (int i = 0; i < 4; ++i) at[i] = static_cast<uint8_t>(value >> (8 * i));
}
uint32_t Get32(const uint8_t* at) {
    return static_cast<uint32_t>(at[0]) | static_cast<uint32_t>(at[1]) << 8 | static_cast<uint32_t>(at[2]) << 16 |
           static_cast<uint32_t>(at[3]) << 24;
}

// Byte 4 is shared: its low four bits hold the New Year's month, and this bit is set when the leap
// month has 30 days.
const uint8_t kLongLeapBit = 0x10;  // in byte 4
const uint8_t kMonthMask = 0x0F;

// Removes the blank classes anywhere in a piece and reads it; anything not a number reads 0.
uint32_t ReadNumber(std::string piece) {
    CStrUtil::Instance().StripChars(piece, 0, kStripAll);
    int error = 0;
    return CStrUtil::Instance().StringToUInt(piece, error);
}

std::string TwoDigits(uint8_t value) {
    std::string text = CStrUtil::Instance().UIntToString(value);
    return text.size() == 1 ? "0" + text : text;
}
}  // namespace

// ---- LunarInfoBin ----------------------------------------------------------------------------

void LunarInfoBin::Clear() {
    for (uint8_t& b : bytes) b = 0;
}

// Bytes 6 and 7 form one word, low byte first. Its upper twelve bits are the month lengths and its
// low four the number of the leap month.
uint16_t LunarInfoBin::MonthBits() const { return static_cast<uint16_t>(bytes[6] | bytes[7] << 8); }

void LunarInfoBin::SetMonthBits(uint16_t bits) {
    bytes[6] = static_cast<uint8_t>(bits);
    bytes[7] = static_cast<uint8_t>(bits >> 8);
}

Status LunarInfoBin::SetNewYear(uint32_t year, uint8_t month, uint8_t day) {
    if (month < 1 || month > 12) return kBadMonth;
    if (day < 1 || day > 31) return kBadDay;
    Put32(bytes, year);
    // Keeps the leap-length bit, so the New Year can be set before or after the leap month.
    bytes[4] = static_cast<uint8_t>((bytes[4] & kLongLeapBit) | month);
    bytes[5] = day;
    return kOk;
}

Status LunarInfoBin::GetNewYear(uint32_t& year, uint8_t& month, uint8_t& day) const {
    year = Get32(bytes);
    month = bytes[4] & kMonthMask;
    day = bytes[5];
    return kOk;
}

Status LunarInfoBin::SetMonthDays(uint8_t month, uint8_t days) {
    if (month < 1 || month > 12) return kBadLunarMonth;
    if (days != 29 && days != 30) return kBadMonthLength;
    // Month 1 takes bit 15 and month 12 bit 4, which leaves the low four bits to the leap month.
    // Month 3, for instance, is bit 13, or 0x2000.
    uint16_t bit = static_cast<uint16_t>(1u << (16 - month));
    SetMonthBits(static_cast<uint16_t>(days == 30 ? MonthBits() | bit : MonthBits() & ~bit));
    return kOk;
}

Status LunarInfoBin::GetMonthDays(uint8_t month, uint8_t& days) const {
    if (month < 1 || month > 12) return kBadLunarMonth;
    // A month has either 29 or 30 days, so one bit is enough: set means 30.
    days = (MonthBits() >> (16 - month)) & 1 ? 30 : 29;
    return kOk;
}

Status LunarInfoBin::SetLeapMonth(uint8_t month, uint8_t days) {
    if (month > 12) return kBadLunarMonth;
    // Month 0 means no leap month and goes only with 0 days; a real leap month needs 29 or 30.
    if (month == 0 ? days != 0 : days != 29 && days != 30) return kBadMonthLength;
    // Replaces the low four bits only, so the twelve month lengths survive.
    SetMonthBits(static_cast<uint16_t>((MonthBits() & ~kMonthMask) | month));
    bytes[4] = static_cast<uint8_t>(days == 30 ? bytes[4] | kLongLeapBit : bytes[4] & ~kLongLeapBit);
    return kOk;
}

Status LunarInfoBin::GetLeapMonth(uint8_t& month, uint8_t& days) const {
    month = MonthBits() & kMonthMask;
    // Without a leap month the length is 0, whatever the bit in byte 4 says.
    days = month == 0 ? 0 : (bytes[4] & kLongLeapBit) ? 30 : 29;
    return kOk;
}

// ---- CLunarInfo ------------------------------------------------------------------------------

const AttrNodes& CLunarInfo::GetAttrNodes() const {
    // Built once, on the first call, and shared by all records: the nodes are made from member
    // pointers, not from one object's addresses. Being static, the list outlives the call, so
    // returning a reference into it is valid.
    static const CAttrNodeList list = CAttrNodeList()
                                          .Add("SolarYear", &CLunarInfo::m_dwSolarYear)
                                          .Add("NewYearMonth", &CLunarInfo::m_byNewYearMonth)
                                          .Add("NewYearDay", &CLunarInfo::m_byNewYearDay)
                                          .Add("LunarMonths", &CLunarInfo::m_strLunarMonths)
                                          .Add("LeapMonth", &CLunarInfo::m_byLeapMonth)
                                          .Add("LeapMonthDay", &CLunarInfo::m_byLeapMonthDay);
    return list.Nodes();
}

const AttrNodes& CLunarInfoSet::GetAttrNodes() const {
    static const CAttrNodeList list = CAttrNodeList().Add("LunarInfos", &CLunarInfoSet::m_vctLunarInfos);
    return list.Nodes();
}

// Expects exactly twelve lengths, for the ordinary months; the leap month's length has its own
// member. On failure the vector may hold the lengths read so far.
Status CLunarInfo::ParseMonthLengths(std::vector<uint8_t>& lengths) const {
    lengths.clear();
    std::vector<std::string> pieces;
    Status status = CStrUtil::Instance().Split(m_strLunarMonths, ",", pieces, 0);
    if (status != kOk) return status;
    if (pieces.size() != 12) return kBadLunarMonth;
    for (const std::string& piece : pieces) {
        uint32_t days = ReadNumber(piece);
        if (days != 29 && days != 30) return kBadMonthLength;
        lengths.push_back(static_cast<uint8_t>(days));
    }
    return kOk;
}

Status CLunarInfo::FormatMonthLengths(const std::vector<uint8_t>& lengths) {
    if (lengths.size() != 12) return kBadLunarMonth;
    // Collected in a local string, so a bad length leaves the member as it was.
    std::string text;
    for (uint8_t days : lengths) {
        if (days != 29 && days != 30) return kBadMonthLength;
        if (!text.empty()) text += ",";
        text += CStrUtil::Instance().UIntToString(days);
    }
    m_strLunarMonths = text;
    return kOk;
}

Status CLunarInfo::EncodeBin(LunarInfoBin& bin) const {
    // Clearing must come first, because the setters keep the bits of their neighbours. With 30
    // days in month 1, 29 in the others, a 30-day leap month 4 and a New Year in February, the
    // word becomes 0x8004, so byte 6 is 0x04 and byte 7 is 0x80, and byte 4 becomes 0x12.
    bin.Clear();
    Status status = bin.SetNewYear(m_dwSolarYear, m_byNewYearMonth, m_byNewYearDay);
    if (status != kOk) return status;
    std::vector<uint8_t> lengths;
    if ((status = ParseMonthLengths(lengths)) != kOk) return status;
    for (uint8_t m = 1; m <= 12; ++m)
        if ((status = bin.SetMonthDays(m, lengths[m - 1])) != kOk) return status;
    return bin.SetLeapMonth(m_byLeapMonth, m_byLeapMonthDay);
}

Status CLunarInfo::DecodeBin(const LunarInfoBin& bin) {
    bin.GetNewYear(m_dwSolarYear, m_byNewYearMonth, m_byNewYearDay);
    std::vector<uint8_t> lengths(12);
    // GetMonthDays yields only 29 or 30 for months 1 to 12, so FormatMonthLengths gets twelve
    // values it accepts.
    for (uint8_t m = 1; m <= 12; ++m) bin.GetMonthDays(m, lengths[m - 1]);
    Status status = FormatMonthLengths(lengths);
    if (status != kOk) return status;
    return bin.GetLeapMonth(m_byLeapMonth, m_byLeapMonthDay);
}

// ---- CSolarTerms -----------------------------------------------------------------------------

const AttrNodes& CSolarTerms::GetAttrNodes() const {
    static const CAttrNodeList list = CAttrNodeList()
                                          .Add("SolarYear", &CSolarTerms::m_dwSolarYear)
                                          .Add("SolarTerms24", &CSolarTerms::m_strSolarTerms24);
    return list.Nodes();
}

const AttrNodes& CSolarTermsSet::GetAttrNodes() const {
    static const CAttrNodeList list = CAttrNodeList().Add("SolarTerms", &CSolarTermsSet::m_vctSolarTerms);
    return list.Nodes();
}

// Reads hour and minute around one colon, with blanks removed first: "08:05" gives 8 and 5. The
// entry is written only after both are in range.
Status CSolarTerms::ParseTermTime(const std::string& text, SolarTermEntry& entry) {
    std::string cleaned = text;
    CStrUtil::Instance().StripChars(cleaned, 0, kStripAll);
    std::vector<std::string> pieces;
    if (CStrUtil::Instance().Split(cleaned, ":", pieces, 0) != kOk || pieces.size() != 2) return kBadTermTime;
    uint32_t hour = ReadNumber(pieces[0]), minute = ReadNumber(pieces[1]);
    if (hour >= 24 || minute >= 60) return kTermTimeOutOfRange;
    entry.hour = static_cast<uint8_t>(hour);
    entry.minute = static_cast<uint8_t>(minute);
    return kOk;
}

std::string CSolarTerms::FormatTermTime(const SolarTermEntry& entry) {
    return TwoDigits(entry.hour) + ":" + TwoDigits(entry.minute);
}

// Each item is month, day and time joined by hyphens: "1-6-05:24" splits into 1, 6 and "05:24",
// and the time goes on to ParseTermTime. Reading stops at the first bad item, with the earlier
// ones still in the vector.
Status CSolarTerms::ParseTerms(std::vector<SolarTermEntry>& terms) const {
    terms.clear();
    std::vector<std::string> items;
    Status status = CStrUtil::Instance().Split(m_strSolarTerms24, ",", items, 0);
    if (status != kOk) return status;
    if (items.size() != kTermCount) return kBadSolarTermsText;
    // Taken by value, because StripChars edits the string in place.
    for (std::string item : items) {
        CStrUtil::Instance().StripChars(item, 0, kStripAll);
        std::vector<std::string> pieces;
        if (CStrUtil::Instance().Split(item, "-", pieces, 0) != kOk || pieces.size() != 3) return kBadSolarTermsText;
        uint32_t month = ReadNumber(pieces[0]), day = ReadNumber(pieces[1]);
        if (month < 1 || month > 12) return kBadMonth;
        if (day < 1 || day > 31) return kBadDay;
        SolarTermEntry entry;
        entry.month = static_cast<uint8_t>(month);
        entry.day = static_cast<uint8_t>(day);
        if ((status = ParseTermTime(pieces[2], entry)) != kOk) return status;
        terms.push_back(entry);
    }
    return kOk;
}

Status CSolarTerms::FormatTerms(const std::vector<SolarTermEntry>& terms) {
    if (terms.size() != kTermCount) return kNotTwentyFourTerms;
    std::string text;
    const CStrUtil& util = CStrUtil::Instance();
    for (const SolarTermEntry& entry : terms) {
        if (entry.month < 1 || entry.month > 12) return kBadMonth;
        if (entry.day < 1 || entry.day > 31) return kBadDay;
        if (!text.empty()) text += ",";
        // Month and day are written without padding but the time with two digits each, as in
        // "1-6-05:24", a form that ParseTerms reads back.
        text += util.UIntToString(entry.month) + "-" + util.UIntToString(entry.day) + "-" + FormatTermTime(entry);
    }
    m_strSolarTerms24 = text;
    return kOk;
}

Status CSolarTerms::EncodeBin(SolarTermsBin& bin) const {
    for (uint8_t& b : bin.bytes) b = 0;
    // The year goes in before the text is parsed, so after a parse failure the bytes hold the year
    // and zeros.
    Put32(bin.bytes, m_dwSolarYear);
    std::vector<SolarTermEntry> terms;
    Status status = ParseTerms(terms);
    if (status != kOk) return status;
    if (terms.size() != kTermCount) return kNotTwentyFourTerms;
    for (size_t k = 0; k < kTermCount; ++k) {
        // The year fills the first four bytes and each term the next four, so term 2, counted from
        // 0, starts at byte 12.
        uint8_t* at = bin.bytes + 4 + 4 * k;
        at[0] = terms[k].month;
        at[1] = terms[k].day;
        at[2] = terms[k].hour;
        at[3] = terms[k].minute;
    }
    return kOk;
}

Status CSolarTerms::DecodeBin(const SolarTermsBin& bin) {
    m_dwSolarYear = Get32(bin.bytes);
    std::vector<SolarTermEntry> terms(kTermCount);
    for (size_t k = 0; k < kTermCount; ++k) {
        const uint8_t* at = bin.bytes + 4 + 4 * k;
        terms[k].month = at[0];
        terms[k].day = at[1];
        terms[k].hour = at[2];
        terms[k].minute = at[3];
    }
    // FormatTerms checks each month and day, so bytes outside those ranges come back as an error
    // and the old text stays, though the year has already been replaced.
    return FormatTerms(terms);
}

}  // namespace Calendar
