// Fixed-date festivals: one festival (`CFestaInfo`), the Gregorian or lunar date it falls on
// (`CFestaKey`), and the list of festivals by date (`CFestaInfosSet`).
#pragma once
#include <cstdint>
#include <string>

#include "AttributeSet.h"
#include "Containers.h"
#include "FestaStatus.h"

namespace Calendar {

class CFestaInfo : public CAttributeSet {
public:
    std::string FestaName;
    std::string FestaDetail;
    uint32_t StartYear = 0;  // 0: none
    int32_t IfEnable = 0;    // 1 enabled, 0 disabled

    const AttrNodes& GetAttrNodes() const override;

    // kEmptyFestaName when the name is empty once CR, LF, blanks, NULs and TABs are removed.
    Status ValidateFesta() const;
    // kFestaTextHasNul when the name or the detail holds a NUL, kFestaTextTooLong when either
    // is past its byte limit.
    Status ValidateTexts() const;
    std::string StrippedName() const;
    // Has begun by the year and is enabled; `listing` counts any non-zero IfEnable as enabled,
    // the next-date search only 1 (loading makes the two agree by storing 0 or 1 only).
    bool IsActiveIn(uint32_t year, bool listing) const;
};

typedef CVector<CFestaInfo> FestaInfoList;

extern const char kSolarFestaType[];  // "+"
extern const char kLunarFestaType[];  // "-"
const uint8_t kLastLunarDay = 255;

class CFestaKey : public CAttributeSet {
public:
    uint8_t FestaMonth = 0;
    uint8_t FestaDay = 0;  // a lunar key's 255 is the last day of the month
    std::string FestaType = kSolarFestaType;

    CFestaKey() {}
    CFestaKey(uint8_t month, uint8_t day, const std::string& type) : FestaMonth(month), FestaDay(day), FestaType(type) {}

    const AttrNodes& GetAttrNodes() const override;

    bool IsSolar() const { return FestaType == kSolarFestaType; }
    bool IsLunar() const { return FestaType == kLunarFestaType; }
    Status ValidateKey() const;
    // The key with a lunar last day replaced by the length of that (ordinary) month in the year.
    Status ResolveLastDay(uint32_t lunarYear, CFestaKey& resolved) const;
    // The same with that length already known (`monthDays`; 0: read it from the table).
    Status ResolveLastDay(uint32_t lunarYear, uint8_t monthDays, CFestaKey& resolved) const;

    // Month, day, then the kind byte by byte: "+" before "-", day 255 after every other day.
    bool operator<(const CFestaKey& other) const;
    bool operator==(const CFestaKey& other) const;
};

// What the festival store asks of either festival set.
class IFestaInfosSet {
public:
    virtual Status Check() = 0;
    virtual Status Reset() = 0;
    virtual ~IFestaInfosSet() {}
};

typedef CMap<CFestaKey, FestaInfoList> FestaInfosMapType;

class CFestaInfosSet : public CAttributeSet, public IFestaInfosSet {
public:
    std::string Comment;
    FestaInfosMapType FestaInfosMap;

    const AttrNodes& GetAttrNodes() const override;
    // A load also stores every IfEnable as 0 or 1.
    Status Load(CMedium* medium, CAttributeSet* target) override;

    Status Check() override;
    Status Reset() override;

    Status GetActiveFestas(uint32_t year, const CFestaKey& key, FestaInfoList& festas) const;
    Status FindNextActiveKey(uint32_t year, const CFestaKey& key, CFestaKey& next) const;
    // The lunar festivals of one month of a year, keyed by their resolved day.
    Status GatherLunarMonth(uint32_t lunarYear, uint8_t month, int leap, CFestaInfosSet& out) const;
    // The same with the month's length already known (0: read it for a last-day festival).
    Status GatherLunarMonth(uint32_t lunarYear, uint8_t month, int leap, uint8_t monthDays,
                            CFestaInfosSet& out) const;

    void NormaliseEnabled();
};

// Appends the festivals active in the year (listing sense); kNoActiveFesta when none was
// appended.
Status CopyActiveFestas(const FestaInfoList& from, uint32_t year, FestaInfoList& to);
// Whether a festival of the list counts for the next-date search in the year.
bool HasNextDateFesta(const FestaInfoList& festas, uint32_t year);
// 1 or 0 in every festival of a list.
void NormaliseEnabled(FestaInfoList& festas);

}  // namespace Calendar
