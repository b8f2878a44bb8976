// SPDX-License-Identifier: MIT
#pragma once

#include "vorlanebasecore_export.h"

/// \brief The host's view of the screens.
///
/// getMainScreen() describes the primary screen: its interface scale and its device pixel ratio.
/// Without a QGuiApplication every ratio is 1.
///
/// \since 0.1
class VORLANEBASECORE_EXPORT UT_Screen
{
public:
    /// The primary screen; the object lives as long as the library.
    static const UT_Screen& getMainScreen();

    /// The interface scale (VorlaneBaseCore::interfaceScale()).
    float scaleFactor() const;
    /// The primary screen's device pixel ratio.
    float devicePixelRatio() const;

    /// The highest device pixel ratio over all screens, never below 1.
    static float devicePixelRatioEx();

private:
    UT_Screen() = default;
};
