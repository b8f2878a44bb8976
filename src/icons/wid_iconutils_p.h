// SPDX-License-Identifier: MIT
#pragma once

// Internal to VorlaneWidgets; not installed.

#include "vorlanewidgets_export.h"

#include <QImage>

namespace IconUtils {

// Monochrome grey in place: 90 % the pixel's own grey and 10 % a base level
// (80 in the light appearance, 245 in the dark one), alpha kept. Same format
// rules as makeDisabledVersion_Deprecated. Exported in test builds only.
VORLANEWIDGETS_AUTOTEST_EXPORT void makeMonochromeVersion(QImage& image);

// The grey levels of the two routines for an appearance, so that an icon can
// be built (and rebuilt after eviction from a cache) for the appearance it
// was first made in, whatever the singleton's appearance is at that time.
int disabledBase(bool light, unsigned char offset, bool themeFlag);
int monochromeBase(bool light);

// The routines with the base level given. makeDisabled and makeMonochrome
// work in place; disabledCopy leaves the source alone and writes the result
// into a new image of the same format in one pass.
void makeDisabled(QImage& image, int base);
void makeMonochrome(QImage& image, int base);
QImage disabledCopy(const QImage& source, int base);

// The image at twice its width and height, pixel for pixel what
// QImage::scaled() with Qt::SmoothTransformation makes of it, in one pass
// without the general scaler's tables. Only for the two formats pixmaps are
// made in (ARGB32_Premultiplied and RGB32); a null image for any other, or
// when there is no memory for the result. Exported in test builds only.
VORLANEWIDGETS_AUTOTEST_EXPORT QImage doubled(const QImage& source);

} // namespace IconUtils
