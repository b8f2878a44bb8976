// SPDX-License-Identifier: MIT
#pragma once

#include "vorlanebasecore_export.h"

#include <QString>

/// \brief Maps a stored path to the path to open on this machine, by the prefix rules of
/// VorlaneBaseCore::setRemapRules().
///
/// Without rules a path maps to itself.
///
/// \since 0.1
class VORLANEBASECORE_EXPORT oswRemapPath
{
public:
    /// \return the path with the first matching rule applied, or \p path itself
    static QString RemapPath2(const QString& path);
};
