/*
 * Holds the rules for fixed-date festivals: which texts and dates are valid, when a festival is
 * active, and how dates sort. The set maps each date key to its festivals, and its lookups rely on
 * the key order of month, day and kind, with solar and lunar keys mixed in one map. Lookups
 * validate the year and key before they touch the map, then leave the activity test to CFestaInfo.
 * Last-day lunar keys stay stored as 255 and are turned into a real day only when a month is
 * gathered.
 */
#include "CFestaInfosSet.h"

#include "CLunarTable.h"
#include "common/Statuses.h"
#include "FestaListCheck.h"
#include "Log.h"
#include "StrUtil.h"

namespace Calendar {

const char kSolarFestaType[] = "+";
const char kLunarFestaType[] = "-";

namespace {

// The log names this file and fixed lines, so that each message keeps one meaning.
const char kSource[] = "CFestaInfosSet.cpp";

}  // namespace

// ---- CFestaInfo -----------------------------------------------------------------------------

const AttrNodes& CFestaInfo::GetAttrNodes() const {
    // The list holds member pointers, not values, so one static list serves every festival.
    static const CAttrNodeList list = CAttrNodeList()
                                          .Add("FestaName", &CFestaInfo::FestaName)
                                          .Add("FestaDetail", &CFestaInfo::FestaDetail)
                                          .Add("StartYear", &CFestaInfo::StartYear)
                                          .Add("IfEnable", &CFestaInfo::IfEnable);
    return list.Nodes();
}

// Strips a copy, so FestaName itself keeps its blanks and line breaks.
std::string CFestaInfo::StrippedName() const {
    std::string name = FestaName;
    CStrUtil::Instance().StripChars(name, 0, kStripAll);
    return name;
}

Status CFestaInfo::ValidateFesta() const { return StrippedName().empty() ? Status(kEmptyFestaName) : Status(kOk); }

// The limits count bytes, not characters. The NUL test comes first, so a text that is also too
// long answers kFestaTextHasNul.
Status CFestaInfo::ValidateTexts() const {
    if (FestaName.find('\0') != std::string::npos || FestaDetail.find('\0') != std::string::npos) return kFestaTextHasNul;
    if (FestaName.size() > kMaxFestaNameBytes || FestaDetail.size() > kMaxFestaDetailBytes) return kFestaTextTooLong;
    return kOk;
}

// The start year itself counts: a StartYear of 2000 is active in 2000 but not in 1999.
bool CFestaInfo::IsActiveIn(uint32_t year, bool listing) const {
    bool enabled = listing ? IfEnable != 0 : IfEnable == 1;
    return enabled && ValidateFesta() == kOk && (StartYear == 0 || StartYear <= year);
}

// Adds to what the list already holds, and the result looks at the whole list, so GetActiveFestas
// clears it before the call.
Status CopyActiveFestas(const FestaInfoList& from, uint32_t year, FestaInfoList& to) {
    for (const CFestaInfo& festa : from)
        if (festa.IsActiveIn(year, true)) to.push_back(festa);
    return to.empty() ? Status(kNoActiveFesta) : Status(kOk);
}

bool HasNextDateFesta(const FestaInfoList& festas, uint32_t year) {
    for (const CFestaInfo& festa : festas)
        if (festa.IsActiveIn(year, false)) return true;
    return false;
}

void NormaliseEnabled(FestaInfoList& festas) {
    for (CFestaInfo& festa : festas) festa.IfEnable = festa.IfEnable != 0 ? 1 : 0;
}

// ---- CFestaKey ------------------------------------------------------------------------------

const AttrNodes& CFestaKey::GetAttrNodes() const {
    static const CAttrNodeList list = CAttrNodeList()
                                          .Add("FestaMonth", &CFestaKey::FestaMonth)
                                          .Add("FestaDay", &CFestaKey::FestaDay)
                                          .Add("FestaType", &CFestaKey::FestaType);
    return list.Nodes();
}

// A key has no year, so the day is checked against the longest possible month only: solar 2/30
// passes. Day 255 is accepted for lunar keys alone.
Status CFestaKey::ValidateKey() const {
    if (IsSolar()) {
        if (FestaMonth < 1 || FestaMonth > 12) return kBadMonth;
        if (FestaDay < 1 || FestaDay > 31) return kBadDay;
        return kOk;
    }
    if (IsLunar()) {
        if (FestaMonth < 1 || FestaMonth > 12) return kBadLunarMonth;
        if ((FestaDay < 1 || FestaDay > 30) && FestaDay != kLastLunarDay) return kBadMonthLength;
        return kOk;
    }
    return kBadFestaType;
}

Status CFestaKey::ResolveLastDay(uint32_t lunarYear, CFestaKey& resolved) const {
    return ResolveLastDay(lunarYear, 0, resolved);
}

// resolved starts as a copy of the key, so it is filled even when an error is returned. Only day
// 255 changes: month 12, day 255 with monthDays 29 becomes 12/29, while day 30 stays 30 whatever
// the month's length.
Status CFestaKey::ResolveLastDay(uint32_t lunarYear, uint8_t monthDays, CFestaKey& resolved) const {
    resolved = *this;
    if (lunarYear == 0) return kYearZero;
    Status status = ValidateKey();
    if (status != kOk) return status;
    if (!IsLunar()) return kBadFestaType;
    if (FestaDay != kLastLunarDay) return kOk;
    uint8_t days = monthDays;
    // The table is asked only when the caller gave no length; false selects the ordinary month,
    // not the leap one.
    if (days == 0) status = CLunarTable::Instance().GetLunarMonthDays(lunarYear, FestaMonth, false, days);
    if (status != kOk) return status;
    resolved.FestaDay = days;
    return kOk;
}

// The map finds and orders its entries by this, so it must compare the same three fields as
// operator==.
bool CFestaKey::operator<(const CFestaKey& other) const {
    if (FestaMonth != other.FestaMonth) return FestaMonth < other.FestaMonth;
    if (FestaDay != other.FestaDay) return FestaDay < other.FestaDay;
    return FestaType < other.FestaType;  // char_traits<char> compares as unsigned bytes
}

bool CFestaKey::operator==(const CFestaKey& other) const {
    return FestaMonth == other.FestaMonth && FestaDay == other.FestaDay && FestaType == other.FestaType;
}

// ---- CFestaInfosSet -------------------------------------------------------------------------

const AttrNodes& CFestaInfosSet::GetAttrNodes() const {
    static const CAttrNodeList list = CAttrNodeList()
                                          .Add("Comment", &CFestaInfosSet::Comment)
                                          .Add("FestaInfosMap", &CFestaInfosSet::FestaInfosMap);
    return list.Nodes();
}

// Normalises the target, not this object, and does so even after a failed load, since part of the
// data may have arrived. A null target or one of another type is passed over by the cast.
Status CFestaInfosSet::Load(CMedium* medium, CAttributeSet* target) {
    Status status = CAttributeSet::Load(medium, target);
    if (CFestaInfosSet* set = dynamic_cast<CFestaInfosSet*>(target)) set->NormaliseEnabled();
    return status;
}

void CFestaInfosSet::NormaliseEnabled() {
    // The qualifier is needed: inside the class the plain name finds the member without parameters
    // and hides the free function.
    for (auto& entry : FestaInfosMap) Calendar::NormaliseEnabled(entry.second);
}

Status CFestaInfosSet::Check() {
    static const FestaCheckTexts texts = {kSource, 204, 220, 239, 263,
                                          "ERR:Invalid FestaInfo Key", "ERR:Festas List Is Empty",
                                          "ERR:Invalid FestaInfo Value", "ERR:Reduplicate FestaInfo Value"};
    // The function words a key for the messages, such as FestaMonth=8,FestaDay=15,FestaType=-.
    return CheckFestaMap(FestaInfosMap, Comment, texts, [](const CFestaKey& key) {
        return "FestaMonth=" + std::to_string(key.FestaMonth) + ",FestaDay=" + std::to_string(key.FestaDay) +
               ",FestaType=" + key.FestaType;
    });
}

Status CFestaInfosSet::Reset() {
    Comment.clear();
    FestaInfosMap.clear();
    return kOk;
}

// The list is cleared first, so every error leaves it empty. The key is looked up as it stands:
// lunar 12/30 does not find a festival stored under 12/255.
Status CFestaInfosSet::GetActiveFestas(uint32_t year, const CFestaKey& key, FestaInfoList& festas) const {
    festas.clear();
    if (year == 0) return kYearZero;
    Status status = key.ValidateKey();
    if (status != kOk) return status;
    auto entry = FestaInfosMap.find(key);
    if (entry == FestaInfosMap.end()) return kNoActiveFesta;
    return CopyActiveFestas(entry->second, year, festas);
}

// Searches strictly after the key and stops at the end of the map without wrapping round to the
// first month. next is written only on success and may still hold day 255.
Status CFestaInfosSet::FindNextActiveKey(uint32_t year, const CFestaKey& key, CFestaKey& next) const {
    if (year == 0) return kYearZero;
    Status status = key.ValidateKey();
    if (status != kOk) return status;
    for (auto entry = FestaInfosMap.upper_bound(key); entry != FestaInfosMap.end(); ++entry) {
        if (entry->first.FestaType != key.FestaType || !HasNextDateFesta(entry->second, year)) continue;
        next = entry->first;
        return kOk;
    }
    return kNoNextActiveFesta;
}

Status CFestaInfosSet::GatherLunarMonth(uint32_t lunarYear, uint8_t month, int leap, CFestaInfosSet& out) const {
    return GatherLunarMonth(lunarYear, month, leap, 0, out);
}

// out is emptied first, so it must not be this set. An error midway leaves the days gathered so
// far in it. Festivals are copied whether or not they are enabled or have begun.
Status CFestaInfosSet::GatherLunarMonth(uint32_t lunarYear, uint8_t month, int leap, uint8_t monthDays,
                                        CFestaInfosSet& out) const {
    out.Reset();
    if (lunarYear == 0) return kYearZero;
    if (month < 1 || month > 12) return kBadLunarMonth;
    if (leap != 0) return kOk;  // a leap month never has fixed-date festivals
    // "+" sorts before "-", so starting at day 1 with the lunar kind passes over a solar key of
    // that day; later solar keys are skipped inside the loop.
    for (auto entry = FestaInfosMap.lower_bound(CFestaKey(month, 1, kLunarFestaType));
         entry != FestaInfosMap.end() && entry->first.FestaMonth == month; ++entry) {
        if (!entry->first.IsLunar()) continue;
        CFestaKey resolved;
        Status status = entry->first.ResolveLastDay(lunarYear, monthDays, resolved);
        if (status != kOk) return status;
        // Two keys can resolve to one day: in a month of 29 days, 29 and 255 both give 29.
        // Appending keeps both lists, those of day 29 first because 255 sorts last.
        FestaInfoList& festas = out.FestaInfosMap[resolved];
        festas.insert(festas.end(), entry->second.begin(), entry->second.end());
    }
    return kOk;
}

}  // namespace Calendar
