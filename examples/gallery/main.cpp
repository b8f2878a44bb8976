// SPDX-License-Identifier: MIT
// wid-gallery: the library's widget families in one preferences-style window.
//
//   wid-gallery [--dark] [--scale FACTOR] [--page NAME] [--screenshot FILE]
//
// With --screenshot the window is rendered to a PNG file and the program
// exits; with --page all every page is written, to FILE's name with the page
// name added ("shots/gallery.png" gives "shots/gallery-theming.png", ...).
// Both work on the offscreen platform (QT_QPA_PLATFORM=offscreen).

#include "gallerywindow.h"
#include "host/vorlanebasecore.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFileInfo>
#include <QFont>
#include <QStyleFactory>
#include <QTextStream>
#include <QWindow>

#include <cstdio>

namespace {

QTextStream& out()
{
    static QTextStream stream(stdout);
    return stream;
}

QTextStream& err()
{
    static QTextStream stream(stderr);
    return stream;
}

// The installed artwork when the gallery runs from an installation, else the
// source tree's. VORLANE_RESOURCE_ROOT, when set, wins over both.
QString findResourceRoot()
{
    const QString fromEnvironment = qEnvironmentVariable("VORLANE_RESOURCE_ROOT");
    if (!fromEnvironment.isEmpty())
        return fromEnvironment;
    const QString installed
        = QDir::cleanPath(QDir(QCoreApplication::applicationDirPath())
                              .absoluteFilePath(QStringLiteral(VW_GALLERY_INSTALLED_RESOURCES)));
    if (QFileInfo::exists(installed + QStringLiteral("/styles/default.qss")))
        return installed;
    return QStringLiteral(VW_GALLERY_SOURCE_RESOURCES);
}

// Runs the event loop for a while, or until done() holds.
template <typename Done> bool processEventsFor(int milliseconds, Done done)
{
    QElapsedTimer clock;
    clock.start();
    while (!done() && clock.elapsed() < milliseconds)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    return done();
}

// "dir/gallery.png" and "icons" give "dir/gallery-icons.png".
QString screenshotName(const QString& file, const QString& page)
{
    const QFileInfo info(file);
    QString suffix = info.suffix();
    if (suffix.isEmpty())
        suffix = QStringLiteral("png");
    return QDir(info.path())
        .filePath(info.completeBaseName() + QLatin1Char('-') + page + QLatin1Char('.') + suffix);
}

bool writeScreenshot(GalleryWindow& window, const QString& page, const QString& file)
{
    if (!window.showPage(page)) {
        err() << "wid-gallery: no page " << page << Qt::endl;
        return false;
    }
    // Let the page settle: layouts, polish and the HUD's own window.
    processEventsFor(50, [] { return false; });
    const QPixmap pixmap = window.screenshot();
    const QFileInfo info(file);
    QDir().mkpath(info.absolutePath());
    if (!pixmap.save(file, "PNG")) {
        err() << "wid-gallery: cannot write " << file << Qt::endl;
        return false;
    }
    out() << info.absoluteFilePath() << Qt::endl;
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("wid-gallery"));
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));

    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("The VorlaneWidgets gallery: every widget family in use."));
    parser.addHelpOption();
    const QCommandLineOption darkOption(QStringLiteral("dark"), QStringLiteral("Start in the dark style."));
    const QCommandLineOption scaleOption(QStringLiteral("scale"),
        QStringLiteral("Interface scale, e.g. 1.5 (default 1)."), QStringLiteral("FACTOR"),
        QStringLiteral("1"));
    const QCommandLineOption pageOption(QStringLiteral("page"),
        QStringLiteral("Page to show: theming, icons, dialog-parts, parents, "
                       "hud, presets, xmleditor, or all (with --screenshot)."),
        QStringLiteral("NAME"));
    const QCommandLineOption screenshotOption(QStringLiteral("screenshot"),
        QStringLiteral("Write the window to a PNG file and exit."), QStringLiteral("FILE"));
    parser.addOptions({ darkOption, scaleOption, pageOption, screenshotOption });
    parser.process(app);

    bool scaleOk = false;
    const double scale = parser.value(scaleOption).toDouble(&scaleOk);
    if (!scaleOk || scale <= 0 || scale > 8) {
        err() << "wid-gallery: --scale needs a number above 0 and at most 8" << Qt::endl;
        return 2;
    }
    VorlaneBaseCore::setInterfaceScale(scale);
    // Text follows the interface scale like every other length.
    QFont font = QApplication::font();
    if (font.pointSizeF() > 0)
        font.setPointSizeF(font.pointSizeF() * scale);
    else
        font.setPixelSize(qRound(font.pixelSize() * scale));
    QApplication::setFont(font);

    const QString resourceRoot = findResourceRoot();
    VorlaneBaseCore::setResourceRoot(resourceRoot);
    // Some helpers (the multi-button style sheet) name their artwork as
    // <application directory>/resources/...: let that be the same folder.
    const QFileInfo rootInfo(resourceRoot);
    if (rootInfo.fileName() == QLatin1String("resources"))
        VorlaneBaseCore::setApplicationDirectory(rootInfo.absolutePath());

    GalleryWindow window(resourceRoot, parser.isSet(darkOption));
    const QString page = parser.value(pageOption);
    const QStringList pages = window.pageIds();
    if (!page.isEmpty() && page != QLatin1String("all") && !pages.contains(page)) {
        err() << "wid-gallery: unknown page " << page << "; pages: " << pages.join(QStringLiteral(", "))
              << ", all" << Qt::endl;
        return 2;
    }

    if (!parser.isSet(screenshotOption)) {
        if (!page.isEmpty() && page != QLatin1String("all"))
            window.showPage(page);
        window.show();
        return app.exec();
    }

    const QString file = parser.value(screenshotOption);
    window.show();
    if (!processEventsFor(
            3000, [&window] { return window.windowHandle() && window.windowHandle()->isExposed(); }))
        err() << "wid-gallery: the window was not exposed; writing what it renders" << Qt::endl;
    bool ok = true;
    if (page == QLatin1String("all")) {
        for (const QString& id : pages)
            ok = writeScreenshot(window, id, screenshotName(file, id)) && ok;
    } else {
        ok = writeScreenshot(window, page.isEmpty() ? window.currentPageId() : page, file);
    }
    return ok ? 0 : 1;
}
