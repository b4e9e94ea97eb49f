// Rounding as the main program's twips arithmetic needs it: to the nearest whole number,
// halves to even (10.5 gives 10, 11.5 gives 12), so that converting back and forth stays stable.
#pragma once
#include <cmath>
#include <cstdint>

namespace Velmora {

inline int32_t RoundHalfEven(double value) {
    double rounded = std::nearbyint(value);  // the default rounding mode is to nearest, ties to even
    return static_cast<int32_t>(rounded);
}

}  // namespace Velmora
