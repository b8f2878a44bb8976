// SPDX-License-Identifier: MIT
#pragma once

#include "vorlanebasecore_export.h"

#include <QString>

/// \brief Folders of the running application.
///
/// \since 0.1
class VORLANEBASECORE_EXPORT oswUtil
{
public:
    /// The application directory without a trailing separator. The flag asks
    /// for a trailing separator when true.
    static QString USADir(bool withTrailingSeparator);
    /// The resource root joined with a relative name by one '/'; an empty name
    /// gives the root itself.
    static QString USAResources(const QString& name);
};
