// SPDX-License-Identifier: MIT
// The gallery searches its own pages: every page contributes entries, and
// choosing one in the popup shows, flashes and focuses the control.

#include "gallerywindow.h"
#include "host/vorlanebasecore.h"
#include "search/wid_searchlineeditwithpopup.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QCompleter>
#include <QFile>
#include <QListWidget>
#include <QPointer>
#include <QRadioButton>
#include <QRubberBand>
#include <QStackedWidget>
#include <QStringListModel>
#include <QTemporaryDir>
#include <QTest>

// Qt Test runs the private slots in declared order, with initTestCase before the first and
// cleanupTestCase after the last; each test builds its own GalleryWindow, so pages and search
// entries start afresh in every one.
class tst_GallerySearch : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void everyPageIsSearched();
    void choosingAControl();
    void afterTheStyleSwitch();

private:
    // Resource folder of the source tree, read from VW_TEST_SOURCE_DIR in initTestCase and handed
    // to each GalleryWindow.
    QString m_root;
    // The user's data folder, where the presets page keeps its file.
    QTemporaryDir m_data;
};

namespace {

// Reads the entries offered by the field named "gallerySearch" from its completer's string-list
// model; a window without that field gives an empty list.
QStringList searchList(GalleryWindow& window)
{
    auto* search = window.findChild<WID_SearchLineEditWithPopup*>(QStringLiteral("gallerySearch"));
    return search ? qobject_cast<QStringListModel*>(search->completer()->model())->stringList()
                  : QStringList();
}

// A check box on a page other than the first, with a caption found once.
QCheckBox* uniqueCheckBox(GalleryWindow& window, int* pageIndex)
{
    auto* stack = window.findChild<QStackedWidget*>();
    const QStringList entries = searchList(window);
    // Walks from the last page down to index 1 and skips page 0, the page shown when a window
    // opens, so choosing the box must switch pages for the tests to see it.
    for (int i = stack->count() - 1; i > 0; --i) {
        for (QCheckBox* box : stack->widget(i)->findChildren<QCheckBox*>()) {
            const QString text = box->text().trimmed();
            // isHidden rather than isVisible, because boxes on pages not shown report not visible.
            // The caption must be longer than three characters and be contained in exactly one
            // entry (QStringList::filter matches substrings, case-sensitively), so typing it
            // leaves a single row in the popup.
            if (!box->isHidden() && text.size() > 3 && entries.filter(text).size() == 1) {
                *pageIndex = i;
                return box;
            }
        }
    }
    // No such box on any page: callers then fail on QVERIFY(box).
    return nullptr;
}

} // namespace

void tst_GallerySearch::initTestCase()
{
    QVERIFY(m_data.isValid());
    // Set before any window is built, so the presets page reads and writes its file in the
    // temporary folder instead of the user's own data folder.
    qputenv("XDG_DATA_HOME", QFile::encodeName(m_data.path()));
    m_root = qEnvironmentVariable("VW_TEST_SOURCE_DIR") + QStringLiteral("/resources");
    // Fails here, once, when VW_TEST_SOURCE_DIR is unset or wrong, rather than in every test.
    QVERIFY(QFileInfo::exists(m_root + QStringLiteral("/styles/default.qss")));
    VorlaneBaseCore::setResourceRoot(m_root);
}

void tst_GallerySearch::cleanupTestCase()
{
    VorlaneBaseCore::resetToDefaults();
}

void tst_GallerySearch::everyPageIsSearched()
{
    GalleryWindow window(m_root, false);
    auto* list = window.findChild<QListWidget*>(QStringLiteral("pageList"));
    QVERIFY(list);
    const QStringList entries = searchList(window);
    QVERIFY(!entries.isEmpty());
    for (int row = 0; row < list->count(); ++row) {
        // Every entry carries its page's caption between " - " and " [", so this pattern ties an
        // entry to one row of the page list.
        const QString page = QStringLiteral(" - ") + list->item(row)->text() + QStringLiteral(" [");
        QVERIFY2(std::any_of(entries.cbegin(), entries.cend(),
                     [&page](const QString& entry) { return entry.contains(page); }),
            qPrintable(page));
    }
}

void tst_GallerySearch::choosingAControl()
{
    GalleryWindow window(m_root, false);
    window.show();
    window.activateWindow();
    // Keyboard focus and the popup need an active window; without the wait the key clicks below
    // could reach no widget.
    QVERIFY(QTest::qWaitForWindowActive(&window));
    auto* search = window.findChild<WID_SearchLineEditWithPopup*>(QStringLiteral("gallerySearch"));
    auto* stack = window.findChild<QStackedWidget*>();
    int pageIndex = -1;
    QCheckBox* box = uniqueCheckBox(window, &pageIndex);
    QVERIFY(box);
    // The window opens on page 0, which uniqueCheckBox never picks, so the page switch checked
    // below is a real change.
    QCOMPARE(stack->currentIndex(), 0);

    search->setFocus();
    QTRY_VERIFY(search->hasFocus());
    // Typed in upper case, yet the popup shows the one row: completion ignores case.
    QTest::keyClicks(search, box->text().trimmed().toUpper());
    QAbstractItemView* popup = search->completer()->popup();
    QTRY_VERIFY(popup->isVisible());
    QCOMPARE(popup->model()->rowCount(), 1);

    // Highlighting the row is enough to switch to the box's page and show one rubber band in the
    // box's parent widget.
    QTest::keyClick(popup, Qt::Key_Down);
    QCOMPARE(stack->currentIndex(), pageIndex);
    const QList<QRubberBand*> bands = window.findChildren<QRubberBand*>();
    QCOMPARE(bands.size(), 1);
    QVERIFY(bands.first()->isVisible());
    QCOMPARE(bands.first()->parentWidget(), box->parentWidget());

    // Return activates the entry: focus goes to the box, the window stays open, and the flash
    // hides again within five seconds.
    QTest::keyClick(popup, Qt::Key_Return);
    QTRY_VERIFY(box->hasFocus());
    QVERIFY(window.isVisible());
    QTRY_VERIFY_WITH_TIMEOUT(!bands.first()->isVisible(), 5000);
}

void tst_GallerySearch::afterTheStyleSwitch()
{
    GalleryWindow window(m_root, false);
    auto* stack = window.findChild<QStackedWidget*>();
    const int entries = searchList(window).size();
    // Restyles the whole window; the checks below show the switch neither doubles nor drops search
    // entries.
    window.setDark(true);
    QVERIFY(window.isDark());

    // The pages stay; the search still leads to them, each line once.
    QCOMPARE(searchList(window).size(), entries);
    int pageIndex = -1;
    QCheckBox* box = uniqueCheckBox(window, &pageIndex);
    QVERIFY(box);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    auto* search = window.findChild<WID_SearchLineEditWithPopup*>(QStringLiteral("gallerySearch"));
    const QString entry = searchList(window).filter(box->text().trimmed()).first();
    // Calls highlighted by name through the meta-object, as the popup would, without typing; the
    // page switch and the single rubber band show that the search still reaches the restyled
    // pages.
    QMetaObject::invokeMethod(search, "highlighted", Q_ARG(QString, entry));
    QCOMPARE(stack->currentIndex(), pageIndex);
    QCOMPARE(window.findChildren<QRubberBand*>().size(), 1);
}

QTEST_MAIN(tst_GallerySearch)
#include "tst_gallerysearch.moc"
