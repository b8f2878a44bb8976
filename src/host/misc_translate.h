// SPDX-License-Identifier: MIT
#pragma once

#include "vorlanebasecore_export.h"

#include <QString>

/// \file
/// \brief Translation of texts that the host keeps as 8-bit strings.

///@{
/// Translate a source text in a translation context through the translators
/// installed on the application (QCoreApplication::translate). The source is
/// Latin-1 (MISC_translateFromLatin1()) or UTF-8 (MISC_translateFromUtf8()) encoded; the
/// disambiguation may be null. Without a translation the source text itself is returned.
/// \since 0.1
VORLANEBASECORE_EXPORT QString MISC_translateFromLatin1(
    const char* context, const char* source, const char* disambiguation = nullptr);
VORLANEBASECORE_EXPORT QString MISC_translateFromUtf8(
    const char* context, const char* source, const char* disambiguation = nullptr);
///@}
