// SPDX-License-Identifier: MIT
// Feeds arbitrary files to the image loaders and the icon manager: each must
// give an image, a null image or a report, without crashing, overflowing or
// exhausting memory. The first four bytes choose the case:
//   byte 0  even: the file is named .svg, odd: .png
//   byte 1  the device pixel ratio (1, 1.5, 2 or 3)
//   byte 2, 3  the requested logical size (0 in either: the file's own size)
// and the rest is the file.
#include "host/vorlanebasecore.h"
#include "icons/wid_iconmanager.h"
#include "icons/wid_loadpixmap.h"

#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication application(*argc, *argv);
    VorlaneBaseCore::setMessageHandler([](const MSG_Message&) {});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static QTemporaryDir dir;
    if (size < 4 || !dir.isValid())
        return 0;
    static const double ratios[] = { 1.0, 1.5, 2.0, 3.0 };
    const bool svg = data[0] % 2 == 0;
    const double ratio = ratios[data[1] % 4];
    const QSize logical = data[2] && data[3] ? QSize(data[2], data[3]) : QSize();

    const QString name = dir.path() + (svg ? QStringLiteral("/input.svg") : QStringLiteral("/input.png"));
    QFile file(name);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return 0;
    file.write(reinterpret_cast<const char*>(data) + 4, qint64(size - 4));
    file.close();

    WID_LoadImageFromFile(name, ratio, logical);
    WID_LoadPixmapFromFile(name, ratio, logical);
    // Lookup, synthesis with disabled pixmaps, and the caches.
    WID_IconManager* manager = WID_IconManager::instance();
    manager->iconImage(name, ratio, logical);
    manager->addBlendedIcon(name, logical);
    manager->clearCaches();
    QFile::remove(name);
    return 0;
}
