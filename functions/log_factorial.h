// ln m! in double precision, for the digit bounds that refuse a factorial or a table of tangent
// numbers before any digit is formed.
#pragma once

#include <cmath>

namespace talvex::detail {

// ln m! for a whole m >= 0. std::lgamma would give it, but it also stores the sign of its
// result in a variable shared by the whole process (signgam), so two threads that bound a
// factorial at once race on it. Below 20 the logarithms are summed; from 20 on Stirling's series
// to its 1/m^5 term is within 1e-14 of the value, far closer than any bound needs.
inline double log_factorial(double m) {
    if (m < 20) {
        double s = 0;
        for (double i = 2; i <= m; ++i) s += std::log(i);
        return s;
    }
    const double r = 1 / m, r2 = r * r;
    return m * std::log(m) - m + 0.5 * std::log(2 * 3.141592653589793 * m) + r * (1.0 / 12 - r2 * (1.0 / 360 - r2 / 1260));
}

}  // namespace talvex::detail
