// Stem-branch (干支) pillars of year, month, day and hour, and the western star sign.
#include "CLunarTable.h"
#include "Dates.h"

namespace Calendar {

namespace {
const char kStems[] = "\xbc\xd7\xd2\xd2\xb1\xfb\xb6\xa1\xce\xec\xbc\xba\xb8\xfd\xd0\xc1\xc8\xc9\xb9\xef";  // 甲乙丙丁戊己庚辛壬癸
const char kBranches[] =
    "\xd7\xd3\xb3\xf3\xd2\xfa\xc3\xae\xb3\xbd\xcb\xc8\xce\xe7\xce\xb4\xc9\xea\xd3\xcf\xd0\xe7\xba\xa5";  // 子丑寅卯辰巳午未申酉戌亥

// A stem 1..10 or branch 1..12 counted from 1, with 0 standing for the last one.
uint8_t FromOneBased(int64_t value, int64_t cycle) {
    int64_t r = value % cycle;
    if (r < 0) r += cycle;
    return static_cast<uint8_t>(r == 0 ? cycle - 1 : r - 1);
}

// Month and day as one comparable number, for dates within one Gregorian year.
uint32_t MonthDayKey(uint8_t month, uint8_t day) { return month * 100u + day; }

const uint8_t kLiChun = 3;    // 立春, the start of the pillar year
const uint8_t kDongZhi = 24;  // 冬至
}  // namespace

Status CSolarDate::StemName(uint8_t index, std::string& text) {
    if (index > 9) return kBadStemIndex;
    text.assign(kStems + 2 * index, 2);
    return kOk;
}

Status CSolarDate::BranchName(uint8_t index, std::string& text) {
    if (index > 11) return kBadBranchIndex;
    text.assign(kBranches + 2 * index, 2);
    return kOk;
}

Status CSolarDate::GanZhiYear(const std::vector<SolarTermItem>& terms, uint32_t& year) const {
    if (terms.size() != CSolarTerms::kTermCount) return kNotTwentyFourTerms;
    // The pillar year turns at 立春, whatever the lunar new year does: the whole day of 立春
    // already belongs to the new pillar year.
    const SolarTermItem& liChun = terms[kLiChun - 1];
    const bool beforeLiChun = MonthDayKey(m_month, m_day) < MonthDayKey(liChun.month, liChun.day);
    year = beforeLiChun ? m_year - 1 : m_year;
    return kOk;
}

Status CSolarDate::GanZhiMonthNumber(const std::vector<SolarTermItem>& terms, uint8_t& month) const {
    if (terms.size() != CSolarTerms::kTermCount) return kNotTwentyFourTerms;
    const uint32_t today = MonthDayKey(m_month, m_day);
    const SolarTermItem& xiaoHan = terms[0];
    const SolarTermItem& dongZhi = terms[kDongZhi - 1];
    if (today < MonthDayKey(xiaoHan.month, xiaoHan.day) || today >= MonthDayKey(dongZhi.month, dongZhi.day)) {
        month = 11;  // the 子 month runs from 大雪 over the turn of the year to 小寒
        return kOk;
    }
    // The jie terms are the odd items 小寒, 立春, 惊蛰 .. 大雪: the last one reached names the
    // month, 小寒 opening month 12 and 立春 month 1.
    uint8_t j = 0;
    for (uint8_t k = 0; k < 12; ++k) {
        const SolarTermItem& jie = terms[2 * k];
        if (MonthDayKey(jie.month, jie.day) <= today) j = k;
    }
    month = j == 0 ? 12 : j;
    return kOk;
}

Status CSolarDate::YearGanZhi(uint32_t ganZhiYear, std::string& text, uint8_t& stem) {
    // Year 4 was 甲子; counted from 1 on the year 3, stems and branches line up from there.
    const int64_t b = static_cast<int64_t>(ganZhiYear) - 3;
    stem = FromOneBased(b, 10);
    std::string stemText, branchText;
    StemName(stem, stemText);
    BranchName(FromOneBased(b, 12), branchText);
    text = stemText + branchText;
    return kOk;
}

Status CSolarDate::MonthGanZhi(uint8_t yearStem, uint8_t month, std::string& text) {
    if (yearStem > 9) return kBadStemIndex;
    if (month < 1 || month > 12) return kBadMonth;
    // The month pillars run through the 60-cycle from 丙寅 (month 1 of a 甲 or 己 year); every
    // five years of stems the cycle repeats.
    const uint8_t entry = static_cast<uint8_t>((yearStem % 5) * 12 + month - 1);
    std::string stemText, branchText;
    StemName(static_cast<uint8_t>((2 + entry) % 10), stemText);
    BranchName(static_cast<uint8_t>((2 + entry) % 12), branchText);
    text = stemText + branchText;
    return kOk;
}

Status CSolarDate::DayGanZhi(std::string& text, uint8_t& stem, uint8_t& branch) const {
    Status status = Validate();
    if (status != kOk) return status;
    // January and February count as months 13 and 14 of the year before (as in the weekday).
    int64_t m = m_month, y = m_year;
    if (m <= 2) {
        m += 12;
        y -= 1;
    }
    const int64_t c = y / 100, yy = y % 100, d = m_day;
    const int64_t g = (3 * m + 3) / 5 + yy / 4 + 5 * yy;
    stem = FromOneBased(d + 4 * c + c / 4 + g - 3, 10);
    branch = FromOneBased(d + 8 * c + c / 4 + g + (m % 2 ? 0 : 6) + 7, 12);
    std::string stemText, branchText;
    StemName(stem, stemText);
    BranchName(branch, branchText);
    text = stemText + branchText;
    return kOk;
}

Status CSolarDate::GanZhi(std::string& year, std::string& month, std::string& day) const {
    Status status = Validate();
    if (status != kOk) return status;
    std::vector<SolarTermItem> terms;
    if ((status = CLunarTable::Instance().GetSolarTerms(m_year, terms)) != kOk) return status;
    uint32_t pillarYear = 0;
    uint8_t yearStem = 0, pillarMonth = 0, dayStem = 0, dayBranch = 0;
    if ((status = GanZhiYear(terms, pillarYear)) != kOk) return status;
    if ((status = YearGanZhi(pillarYear, year, yearStem)) != kOk) return status;
    if ((status = GanZhiMonthNumber(terms, pillarMonth)) != kOk) return status;
    if ((status = MonthGanZhi(yearStem, pillarMonth, month)) != kOk) return status;
    return DayGanZhi(day, dayStem, dayBranch);
}

Status CSolarDate::HourGanZhi(uint8_t hour, std::string& text) const {
    if (hour > 23) return kBadHour;
    std::string dayText;
    uint8_t dayStem = 0, dayBranch = 0;
    Status status = DayGanZhi(dayText, dayStem, dayBranch);
    if (status != kOk) return status;
    // Two hours per branch, 子 straddling midnight. The hour from 23:00 opens the next day's
    // 子 hour, so its stem follows the next day's stem; that keeps the 60-hour cycle unbroken.
    static const uint8_t kBranchOfHour[24] = {0, 1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 6,
                                              6, 7, 7, 8, 8, 9, 9, 10, 10, 11, 11, 0};
    const uint8_t branch = kBranchOfHour[hour];
    const uint8_t stemOfDay = hour == 23 ? static_cast<uint8_t>((dayStem + 1) % 10) : dayStem;
    std::string stemText, branchText;
    StemName(static_cast<uint8_t>((branch + 12 * stemOfDay) % 10), stemText);
    BranchName(branch, branchText);
    text = stemText + branchText;
    return kOk;
}

Status CSolarDate::StarSign(std::string& text) const {
    Status status = Validate();
    if (status != kOk) return status;
    struct SignRow {
        uint32_t from, to;
        const char* name;
    };
    // Tried in order; 魔羯 spans the turn of the year and so has two rows.
    static const SignRow kRows[] = {
        {321, 419, "\xb0\xd7\xd1\xf2"},    // 白羊
        {420, 520, "\xbd\xf0\xc5\xa3"},    // 金牛
        {521, 621, "\xcb\xab\xd7\xd3"},    // 双子
        {622, 722, "\xbe\xde\xd0\xb7"},    // 巨蟹
        {723, 822, "\xca\xa8\xd7\xd3"},    // 狮子
        {823, 922, "\xb4\xa6\xc5\xae"},    // 处女
        {923, 1023, "\xcc\xec\xb3\xd3"},   // 天秤
        {1024, 1122, "\xcc\xec\xd0\xab"},  // 天蝎
        {1123, 1221, "\xc9\xe4\xca\xd6"},  // 射手
        {1222, 1231, "\xc4\xa7\xf4\xc9"},  // 魔羯
        {101, 119, "\xc4\xa7\xf4\xc9"},    // 魔羯
        {120, 218, "\xcb\xae\xc6\xbf"},    // 水瓶
    };
    const uint32_t today = MonthDayKey(m_month, m_day);
    for (const SignRow& row : kRows) {
        if (today >= row.from && today <= row.to) {
            text = row.name;
            return kOk;
        }
    }
    text = "\xcb\xab\xd3\xe3";  // 双鱼, 2-19 to 3-20
    return kOk;
}

}  // namespace Calendar
