// SPDX-License-Identifier: MIT
#pragma once

// Helpers shared by the preset tests: a readable form of a list, and a
// translator for a few texts of one context.

#include "presets/wid_vectopreset.h"
#include "presets/wid_vectopresetlist.h"

#include <QHash>
#include <QStringList>
#include <QTranslator>

// "name|custom|translatable|current|default" with "-" for a null name, so
// that a failed comparison shows the whole preset. Null and empty settings
// look alike, as they compare equal.
inline QString describe(const WID_VectoPreset& preset)
{
    return QStringList { preset.isNull() ? QStringLiteral("-") : preset.name(),
        preset.isCustom() ? QStringLiteral("custom") : QStringLiteral("factory"),
        preset.isTranslatable() ? QStringLiteral("tr") : QStringLiteral("plain"), preset.currentSettings(),
        preset.defaultSettings() }
        .join(QLatin1Char('|'));
}

inline QStringList describe(const WID_VectoPresetList& list)
{
    QStringList result;
    for (const WID_VectoPreset* preset : list)
        result.append(describe(*preset));
    return result;
}

inline QStringList names(const WID_VectoPresetList& list)
{
    QStringList result;
    for (const WID_VectoPreset* preset : list)
        result.append(preset->name());
    return result;
}

inline WID_VectoPreset makePreset(const QString& name, const QString& current = QString(),
    const QString& defaults = QString(), bool custom = true, bool translatable = false)
{
    WID_VectoPreset preset;
    preset.setName(name);
    preset.setCurrentSettings(current);
    preset.setDefaultSettings(defaults);
    preset.setCustom(custom);
    preset.setTranslatable(translatable);
    return preset;
}

// Translates the given texts of one context; everything else is left alone.
class TextTranslator : public QTranslator
{
public:
    TextTranslator(const char* context, QHash<QString, QString> texts)
        : m_context(context)
        , m_texts(std::move(texts))
    { }
    bool isEmpty() const override { return false; }
    QString translate(const char* context, const char* source, const char*, int) const override
    {
        if (qstrcmp(context, m_context) != 0)
            return QString();
        return m_texts.value(QString::fromUtf8(source));
    }

private:
    const char* m_context;
    QHash<QString, QString> m_texts;
};
