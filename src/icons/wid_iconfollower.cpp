// SPDX-License-Identifier: MIT
#include "icons/wid_iconfollower_p.h"

#include "host/ut_dpi.h"
#include "host/vorlanebasecore.h"
#include "icons/wid_iconmanager.h"

#include <QEvent>
#include <QWidget>

// Starts from the appearance in force at construction, so a later Show refreshes only if the
// appearance switched in the meantime.
IconFollower::IconFollower(QWidget* widget, Refresh refresh, bool followResize)
    : QObject(widget)
    , m_refresh(std::move(refresh))
    , m_light(WID_IconManager::instance()->isLightMode())
    , m_followResize(followResize)
{
    widget->installEventFilter(this);
}

IconFollower* IconFollower::of(const QWidget* widget)
{
    // Only direct children are searched, so a follower of a nested widget is not found through its
    // parent.
    return widget ? widget->findChild<IconFollower*>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
}

QIcon IconFollower::atInterfaceScale(const QIcon& icon, const QString& name, const QColor& color)
{
    // Otherwise the first available size, say 16x16, goes through UT_DPI::scale. An invalid size
    // or a null result returns the icon unchanged.
    if (VorlaneBaseCore::interfaceScale() == 1.0 || icon.isNull())
        return icon;
    WID_IconManager* icons = WID_IconManager::instance();
    const QSize size = icons->getIconSize(icon);
    if (!size.isValid())
        return icon;
    const QIcon scaled = icons->addBlendedIcon(name, color, UT_DPI::scale(size));
    return scaled.isNull() ? icon : scaled;
}

void IconFollower::iconsMade()
{
    m_light = WID_IconManager::instance()->isLightMode();
}

bool IconFollower::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::StyleChange:
    case QEvent::Show: {
        const bool light = WID_IconManager::instance()->isLightMode();
        if (light != m_light) {
            // Set before refresh runs, so a StyleChange raised by the refresh itself finds nothing
            // changed and refreshes no further.
            m_light = light;
            m_refresh(true);
        }
        break;
    }
    case QEvent::Resize:
        if (m_followResize)
            m_refresh(false);
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}
