// SPDX-License-Identifier: MIT
#pragma once

#include "vorlanebasecore_export.h"

#include <QString>

#include <memory>

/// \brief Error codes attached to a message; the widget library only reports None.
///
/// \since 0.1
struct VORLANEBASECORE_EXPORT ErrorCode
{
    /// The codes.
    enum Type {
        None = 0 ///< no error code
    };
};

/// \brief A message text with "%n" markers, filled one at a time with arg().
///
/// \code
/// MSG_Text(tr("Icon not found: %1.")).arg(name, 0)
/// \endcode
///
/// \since 0.1
class VORLANEBASECORE_EXPORT MSG_Text
{
public:
    /// An empty text.
    MSG_Text() = default;
    /// A text with markers "%1", "%2", ... still to be filled.
    explicit MSG_Text(const QString& text);

    /// Replaces the lowest-numbered "%n" marker (every occurrence of it) by
    /// \p value, padded to \p fieldWidth as QString::arg does. Without a marker the
    /// text stays as it is.
    /// \return this text, for chained calls
    MSG_Text& arg(const QString& value, int fieldWidth = 0);

    /// The text as filled so far.
    QString toString() const { return m_text; }
    /// Same as toString().
    operator QString() const { return m_text; }

private:
    QString m_text;
};

/// \brief A message reported when the scope object is destroyed, usually at once.
///
/// \code
/// { MSG_Scope scope("WID_IconManager", text, MSG_Scope::Warning); }
/// \endcode
/// The report goes to the handler installed with
/// VorlaneBaseCore::setMessageHandler(), or to the "vorlane.messages" logging
/// category. The action tells the host how to present the message.
///
/// \since 0.1
class VORLANEBASECORE_EXPORT MSG_Scope
{
public:
    /// How the host presents the message.
    enum Action {
        Inform = 0, ///< shown to the user
        Warning = 5, ///< a warning the user should see
        Log = 6 ///< recorded for the developer
    };

    /// \param identifier the reporter: a class or module name such as "WID_IconManager"
    /// \param text the message, already translated
    /// \param action how the host presents it
    MSG_Scope(const char* identifier, const QString& text, Action action);
    /// The same with a UTF-8 text and an error code for the handler.
    MSG_Scope(const char* identifier, const char* text, Action action, ErrorCode::Type error);
    /// Reports the message.
    ~MSG_Scope();

    MSG_Scope(const MSG_Scope&) = delete;
    MSG_Scope& operator=(const MSG_Scope&) = delete;

    /// The text can still be completed before the scope ends.
    MSG_Text& text();

private:
    struct Private;
    std::unique_ptr<Private> const d;
};
