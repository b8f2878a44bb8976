// SPDX-License-Identifier: MIT
#pragma once

#include "vorlanebasecore_export.h"

#include <QString>

///@{
/// Translate a source text in a translation context through the translators
/// installed on the application (QCoreApplication::translate). The source is
/// Latin-1 or UTF-8 encoded; the disambiguation may be null. Without a
/// translation the source text itself is returned.
VORLANEBASECORE_EXPORT QString MISC_translateFromLatin1(
    const char* context, const char* source, const char* disambiguation = nullptr);
VORLANEBASECORE_EXPORT QString MISC_translateFromUtf8(
    const char* context, const char* source, const char* disambiguation = nullptr);
///@}
