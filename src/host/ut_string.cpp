// SPDX-License-Identifier: MIT
#include "host/ut_string.h"

UT_String::UT_String(const QString& text)
    : m_text(text)
{ }

// The UTF-8 bytes are decoded into a QString once, here.
UT_String::UT_String(const char* utf8)
    : m_text(QString::fromUtf8(utf8))
{ }
