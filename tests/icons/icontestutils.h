// SPDX-License-Identifier: MIT
#pragma once

// Fixture helpers shared by the icon tests.

#include <QColor>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QString>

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
