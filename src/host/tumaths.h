// SPDX-License-Identifier: MIT
#pragma once

#include "vorlanebasecore_export.h"

/// \brief Arithmetic helpers.
///
/// \since 0.1
class VORLANEBASECORE_EXPORT TUMaths
{
public:
    /// The absolute value.
    static double abs(double value);
    /// The smallest integer not below value, clamped to the range of int.
    static int iceiling(double value);
};
