// The user's priority among the six kinds of day information, and the per-cell marks that
// let only the highest-ranked kind present on a day reach the cell's information line.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "common/Statuses.h"

namespace Calendar {

// Kinds of day information, as numbered in the rule texts.
enum InfoKind : uint8_t {
    kInfoDay9Period = 0,
    kInfoBaiu = 1,
    kInfoHotSeason = 2,
    kInfoSolarFesta = 3,
    kInfoLunarFesta = 4,
    kInfoSolarTerm = 5,
    kInfoKindCount = 6,
};

class FestaRestrainRule {
public:
    static FestaRestrainRule& Instance();

    // "5-4-3-2-1-0": every kind once, highest rank first; blanks and line breaks are ignored.
    Status ParseRule(const std::string& text, std::vector<uint8_t>& kinds) const;
    Status ApplyRule(const std::string& text);
    // "5,4,3,2,1,0": enabled kinds in any order; flags indexed by kind.
    Status ParseEnableList(const std::string& text, std::array<uint8_t, kInfoKindCount>& flags) const;
    // Suppresses every kind ranked below `kind` on the current cell.
    Status Mark(uint32_t kind);
    void ClearMarks();
    Status Test(uint32_t kind, int& marked) const;
    void Reset();

private:
    FestaRestrainRule() { Reset(); }
    static const uint8_t kNone = 255;
    struct Entry {
        uint8_t next;
        uint8_t mark;
    };
    std::array<Entry, kInfoKindCount> m_entries;
};

}  // namespace Calendar
