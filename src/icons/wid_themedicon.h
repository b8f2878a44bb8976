// SPDX-License-Identifier: MIT
#pragma once

#include "vorlanewidgets_export.h"

#include <QIcon>
#include <QString>

/// \file
/// \brief Icons that follow the light and dark appearance.

/// A QIcon for a library icon name that draws itself when it is painted, at
/// the size and device pixel ratio asked for and in the icon manager's
/// current appearance:
///
/// \code
/// action->setIcon(WID_ThemedIcon(QStringLiteral("toolbar/add")));
/// \endcode
///
/// The file is found as WID_IconManager::addBlendedIcon() finds it (light
/// variants first in the light appearance, SVG before PNG, the generic icon
/// when nothing matches). An SVG is rendered at exactly the device size, so
/// icon.pixmap(24, 24) is sharp at every ratio; a PNG is read in the "@Nx"
/// variant that suits the ratio and scaled to the size. The Disabled mode uses
/// the library's disabled rendering (IconUtils::makeDisabledVersion_Deprecated)
/// and the On state shows the same artwork as Off.
///
/// The same QIcon follows a change of appearance: after the switch (see
/// WID_Theme), anything that repaints it shows the other appearance's
/// artwork. Renderings are kept in QPixmapCache under the file, size, mode
/// and appearance, so repeated paints cost a cache look-up. GUI thread only.
/// An empty name gives a null QIcon.
/// \since 0.1
VORLANEWIDGETS_EXPORT QIcon WID_ThemedIcon(const QString& name);
