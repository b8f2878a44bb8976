// SPDX-License-Identifier: MIT
#include "vw_messagerecorder.h"

MessageRecorder::MessageRecorder()
{
    // Installs a handler that appends each message, keeping the replaced handler so that the
    // destructor can restore it.
    m_previous = VorlaneBaseCore::setMessageHandler([this](const MSG_Message& m) { m_messages.append(m); });
}

MessageRecorder::~MessageRecorder()
{
    VorlaneBaseCore::setMessageHandler(m_previous);
}

QStringList MessageRecorder::texts() const
{
    // Returns only the texts, in the order the messages arrived.
    QStringList result;
    for (const MSG_Message& m : m_messages)
        result.append(m.text);
    return result;
}
