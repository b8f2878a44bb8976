// SPDX-License-Identifier: MIT
#include "host/ut_dpi.h"
#include "host/ut_dpi_p.h"
#include "host/vorlanebasecore.h"

// The scale is read again on each call. At 1.5, the value 3 becomes round(4.5) = 5.
int UT_DPI::scale(int value)
{
    return UT_DPIPrivate::scale(value, VorlaneBaseCore::interfaceScale());
}

QSize UT_DPI::scale(const QSize& size)
{
    // Each component is rounded on its own, so QSize(3, 4) at 1.5 gives QSize(5, 6).
    return QSize(scale(size.width()), scale(size.height()));
}

QMargins UT_DPI::scale(const QMargins& margins)
{
    return QMargins(
        scale(margins.left()), scale(margins.top()), scale(margins.right()), scale(margins.bottom()));
}
