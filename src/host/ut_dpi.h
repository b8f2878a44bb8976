// SPDX-License-Identifier: MIT
#pragma once

#include "vorlanebasecore_export.h"

#include <QMargins>
#include <QSize>

/// \brief Converts lengths designed at 100 % interface scale to the current scale
/// (VorlaneBaseCore::interfaceScale()), rounding to the nearest pixel with halves away from zero.
///
/// \since 0.1
class VORLANEBASECORE_EXPORT UT_DPI
{
public:
    ///@{
    /// \p value (each component) times the interface scale, rounded.
    static int scale(int value);
    static QSize scale(const QSize& size);
    static QMargins scale(const QMargins& margins);
    ///@}
};
