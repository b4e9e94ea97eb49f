/*
 * Converts between a count of seconds and its split into days, hours, minutes and seconds,
 * refusing to add up fields that are out of range.
 */
#include "TimeSpan.h"

namespace Calendar {

void TimeSpan::FromSeconds(uint32_t total) {
    // For example, 90061 becomes 1 day, 1 hour, 1 minute, 1 second.
    days = total / 86400;
    hours = static_cast<uint8_t>(total % 86400 / 3600);
    minutes = static_cast<uint8_t>(total % 3600 / 60);
    seconds = static_cast<uint8_t>(total % 60);
}

Status TimeSpan::Validate() const {
    if (hours > 23 || minutes > 59 || seconds > 59) return kBadTimeSpan;
    return kOk;
}

Status TimeSpan::ToSeconds(uint32_t& total) const {
    Status status = Validate();
    if (status != kOk) return status;
    const uint64_t sum = static_cast<uint64_t>(days) * 86400 + hours * 3600u + minutes * 60u + seconds;
    total = days > 49710 || sum > kOverflow ? kOverflow : static_cast<uint32_t>(sum);
    return kOk;
}

}  // namespace Calendar
