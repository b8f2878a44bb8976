// SPDX-License-Identifier: MIT
#include "host/oswutil.h"
#include "host/vorlanebasecore.h"

QString oswUtil::USADir(bool withTrailingSeparator)
{
    const QString directory = VorlaneBaseCore::applicationDirectory();
    // applicationDirectory() strips trailing separators except on a lone "/", so the flag normally
    // adds exactly one.
    return withTrailingSeparator ? directory + QLatin1Char('/') : directory;
}

QString oswUtil::USAResources(const QString& name)
{
    const QString root = VorlaneBaseCore::resourceRoot();
    // A root of "/opt/app/resources" with the name "icons/a.png" gives
    // "/opt/app/resources/icons/a.png".
    return name.isEmpty() ? root : root + QLatin1Char('/') + name;
}
