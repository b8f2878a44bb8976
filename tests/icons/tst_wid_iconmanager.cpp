// SPDX-License-Identifier: MIT
#include "host/msg_scope.h"
#include "host/vorlanebasecore.h"
#include "host/who_features.h"
#include "icons/wid_iconmanager.h"
#include "icons/wid_iconutils_p.h"
#include "icons/wid_styleextension.h"

#include "vw_iconfixture.h"
#include "vw_messagerecorder.h"

#include <QApplication>
#include <QLabel>
#include <QPalette>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

#include <sys/time.h>
#include <unistd.h>

using namespace IconTest;

namespace {

// Converted to ARGB32 first, so the returned QRgb carries alpha whatever the image's own format.
QRgb pixelOf(const QImage& image, int x = 0, int y = 0)
{
    return image.convertToFormat(QImage::Format_ARGB32).pixel(x, y);
}

QRgb pixelOf(
    const QIcon& icon, double ratio, QIcon::Mode mode = QIcon::Normal, QIcon::State state = QIcon::Off)
{
    // Renders the icon at 16 x 16 logical pixels for the given ratio, mode and state, and reads
    // its top-left pixel.
    return pixelOf(icon.pixmap(QSize(16, 16), ratio, mode, state).toImage());
}

QRgb grey(int value)
{
    return qRgb(value, value, value);
}

// The colour an icon of one colour shows in its Normal mode: its own, or in
// the alternative theme the monochrome grey worked out by hand from the
// documented rule (90 % the pixel's grey, 10 % the base 80 light / 245 dark).
QRgb normalColor(const QColor& color, int monochromeGrey)
{
    return WHO_Features::hasLumoraTheme() ? grey(monochromeGrey) : color.rgb();
}

} // namespace

// The WID_IconManager singleton outlives each test, so init and cleanup reset its caches and
// extension; tests that change its budget or appearance set them back at their end.
class tst_WID_IconManager : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void allIconNames_data();
    void allIconNames();
    void iconFileName_data();
    void iconFileName();
    void absoluteNameIsOnlyRemapped();
    void lookupOrder_data();
    void lookupOrder();
    void iconImageCacheKeys();
    void iconImageGenericFallback();
    void iconImageEmptyName();
    void iconImageMonochrome();
    void addBlendedIconCache();
    void clearCachedIconKeepsSizedEntries();
    void addBlendedIconMessages();
    void addBlendedIconPixmaps();
    void addBlendedOnOffIcon();
    void addBlendedIconFromImage();
    void switchingAppearanceNeedsClearCaches();
    void styleSheetSetsExtension();
    void rotateIcon();
    void pixmapLabel();
    void smallQueries();
    void libraryArtwork_data();
    void libraryArtwork();
    void namesLeavingTheFolderRefused();
    void unreadableFileNotCached();
    void missesRemembered();
    void cacheBudgetEvictsLeastRecentlyUsed();
    void evictionKeepsWhatRequestsReturn();
    void evictedRecipesAreBounded();
    void relativeSearchDirectoryAtEveryRatio();

private:
    // Absolute path of a name inside this test's temporary folder.
    QString path(const QString& name) const { return m_dir->path() + QLatin1Char('/') + name; }
    // Files under "resources", which init makes the resource root, so "icons/..." here is the
    // first folder the manager searches.
    QString resource(const QString& name) const { return path(QStringLiteral("resources/") + name); }

    // Recreated in init for each test function and each data row, so files from one case never
    // reach another.
    std::unique_ptr<QTemporaryDir> m_dir;
};

void tst_WID_IconManager::init()
{
    // A fresh folder per test; cleanup deletes the old one through reset.
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    QVERIFY(QDir().mkpath(resource("icons")));
    VorlaneBaseCore::setApplicationDirectory(m_dir->path());
    VorlaneBaseCore::setResourceRoot(resource(QString()));
    // Cached images and remembered misses from an earlier test would otherwise answer the lookups
    // here.
    WID_IconManager::instance()->clearCaches();
    WID_IconManager::instance()->setIconsExtension(QString());
}

void tst_WID_IconManager::cleanup()
{
    // styleSheetSetsExtension sets an application style sheet that drives the extension; clearing
    // it keeps the next test in the dark appearance.
    qApp->setStyleSheet(QString());
    WID_IconManager::instance()->clearCaches();
    WID_IconManager::instance()->setIconsExtension(QString());
    VorlaneBaseCore::resetToDefaults();
    m_dir.reset();
}

void tst_WID_IconManager::allIconNames_data()
{
    QTest::addColumn<QString>("extension");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QStringList>("expected");

    // With an extension and an SVG or PNG name the order is extension SVG, plain SVG, extension
    // PNG, plain PNG, so any SVG comes before any PNG.
    QTest::newRow("light png") << "@light"
                               << "toolbar/add.png"
                               << QStringList { "toolbar/add@light.svg", "toolbar/add.svg",
                                      "toolbar/add@light.png", "toolbar/add.png" };
    QTest::newRow("dark png") << ""
                              << "toolbar/add.png" << QStringList { "toolbar/add.svg", "toolbar/add.png" };
    QTest::newRow("dark svg") << ""
                              << "misc/search.svg" << QStringList { "misc/search.svg", "misc/search.png" };
    // The suffix is compared without regard to case and written back in lower case.
    QTest::newRow("upper case") << ""
                                << "A.PNG" << QStringList { "A.svg", "A.png" };
    QTest::newRow("no extension") << ""
                                  << "generic/genericicon"
                                  << QStringList { "generic/genericicon.svg", "generic/genericicon.png" };
    // Everything from the first dot of the file name on is the suffix, so "a..png" has the base
    // "a".
    QTest::newRow("double dot") << ""
                                << "a..png" << QStringList { "a.svg", "a.png" };
    // Other formats keep their suffix and get no SVG or PNG candidates; the dark appearance gives
    // a single name.
    QTest::newRow("light jpg") << "@light"
                               << "photo.jpg" << QStringList { "photo@light.jpg", "photo.jpg" };
    QTest::newRow("dark jpg") << ""
                              << "photo.jpg" << QStringList { "photo.jpg" };
    // The extension goes in before the first dot, so ".tar.gz" stays whole.
    QTest::newRow("complete suffix") << "@light"
                                     << "a.tar.gz" << QStringList { "a@light.tar.gz", "a.tar.gz" };
    // The suffix is ".dark.svg"; its last part makes it count as SVG, and the PNG candidates keep
    // ".dark".
    QTest::newRow("other extension") << "-x"
                                     << "icons/x.dark.svg"
                                     << QStringList { "icons/x-x.dark.svg", "icons/x.dark.svg",
                                            "icons/x-x.dark.png", "icons/x.dark.png" };
    // A dot in a directory does not start an extension.
    QTest::newRow("dot in directory")
        << "@light"
        << "set.v2/add"
        << QStringList { "set.v2/add@light.svg", "set.v2/add.svg", "set.v2/add@light.png", "set.v2/add.png" };
}

void tst_WID_IconManager::allIconNames()
{
    QFETCH(QString, extension);
    QFETCH(QString, name);
    QFETCH(QStringList, expected);

    WID_IconManager::instance()->setIconsExtension(extension);
    QCOMPARE(WID_IconManager::instance()->allIconNames(name), expected);
}

void tst_WID_IconManager::iconFileName_data()
{
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<QStringList>("searchDirectories");
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("fallback");
    QTest::addColumn<QString>("expected");

    const QStringList none;
    // Folders are searched in a fixed order: icons, then images below the resource root, then the
    // search directories in the order they were added.
    QTest::newRow("icons before images") << QStringList { "resources/icons/a.png", "resources/images/a.png" }
                                         << none << "a.png" << false << "resources/icons/a.png";
    QTest::newRow("images") << QStringList { "resources/images/a.png" } << none << "a.png" << false
                            << "resources/images/a.png";
    QTest::newRow("resources before search")
        << QStringList { "resources/images/a.png", "s1/a.png" } << QStringList { "s1" } << "a.png" << false
        << "resources/images/a.png";
    QTest::newRow("search in order") << QStringList { "s1/a.png", "s2/a.png" } << QStringList { "s1", "s2" }
                                     << "a.png" << false << "s1/a.png";
    QTest::newRow("second search") << QStringList { "s2/a.png" } << QStringList { "s1", "s2" } << "a.png"
                                   << false << "s2/a.png";
    // Adding "s1" twice changes nothing; the lookup goes on past it to "s2".
    QTest::newRow("duplicate search")
        << QStringList { "s2/a.png" } << QStringList { "s1", "s1", "s2" } << "a.png" << false << "s2/a.png";
    // On a case-sensitive file system "S" is another folder, so the file is found in "s" only.
    QTest::newRow("case differs") << QStringList { "s/a.png" } << QStringList { "S", "s" } << "a.png" << false
                                  << "s/a.png";
    // The folder is joined as given, so the result keeps the doubled separator.
    QTest::newRow("trailing separator kept")
        << QStringList { "s1/a.png" } << QStringList { "s1/" } << "a.png" << false << "s1//a.png";
    // The trailing slash makes a folder named a.png, which the lookup passes over.
    QTest::newRow("directory is no file")
        << QStringList { "resources/icons/a.png/", "resources/images/a.png" } << none << "a.png" << false
        << "resources/images/a.png";
    QTest::newRow("missing") << none << none << "a.png" << false << "";
    // With fallback on, the generic icon's path comes back although no such file was written here.
    QTest::newRow("missing with fallback")
        << none << none << "a.png" << true << "resources/icons/generic/genericicon.png";
}

void tst_WID_IconManager::iconFileName()
{
    QFETCH(QStringList, files);
    QFETCH(QStringList, searchDirectories);
    QFETCH(QString, name);
    QFETCH(bool, fallback);
    QFETCH(QString, expected);

    for (const QString& file : std::as_const(files)) {
        if (file.endsWith(QLatin1Char('/')))
            QVERIFY(QDir().mkpath(path(file)));
        else
            QVERIFY(touch(path(file)));
    }
    WID_IconManager manager;
    for (const QString& directory : std::as_const(searchDirectories))
        manager.addSearchDirectory(path(directory));
    // An empty expected value stands for a null QString; every other one is made absolute below
    // the test folder.
    QCOMPARE(manager.iconFileName(name, fallback), expected.isEmpty() ? QString() : path(expected));
}

void tst_WID_IconManager::absoluteNameIsOnlyRemapped()
{
    VorlaneBaseCore::setRemapRules({ { path("stored"), path("local") } });
    WID_IconManager* manager = WID_IconManager::instance();
    // Neither file exists: an absolute name is not tested.
    QCOMPARE(manager->iconFileName(path("stored/a.png"), false), path("local/a.png"));
    // With fallback on, an absolute name that no rule matches still comes back unchanged rather
    // than as the generic icon.
    QCOMPARE(manager->iconFileName(path("other/a.png"), true), path("other/a.png"));
}

void tst_WID_IconManager::lookupOrder_data()
{
    QTest::addColumn<QString>("extension");
    QTest::addColumn<QStringList>("files"); // each file gets its own colour, in order
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("expectedFile");
    // In the alternative theme. Raster files: grey (11 r + 16 g + 5 b) / 32,
    // so 68 for (200, 0, 0) and 100 for (0, 200, 0). SVG artwork is rendered
    // premultiplied, where a pure channel weighs fully: 200. Then
    // (9 grey + base) / 10 with base 80 (light) or 245 (dark).
    QTest::addColumn<int>("monochromeGrey");

    // Red PNG in the dark: grey 11 * 200 / 32 = 68, then (9 * 68 + 245) / 10 = 85.
    QTest::newRow("dark, only png") << "" << QStringList { "resources/icons/toolbar/add.png" }
                                    << "toolbar/add.png" << 0 << 85;
    // The SVG in images wins over the PNG in icons: format counts before folder. Its green renders
    // as 200, so (9 * 200 + 245) / 10 = 204.
    QTest::newRow("any svg before any png")
        << "" << QStringList { "resources/icons/toolbar/add.png", "resources/images/toolbar/add.svg" }
        << "toolbar/add.png" << 1 << 204;
    // Light base 80 for the green SVG: (9 * 200 + 80) / 10 = 188.
    QTest::newRow("svg before light png")
        << "@light"
        << QStringList { "resources/images/toolbar/add@light.png", "resources/icons/toolbar/add.svg" }
        << "toolbar/add.png" << 1 << 188;
    // The light SVG in the search directory beats the plain SVG in the resource icons.
    QTest::newRow("light svg anywhere first")
        << "@light" << QStringList { "resources/icons/toolbar/add.svg", "s/toolbar/add@light.svg" }
        << "toolbar/add.png" << 1 << 188;
    // Green PNG in the light: grey 16 * 200 / 32 = 100, then (900 + 80) / 10 = 98.
    QTest::newRow("light png before png")
        << "@light"
        << QStringList { "resources/icons/toolbar/add.png", "resources/icons/toolbar/add@light.png" }
        << "toolbar/add.png" << 1 << 98;
    // In the dark the @light file is no candidate, so the green plain PNG wins: (900 + 245) / 10 =
    // 114.
    QTest::newRow("dark ignores light")
        << "" << QStringList { "resources/icons/toolbar/add@light.png", "resources/icons/toolbar/add.png" }
        << "toolbar/add.png" << 1 << 114;
    // An SVG name whose SVG is absent falls back to the PNG of the same base.
    QTest::newRow("svg name finds png")
        << "" << QStringList { "resources/icons/misc/search.png" } << "misc/search.svg" << 0 << 85;
    QTest::newRow("other format, light")
        << "@light" << QStringList { "resources/icons/photo.bmp", "resources/icons/photo@light.bmp" }
        << "photo.bmp" << 1 << 98;
}

void tst_WID_IconManager::lookupOrder()
{
    QFETCH(QString, extension);
    QFETCH(QStringList, files);
    QFETCH(QString, name);
    QFETCH(int, expectedFile);
    QFETCH(int, monochromeGrey);

    // Index i of files gets colors[i], so a row holds at most three files.
    static const QColor colors[] = { QColor(200, 0, 0), QColor(0, 200, 0), QColor(0, 0, 200) };
    for (int i = 0; i < files.size(); ++i) {
        const QString file = path(files.at(i));
        // SVGs are written as text; other names go through QImage::save, which takes the format
        // from the suffix (PNG or BMP here).
        if (file.endsWith(QLatin1String(".svg"))) {
            QVERIFY(writeSvg(file, QSize(16, 16), colors[i]));
        } else {
            QDir().mkpath(QFileInfo(file).absolutePath());
            // RGB32 makes the raster files fully opaque.
            QImage image(16, 16, QImage::Format_RGB32);
            image.fill(colors[i]);
            QVERIFY(image.save(file));
        }
    }
    WID_IconManager* manager = WID_IconManager::instance();
    // Search directory "s" is added in every row, and the singleton keeps it afterwards.
    manager->addSearchDirectory(path("s"));
    manager->setIconsExtension(extension);

    // iconImage gives the file's own pixels, while addBlendedIcon's Normal pixmap shows the
    // monochrome grey in the alternative theme.
    QCOMPARE(pixelOf(manager->iconImage(name, 1.0, QSize())), colors[expectedFile].rgb());
    QCOMPARE(pixelOf(manager->addBlendedIcon(name), 1.0), normalColor(colors[expectedFile], monochromeGrey));
}

void tst_WID_IconManager::iconImageCacheKeys()
{
    MessageRecorder messages;
    QVERIFY(writePng(resource("icons/toolbar/add.png"), QSize(16, 16), Qt::red));
    WID_IconManager* manager = WID_IconManager::instance();

    const QImage first = manager->iconImage("toolbar/add.png", 1.0, QSize());
    QCOMPARE(first.size(), QSize(16, 16));
    // The second call is answered from the cache: the same QImage cache key.
    QCOMPARE(manager->iconImage("toolbar/add.png", 1.0, QSize()).cacheKey(), first.cacheKey());

    // From here on every answer has to come from the cache.
    QVERIFY(QFile::remove(resource("icons/toolbar/add.png")));
    // Asking for the image's own 16 x 16 size is served the same image.
    const QImage ownSize = manager->iconImage("toolbar/add.png", 1.0, QSize(16, 16));
    QCOMPARE(ownSize.cacheKey(), first.cacheKey());
    // The key holds the base only and the ratio with six decimals.
    QCOMPARE(manager->iconImage("toolbar/add.svg", 1.0, QSize()).cacheKey(), first.cacheKey());
    // 1.0000001 written with six decimals is "1.000000", the same key as 1.0.
    QCOMPARE(manager->iconImage("toolbar/add", 1.0000001, QSize()).cacheKey(), first.cacheKey());
    // "add..png" reduces to the same base, "toolbar/add".
    QCOMPARE(manager->iconImage("toolbar/add..png", 1.0, QSize(16, 16)).cacheKey(), first.cacheKey());
    QVERIFY(messages.texts().isEmpty());

    // Other ratios and sizes are other keys: the file is gone and so is the
    // generic icon.
    QVERIFY(manager->iconImage("toolbar/add.png", 2.0, QSize()).isNull());
    QVERIFY(manager->iconImage("toolbar/add.png", 1.0, QSize(8, 8)).isNull());
    // Six decimals: neither 1.001 nor 1.000001 is served the 1.0 entry.
    QVERIFY(manager->iconImage("toolbar/add.png", 1.001, QSize()).isNull());
    QVERIFY(manager->iconImage("toolbar/add.png", 1.000001, QSize()).isNull());
    // One warning for each of the four misses; the identifier is the untranslated format with %1,
    // while the text has the name filled in.
    QCOMPARE(messages.texts(), QStringList(4, QStringLiteral("Icon not found: toolbar/add.png.")));
    QCOMPARE(messages.messages().first().identifier, QStringLiteral("Icon not found: %1."));
    QCOMPARE(messages.messages().first().action, int(MSG_Scope::Warning));
}

void tst_WID_IconManager::iconImageGenericFallback()
{
    MessageRecorder messages;
    QVERIFY(writePng(resource("icons/generic/genericicon.png"), QSize(12, 12), Qt::green));
    WID_IconManager* manager = WID_IconManager::instance();

    // The generic icon stands in, scaled: 12 x 12 at ratio 2 gives 24 x 24, and no message is
    // reported.
    const QImage generic = manager->iconImage("toolbar/none.png", 2.0, QSize(12, 12));
    QCOMPARE(generic.size(), QSize(24, 24));
    QCOMPARE(pixelOf(generic), QColor(Qt::green).rgb());
    QVERIFY(messages.texts().isEmpty());

    // Cached under the requested key, so it survives the generic file.
    QVERIFY(QFile::remove(resource("icons/generic/genericicon.png")));
    QCOMPARE(manager->iconImage("toolbar/none.png", 2.0, QSize(12, 12)).cacheKey(), generic.cacheKey());

    // With the generic file gone too: a null image and a "not found" message.
    QVERIFY(manager->iconImage("toolbar/other.png", 1.0, QSize()).isNull());
    QCOMPARE(messages.texts(), QStringList { "Icon not found: toolbar/other.png." });

    // Nothing was cached for the failure.
    QVERIFY(writePng(resource("images/toolbar/other.png"), QSize(4, 4), Qt::blue));
    QCOMPARE(pixelOf(manager->iconImage("toolbar/other.png", 1.0, QSize())), QColor(Qt::blue).rgb());
}

void tst_WID_IconManager::iconImageEmptyName()
{
    MessageRecorder messages;
    QVERIFY(writePng(resource("icons/generic/genericicon.png"), QSize(12, 12), Qt::green));
    // ".png" has an empty base, so it counts as an empty name just like a null string, and the
    // generic icon is not used for either.
    QVERIFY(WID_IconManager::instance()->iconImage(".png", 1.0, QSize()).isNull());
    QVERIFY(WID_IconManager::instance()->iconImage(QString(), 1.0, QSize()).isNull());
    QCOMPARE(messages.texts(), QStringList({ "Icon image name is empty.", "Icon image name is empty." }));
    QCOMPARE(messages.messages().first().identifier, QStringLiteral("Icon image name is empty."));
}

void tst_WID_IconManager::iconImageMonochrome()
{
    QVERIFY(writePng(resource("icons/a.png"), QSize(4, 4), Qt::white));
    WID_IconManager* manager = WID_IconManager::instance();
    // Dark appearance: white becomes (9 * 255 + 245) * 10 / 100.
    QCOMPARE(pixelOf(manager->iconImageMonochrome("a.png", 1.0, QSize())), grey(254));
    // iconImage itself keeps the raw white.
    QCOMPARE(pixelOf(manager->iconImage("a.png", 1.0, QSize())), grey(255));
}

void tst_WID_IconManager::addBlendedIconCache()
{
    MessageRecorder messages;
    QVERIFY(writePng(resource("icons/toolbar/add.png"), QSize(16, 16), Qt::red));
    WID_IconManager* manager = WID_IconManager::instance();

    // The red colour passed here is not part of the key: the blue call below gets this very icon.
    const QIcon icon = manager->addBlendedIcon("toolbar/add.png", QColor(Qt::red));
    QVERIFY(!icon.isNull());
    QVERIFY(QFile::remove(resource("icons/toolbar/add.png")));
    // Served from the cache: the colour and the suffix take no part in the key.
    QCOMPARE(manager->addBlendedIcon("toolbar/add.png", QColor(Qt::blue)).cacheKey(), icon.cacheKey());
    QCOMPARE(manager->addBlendedIcon("toolbar/add.svg").cacheKey(), icon.cacheKey());
    QCOMPARE(
        manager->addBlendedOnOffIcon("toolbar/on.png", "toolbar/add", QColor()).cacheKey(), icon.cacheKey());
    // Red in the alternative theme: grey 11 * 255 / 32 = 87, then (9 * 87 + 245) / 10 = 102.
    QCOMPARE(pixelOf(manager->addBlendedIcon("toolbar/add.png"), 1.0), normalColor(Qt::red, 102));
    QVERIFY(messages.texts().isEmpty());

    // A size is part of the key, and that entry does not exist yet.
    QVERIFY(manager->addBlendedIcon("toolbar/add.png", QSize(16, 16)).isNull());
    QCOMPARE(messages.texts(), QStringList { "Icon not found: toolbar/add.png." });

    // Once the cache is cleared, the removed file makes the lookup fail.
    manager->clearCaches();
    QVERIFY(manager->addBlendedIcon("toolbar/add.png").isNull());
}

void tst_WID_IconManager::clearCachedIconKeepsSizedEntries()
{
    MessageRecorder messages;
    QVERIFY(writePng(resource("icons/toolbar/add.png"), QSize(16, 16), Qt::red));
    WID_IconManager* manager = WID_IconManager::instance();
    const QIcon plain = manager->addBlendedIcon("toolbar/add.png");
    const QIcon sized = manager->addBlendedIcon("toolbar/add.png", QSize(16, 16));
    const QImage image = manager->iconImage("toolbar/add.png", 1.0, QSize());
    QVERIFY(!plain.isNull() && !sized.isNull() && !image.isNull());
    QVERIFY(plain.cacheKey() != sized.cacheKey());
    QVERIFY(QFile::remove(resource("icons/toolbar/add.png")));

    // Drops only the unsized blended entry of the name; the sized icon and the plain image stay,
    // and the one message comes from the miss just below.
    manager->clearCachedIcon("toolbar/add.png");
    QVERIFY(manager->addBlendedIcon("toolbar/add.png").isNull());
    QCOMPARE(manager->addBlendedIcon("toolbar/add.png", QSize(16, 16)).cacheKey(), sized.cacheKey());
    QCOMPARE(manager->iconImage("toolbar/add.png", 1.0, QSize()).cacheKey(), image.cacheKey());
    QCOMPARE(messages.texts(), QStringList { "Icon not found: toolbar/add.png." });
}

void tst_WID_IconManager::addBlendedIconMessages()
{
    MessageRecorder messages;
    // Unlike iconImage, no generic icon for a missing name.
    QVERIFY(writePng(resource("icons/generic/genericicon.png"), QSize(12, 12), Qt::green));
    WID_IconManager* manager = WID_IconManager::instance();
    QVERIFY(manager->addBlendedIcon("toolbar/none.png").isNull());
    QVERIFY(manager->addBlendedIcon(QString()).isNull());
    // ".png" again has an empty base; addBlendedIcon words it "Icon name is empty.", unlike
    // iconImage's text.
    QVERIFY(manager->addBlendedIcon(".png").isNull());
    QCOMPARE(messages.texts(),
        QStringList({ "Icon not found: toolbar/none.png.", "Icon name is empty.", "Icon name is empty." }));
    QCOMPARE(messages.messages().at(1).identifier, QStringLiteral("Icon name is empty."));
    QCOMPARE(messages.messages().at(1).action, int(MSG_Scope::Warning));

    // The failure was not cached.
    QVERIFY(writePng(resource("icons/toolbar/none.png"), QSize(16, 16), Qt::red));
    // The file exists now, so a new lookup succeeds.
    QVERIFY(!manager->addBlendedIcon("toolbar/none.png").isNull());
}

void tst_WID_IconManager::addBlendedIconPixmaps()
{
    QVERIFY(writePng(resource("icons/toolbar/add.png"), QSize(16, 16), Qt::white));
    // The @2x file serves ratio 2 in place of scaling up the 16 x 16 one.
    QVERIFY(writePng(resource("icons/toolbar/add@2x.png"), QSize(32, 32), QColor(200, 200, 200)));
    WID_IconManager* manager = WID_IconManager::instance();
    const bool theme = WHO_Features::hasLumoraTheme();
    const double screenRatio = manager->higherScreenDevicePixelRatio();

    const QIcon icon = manager->addBlendedIcon("toolbar/add.png");
    // One pixmap per ratio: 1 always, plus the highest screen ratio when that is above 1.
    QList<QSize> expectedSizes { QSize(16, 16) };
    if (screenRatio > 1.0)
        expectedSizes.append(QSize(16, 16) * screenRatio);
    QCOMPARE(icon.availableSizes(QIcon::Normal, QIcon::Off), expectedSizes);
    QCOMPARE(icon.availableSizes(QIcon::Disabled, QIcon::Off), expectedSizes);

    // White, dark appearance: Normal stays white (or turns monochrome grey in
    // the alternative theme), Disabled is 88 % base and 12 % the Normal grey.
    QCOMPARE(pixelOf(icon, 1.0), theme ? grey(254) : grey(255));
    // Disabled in the dark: the theme's base 80 gives (80 * 88 + 254 * 12) / 100 = 100; without
    // the theme the base is 40, giving (40 * 88 + 255 * 12) / 100 = 65.
    QCOMPARE(pixelOf(icon, 1.0, QIcon::Disabled), theme ? grey(100) : grey(65));
    if (screenRatio == 2.0) {
        // The @2x file: grey 200 -> monochrome (9 * 200 + 245) / 10 = 204.
        QCOMPARE(pixelOf(icon, 2.0), theme ? grey(204) : grey(200));
        // Grey 200 without the theme: (40 * 88 + 200 * 12) / 100 = 59.
        QCOMPARE(pixelOf(icon, 2.0, QIcon::Disabled), theme ? grey((80 * 88 + 204 * 12) / 100) : grey(59));
    }

    manager->setIconsExtension("@light");
    // Changing the extension alone leaves cached icons as they were; see
    // switchingAppearanceNeedsClearCaches.
    manager->clearCaches();
    const QIcon light = manager->addBlendedIcon("toolbar/add.png");
    // Light in the theme: (9 * 255 + 80) / 10 = 237. A disabled base of 220 fits both disabled
    // figures: (220 * 88 + 237 * 12) / 100 = 222 and (220 * 88 + 255 * 12) / 100 = 224.
    QCOMPARE(pixelOf(light, 1.0), theme ? grey(237) : grey(255));
    QCOMPARE(pixelOf(light, 1.0, QIcon::Disabled), theme ? grey(222) : grey(224));
}

void tst_WID_IconManager::addBlendedOnOffIcon()
{
    MessageRecorder messages;
    QVERIFY(writePng(resource("icons/lock/off.png"), QSize(16, 16), Qt::white));
    QVERIFY(writePng(resource("icons/lock/on.png"), QSize(16, 16), Qt::black));
    WID_IconManager* manager = WID_IconManager::instance();
    const bool theme = WHO_Features::hasLumoraTheme();

    // Arguments: the On name, the Off name, then the colour, here an invalid QColor.
    const QIcon icon = manager->addBlendedOnOffIcon("lock/on.png", "lock/off.png", QColor());
    QCOMPARE(pixelOf(icon, 1.0, QIcon::Normal, QIcon::Off), theme ? grey(254) : grey(255));
    // Black in the theme's dark appearance: (9 * 0 + 245) / 10 = 24.
    QCOMPARE(pixelOf(icon, 1.0, QIcon::Normal, QIcon::On), theme ? grey(24) : grey(0));
    // Black, dark appearance: (40 * 88 + 0) / 100, or from monochrome 24 with base 80.
    QCOMPARE(
        pixelOf(icon, 1.0, QIcon::Disabled, QIcon::On), theme ? grey((80 * 88 + 24 * 12) / 100) : grey(35));

    // A missing On file is left out without a word.
    const QIcon noOn = manager->addBlendedOnOffIcon("lock/none.png", "lock/off.png", QColor(), QSize(16, 16));
    QVERIFY(!noOn.isNull());
    // The icon keeps its Off pixmaps and has no On size at all.
    QVERIFY(noOn.availableSizes(QIcon::Normal, QIcon::On).isEmpty());
    QVERIFY(messages.texts().isEmpty());
}

void tst_WID_IconManager::addBlendedIconFromImage()
{
    WID_IconManager* manager = WID_IconManager::instance();
    // A null image gives a null icon.
    QVERIFY(manager->addBlendedIcon(QImage(), QColor(Qt::red)).isNull());

    QImage image(10, 10, QImage::Format_ARGB32);
    image.fill(Qt::white);
    const QIcon icon = manager->addBlendedIcon(image, QColor(Qt::red));
    QCOMPARE(icon.availableSizes(QIcon::Normal, QIcon::Off), QList<QSize> { QSize(10, 10) });
    // The image's own white stays in Normal even in the theme, so its Disabled grey builds on 255:
    // (80 * 88 + 255 * 12) / 100 = 101, or 65 with the base 40.
    QCOMPARE(pixelOf(icon.pixmap(QSize(10, 10), 1.0, QIcon::Normal).toImage()), grey(255));
    QCOMPARE(pixelOf(icon.pixmap(QSize(10, 10), 1.0, QIcon::Disabled).toImage()),
        WHO_Features::hasLumoraTheme() ? grey(101) : grey(65));
    // Not cached: a second call builds a new icon.
    QVERIFY(manager->addBlendedIcon(image, QColor(Qt::red)).cacheKey() != icon.cacheKey());
}

void tst_WID_IconManager::switchingAppearanceNeedsClearCaches()
{
    QVERIFY(writePng(resource("icons/UI/arrow_down.png"), QSize(16, 16), Qt::white));
    QVERIFY(writePng(resource("icons/UI/arrow_down@light.png"), QSize(16, 16), Qt::black));
    WID_IconManager* manager = WID_IconManager::instance();
    const QRgb white = QColor(Qt::white).rgb();
    const QRgb black = QColor(Qt::black).rgb();

    // isLightMode follows a non-empty extension, isDarkMode an empty one.
    manager->setIconsExtension("@light");
    QVERIFY(manager->isLightMode());
    QCOMPARE(pixelOf(manager->iconImage("UI/arrow_down.png", 1.0, QSize())), black);
    const QIcon lightIcon = manager->addBlendedIcon("UI/arrow_down.png");
    // In the alternative theme the Normal pixmap is grey rather than black, so only the run
    // without it checks the colour.
    if (!WHO_Features::hasLumoraTheme())
        QCOMPARE(pixelOf(lightIcon, 1.0), black);

    manager->setIconsExtension(QString());
    QVERIFY(manager->isDarkMode());
    // The keys know nothing of the appearance: without clearing, stale artwork.
    QCOMPARE(pixelOf(manager->iconImage("UI/arrow_down.png", 1.0, QSize())), black);
    QCOMPARE(manager->addBlendedIcon("UI/arrow_down.png").cacheKey(), lightIcon.cacheKey());

    // Only after clearing do the lookups use the dark names and find the white file.
    manager->clearCaches();
    QCOMPARE(pixelOf(manager->iconImage("UI/arrow_down.png", 1.0, QSize())), white);
    QVERIFY(manager->addBlendedIcon("UI/arrow_down.png").cacheKey() != lightIcon.cacheKey());
    if (!WHO_Features::hasLumoraTheme())
        QCOMPARE(pixelOf(manager->addBlendedIcon("UI/arrow_down.png"), 1.0), white);

    manager->setIconsExtension("@light");
    manager->clearCaches();
    QCOMPARE(pixelOf(manager->iconImage("UI/arrow_down.png", 1.0, QSize())), black);
}

void tst_WID_IconManager::styleSheetSetsExtension()
{
    qApp->setStyleSheet("WID_StyleExtension { qproperty-extension: \"@light\"; }");
    // A manager made now reads the rule at once.
    WID_IconManager manager;
    QCOMPARE(manager.iconsExtension(), QStringLiteral("@light"));
    QVERIFY(manager.isLightMode());
    // The singleton, made before, follows a new application style sheet.
    QCOMPARE(WID_IconManager::instance()->iconsExtension(), QStringLiteral("@light"));
    qApp->setStyleSheet("WID_StyleExtension { qproperty-extension: \"\"; }");
    QCOMPARE(WID_IconManager::instance()->iconsExtension(), QString());
    QVERIFY(WID_IconManager::instance()->isDarkMode());

    // The property itself.
    WID_StyleExtension extension;
    // setProperty returns true because "extension" is a declared Qt property, not a dynamic one.
    QVERIFY(extension.setProperty("extension", QStringLiteral("@x")));
    QCOMPARE(extension.extension(), QStringLiteral("@x"));
    QCOMPARE(extension.property("extension").toString(), QStringLiteral("@x"));
    QVERIFY(extension.isHidden());
}

void tst_WID_IconManager::rotateIcon()
{
    WID_IconManager* manager = WID_IconManager::instance();
    // A null icon rotates to a null icon.
    QVERIFY(manager->rotateIcon(QIcon(), 90).isNull());

    // 16 x 8 and 32 x 16, with one marked pixel in the top left corner.
    QIcon icon;
    for (int scale : { 1, 2 }) {
        QImage image(16 * scale, 8 * scale, QImage::Format_ARGB32);
        image.fill(Qt::white);
        image.setPixel(0, 0, qRgb(255, 0, 0));
        icon.addPixmap(QPixmap::fromImage(image), QIcon::Normal, QIcon::Off);
        // Pixmaps go to Normal Off and Disabled On only.
        icon.addPixmap(QPixmap::fromImage(image), QIcon::Disabled, QIcon::On);
    }

    const QIcon rotated = manager->rotateIcon(icon, 90);
    // Width and height swap at both sizes.
    const QList<QSize> expected { QSize(8, 16), QSize(16, 32) };
    // Every mode and state of the result carries both sizes, including those the source lacked.
    for (QIcon::Mode mode : { QIcon::Normal, QIcon::Disabled, QIcon::Active, QIcon::Selected }) {
        for (QIcon::State state : { QIcon::On, QIcon::Off })
            QCOMPARE(rotated.availableSizes(mode, state), expected);
    }
    // A quarter turn clockwise takes the top left corner to the top right.
    const QImage small = rotated.pixmap(QSize(8, 16), 1.0).toImage().convertToFormat(QImage::Format_ARGB32);
    QCOMPARE(small.size(), QSize(8, 16));
    QCOMPARE(small.pixel(7, 0), qRgb(255, 0, 0));
    QCOMPARE(small.pixel(0, 0), qRgb(255, 255, 255));

    QIcon onlyOn;
    onlyOn.addPixmap(QPixmap(8, 8), QIcon::Normal, QIcon::On);
    // With only a Normal On pixmap the result is null, so the rotation draws on the Normal Off
    // pixmaps.
    QVERIFY(manager->rotateIcon(onlyOn, 90).isNull());
}

void tst_WID_IconManager::pixmapLabel()
{
    MessageRecorder messages;
    QWidget parent;
    WID_IconManager* manager = WID_IconManager::instance();

    // An empty name still gives a label, parented to the widget passed, but without a pixmap.
    QLabel* empty = manager->pixmapLabel(QString(), &parent, "unused");
    QVERIFY(empty);
    QCOMPARE(empty->parent(), &parent);
    QVERIFY(empty->pixmap().isNull());
    // Two messages in this order: the label's own report, then the same empty-name warning that
    // addBlendedIcon gives.
    QCOMPARE(
        messages.texts(), QStringList({ "Null image in WID_Icon::pixmapLabel()", "Icon name is empty." }));
    QCOMPARE(messages.messages().first().identifier, QStringLiteral("Null image in WID_Icon::pixmapLabel()"));

    QVERIFY(writePng(resource("icons/a.png"), QSize(16, 16), Qt::white));
    // No parent is given, so the label is owned here.
    std::unique_ptr<QLabel> label(manager->pixmapLabel("a.png"));
    QVERIFY(!label->parent());
    // The 16 x 16 white icon, not stretched to the label's size.
    const QPixmap shown = label->pixmap();
    QVERIFY(!shown.isNull());
    // As many pixels as a 16 x 16 icon covers on the screen, and shown at
    // 16 x 16: a pixmap of the screen's pixels marked as standard resolution
    // would be drawn twice as large at ratio 2.
    QCOMPARE(shown.size(), QSize(16, 16) * qApp->devicePixelRatio());
    QCOMPARE(shown.devicePixelRatio(), qApp->devicePixelRatio());
    QCOMPARE(shown.deviceIndependentSize(), QSizeF(16, 16));
    QCOMPARE(label->sizeHint(), QSize(16, 16));
    const QImage image = shown.toImage();
    // White, or in the alternative theme's dark appearance (9 * 255 + 245) / 10.
    QCOMPARE(image.pixel(image.width() / 2, image.height() / 2), normalColor(Qt::white, 254));
    // Opposite corners match the centre's fill: the icon covers the whole pixmap, with no border
    // or padding.
    QCOMPARE(image.pixel(0, 0), image.pixel(image.width() - 1, image.height() - 1));
    QVERIFY(!label->hasScaledContents());
}

void tst_WID_IconManager::smallQueries()
{
    WID_IconManager* manager = WID_IconManager::instance();

    double highest = 1.0;
    // The expected ratio is the highest over all screens, and never below 1.
    for (const QScreen* screen : QGuiApplication::screens())
        highest = std::max(highest, double(screen->devicePixelRatio()));
    QCOMPARE(manager->higherScreenDevicePixelRatio(), highest);

    // A null icon has no size: an invalid QSize.
    QCOMPARE(manager->getIconSize(QIcon()), QSize());
    QIcon icon;
    icon.addPixmap(QPixmap(24, 24));
    icon.addPixmap(QPixmap(48, 48));
    // With pixmaps of 24 and 48 the size reported is 24 x 24, the first added and the smallest.
    QCOMPARE(manager->getIconSize(icon), QSize(24, 24));
    // The icon is returned as it is: the same cache key.
    QCOMPARE(manager->createQActionCompatibleIcon(icon).cacheKey(), icon.cacheKey());

    QWidget widget;
    QPalette palette;
    palette.setColor(QPalette::Base, QColor(1, 2, 3));
    palette.setColor(QPalette::Window, QColor(4, 5, 6));
    widget.setPalette(palette);
    // The colour comes from the widget's background role, Window by default and Base after the
    // switch below; a null widget gets the default palette's Window colour.
    QCOMPARE(WID_IconManager::backgroundColor(&widget), QColor(4, 5, 6));
    widget.setBackgroundRole(QPalette::Base);
    QCOMPARE(WID_IconManager::backgroundColor(&widget), QColor(1, 2, 3));
    QCOMPARE(WID_IconManager::backgroundColor(nullptr), QPalette().color(QPalette::Window));
}

void tst_WID_IconManager::libraryArtwork_data()
{
    QTest::addColumn<QString>("name");
    for (const char* name : { "misc/search.svg", "misc/clear.svg", "toolbar/add.png", "toolbar/delete.png",
             "toolbar/collapseopen.png", "toolbar/collapseclose.png", "toolproperties/lockratio.png",
             "toolproperties/unlockrat.png", "UI/arrow_down.png", "multibutton_arrow.png" })
        QTest::newRow(name) << QString::fromLatin1(name);
}

void tst_WID_IconManager::libraryArtwork()
{
    QFETCH(QString, name);
    // These rows use the artwork in the source tree, not the temporary folder.
    const QString resources = qEnvironmentVariable("VW_TEST_SOURCE_DIR") + QStringLiteral("/resources");
    VorlaneBaseCore::setResourceRoot(resources);
    MessageRecorder messages;
    WID_IconManager* manager = WID_IconManager::instance();
    // The name without its suffix, e.g. "misc/search" for "misc/search.svg".
    const QString base = name.left(name.lastIndexOf(QLatin1Char('.')));

    // Each appearance finds its own SVG, and the PNG renderings exist for
    // style sheets and for hosts that ask for them by path.
    for (const QString& extension : { QString(), QStringLiteral("@light") }) {
        manager->setIconsExtension(extension);
        manager->clearCaches();
        const QString svg = resources + "/icons/" + base + extension + ".svg";
        // The first candidate of each name is the appearance's SVG, and it is found where
        // expected.
        QCOMPARE(manager->iconFileName(manager->allIconNames(name).first(), false), svg);
        const QIcon icon = manager->addBlendedIcon(name);
        QVERIFY(!icon.isNull());
        QCOMPARE(icon.pixmap(QSize(16, 16), 1.0).size(), QSize(16, 16));
        // Beside each SVG lie a 16 x 16 PNG and 32 x 32 @2x and _2x ones.
        QCOMPARE(QImage(resources + "/icons/" + base + extension + ".png").size(), QSize(16, 16));
        QCOMPARE(QImage(resources + "/icons/" + base + extension + "@2x.png").size(), QSize(32, 32));
        QCOMPARE(QImage(resources + "/icons/" + base + extension + "_2x.png").size(), QSize(32, 32));
    }
    QVERIFY(messages.texts().isEmpty());

    // For a missing name, fallback returns the shipped generic icon.
    QCOMPARE(manager->iconFileName("nothing/there.png", true), resources + "/icons/generic/genericicon.png");
    QCOMPARE(QImage(resources + "/icons/generic/genericicon.png").size(), QSize(16, 16));
}

void tst_WID_IconManager::namesLeavingTheFolderRefused()
{
    MessageRecorder messages;
    // secret.png lies beside the resource root; s/ is a search directory.
    QVERIFY(writePng(path("secret.png"), QSize(4, 4), Qt::red));
    QVERIFY(writePng(resource("icons/sub/inside.png"), QSize(4, 4), Qt::green));
    QVERIFY(writePng(resource("icons/ok.png"), QSize(4, 4), Qt::blue));
    WID_IconManager* manager = WID_IconManager::instance();
    manager->addSearchDirectory(path("s"));
    // The search directory is made after it was added; the lookup below still searches it.
    QVERIFY(QDir().mkpath(path("s")));

    const QString refused = QStringLiteral("Icon name leaves the resource folders: %1.");
    // Each name climbs above the resource root; "sub/../../../secret" starts inside but ends
    // outside.
    for (const QString& name : { QStringLiteral("../../secret.png"), QStringLiteral("sub/../../../secret"),
             QStringLiteral("../secret.png") }) {
        messages.clear();
        QVERIFY(manager->iconImage(name, 1.0, QSize()).isNull());
        QVERIFY(manager->addBlendedIcon(name).isNull());
        QCOMPARE(manager->iconFileName(name, true), QString());
        // Three calls, three refusals, each naming the name as requested; the generic fallback is
        // not used.
        QCOMPARE(messages.texts(), QStringList({ refused.arg(name), refused.arg(name), refused.arg(name) }));
        QCOMPARE(messages.messages().first().identifier, refused);
    }

    // ".." that stays inside, absolute names and search directories still work.
    messages.clear();
    // A ".." that stays below the root is allowed.
    QCOMPARE(pixelOf(manager->iconImage("sub/../ok.png", 1.0, QSize())), QColor(Qt::blue).rgb());
    // An absolute name is taken as given, even outside the resource folders.
    QCOMPARE(pixelOf(manager->iconImage(path("secret.png"), 1.0, QSize())), QColor(Qt::red).rgb());
    QCOMPARE(manager->iconFileName("sub/inside.png", false), resource("icons/sub/inside.png"));
    QVERIFY(writePng(path("s/only.png"), QSize(4, 4), Qt::green));
    QCOMPARE(manager->iconFileName("only.png", false), path("s/only.png"));
    QVERIFY(messages.texts().isEmpty());
}

void tst_WID_IconManager::unreadableFileNotCached()
{
    MessageRecorder messages;
    // An empty generic file, so the fallback has no readable image to offer.
    QVERIFY(touch(resource("icons/generic/genericicon.png")));
    QFile bad(resource("icons/bad.png"));
    QVERIFY(bad.open(QIODevice::WriteOnly));
    // Named .png but not a valid PNG, so reading it fails.
    QVERIFY(bad.write("\x89PNG not really") > 0);
    bad.close();
    WID_IconManager* manager = WID_IconManager::instance();

    QVERIFY(manager->iconImage("bad.png", 1.0, QSize()).isNull());
    // Both attempts read the file and report; the failure is not cached.
    QVERIFY(manager->iconImage("bad.png", 1.0, QSize()).isNull());
    const QString unreadable = QStringLiteral("Icon image could not be read: bad.png.");
    QCOMPARE(messages.texts(), QStringList({ unreadable, unreadable }));
    QCOMPARE(messages.messages().first().identifier, QStringLiteral("Icon image could not be read: %1."));
    // Nothing was stored: the cache holds no bytes.
    QCOMPARE(manager->cacheCost(), 0);

    // Mended in place: read again, not served a cached failure.
    QVERIFY(writePng(resource("icons/bad.png"), QSize(4, 4), Qt::green));
    QCOMPARE(pixelOf(manager->iconImage("bad.png", 1.0, QSize())), QColor(Qt::green).rgb());
}

namespace {

// Dates a folder an hour back, as artwork installed long ago is.
bool makeOld(const QString& folder)
{
    // times[0] is the access time and times[1] the modification time; both are set an hour back,
    // in whole seconds.
    timeval times[2];
    times[0].tv_sec = times[1].tv_sec = time(nullptr) - 3600;
    times[0].tv_usec = times[1].tv_usec = 0;
    return utimes(QFile::encodeName(folder).constData(), times) == 0;
}

} // namespace

void tst_WID_IconManager::missesRemembered()
{
    // A link that leads nowhere yet: making its target changes no folder's
    // time, so only a remembered miss can keep the icon unfound.
    QVERIFY(QDir().mkpath(resource("icons/toolbar")));
    QVERIFY(QDir().mkpath(path("elsewhere/deep")));
    // resources/icons/toolbar/gone.png links to a file in elsewhere/deep that does not exist yet.
    QVERIFY(QFile::link(path("elsewhere/deep/gone.png"), resource("icons/toolbar/gone.png")));
    // Dates back every folder involved but elsewhere/deep, the only one whose time changes when
    // the link target is written.
    for (const char* folder : { "resources", "resources/icons", "resources/icons/toolbar", "elsewhere" })
        QVERIFY(makeOld(path(QLatin1String(folder))));
    MessageRecorder messages;
    // A manager of its own: the singleton still lists earlier tests' search
    // directories, gone by now, whose busy parent folder would keep a miss
    // from being remembered.
    WID_IconManager own;
    WID_IconManager* manager = &own;
    const QString notFound = QStringLiteral("Icon not found: toolbar/gone.png.");

    // Two misses, two messages.
    QVERIFY(manager->iconImage("toolbar/gone.png", 1.0, QSize()).isNull());
    QVERIFY(manager->addBlendedIcon("toolbar/gone.png").isNull());
    // The link now leads to a real file, but no searched folder's time changed.
    QVERIFY(writePng(path("elsewhere/deep/gone.png"), QSize(4, 4), Qt::green));
    // Remembered, and reported every time.
    QVERIFY(manager->iconImage("toolbar/gone.png", 1.0, QSize()).isNull());
    QVERIFY(manager->addBlendedIcon("toolbar/gone.png").isNull());
    // Four calls, four messages: the remembered miss is still reported.
    QCOMPARE(messages.texts(), QStringList({ notFound, notFound, notFound, notFound }));

    // Forgotten by each of these.
    manager->clearCaches();
    // After clearCaches the same name is found through the link.
    QVERIFY(!manager->iconImage("toolbar/gone.png", 1.0, QSize()).isNull());
    QVERIFY(!manager->addBlendedIcon("toolbar/gone.png").isNull());
    messages.clear();
    // Makes a fresh remembered miss: delete the target, clear, miss, write the target back, and
    // miss again.
    const auto missAgain = [&] {
        QVERIFY(QFile::remove(path("elsewhere/deep/gone.png")));
        manager->clearCaches();
        QVERIFY(manager->iconImage("toolbar/gone.png", 1.0, QSize()).isNull());
        QVERIFY(writePng(path("elsewhere/deep/gone.png"), QSize(4, 4), Qt::green));
        QVERIFY(manager->iconImage("toolbar/gone.png", 1.0, QSize()).isNull());
    };
    missAgain();
    // Adding a search directory forgets the remembered miss, and the file is found through the
    // link in the resource icons.
    manager->addSearchDirectory(path("elsewhere"));
    QVERIFY(!manager->iconImage("toolbar/gone.png", 1.0, QSize()).isNull());
    missAgain();
    // Changing the extension forgets it too; under "@light" the plain name is still a candidate.
    manager->setIconsExtension("@light");
    QVERIFY(!manager->iconImage("toolbar/gone.png", 1.0, QSize()).isNull());
    manager->setIconsExtension(QString());
    missAgain();
    // A file added to a folder that was searched changes the folder's time.
    QVERIFY(writePng(resource("icons/toolbar/gone.svg"), QSize(4, 4), Qt::blue));
    // The new SVG is found and wins over the PNG link: blue.
    QCOMPARE(pixelOf(manager->iconImage("toolbar/gone.png", 1.0, QSize())), QColor(Qt::blue).rgb());
    // Six messages: two from each call of missAgain.
    QCOMPARE(messages.texts(), QStringList({ notFound, notFound, notFound, notFound, notFound, notFound }));
}

void tst_WID_IconManager::cacheBudgetEvictsLeastRecentlyUsed()
{
    WID_IconManager manager;
    // The default budget is 16 MiB.
    QCOMPARE(manager.cacheBudget(), qint64(16) * 1024 * 1024);
    for (const char* name : { "a", "b", "c" })
        QVERIFY(writePng(resource("icons/" + QLatin1String(name) + ".png"), QSize(16, 16), Qt::red));
    // 16 x 16 ARGB pixels at 4 bytes each make 1024 bytes per image.
    const QSize size(16, 16); // one key per image: 1024 bytes each
    manager.setCacheBudget(2048);
    const QImage a = manager.iconImage("a.png", 1.0, size);
    const QImage b = manager.iconImage("b.png", 1.0, size);
    // Two images fill the 2048-byte budget exactly.
    QCOMPARE(manager.cacheCost(), 2048);
    // a is used again, so b is the least recently used when c comes.
    QCOMPARE(manager.iconImage("a.png", 1.0, size).cacheKey(), a.cacheKey());
    const QImage c = manager.iconImage("c.png", 1.0, size);
    // c went in and b went out, so the cost stays 2048.
    QCOMPARE(manager.cacheCost(), 2048);
    QCOMPARE(manager.iconImage("a.png", 1.0, size).cacheKey(), a.cacheKey());
    QCOMPARE(manager.iconImage("c.png", 1.0, size).cacheKey(), c.cacheKey());
    const QImage again = manager.iconImage("b.png", 1.0, size);
    QVERIFY(again.cacheKey() != b.cacheKey()); // made again
    // Rebuilt from the same file: a new cache key, equal pixels.
    QCOMPARE(again, b);

    // Lowering the budget evicts at once; 0 means no bound.
    manager.setCacheBudget(1024);
    // 1024 leaves room for one image only.
    QCOMPARE(manager.cacheCost(), 1024);
    manager.setCacheBudget(0);
    for (const char* name : { "a", "b", "c" })
        manager.iconImage(QLatin1String(name) + ".png", 1.0, size);
    // Unbounded: all three images stay, 3 * 1024 bytes.
    QCOMPARE(manager.cacheCost(), 3072);
    manager.clearCaches();
    QCOMPARE(manager.cacheCost(), 0);
}

void tst_WID_IconManager::evictedRecipesAreBounded()
{
    // How an evicted entry was made is kept for 2,048 keys: a little
    // later it is still made from its first file, many keys later it is
    // looked up anew (and the light appearance finds its variant).
    QVERIFY(writePng(resource("icons/r.png"), QSize(1, 1), Qt::white));
    QVERIFY(writePng(resource("icons/r@light.png"), QSize(1, 1), Qt::black));
    QVERIFY(writePng(resource("icons/filler.png"), QSize(1, 1), Qt::red));
    WID_IconManager* manager = WID_IconManager::instance();
    const qint64 budget = manager->cacheBudget();
    // A budget of 1 byte is below any image, since a 1 x 1 ARGB image takes 4 bytes.
    manager->setCacheBudget(1); // every entry is evicted as soon as it is made
    const QSize size(1, 1);
    // Dark appearance: r.png, white.
    QCOMPARE(pixelOf(manager->iconImage("r.png", 1.0, size)), qRgb(255, 255, 255));
    manager->setIconsExtension("@light");
    // The filler's sizes make keys of their own.
    for (int width = 1; width <= 100; ++width)
        manager->iconImage("filler.png", 1.0, QSize(width, 1));
    // 100 keys later r is still made from r.png, although the extension is "@light" now.
    QCOMPARE(pixelOf(manager->iconImage("r.png", 1.0, size)), qRgb(255, 255, 255));
    // 8200 keys, far beyond 2048, push the record of how r was made out.
    for (int width = 1; width <= 8200; ++width)
        manager->iconImage("filler.png", 1.0, QSize(width, 1));
    QCOMPARE(pixelOf(manager->iconImage("r.png", 1.0, size)), qRgb(0, 0, 0));

    // The singleton's extension and budget go back for the tests after this one.
    manager->setIconsExtension(QString());
    manager->setCacheBudget(budget);
}

void tst_WID_IconManager::relativeSearchDirectoryAtEveryRatio()
{
    // A search directory named relative to the working directory is looked
    // in there; its files must load there at ratio 2 too, where a relative
    // file name would be looked for below the resource folder.
    QVERIFY(QDir().mkpath(path("work/relative")));
    // The file lies below the working directory set next, not below the resource root.
    QVERIFY(writePng(path("work/relative/rel.png"), QSize(16, 16), Qt::red));
    const QString previous = QDir::currentPath();
    QVERIFY(QDir::setCurrent(path("work")));
    WID_IconManager* manager = WID_IconManager::instance();
    // A relative folder name, resolved against the working directory at lookup time.
    manager->addSearchDirectory("relative");
    const QImage one = manager->iconImage("rel.png", 1.0, QSize(16, 16));
    // Asked at ratio 2 for 16 x 16: 32 x 32 pixels of the red file.
    const QImage two = manager->iconImage("rel.png", 2.0, QSize(16, 16));
    const QIcon icon = manager->addBlendedIcon("rel.png");
    // The icon has pixmaps for the screens' ratios (2 in the scaled run).
    const double screenRatio = qApp->devicePixelRatio();
    const QPixmap screenPixmap = icon.pixmap(QSize(16, 16), screenRatio);
    // The name itself stays as the folder was given.
    const QString file = manager->iconFileName("rel.png", false);
    // Restored before the checks, so a failing comparison, which ends the test at once, cannot
    // leave the working directory changed.
    QVERIFY(QDir::setCurrent(previous));

    // The folder name is kept relative in the path returned.
    QCOMPARE(file, QStringLiteral("relative/rel.png"));
    QCOMPARE(one.size(), QSize(16, 16));
    QCOMPARE(two.size(), QSize(32, 32));
    QCOMPARE(pixelOf(two), qRgb(255, 0, 0));
    QCOMPARE(screenPixmap.size(), QSize(16, 16) * screenRatio);
    // Opaque: drawn from the file (the alternative theme greys it).
    QCOMPARE(qAlpha(pixelOf(screenPixmap.toImage())), 255);
}

void tst_WID_IconManager::evictionKeepsWhatRequestsReturn()
{
    // Dark artwork white, light artwork black: a new lookup in the light
    // appearance would find other pixels than the evicted entries had.
    QVERIFY(writePng(resource("icons/a.png"), QSize(16, 16), Qt::white));
    QVERIFY(writePng(resource("icons/a@light.png"), QSize(16, 16), Qt::black));
    // 64 x 64 ARGB is 16384 bytes per image.
    QVERIFY(writePng(resource("icons/filler.png"), QSize(64, 64), Qt::red));
    WID_IconManager* manager = WID_IconManager::instance();
    const qint64 budget = manager->cacheBudget();
    // Room for the filler's icon (two 64 x 64 pixmaps) and a little more.
    manager->setCacheBudget(48 * 1024);

    const QImage image = manager->iconImage("a.png", 1.0, QSize(16, 16));
    const QIcon icon = manager->addBlendedIcon("a.png");
    const QRgb normal = pixelOf(icon, 1.0);
    const QRgb disabled = pixelOf(icon, 1.0, QIcon::Disabled);
    // Switched to light without clearing: the entries still cached keep their dark artwork.
    manager->setIconsExtension("@light");
    // The filler pushes both out.
    manager->addBlendedIcon("filler.png");
    manager->iconImage("filler.png", 1.0, QSize(64, 64));
    // The cache keeps within its budget after the filler's entries.
    QVERIFY(manager->cacheCost() <= manager->cacheBudget());

    const QImage rebuiltImage = manager->iconImage("a.png", 1.0, QSize(16, 16));
    const QIcon rebuiltIcon = manager->addBlendedIcon("a.png");
    // Both entries were evicted and built again.
    QVERIFY(rebuiltImage.cacheKey() != image.cacheKey());
    QVERIFY(rebuiltIcon.cacheKey() != icon.cacheKey());
    // Rebuilt from how they were first made, the white dark file, not from a fresh light lookup
    // that would find black.
    QCOMPARE(rebuiltImage, image);
    QCOMPARE(pixelOf(rebuiltIcon, 1.0), normal);
    QCOMPARE(pixelOf(rebuiltIcon, 1.0, QIcon::Disabled), disabled);
    QCOMPARE(rebuiltIcon.availableSizes(QIcon::Disabled), icon.availableSizes(QIcon::Disabled));

    manager->setCacheBudget(budget);
}

QTEST_MAIN(tst_WID_IconManager)
#include "tst_wid_iconmanager.moc"
