// SPDX-License-Identifier: MIT
#include "controls/wid_util.h"

#include "host/oswutil.h"
#include "icons/wid_iconfollower_p.h"
#include "icons/wid_iconmanager.h"

#include <QAbstractButton>

namespace {

// The follower's record of the icon last put on a lock button.
const char lockIconKey[] = "lockIconKey";

// Puts the lock/unlock toggle icon on the button and returns its cache key.
qint64 setLockRatioIcons(QAbstractButton* button)
{
    const QColor background = button->palette().color(button->backgroundRole());
    WID_IconManager* icons = WID_IconManager::instance();
    const QIcon locked = icons->addBlendedIcon(QStringLiteral("toolproperties/lockratio.png"), background);
    const QIcon unlocked = icons->addBlendedIcon(QStringLiteral("toolproperties/unlockrat.png"), background);

    // Checked shows the lock, unchecked the open lock. The available sizes are
    // pixel sizes, so each is taken at a pixel ratio of 1: asking at the
    // screen's ratio would return the 16 x 16 entry as a 32 x 32 pixmap on a
    // ratio-2 screen and make the toggle's first (icon) size 32 x 32.
    QIcon toggle;
    const QList<QSize> sizes = locked.availableSizes(QIcon::Normal, QIcon::Off);
    for (const QSize& size : sizes) {
        toggle.addPixmap(locked.pixmap(size, 1.0, QIcon::Normal, QIcon::Off), QIcon::Normal, QIcon::On);
        toggle.addPixmap(unlocked.pixmap(size, 1.0, QIcon::Normal, QIcon::Off), QIcon::Normal, QIcon::Off);
    }
    button->setIcon(toggle);
    button->setIconSize(icons->getIconSize(toggle));
    return toggle.cacheKey();
}

} // namespace

namespace WID_Util {

QString getMultiButtonStyleSheet(float scale)
{
    const char* arrow = !WID_IconManager::instance()->iconsExtension().isEmpty()
        ? "/resources/icons/multibutton_arrow@light.png"
        : "/resources/icons/multibutton_arrow.png";
    const QString path = oswUtil::USADir(false) + QString::fromUtf8(arrow);
    const QString size = QString::number(double(scale) * 5.0, 'g', 6);
    return QStringLiteral("QToolButton::menu-indicator { image: url(%1); height:%2px; width:%2px;}")
        .arg(path, size);
}

void setupLockRatioButton(QAbstractButton* button)
{
    if (!button)
        return;
    button->setFixedSize(QSize(16, 48));
    const qint64 made = setLockRatioIcons(button);
    button->setCheckable(true);

    // After a switch of appearance the icons are made again, unless the host
    // has put an icon of its own on the button since.
    if (IconFollower* follower = IconFollower::of(button)) {
        follower->setProperty(lockIconKey, made);
        follower->iconsMade();
        return;
    }
    auto* follower = new IconFollower(button, [button](bool) {
        IconFollower* self = IconFollower::of(button);
        if (self && button->icon().cacheKey() == self->property(lockIconKey).toLongLong())
            self->setProperty(lockIconKey, setLockRatioIcons(button));
    });
    follower->setProperty(lockIconKey, made);
}

} // namespace WID_Util
