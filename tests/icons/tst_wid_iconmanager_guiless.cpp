// SPDX-License-Identifier: MIT
#include "host/vorlanebasecore.h"
#include "icons/wid_iconmanager.h"

#include "vw_iconfixture.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <QTest>

// The icon manager in a process without a QApplication: no style extension,
// so the appearance is kept by the manager itself.
class tst_WID_IconManagerGuiless : public QObject
{
    Q_OBJECT

private slots:
    // Resets the base core after every test, so the resource root set by lookupWithoutGui does not
    // reach the other test.
    void cleanup() { VorlaneBaseCore::resetToDefaults(); }

    void appearanceWithoutStyleExtension();
    void lookupWithoutGui();
};

void tst_WID_IconManagerGuiless::appearanceWithoutStyleExtension()
{
    // QTEST_GUILESS_MAIN creates only a QCoreApplication, and this check makes sure the rest
    // really runs with no GUI application present.
    QVERIFY(!qobject_cast<QGuiApplication*>(QCoreApplication::instance()));
    WID_IconManager* manager = WID_IconManager::instance();
    // With no extension the manager reports dark mode, and with no screens to ask it gives a pixel
    // ratio of 1.0.
    QCOMPARE(manager->iconsExtension(), QString());
    QVERIFY(manager->isDarkMode());
    QVERIFY(!manager->isLightMode());
    QCOMPARE(manager->higherScreenDevicePixelRatio(), 1.0);

    manager->setIconsExtension("@light");
    QCOMPARE(manager->iconsExtension(), QStringLiteral("@light"));
    QVERIFY(manager->isLightMode());
    // SVG names come before PNG names, and within each kind the "@light" name comes before the
    // plain one; the ".png" passed in serves only as the base name.
    QCOMPARE(manager->allIconNames("toolbar/add.png"),
        QStringList(
            { "toolbar/add@light.svg", "toolbar/add.svg", "toolbar/add@light.png", "toolbar/add.png" }));

    // The extension is put back to empty here, because cleanup does not reset it.
    manager->setIconsExtension(QString());
    QVERIFY(manager->isDarkMode());
    QCOMPARE(manager->allIconNames("toolbar/add.png"), QStringList({ "toolbar/add.svg", "toolbar/add.png" }));
}

void tst_WID_IconManagerGuiless::lookupWithoutGui()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // The file lives under "images" below the root but is asked for as "misc/search.svg", so the
    // lookup has to add that folder itself.
    QVERIFY(IconTest::touch(dir.path() + "/resources/images/misc/search.svg"));
    VorlaneBaseCore::setResourceRoot(dir.path() + "/resources");
    QCOMPARE(WID_IconManager::instance()->iconFileName("misc/search.svg", false),
        dir.path() + "/resources/images/misc/search.svg");
}

QTEST_GUILESS_MAIN(tst_WID_IconManagerGuiless)
#include "tst_wid_iconmanager_guiless.moc"
