// Weekday-relative festivals: the n-th weekday of a Gregorian month (`CRelayFestaKey`), their
// list (`CRelayFestaInfosSet`), and the places they take in one month's grid of week rows
// (`WeekPosition`, `WeekPositionMap`). Week rows always begin on Sunday, whatever the user's
// first weekday; row 1 holds the 1st of the month.
#pragma once
#include <cstdint>
#include <map>
#include <string>

#include "CFestaInfosSet.h"
#include "Dates.h"

namespace Calendar {

const uint8_t kLastWeek = 254;          // the weekday in the month's last week row
const uint8_t kLastCompleteWeek = 255;  // the weekday in the last row that ends on a Saturday

struct WeekPosition {
    uint8_t month = 0;    // 1-12
    uint8_t row = 0;      // 1-6
    uint8_t weekday = 0;  // 0 = Sunday

    WeekPosition() {}
    WeekPosition(uint8_t m, uint8_t r, uint8_t w) : month(m), row(r), weekday(w) {}

    Status ValidatePosition() const;
    // The Gregorian date at this place of the month in the year; kNoDayAtPosition when there is none.
    Status DateOfPosition(uint32_t year, CSolarDate& date) const;

    bool operator<(const WeekPosition& other) const;
    bool operator==(const WeekPosition& other) const;
};

Status PositionOfDate(const CSolarDate& date, WeekPosition& position);

class CRelayFestaKey : public CAttributeSet {
public:
    uint8_t FestaMonth = 0;
    uint8_t FestaWeekDaySeq = 0;  // 1-6, kLastWeek or kLastCompleteWeek
    uint8_t FestaWeekDay = 0;     // 0 = Sunday

    CRelayFestaKey() {}
    CRelayFestaKey(uint8_t month, uint8_t sequence, uint8_t weekday)
        : FestaMonth(month), FestaWeekDaySeq(sequence), FestaWeekDay(weekday) {}

    const AttrNodes& GetAttrNodes() const override;

    Status ValidateRelayKey() const;
    Status ValidateKey() const { return ValidateRelayKey(); }
    // Where the key falls in that year's month; kBadWeekRow when the week does not exist that
    // year.
    Status PlaceInYear(uint32_t year, WeekPosition& position) const;

    bool operator<(const CRelayFestaKey& other) const;
    bool operator==(const CRelayFestaKey& other) const;
};

// The weekday-relative festivals of one month of one year, by place; never stored.
class WeekPositionMap : public std::map<WeekPosition, FestaInfoList> {
public:
    Status GetActiveFestas(uint32_t year, const WeekPosition& position, FestaInfoList& festas) const;
    // The next place of the same month with a festival for the next-date search.
    Status FindNextActivePosition(uint32_t year, const WeekPosition& position, WeekPosition& next) const;
};

typedef CMap<CRelayFestaKey, FestaInfoList> RelayFestaInfosMapType;

class CRelayFestaInfosSet : public CAttributeSet, public IFestaInfosSet {
public:
    std::string Comment;
    RelayFestaInfosMapType FestaInfosMap;

    const AttrNodes& GetAttrNodes() const override;
    // A load also stores every IfEnable as 0 or 1.
    Status Load(CMedium* medium, CAttributeSet* target) override;

    Status Check() override;
    Status Reset() override;

    // The month's festivals by place. A key whose week does not exist in that year (a sixth
    // week) is left out for that year; any other fault fails with an empty map.
    Status GatherMonth(uint32_t year, uint8_t month, WeekPositionMap& out) const;

    void NormaliseEnabled();
};

}  // namespace Calendar
