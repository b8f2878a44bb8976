// SPDX-License-Identifier: MIT
#include "host/misc_translate.h"

#include <QCoreApplication>

// A null source gives a null QString without consulting any translator. Otherwise the Latin-1
// bytes are widened and re-encoded, so a single byte 0xE9 becomes the two UTF-8 bytes C3 A9 before
// the lookup.
QString MISC_translateFromLatin1(const char* context, const char* source, const char* disambiguation)
{
    if (!source)
        return QString();
    // The translation catalogues are keyed by UTF-8 source texts.
    const QByteArray utf8 = QString::fromLatin1(source).toUtf8();
    return QCoreApplication::translate(context, utf8.constData(), disambiguation);
}

// The UTF-8 source goes to the lookup unchanged.
QString MISC_translateFromUtf8(const char* context, const char* source, const char* disambiguation)
{
    if (!source)
        return QString();
    return QCoreApplication::translate(context, source, disambiguation);
}
