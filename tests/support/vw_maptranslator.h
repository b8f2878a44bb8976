// SPDX-License-Identifier: MIT
#pragma once

#include <QHash>
#include <QString>
#include <QTranslator>

// Translates the given texts of one context; everything else is left alone.
class MapTranslator : public QTranslator
{
public:
    MapTranslator(const char* context, QHash<QString, QString> texts)
        : context(context)
        , texts(std::move(texts))
    { }
    bool isEmpty() const override { return false; }
    QString translate(const char* ctx, const char* source, const char*, int) const override
    {
        if (qstrcmp(ctx, context) != 0)
            return QString();
        return texts.value(QString::fromUtf8(source));
    }

private:
    const char* context;
    QHash<QString, QString> texts;
};
