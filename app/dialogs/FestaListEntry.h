// One user festival of the festival list window, of any of its three kinds.
#pragma once
#include <cstdint>

#include "ActionStructs.h"

namespace Dialogs {

typedef uint32_t Status;
// A call before set-up, a bad position or list index, an empty path, a rejected entry.
const Status kBadCall = 0xFFFF0000u;

// Also the index of the kind in the editor's kind combo.
enum FestaKind : uint8_t { LunarFesta = 0, SolarFesta = 1, RelayFesta = 2 };

const uint8_t kLastDayOfMonth = 255;      // lunar day
const uint8_t kLastWeek = 254;            // week sequence
const uint8_t kLastCompleteWeek = 255;    // week sequence

// The row the kind does not use stays empty. A weekday-relative row keeps its week sequence in
// m_byDay and its weekday in m_byWeekday, as the core client's row does.
struct FestaListEntry {
    FestaKind kind = SolarFesta;
    CoreClient::FestaRow fixed;
    CoreClient::RelayFestaRow relay;

    CoreClient::FestaRow& Row() { return kind == RelayFesta ? relay : fixed; }
    const CoreClient::FestaRow& Row() const { return kind == RelayFesta ? relay : fixed; }
};

// Same kind and same date key (kind 2: month, week sequence and weekday).
bool SameFestaKey(const FestaListEntry& a, const FestaListEntry& b);

}  // namespace Dialogs
