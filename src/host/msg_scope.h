// SPDX-License-Identifier: MIT
#pragma once

#include "vorlanebasecore_export.h"

#include <QString>

/// \brief Error codes attached to a message; the widget library only reports None.
///
/// \since 0.1
struct VORLANEBASECORE_EXPORT ErrorCode
{
    enum Type { None = 0 };
};

/// \brief A message text with "%n" markers, filled one at a time with arg():
/// \code
/// MSG_Text(tr("Icon not found: %1.")).arg(name, 0)
/// \endcode
///
/// \since 0.1
class VORLANEBASECORE_EXPORT MSG_Text
{
public:
    MSG_Text() = default;
    explicit MSG_Text(const QString& text);

    /// Replaces the lowest-numbered "%n" marker (every occurrence of it) by
    /// value, padded to fieldWidth as QString::arg does. Without a marker the
    /// text stays as it is.
    MSG_Text& arg(const QString& value, int fieldWidth = 0);

    QString toString() const { return m_text; }
    operator QString() const { return m_text; }

private:
    QString m_text;
};

// A message reported when the scope object is destroyed, usually at once:
//   { MSG_Scope scope("WID_IconManager", text, MSG_Scope::Warning); }
// The report goes to the handler installed with
// VorlaneBaseCore::setMessageHandler(), or to the "vorlane.messages" logging
// category. The action tells the host how to present the message.
class VORLANEBASECORE_EXPORT MSG_Scope
{
public:
    enum Action {
        Inform = 0, ///< shown to the user
        Warning = 5, ///< a warning the user should see
        Log = 6 ///< recorded for the developer
    };

    MSG_Scope(const char* identifier, const QString& text, Action action);
    MSG_Scope(const char* identifier, const char* text, Action action, ErrorCode::Type error);
    ~MSG_Scope();

    MSG_Scope(const MSG_Scope&) = delete;
    MSG_Scope& operator=(const MSG_Scope&) = delete;

    /// The text can still be completed before the scope ends.
    MSG_Text& text() { return m_text; }

private:
    QString m_identifier;
    MSG_Text m_text;
    Action m_action;
    ErrorCode::Type m_error;
};
