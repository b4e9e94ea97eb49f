// A Windows version as (major, minor), read from GetVersion's packed value, and its order. The
// main program and the setup program each keep their own table of the versions they compare
// against; the reading and the order are one.
#pragma once
#include <cstdint>

namespace Calendar {

struct WindowsVersion {
    uint8_t major;
    uint8_t minor;
};

// GetVersion's packed value: the major version in the lowest byte, the minor in the next.
inline WindowsVersion WindowsVersionFromPacked(uint32_t packed) {
    return WindowsVersion{static_cast<uint8_t>(packed & 0xFF), static_cast<uint8_t>((packed >> 8) & 0xFF)};
}

// Major first, then minor.
inline bool IsVersionLess(const WindowsVersion& a, const WindowsVersion& b) {
    return a.major != b.major ? a.major < b.major : a.minor < b.minor;
}
inline bool IsVersionEqual(const WindowsVersion& a, const WindowsVersion& b) {
    return a.major == b.major && a.minor == b.minor;
}
inline bool IsVersionGreater(const WindowsVersion& a, const WindowsVersion& b) { return IsVersionLess(b, a); }

}  // namespace Calendar
