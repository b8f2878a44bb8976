// SPDX-License-Identifier: MIT
#pragma once

#include "vorlanebasecore_export.h"

#include <QString>

/// \brief The host's string type; the widget library only converts to and from QString.
///
/// \since 0.1
class VORLANEBASECORE_EXPORT UT_String
{
public:
    UT_String() = default;
    UT_String(const QString& text);
    UT_String(const char* utf8);

    QString ToQString() const { return m_text; }
    bool IsEmpty() const { return m_text.isEmpty(); }

    bool operator==(const UT_String& other) const { return m_text == other.m_text; }
    bool operator!=(const UT_String& other) const { return m_text != other.m_text; }

private:
    QString m_text;
};
