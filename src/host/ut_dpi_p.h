// SPDX-License-Identifier: MIT
#pragma once

//
//  Not part of the API: the rounding behind UT_DPI::scale, for callers that
//  read the interface scale once and scale many lengths with it.
//

#include <climits>
#include <cmath>

namespace UT_DPIPrivate {

// value times factor, rounded to the nearest pixel with halves away from
// zero and saturated to the int range.
inline int scale(int value, double factor)
{
    const double scaled = std::round(double(value) * factor);
    if (scaled >= double(INT_MAX))
        return INT_MAX;
    if (scaled <= double(INT_MIN))
        return INT_MIN;
    return int(scaled);
}

} // namespace UT_DPIPrivate
