#pragma once

// Internal to VorlaneWidgets; not installed.

#include "vorlanewidgets_export.h"

#include <QImage>

namespace IconUtils {

// Monochrome grey in place: 90 % the pixel's own grey and 10 % a base level
// (80 in the light appearance, 245 in the dark one), alpha kept. Same format
// rules as makeDisabledVersion_Deprecated. Exported for the tests only.
VORLANEWIDGETS_EXPORT void makeMonochromeVersion(QImage& image);

} // namespace IconUtils
