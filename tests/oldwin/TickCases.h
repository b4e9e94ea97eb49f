// Readings of GetTickCount's 32-bit count and the 64-bit counts they must extend to.
#pragma once
#include <cstdint>
#include <vector>

namespace OldWindowsTest {

// A test feeds the readings in order to one counter that starts at zero, and expected[i] is the
// count after readings[i], so both vectors need the same length.
struct TickCase {
    const char* what;
    std::vector<uint32_t> readings;
    std::vector<uint64_t> expected;
};

inline const std::vector<TickCase>& TickCases() {
    // A fall from one reading to the next adds 2^32, as 0xFFFFFFFF then 0 gives 0x100000000; an
    // equal reading adds nothing.
    static const std::vector<TickCase> cases = {
        {"steady counts pass through", {5, 6, 6, 1000}, {5, 6, 6, 1000}},
        {"a repeated reading is no wrap-around", {0, 0, 0xFFFFFFFFu, 0xFFFFFFFFu}, {0, 0, 0xFFFFFFFFu, 0xFFFFFFFFu}},
        {"a smaller reading carries into the high part",
         {0xFFFFFFF0u, 0xFFFFFFFFu, 0x10},
         {0xFFFFFFF0u, 0xFFFFFFFFu, 0x100000010ull}},
        {"the wrap to exactly zero", {0xFFFFFFFFu, 0}, {0xFFFFFFFFu, 0x100000000ull}},
        {"every wrap-around is counted",
         {0xFFFFFF00u, 0x100, 0xFFFFFF00u, 0x5, 0x5},
         {0xFFFFFF00u, 0x100000100ull, 0x1FFFFFF00ull, 0x200000005ull, 0x200000005ull}},
    };
    return cases;
}

}  // namespace OldWindowsTest
