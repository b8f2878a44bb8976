// SPDX-License-Identifier: MIT
#pragma once

#include "vorlanewidgets_export.h"

#include <QImage>

/// \brief Image helpers of the icon manager.
/// \since 0.1
namespace IconUtils {

/// Turns an image into its disabled look, in place: each pixel becomes 88 % a
/// flat grey and 12 % its own luminance, alpha kept. The grey is 220 in the
/// light appearance of WID_IconManager::instance(), else 80 with the
/// alternative theme (themeFlag) and 40 without; offset is subtracted from it
/// modulo 256. Premultiplied images keep their premultiplication. Images that
/// are null or not 32 bits deep are left alone. 32-bit formats other than
/// RGB32, ARGB32 and ARGB32_Premultiplied (RGBA8888 and the 30-bit formats)
/// are processed through ARGB32 (premultiplied formats through
/// ARGB32_Premultiplied) and converted back, so their channels are read right.
VORLANEWIDGETS_EXPORT void makeDisabledVersion_Deprecated(
    QImage& image, unsigned char offset, bool themeFlag);

} // namespace IconUtils
