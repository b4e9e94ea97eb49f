// A delay split into days, hours, minutes and seconds (the power-control countdowns).
#pragma once
#include <cstdint>

#include "common/Statuses.h"

namespace Calendar {

struct TimeSpan {
    static const uint32_t kOverflow = 0xFFFFFFFFu;  // ToSeconds' answer when the sum does not fit

    uint32_t days = 0;
    uint8_t hours = 0;    // 0..23
    uint8_t minutes = 0;  // 0..59
    uint8_t seconds = 0;  // 0..59

    void FromSeconds(uint32_t total);
    // Status 0 also on overflow: the answer is then kOverflow, which 49710 d 06:28:15 equals.
    Status ToSeconds(uint32_t& total) const;
    Status Validate() const;
};

}  // namespace Calendar
