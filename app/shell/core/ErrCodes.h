// The statuses the core client raises itself. Three of them carry the value the core uses for
// the same condition, and are named from the core's own list.
#pragma once
#include <cstdint>

#include "common/Statuses.h"

namespace CoreClient {

// CoreInitialize: the core's objects could not be created, also after registering the library.
const uint32_t kCoreObjectsNotCreated = 1;
// Every wrapper: the core is not started (or was ended).
const uint32_t kCoreNotReady = Calendar::kNotInitialized;
// CoreInitialize: the core is already started.
const uint32_t kCoreAlreadyStarted = Calendar::kAlreadyInitialized;
// The two day-festival wrappers: the core answered no entry for the day.
const uint32_t kNoDayFestas = Calendar::kNoActiveFesta;
// A module of the main program that cannot do its work: the shadow-label control is missing,
// or a call of the core or of a stream failed outright.
const uint32_t kClientFailure = 0xFFFF0000u;

}  // namespace CoreClient
