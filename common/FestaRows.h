// The festival rows of the action protocol: the lists as the festival window edits them, and
// the festivals of one day as the month view shows them.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace Calendar {

// One fixed-date festival; kind 1 is a Gregorian date, anything else a lunar one.
struct FestaRow {
    uint8_t month = 0;
    uint8_t day = 0;  // 255: the last day of a lunar month
    uint8_t kind = 1;
    std::string name;
    std::string detail;
    uint32_t startYear = 0;  // 0: none
    uint8_t enabled = 0;     // 1 or 0
};

// One weekday-relative festival.
struct RelayFestaRow {
    uint8_t month = 0;
    uint8_t sequence = 0;  // 1-6, 254 last week, 255 last complete week
    uint8_t weekday = 0;   // 0 = Sunday
    std::string name;
    std::string detail;
    uint32_t startYear = 0;
    uint8_t enabled = 0;
};

// One festival of a day: years since its start year, 0 when it has none.
struct DayFestaRow {
    std::string name;
    std::string detail;
    uint32_t years = 0;
};

typedef std::vector<FestaRow> FestaRows;
typedef std::vector<RelayFestaRow> RelayFestaRows;
typedef std::vector<DayFestaRow> DayFestaRows;

}  // namespace Calendar
