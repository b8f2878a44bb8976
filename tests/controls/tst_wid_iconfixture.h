// SPDX-License-Identifier: MIT
#pragma once

// An icon tree in a temporary resource root, for the controls that take their
// icons from the icon manager.

#include "host/vorlanebasecore.h"
#include "icons/wid_iconmanager.h"
#include "vw_maptranslator.h"

#include <QColor>
#include <QDir>
#include <QFileInfo>
#include <QIcon>
#include <QImage>
#include <QTemporaryDir>
#include <QTranslator>

class IconFixture
{
public:
    // Writes a one-colour PNG below <root>/icons and makes the root the
    // resource root, with the icon caches emptied.
    bool addIcon(const QString& name, const QColor& color, QSize size = QSize(16, 16))
    {
        const QString path = dir.filePath(QStringLiteral("icons/") + name);
        QDir().mkpath(QFileInfo(path).absolutePath());
        QImage image(size, QImage::Format_ARGB32);
        image.fill(color);
        return image.save(path, "PNG");
    }

    void install()
    {
        VorlaneBaseCore::setResourceRoot(dir.path());
        WID_IconManager::instance()->clearCaches();
    }

    QTemporaryDir dir;
};

// The colour in the middle of an icon's pixmap of a mode and state.
inline QColor iconColor(const QIcon& icon, QIcon::Mode mode = QIcon::Normal, QIcon::State state = QIcon::Off)
{
    const QImage image = icon.pixmap(QSize(16, 16), mode, state).toImage();
    if (image.isNull())
        return QColor();
    return image.pixelColor(image.width() / 2, image.height() / 2);
}
