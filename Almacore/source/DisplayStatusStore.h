// The display status as the actions and the start-up use it: the stored record or the
// defaults, and a save that happens only when the record differs from the stored one.
#pragma once
#include <cstdint>

#include "CDisplayStatus.h"

namespace Calendar {

// The stored record, or the defaults when it does not load; answers the load's status.
Status LoadDisplayStatusOrDefaults(CDisplayStatus& record);

// Start-up: the saved position (its failure fails the start), then z-order, festival order
// and visibility chain, whose failures are only logged.
Status ApplyStoredDisplayStatus(IAlmacore& core);

// Hands the record to SaveOrApply(mode) unless the stored record loads and is equal.
Status StoreDisplayStatusIfChanged(CDisplayStatus& record, uint8_t mode);

}  // namespace Calendar
