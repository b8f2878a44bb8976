// SPDX-License-Identifier: MIT
// The gallery example: pages, the run-time style switch and screenshots.

#include "gallerypages.h"
#include "gallerywindow.h"
#include "host/vorlanebasecore.h"
#include "icons/wid_iconmanager.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QRadioButton>
#include <QButtonGroup>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>

class tst_Gallery : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void pages();
    void switchStyleAtRunTime();
    void screenshotIncludesHud();
    void presetsSurviveRestart();
    void xmlEditorPageEditsItsObject();

private:
    // Resource folder under VW_TEST_SOURCE_DIR, passed to every GalleryWindow and to
    // VorlaneBaseCore.
    QString m_root;
    // The user's data folder, where the presets page keeps its file.
    QTemporaryDir m_data;
};

void tst_Gallery::initTestCase()
{
    QVERIFY(m_data.isValid());
    // Set before any window exists, so galleryPresetFile() resolves inside the temporary folder,
    // as presetsSurviveRestart checks.
    qputenv("XDG_DATA_HOME", QFile::encodeName(m_data.path()));
    m_root = qEnvironmentVariable("VW_TEST_SOURCE_DIR") + QStringLiteral("/resources");
    QVERIFY(QFileInfo::exists(m_root + QStringLiteral("/styles/default.qss")));
    // Sets a process-wide root; cleanupTestCase undoes it with resetToDefaults.
    VorlaneBaseCore::setResourceRoot(m_root);
}

void tst_Gallery::cleanupTestCase()
{
    VorlaneBaseCore::resetToDefaults();
}

void tst_Gallery::pages()
{
    GalleryWindow window(m_root, false);
    const QStringList ids = { QStringLiteral("theming"), QStringLiteral("icons"),
        QStringLiteral("dialog-parts"), QStringLiteral("parents"), QStringLiteral("hud"),
        QStringLiteral("presets"), QStringLiteral("voice"), QStringLiteral("xmleditor") };
    // Page ids come back in this fixed order, and the first one is shown at start.
    QCOMPARE(window.pageIds(), ids);
    QCOMPARE(window.currentPageId(), QStringLiteral("theming"));
    QVERIFY(window.showPage(QStringLiteral("hud")));
    QCOMPARE(window.currentPageId(), QStringLiteral("hud"));
    QCOMPARE(window.findChild<QStackedWidget*>()->currentWidget()->objectName(), QStringLiteral("hud"));
    // An unknown id returns false and leaves the current page as it was.
    QVERIFY(!window.showPage(QStringLiteral("nothing")));
    QCOMPARE(window.currentPageId(), QStringLiteral("hud"));
}

void tst_Gallery::switchStyleAtRunTime()
{
    GalleryWindow window(m_root, false);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    WID_IconManager* icons = WID_IconManager::instance();
    // While the light style is active the icon manager uses the "@light" extension.
    QCOMPARE(icons->iconsExtension(), QStringLiteral("@light"));
    const QString lightSheet = qApp->styleSheet();
    QVERIFY(!lightSheet.isEmpty());
    // The applied style sheet must contain no "$[" sequence.
    QVERIFY(!lightSheet.contains(QLatin1String("$[")));

    QStackedWidget* stack = window.findChild<QStackedWidget*>();
    // A QPointer shows whether the style switch destroyed the page; the test expects the same page
    // object afterwards.
    QPointer<QWidget> page = stack->widget(0);
    QRadioButton* dark = nullptr;
    // The last radio button with the text "Dark" is kept.
    for (QRadioButton* button : page->findChildren<QRadioButton*>()) {
        if (button->text() == QLatin1String("Dark"))
            dark = button;
    }
    QVERIFY(dark);
    // A tool bar action with a library icon that has a light variant.
    QAction* check = nullptr;
    for (QToolBar* toolBar : page->findChildren<QToolBar*>()) {
        for (QAction* action : toolBar->actions()) {
            if (action->text() == QLatin1String("UI/check"))
                check = action;
        }
    }
    QVERIFY(check);
    // The light rendering is kept so that the icon can be compared after each switch.
    const QImage lightIcon = check->icon().pixmap(QSize(16, 16)).toImage();
    QTest::mouseClick(dark, Qt::LeftButton);

    QVERIFY(window.isDark());
    // In the dark style the extension is empty, the sheet changes, and the same action's icon
    // renders different pixels.
    QVERIFY(icons->iconsExtension().isEmpty());
    QVERIFY(qApp->styleSheet() != lightSheet);
    // Nothing is rebuilt: the same page, and its icons follow on their own.
    QCoreApplication::processEvents();
    QVERIFY(!page.isNull());
    QCOMPARE(stack->widget(0), page.data());
    QCOMPARE(stack->count(), window.pageIds().size());
    QVERIFY(dark->isChecked());
    QVERIFY(check->icon().pixmap(QSize(16, 16)).toImage() != lightIcon);

    // Switching back restores the exact light sheet and the same icon pixels as before.
    window.setDark(false);
    QCOMPARE(icons->iconsExtension(), QStringLiteral("@light"));
    QCOMPARE(qApp->styleSheet(), lightSheet);
    QCOMPARE(check->icon().pixmap(QSize(16, 16)).toImage(), lightIcon);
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
        // The HUD is matched by its meta-object class name, so the test uses no HUD type; the last
        // match is kept.
        if (child->inherits("WID_HUDWidget"))
            hud = child;
    }
    QVERIFY(hud);
    // QTRY, because the HUD becomes visible through the event loop rather than at once.
    QTRY_VERIFY(hud->isVisible());

    const QPixmap withHud = window.screenshot();
    QCOMPARE(withHud.size(), window.grab().size());
    // The screenshot has the window's size but differs from a plain grab while the HUD is visible.
    QVERIFY(withHud.toImage() != window.grab().toImage());

    // Leaving the page takes the panel away.
    QVERIFY(window.showPage(QStringLiteral("icons")));
    QTRY_VERIFY(!hud->isVisible());
    // With the HUD hidden the screenshot and a plain grab give the same pixels.
    QCOMPARE(window.screenshot().toImage(), window.grab().toImage());
}

// Presets added and edited on the presets page are there again in a new
// gallery window, read from the file in the user's data folder.
void tst_Gallery::presetsSurviveRestart()
{
    const QString file = galleryPresetFile();
    QVERIFY(file.startsWith(m_data.path()));
    // Removing the file makes the first window start from its default, a single preset, and write
    // the file itself.
    QFile::remove(file);
    {
        GalleryWindow window(m_root, false);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QVERIFY(window.showPage(QStringLiteral("presets")));
        QWidget* page = window.findChild<QStackedWidget*>()->currentWidget();
        auto* tree = page->findChild<QTreeWidget*>(QStringLiteral("presetTree"));
        QVERIFY(tree);
        QCOMPARE(tree->topLevelItemCount(), 1);
        QTRY_VERIFY(QFileInfo::exists(file));

        QWidget* buttons = page->findChild<QWidget*>(QStringLiteral("presetButtons"));
        QVERIFY(buttons);
        // value(0) gives nullptr when there is no direct tool button; the first one is taken as
        // the add button.
        QToolButton* plus = buttons->findChildren<QToolButton*>(Qt::FindDirectChildrenOnly).value(0);
        QVERIFY(plus);
        QTest::mouseClick(plus, Qt::LeftButton);
        QCOMPARE(tree->topLevelItemCount(), 2);
        QCOMPARE(tree->currentItem()->text(0), QStringLiteral("New Preset"));

        QTest::mouseClick(page->findChild<QToolButton*>(QStringLiteral("editPreset")), Qt::LeftButton);
        QDialog* dialog = nullptr;
        // The assignment inside the condition keeps retrying until the dialog exists and is shown.
        QTRY_VERIFY(
            (dialog = page->findChild<QDialog*>(QStringLiteral("presetDialog"))) && dialog->isVisible());
        auto* current = dialog->findChild<QLineEdit*>(QStringLiteral("currentSettings"));
        QVERIFY(current);
        current->setText(QStringLiteral("-sketch -strength 3"));
        // Accepting stores the edited settings, which the details label then shows.
        dialog->accept();
        QTRY_COMPARE(page->findChild<QLabel*>(QStringLiteral("presetDetails"))->text(),
            QStringLiteral(
                "Your own preset. Current settings: -sketch -strength 3. Default settings: (none)."));
    }

    // The first window is gone here, so this one can only get the second preset from the file.
    GalleryWindow window(m_root, false);
    QVERIFY(window.showPage(QStringLiteral("presets")));
    QWidget* page = window.findChild<QStackedWidget*>()->currentWidget();
    auto* tree = page->findChild<QTreeWidget*>(QStringLiteral("presetTree"));
    QCOMPARE(tree->topLevelItemCount(), 2);
    QCOMPARE(tree->topLevelItem(1)->text(0), QStringLiteral("New Preset"));
    // Selecting the item is what fills the details label.
    tree->setCurrentItem(tree->topLevelItem(1));
    QCOMPARE(page->findChild<QLabel*>(QStringLiteral("presetDetails"))->text(),
        QStringLiteral("Your own preset. Current settings: -sketch -strength 3. Default settings: (none)."));
}

void tst_Gallery::xmlEditorPageEditsItsObject()
{
    GalleryWindow window(m_root, false);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QVERIFY(window.showPage(QStringLiteral("xmleditor")));
    QWidget* page = window.findChild<QStackedWidget*>()->currentWidget();
    auto* object = page->findChild<QLabel*>(QStringLiteral("editedObject"));
    auto* width = page->findChild<QSpinBox*>(QStringLiteral("width"));
    auto* height = page->findChild<QSpinBox*>(QStringLiteral("height"));
    auto* area = page->findChild<QLabel*>(QStringLiteral("area"));
    QVERIFY(object && width && height && area);
    // Loaded from the object when built.
    QCOMPARE(width->value(), 640);
    QCOMPARE(area->text(), QStringLiteral("640 × 480 px, round corners"));
    QVERIFY(object->text().contains(QLatin1String("width = 640")));

    // An edit reaches the object and, through the watched attribute, the summary.
    width->setFocus();
    // One Up key adds one step, 640 to 641, and the object and summary both follow.
    QTest::keyClick(width, Qt::Key_Up);
    QCOMPARE(width->value(), 641);
    QVERIFY(object->text().contains(QLatin1String("width = 641")));
    QCOMPARE(area->text(), QStringLiteral("641 × 480 px, round corners"));

    // A watched radio re-synchronises the form: the radius only shows for round corners.
    auto* corners = page->findChild<QButtonGroup*>(QStringLiteral("corners"));
    QVERIFY(corners);
    // The first button in the corners group is taken as the sharp option.
    QAbstractButton* sharp = corners->buttons().value(0);
    QVERIFY(sharp);
    auto* radius = page->findChild<QSpinBox*>(QStringLiteral("radius"));
    // isVisible needs the shown window; the radius appears only while round corners are chosen.
    QVERIFY(radius->isVisible());
    QTest::mouseClick(sharp, Qt::LeftButton);
    QVERIFY(object->text().contains(QLatin1String("corners = sharp")));
    QVERIFY(!radius->isVisible());

    // The object changed outside the form is loaded back into it.
    QTest::mouseClick(page->findChild<QPushButton*>(QStringLiteral("resetShape")), Qt::LeftButton);
    QCOMPARE(width->value(), 640);
    QVERIFY(radius->isVisible());

    // The export tab is built when it is first opened.
    auto* tabs = page->findChild<QTabWidget*>();
    QVERIFY(tabs);
    // The dpi box does not exist until the tab at index 2 is opened for the first time.
    QVERIFY(!page->findChild<QSpinBox*>(QStringLiteral("dpi")));
    tabs->setCurrentIndex(2);
    auto* dpi = page->findChild<QSpinBox*>(QStringLiteral("dpi"));
    QVERIFY(dpi);
    QCOMPARE(dpi->value(), 144);
    // The first tab is selected again before the window is destroyed.
    tabs->setCurrentIndex(0);
}

QTEST_MAIN(tst_Gallery)

#include "tst_gallery.moc"
