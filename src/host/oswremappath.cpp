// SPDX-License-Identifier: MIT
#include "host/oswremappath.h"
#include "host/vorlanebasecore.h"

QString oswRemapPath::RemapPath2(const QString& path)
{
    const QList<QPair<QString, QString>> rules = VorlaneBaseCore::remapRules();
    for (const auto& rule : rules) {
        const QString& from = rule.first;
        if (from.isEmpty() || !path.startsWith(from))
            continue;
        // "/data" must not capture "/database": the prefix has to end at a
        // component boundary.
        const bool boundary = path.size() == from.size() || from.endsWith(QLatin1Char('/'))
            || path.at(from.size()) == QLatin1Char('/');
        if (boundary)
            return rule.second + path.mid(from.size());
    }
    return path;
}
