// SPDX-License-Identifier: MIT
#pragma once

#include "vorlanebasecore_export.h"

#include <QList>
#include <QString>

/// \brief The edition's feature flags and keywords, set by the host through
/// VorlaneBaseCore::setLumoraTheme(), setVectorPresetGrey() and setKeywords().
///
/// \since 0.1
class VORLANEBASECORE_EXPORT WHO_Features
{
public:
    /// Selects the alternative theme's icons and colours.
    static bool hasLumoraTheme();
    /// Adds the factory preset "Grey" to WID_VectoPresetList's factory defaults.
    static bool hasVectorPresetGrey();
    /// The edition keywords; with lowerCase true they are returned in lower case.
    static QList<QString> keywords(bool lowerCase);
};
