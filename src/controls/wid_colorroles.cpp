// SPDX-License-Identifier: MIT
#include "controls/wid_util.h"

#include "icons/wid_iconmanager.h"

namespace {

// The style counts as light when the icon manager reports a non-empty icons extension.
bool isLightStyle()
{
    return !WID_IconManager::instance()->iconsExtension().isEmpty();
}

} // namespace

namespace WID_Util {

QColor getColorForRole(WID_ColorRole role, WidgetType type)
{
    const bool light = isLightStyle();
    // Each case returns a light or a dark shade; window widgets cover text, border and both
    // background roles.
    switch (type) {
    case WidgetTypeWindow:
        switch (role) {
        case ColorRoleText:
            return light ? QColor(Qt::black) : QColor(187, 187, 187);
        case ColorRoleBorder:
            return light ? QColor(203, 203, 203) : QColor(47, 47, 47);
        case ColorRoleBackground:
        case ColorRoleButtonBackground:
            return light ? QColor(240, 240, 240) : QColor(69, 69, 69);
        }
        // Any window role not handled above falls through to the invalid colour at the end.
        break;
    case WidgetTypeField:
        if (role == ColorRoleBackground)
            return light ? QColor(255, 255, 255) : QColor(23, 23, 23);
        // A field only has a background colour: ColorRoleText with WidgetTypeField returns
        // QColor(), whose isValid() is false.
        break;
    }
    return QColor();
}

} // namespace WID_Util
