// SPDX-License-Identifier: MIT
#include "host/msg_scope.h"
#include "host/basecore_p.h"

#include <QRegularExpression>

MSG_Text::MSG_Text(const QString& text)
    : m_text(text)
{ }

MSG_Text& MSG_Text::arg(const QString& value, int fieldWidth)
{
    // QString::arg warns about a text without markers; a message may well
    // have lost its marker in translation, so that case stays silent.
    static const QRegularExpression marker(QStringLiteral("%[0-9]"));
    if (m_text.contains(marker))
        m_text = m_text.arg(value, fieldWidth);
    return *this;
}

MSG_Scope::MSG_Scope(const char* identifier, const QString& text, Action action)
    : m_identifier(QString::fromLatin1(identifier))
    , m_text(text)
    , m_action(action)
    , m_error(ErrorCode::None)
{ }

MSG_Scope::MSG_Scope(const char* identifier, const char* text, Action action, ErrorCode::Type error)
    : m_identifier(QString::fromLatin1(identifier))
    , m_text(QString::fromUtf8(text))
    , m_action(action)
    , m_error(error)
{ }

MSG_Scope::~MSG_Scope()
{
    VorlaneBaseCore::detail::report({ m_identifier, m_text.toString(), int(m_action), int(m_error) });
}
