// SPDX-License-Identifier: MIT
#include "host/tumaths.h"

#include <climits>
#include <cmath>

double TUMaths::abs(double value)
{
    return std::fabs(value);
}

// NaN gives 0, and results beyond the int range saturate, because converting such a double to int
// is undefined. For example, 2.1 gives 3 and -2.9 gives -2.
int TUMaths::iceiling(double value)
{
    const double c = std::ceil(value);
    if (std::isnan(c))
        return 0;
    if (c >= double(INT_MAX))
        return INT_MAX;
    if (c <= double(INT_MIN))
        return INT_MIN;
    return int(c);
}
