// SPDX-License-Identifier: MIT
#include "host/ut_dpi.h"
#include "host/vorlanebasecore.h"

#include <climits>
#include <cmath>

int UT_DPI::scale(int value)
{
    const double scaled = std::round(double(value) * VorlaneBaseCore::interfaceScale());
    if (scaled >= double(INT_MAX))
        return INT_MAX;
    if (scaled <= double(INT_MIN))
        return INT_MIN;
    return int(scaled);
}

QSize UT_DPI::scale(const QSize& size)
{
    return QSize(scale(size.width()), scale(size.height()));
}

QMargins UT_DPI::scale(const QMargins& margins)
{
    return QMargins(
        scale(margins.left()), scale(margins.top()), scale(margins.right()), scale(margins.bottom()));
}
