// The gallery example: pages, the run-time style switch and screenshots.

#include "gallerywindow.h"
#include "host/vorlanebasecore.h"
#include "icons/wid_iconmanager.h"

#include <QApplication>
#include <QListWidget>
#include <QPointer>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTest>

// Each test builds its own GalleryWindow on the stack, while the resource root set in
// initTestCase() is shared state across all the tests.
class tst_Gallery : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void pages();
    void switchStyleAtRunTime();
    void screenshotIncludesHud();

private:
    QString m_root;
};

void tst_Gallery::initTestCase()
{
    // The resources come from the source tree named by VW_TEST_SOURCE_DIR; the default stylesheet
    // must exist there before any test runs.
    m_root = qEnvironmentVariable("VW_TEST_SOURCE_DIR") + QStringLiteral("/resources");
    QVERIFY(QFileInfo::exists(m_root + QStringLiteral("/styles/default.qss")));
    VorlaneBaseCore::setResourceRoot(m_root);
}

void tst_Gallery::cleanupTestCase()
{
    // Restores the global core settings so that later test executables are not affected by the
    // resource root.
    VorlaneBaseCore::resetToDefaults();
}

void tst_Gallery::pages()
{
    GalleryWindow window(m_root, false);
    const QStringList ids = { QStringLiteral("theming"), QStringLiteral("icons"),
        QStringLiteral("dialog-parts"), QStringLiteral("parents"), QStringLiteral("hud") };
    // The page order is fixed, and the first page is the current one after construction.
    QCOMPARE(window.pageIds(), ids);
    QCOMPARE(window.currentPageId(), QStringLiteral("theming"));
    QVERIFY(window.showPage(QStringLiteral("hud")));
    QCOMPARE(window.currentPageId(), QStringLiteral("hud"));
    QCOMPARE(window.findChild<QStackedWidget*>()->currentWidget()->objectName(), QStringLiteral("hud"));
    // An unknown id reports failure and leaves the current page unchanged.
    QVERIFY(!window.showPage(QStringLiteral("nothing")));
    QCOMPARE(window.currentPageId(), QStringLiteral("hud"));
}

void tst_Gallery::switchStyleAtRunTime()
{
    GalleryWindow window(m_root, false);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    WID_IconManager* icons = WID_IconManager::instance();
    // In the light style the icon manager uses the "@light" extension.
    QCOMPARE(icons->iconsExtension(), QStringLiteral("@light"));
    const QString lightSheet = qApp->styleSheet();
    QVERIFY(!lightSheet.isEmpty());
    // The applied sheet must contain no unresolved "$[" placeholders.
    QVERIFY(!lightSheet.contains(QLatin1String("$[")));

    QStackedWidget* stack = window.findChild<QStackedWidget*>();
    // A QPointer, so the test can observe when the old page is deleted.
    QPointer<QWidget> oldPage = stack->widget(0);
    QRadioButton* dark = nullptr;
    for (QRadioButton* button : oldPage->findChildren<QRadioButton*>()) {
        if (button->text() == QLatin1String("Dark"))
            dark = button;
    }
    QVERIFY(dark);
    QTest::mouseClick(dark, Qt::LeftButton);

    QVERIFY(window.isDark());
    // The dark style clears the icon extension.
    QVERIFY(icons->iconsExtension().isEmpty());
    QVERIFY(qApp->styleSheet() != lightSheet);
    // The page holding the switch is replaced once its signal has returned.
    QTRY_VERIFY(oldPage.isNull());
    // The replacement keeps the page count and returns to the theming page, whose new Dark radio
    // is checked to match the window state.
    QCOMPARE(stack->count(), window.pageIds().size());
    QCOMPARE(window.currentPageId(), QStringLiteral("theming"));
    QCOMPARE(stack->currentWidget()->objectName(), QStringLiteral("theming"));
    bool darkChecked = false;
    for (QRadioButton* button : stack->currentWidget()->findChildren<QRadioButton*>()) {
        if (button->text() == QLatin1String("Dark"))
            darkChecked = button->isChecked();
    }
    QVERIFY(darkChecked);

    // Switching back must reproduce exactly the light sheet and extension seen before.
    window.setDark(false);
    QCOMPARE(icons->iconsExtension(), QStringLiteral("@light"));
    QCOMPARE(qApp->styleSheet(), lightSheet);
}

void tst_Gallery::screenshotIncludesHud()
{
    GalleryWindow window(m_root, true);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QVERIFY(window.showPage(QStringLiteral("hud")));
    QWidget* hudPage = window.findChild<QStackedWidget*>()->currentWidget();
    QWidget* hud = nullptr;
    for (QWidget* child : hudPage->findChildren<QWidget*>()) {
        // The match is by class name, so the test needs no header for the HUD class.
        if (child->inherits("WID_HUDWidget"))
            hud = child;
    }
    QVERIFY(hud);
    // QTRY_VERIFY is used because the panel may become visible only after later events are
    // processed.
    QTRY_VERIFY(hud->isVisible());

    const QPixmap withHud = window.screenshot();
    QCOMPARE(withHud.size(), window.grab().size());
    // The screenshot differs from a plain grab, which shows it includes content that grab() does
    // not capture.
    QVERIFY(withHud.toImage() != window.grab().toImage());

    // Leaving the page takes the panel away.
    QVERIFY(window.showPage(QStringLiteral("icons")));
    QTRY_VERIFY(!hud->isVisible());
    // Once the panel is hidden, the screenshot and the grab match exactly.
    QCOMPARE(window.screenshot().toImage(), window.grab().toImage());
}

QTEST_MAIN(tst_Gallery)

#include "tst_gallery.moc"
