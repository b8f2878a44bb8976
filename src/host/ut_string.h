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
    /// An empty string.
    UT_String() = default;
    /// Converts implicitly, as the host's string type does.
    UT_String(const QString& text);
    /// \p utf8 is UTF-8 encoded and may be null (an empty string).
    UT_String(const char* utf8);

    /// The text as a QString.
    QString ToQString() const { return m_text; }
    /// True for an empty (or null) text.
    bool IsEmpty() const { return m_text.isEmpty(); }

    ///@{
    /// Compares the texts exactly.
    bool operator==(const UT_String& other) const { return m_text == other.m_text; }
    bool operator!=(const UT_String& other) const { return m_text != other.m_text; }
    ///@}

private:
    QString m_text;
};
