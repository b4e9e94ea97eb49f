// Limits of the festival texts; the festival store's status codes are in common/Statuses.h.
#pragma once
#include <cstddef>

#include "common/Statuses.h"

namespace Calendar {

// Names and details come from files and from the festival window: no shipped text is near
// these limits, and a text past them is damage or an attack, not a festival.
const size_t kMaxFestaNameBytes = 255;
const size_t kMaxFestaDetailBytes = 1023;

}  // namespace Calendar
