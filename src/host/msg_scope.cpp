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

struct MSG_Scope::Private
{
    QString identifier;
    MSG_Text text;
    Action action;
    ErrorCode::Type error;
};

MSG_Scope::MSG_Scope(const char* identifier, const QString& text, Action action)
    : d(new Private { QString::fromLatin1(identifier), MSG_Text(text), action, ErrorCode::None })
{ }

MSG_Scope::MSG_Scope(const char* identifier, const char* text, Action action, ErrorCode::Type error)
    : d(new Private { QString::fromLatin1(identifier), MSG_Text(QString::fromUtf8(text)), action, error })
{ }

MSG_Scope::~MSG_Scope()
{
    VorlaneBaseCore::detail::report({ d->identifier, d->text.toString(), int(d->action), int(d->error) });
}

MSG_Text& MSG_Scope::text()
{
    return d->text;
}
