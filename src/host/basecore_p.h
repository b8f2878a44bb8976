// SPDX-License-Identifier: MIT
#pragma once

//
//  Not part of the API: the state behind the base services' configuration.
//

#include "host/vorlanebasecore.h"

#include <optional>

namespace VorlaneBaseCore::detail {

struct Settings
{
    double interfaceScale = 1.0;
    QString applicationDirectory; // empty: ask the application object
    QString resourceRoot; // empty: <application directory>/resources
    QList<QPair<QString, QString>> remapRules;
    bool lumoraTheme = false;
    bool vectorPresetGrey = false;
    QStringList keywords;
};

Settings& settings();
void report(const MSG_Message& message);

} // namespace VorlaneBaseCore::detail
