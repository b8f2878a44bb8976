// SPDX-License-Identifier: MIT
#include "host/who_features.h"
#include "host/basecore_p.h"

bool WHO_Features::hasLumoraTheme()
{
    return VorlaneBaseCore::detail::settings().lumoraTheme;
}

bool WHO_Features::hasVectorPresetGrey()
{
    return VorlaneBaseCore::detail::settings().vectorPresetGrey;
}

// Works on a copy of the stored list, so lowering the case never changes the settings. With
// lowerCase false the keywords come back exactly as stored.
QList<QString> WHO_Features::keywords(bool lowerCase)
{
    QList<QString> result = VorlaneBaseCore::detail::settings().keywords;
    if (lowerCase) {
        for (QString& keyword : result)
            keyword = keyword.toLower();
    }
    return result;
}
