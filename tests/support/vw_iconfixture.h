// SPDX-License-Identifier: MIT
#pragma once

// Icon files for the tests: one-colour PNG and SVG files, and a temporary
// resource root with an icon tree that the icon manager reads.

#include "host/vorlanebasecore.h"
#include "icons/wid_iconmanager.h"

#include <QColor>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QIcon>
#include <QImage>
#include <QString>
#include <QTemporaryDir>

namespace IconTest {

// Writes a PNG of one colour; creates the folders on the way.
inline bool writePng(const QString& path, QSize size, const QColor& color)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QImage image(size, QImage::Format_ARGB32);
    image.fill(color);
    return image.save(path, "PNG");
}

// Writes an SVG filled with one colour; an empty size gives an empty
// document, whose default size is 0 x 0.
inline bool writeSvg(const QString& path, QSize size, const QColor& color)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    const QString text = size.isEmpty()
        ? QStringLiteral("<svg xmlns=\"http://www.w3.org/2000/svg\"></svg>")
        : QStringLiteral("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"%1\" height=\"%2\" "
                         "viewBox=\"0 0 %1 %2\"><rect x=\"0\" y=\"0\" width=\"%1\" height=\"%2\" "
                         "fill=\"%3\"/></svg>")
              .arg(size.width())
              .arg(size.height())
              .arg(color.name());
    return file.write(text.toUtf8()) > 0;
}

inline bool touch(const QString& path)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    return file.open(QIODevice::WriteOnly);
}

} // namespace IconTest

// A temporary resource root: addIcon() writes one-colour PNGs below
// <root>/icons, install() makes the root the resource root and empties the
// icon caches, so that the colour shown tells which file a control took.
class IconFixture
{
public:
    bool addIcon(const QString& name, const QColor& color, QSize size = QSize(16, 16))
    {
        return dir.isValid()
            && IconTest::writePng(dir.filePath(QStringLiteral("icons/") + name), size, color);
    }

    void install()
    {
        VorlaneBaseCore::setResourceRoot(dir.path());
        WID_IconManager::instance()->clearCaches();
    }

    QTemporaryDir dir;
};

// The colour in the middle of an icon's 16 x 16 pixmap of a mode and state;
// invalid when the icon has no such pixmap.
inline QColor iconColor(const QIcon& icon, QIcon::Mode mode = QIcon::Normal, QIcon::State state = QIcon::Off)
{
    const QImage image = icon.pixmap(QSize(16, 16), mode, state).toImage();
    if (image.isNull())
        return QColor();
    return image.pixelColor(image.width() / 2, image.height() / 2);
}
