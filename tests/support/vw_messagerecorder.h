// SPDX-License-Identifier: MIT
#pragma once

#include "host/vorlanebasecore.h"

#include <QList>
#include <QStringList>

// Collects the messages reported through MSG_Scope while it lives, and
// restores the previous handler afterwards. Tests create one per test
// function (or per fixture) and assert on texts().
class MessageRecorder
{
public:
    MessageRecorder();
    ~MessageRecorder();

    MessageRecorder(const MessageRecorder&) = delete;
    MessageRecorder& operator=(const MessageRecorder&) = delete;

    const QList<MSG_Message>& messages() const { return m_messages; }
    QStringList texts() const;
    void clear() { m_messages.clear(); }

private:
    QList<MSG_Message> m_messages;
    VorlaneBaseCore::MessageHandler m_previous;
};
