// SPDX-License-Identifier: MIT
#include "host/ut_dpi.h"
#include "search/wid_searchlineeditwithpopup.h"
#include "search/wid_widgethighlighter.h"
#include "searchtestutils.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QCompleter>
#include <QDialog>
#include <QElapsedTimer>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QRadioButton>
#include <QRubberBand>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QSpinBox>
#include <QStackedWidget>
#include <QStringListModel>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// A paged preference dialog: a search field over a page list beside a page
// stack. The stack has one page more than the list has rows.
class PreferencesDialog : public QDialog
{
public:
    // Builds the dialog shown by every test but one. The stack is created before the first addPage
    // call, because addPage adds each page to it. Pages get stack indices 0 to 3 in creation
    // order, so the three list rows line up with the first three pages and index 3 has no row.
    PreferencesDialog()
    {
        auto* top = new QVBoxLayout(this);
        search = new WID_SearchLineEditWithPopup(this, "search");
        top->addWidget(search);
        auto* row = new QHBoxLayout;
        top->addLayout(row);
        list = new QListWidget(this);
        stack = new QStackedWidget(this);
        row->addWidget(list);
        row->addWidget(stack, 1);
        for (const char* name : { "Display", "Editing", "Advanced" })
            list->addItem(QString::fromLatin1(name));

        // Display: a group box, controls beside it, and hidden ones.
        QWidget* display = addPage();
        // The padded title and the padded label text appear trimmed in expectedEntries, as
        // "[Grid]" and "Grid size:", so the highlighter is expected to trim both control texts and
        // group titles.
        auto* grid = new QGroupBox(QStringLiteral("  Grid "), display);
        showGrid = new QCheckBox(QStringLiteral("Show grid"), grid);
        auto* gridSize = new QLabel(QStringLiteral(" Grid size: "), grid);
        auto* gridSpin = new QSpinBox(grid);
        auto* gridLayout = new QVBoxLayout(grid);
        gridLayout->addWidget(showGrid);
        gridLayout->addWidget(gridSize);
        gridLayout->addWidget(gridSpin);
        dots = new QRadioButton(QStringLiteral("Dots"), display);
        // The mnemonic ampersand is kept: the expected entry reads "&Units", not "Units".
        auto* units = new QLabel(QStringLiteral("&Units"), display);
        // A label without text still gets an entry, " - Display []", whose text part is empty.
        auto* picture = new QLabel(display);
        // The three cases below are absent from expectedEntries: a control hidden itself, one
        // inside a hidden parent, and one two levels under a hidden ancestor. The Editing and
        // Advanced pages are also not visible, yet their controls are listed, so only widgets
        // hidden explicitly are meant to be left out.
        auto* secret = new QCheckBox(QStringLiteral("Secret"), display);
        secret->hide();
        auto* hiddenBox = new QWidget(display);
        new QCheckBox(QStringLiteral("Inside hidden"), hiddenBox);
        hiddenBox->hide();
        auto* hiddenOuter = new QWidget(display);
        auto* inner = new QWidget(hiddenOuter);
        new QCheckBox(QStringLiteral("Deep hidden"), inner);
        hiddenOuter->hide();
        layOut(display, { grid, dots, units, picture, secret, hiddenBox, hiddenOuter });

        // Editing: controls straight on a page the stack keeps hidden.
        QWidget* editing = addPage();
        autoIndent = new QCheckBox(QStringLiteral("Auto indent"), editing);
        auto* tabs = new QGroupBox(QStringLiteral("Tabs"), editing);
        auto* tabWidth = new QLabel(QStringLiteral("Tab width"), tabs);
        (new QVBoxLayout(tabs))->addWidget(tabWidth);
        // Two controls with the same text on the same page give two identical entries;
        // duplicatesStandForTheLastOne expects the later one, twin2, to be the one used.
        twin1 = new QCheckBox(QStringLiteral("Twin"), editing);
        twin2 = new QCheckBox(QStringLiteral("Twin"), editing);
        wrapLines = new QCheckBox(QStringLiteral("Wrap lines"), editing);
        layOut(editing, { autoIndent, tabs, twin1, twin2, wrapLines });

        // Advanced: a scroll area, longer than the dialog is high.
        QWidget* advanced = addPage();
        // Thirty options plus the Expert group are far taller than the 320 pixel dialog, so the
        // vertical scroll bar gets a maximum above zero and the Expert box starts out of view.
        scrollArea = new QScrollArea(advanced);
        scrollArea->setWidgetResizable(true);
        // The content widget has no parent until setWidget puts it inside the scroll area's
        // viewport; Expert mode therefore has its group box as parent, not the viewport.
        auto* content = new QWidget;
        auto* contentLayout = new QVBoxLayout(content);
        for (int i = 0; i < 30; ++i)
            contentLayout->addWidget(new QCheckBox(QStringLiteral("Option %1").arg(i), content));
        auto* expert = new QGroupBox(QStringLiteral("Expert"), content);
        expertMode = new QCheckBox(QStringLiteral("Expert mode"), expert);
        (new QVBoxLayout(expert))->addWidget(expertMode);
        contentLayout->addWidget(expert);
        scrollArea->setWidget(content);
        layOut(advanced, { scrollArea });

        // A page without a row in the list.
        QWidget* orphanPage = addPage();
        // This page is stack index 3 and has no list row, so its entry carries an empty page name:
        // "Orphan -  []", with two spaces.
        layOut(orphanPage, { new QLabel(QStringLiteral("Orphan"), orphanPage) });

        // A row change in the list switches the stack, which is why the tests check
        // list->currentRow() and stack->currentIndex() together after a highlight.
        connect(list, SIGNAL(currentRowChanged(int)), stack, SLOT(setCurrentIndex(int)));
        // Row 0 shows the Display page first, so a test that expects row 0 afterwards is checking
        // that nothing moved.
        list->setCurrentRow(0);
        resize(520, 320);
    }

    // Returns whether the window became active in time; tests check the result because focus
    // checks need an active window.
    bool showActive()
    {
        show();
        activateWindow();
        return QTest::qWaitForWindowActive(this);
    }

    // Every widget below is owned by the dialog through Qt parenting; the tests only keep pointers
    // to them.
    WID_SearchLineEditWithPopup* search = nullptr;
    QListWidget* list = nullptr;
    QStackedWidget* stack = nullptr;
    QCheckBox* showGrid = nullptr;
    QRadioButton* dots = nullptr;
    QCheckBox* autoIndent = nullptr;
    QCheckBox* twin1 = nullptr;
    QCheckBox* twin2 = nullptr;
    QCheckBox* wrapLines = nullptr;
    QScrollArea* scrollArea = nullptr;
    QCheckBox* expertMode = nullptr;

private:
    // The page is created without a parent; addWidget on the stack takes it over, and its index is
    // the number of pages added before it.
    QWidget* addPage()
    {
        auto* page = new QWidget;
        stack->addWidget(page);
        return page;
    }

    // The trailing stretch keeps controls at the top of the page, so their geometries stay the
    // same from run to run.
    static void layOut(QWidget* page, std::initializer_list<QWidget*> widgets)
    {
        auto* layout = new QVBoxLayout(page);
        for (QWidget* widget : widgets)
            layout->addWidget(widget);
        layout->addStretch();
    }
};

// Every entry reads "text - page [group]", in page order and then widget creation order. The group
// is empty when the control's parent is no group box, and explicitly hidden widgets are left out.
// Twin appears twice.
QStringList expectedEntries()
{
    QStringList entries = {
        QStringLiteral("Show grid - Display [Grid]"),
        QStringLiteral("Grid size: - Display [Grid]"),
        QStringLiteral("Dots - Display []"),
        QStringLiteral("&Units - Display []"),
        QStringLiteral(" - Display []"),
        QStringLiteral("Auto indent - Editing []"),
        QStringLiteral("Tab width - Editing [Tabs]"),
        QStringLiteral("Twin - Editing []"),
        QStringLiteral("Twin - Editing []"),
        QStringLiteral("Wrap lines - Editing []"),
    };
    for (int i = 0; i < 30; ++i)
        entries << QStringLiteral("Option %1 - Advanced []").arg(i);
    // The orphan page has no list row, so the page name between " - " and " [" is empty.
    entries << QStringLiteral("Expert mode - Advanced [Expert]") << QStringLiteral("Orphan -  []");
    return entries;
}

// Reads the completer's string list: the full list right after init, and only the matching entries
// once text has been typed, as popupAfterTyping shows.
QStringList searchList(WID_SearchLineEditWithPopup* search)
{
    return qobject_cast<QStringListModel*>(search->completer()->model())->stringList();
}

// Finds rubber bands at any depth under the dialog, so a count above one means a second band was
// made instead of the first one being moved.
QList<QRubberBand*> bands(QWidget* dialog)
{
    return dialog->findChildren<QRubberBand*>();
}

// The band is expected in the control's parent coordinates, widened to the left only.
// UT_DPI::scale(-4) gives -4 at scale 1.0 and -6 at 1.5, the numbers checked in
// highlightMovesBetweenPages.
QRect expectedBand(QWidget* control)
{
    return control->geometry().adjusted(UT_DPI::scale(-4), 0, 0, 0);
}

} // namespace

class tst_WID_WidgetHighlighter : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanupTestCase();

    void entries();
    void popupAfterTyping();
    void initWithNullsEmpties_data();
    void initWithNullsEmpties();
    void highlightMovesBetweenPages_data();
    void highlightMovesBetweenPages();
    void scrollsIntoView();
    void pageWithoutListItem();
    void duplicatesStandForTheLastOne();
    void timerRestartsAndHides();
    void selectWidgetFocuses();
    void selectWidgetAfterTheControlIsGone();
    void deletingTheHighlighterTakesTheBand();
    void bandParentDeleted();
    void dialogDeletedFirst();
    void chooseThroughTheField();
    void placeholdersInTextsStayText();

private:
    SearchIconFixture icons;
};

void tst_WID_WidgetHighlighter::initTestCase()
{
    // The icon fixture is created and installed once for all tests.
    QVERIFY(icons.create());
    icons.install();
}

void tst_WID_WidgetHighlighter::init()
{
    // highlightMovesBetweenPages changes the scale, so each test starts again from 1.0.
    VorlaneBaseCore::setInterfaceScale(1.0);
}

void tst_WID_WidgetHighlighter::cleanupTestCase()
{
    VorlaneBaseCore::resetToDefaults();
}

void tst_WID_WidgetHighlighter::entries()
{
    // Collected whether or not the dialog was ever shown, from the current
    // page and the ones the stack hides alike.
    PreferencesDialog dialog;
    WID_WidgetHighlighter highlighter(&dialog);
    highlighter.init(dialog.search, dialog.list, dialog.stack);
    QCOMPARE(searchList(dialog.search), expectedEntries());

    // Rebuilt, not appended to, by a second init.
    dialog.wrapLines->hide();
    // After wrapLines is hidden, a second init must give the full list minus that one entry, with
    // no duplicates from the first init.
    highlighter.init(dialog.search, dialog.list, dialog.stack);
    QStringList expected = expectedEntries();
    expected.removeOne(QStringLiteral("Wrap lines - Editing []"));
    QCOMPARE(searchList(dialog.search), expected);
}

void tst_WID_WidgetHighlighter::popupAfterTyping()
{
    PreferencesDialog dialog;
    WID_WidgetHighlighter highlighter(&dialog);
    highlighter.init(dialog.search, dialog.list, dialog.stack);
    QVERIFY(dialog.showActive());
    dialog.search->setFocus();
    QTRY_VERIFY(dialog.search->hasFocus());

    // Both words have to match, case aside, and only the two Twin entries contain "twin" and
    // "edit" (from "Editing"). Both rows read the same, so the second one is checked.
    QTest::keyClicks(dialog.search, QStringLiteral("twin edit"));
    QAbstractItemView* popup = dialog.search->completer()->popup();
    QTRY_VERIFY(popup->isVisible());
    QCOMPARE(popup->model()->rowCount(), 2);
    QCOMPARE(popup->model()->index(1, 0).data().toString(), QStringLiteral("Twin - Editing []"));

    dialog.search->clear();
    // The brackets are typed as they stand; only the two Grid entries contain "[Grid]".
    QTest::keyClicks(dialog.search, QStringLiteral("[grid]"));
    QCOMPARE(searchList(dialog.search),
        QStringList(
            { QStringLiteral("Show grid - Display [Grid]"), QStringLiteral("Grid size: - Display [Grid]") }));
}

void tst_WID_WidgetHighlighter::initWithNullsEmpties_data()
{
    QTest::addColumn<bool>("withField");
    QTest::addColumn<bool>("withList");
    QTest::addColumn<bool>("withStack");
    // Each row passes null for exactly one of field, list and stack in the second init.
    QTest::newRow("no field") << false << true << true;
    QTest::newRow("no list") << true << false << true;
    QTest::newRow("no stack") << true << true << false;
}

void tst_WID_WidgetHighlighter::initWithNullsEmpties()
{
    QFETCH(bool, withField);
    QFETCH(bool, withList);
    QFETCH(bool, withStack);

    PreferencesDialog dialog;
    WID_WidgetHighlighter highlighter(&dialog);
    highlighter.init(dialog.search, dialog.list, dialog.stack);
    // A first full init is followed by one with a null part, so the test checks that the earlier
    // setup does not go on working. Nothing may move, no band may appear, and selectWidget may not
    // focus.
    highlighter.init(withField ? dialog.search : nullptr, withList ? dialog.list : nullptr,
        withStack ? dialog.stack : nullptr);

    highlighter.highlightWidget(QStringLiteral("Auto indent - Editing []"));
    QCOMPARE(dialog.list->currentRow(), 0);
    QVERIFY(bands(&dialog).isEmpty());
    highlighter.selectWidget(QString());
    QVERIFY(!dialog.autoIndent->hasFocus());
}

void tst_WID_WidgetHighlighter::highlightMovesBetweenPages_data()
{
    QTest::addColumn<double>("scale");
    QTest::newRow("100 %") << 1.0;
    QTest::newRow("150 %") << 1.5;
}

void tst_WID_WidgetHighlighter::highlightMovesBetweenPages()
{
    QFETCH(double, scale);
    // The scale is set before the dialog is built, so the dialog and the band offset both use it.
    VorlaneBaseCore::setInterfaceScale(scale);

    PreferencesDialog dialog;
    WID_WidgetHighlighter highlighter(&dialog);
    highlighter.init(dialog.search, dialog.list, dialog.stack);
    QVERIFY(dialog.showActive());

    // A control straight on a page that was not current.
    highlighter.highlightWidget(QStringLiteral("Auto indent - Editing []"));
    QCOMPARE(dialog.list->currentRow(), 1);
    QCOMPARE(dialog.stack->currentIndex(), 1);
    QCOMPARE(bands(&dialog).size(), 1);
    // A QPointer lets the later checks tell that this exact band still exists and is the one
    // reused.
    QPointer<QRubberBand> band = bands(&dialog).first();
    QCOMPARE(band->shape(), QRubberBand::Rectangle);
    // As a sibling of the control, the band shares the control's coordinate system, which is what
    // makes the expectedBand comparison valid.
    QCOMPARE(band->parentWidget(), dialog.autoIndent->parentWidget());
    QVERIFY(!band->isWindow());
    QVERIFY(band->isVisible());
    QCOMPARE(band->geometry(), expectedBand(dialog.autoIndent));
    QCOMPARE(band->geometry().left(), dialog.autoIndent->x() - (scale == 1.0 ? 4 : 6));
    // Each of the three colour groups must give the band a blue highlight brush, so it looks the
    // same whether the window is active or not.
    for (QPalette::ColorGroup group : { QPalette::Active, QPalette::Inactive, QPalette::Disabled })
        QCOMPARE(band->palette().brush(group, QPalette::Highlight), QBrush(Qt::blue));

    // Back to the first page, into a group box: the same band moves along.
    highlighter.highlightWidget(QStringLiteral("Show grid - Display [Grid]"));
    QCOMPARE(dialog.stack->currentIndex(), 0);
    QCOMPARE(bands(&dialog).size(), 1);
    QCOMPARE(bands(&dialog).first(), band.data());
    QCOMPARE(band->parentWidget(), dialog.showGrid->parentWidget());
    QCOMPARE(band->geometry(), expectedBand(dialog.showGrid));
    QVERIFY(band->isVisible());

    // An entry that is not there changes nothing.
    highlighter.highlightWidget(QStringLiteral("Show grid"));
    QCOMPARE(dialog.stack->currentIndex(), 0);
    QVERIFY(band->isVisible());
}

void tst_WID_WidgetHighlighter::scrollsIntoView()
{
    PreferencesDialog dialog;
    WID_WidgetHighlighter highlighter(&dialog);
    highlighter.init(dialog.search, dialog.list, dialog.stack);
    QVERIFY(dialog.showActive());
    QScrollBar* bar = dialog.scrollArea->verticalScrollBar();

    highlighter.highlightWidget(QStringLiteral("Expert mode - Advanced [Expert]"));
    QCOMPARE(dialog.stack->currentIndex(), 2);
    QVERIFY(bar->maximum() > 0);
    QVERIFY(bar->value() > 0);
    QWidget* viewport = dialog.scrollArea->viewport();
    // Maps the control's origin into viewport coordinates; the rectangle has to lie fully inside
    // the viewport. On failure the message prints its y and the viewport height.
    const QRect shown(dialog.expertMode->mapTo(viewport, QPoint(0, 0)), dialog.expertMode->size());
    QVERIFY2(viewport->rect().contains(shown),
        qPrintable(QStringLiteral("%1 %2").arg(shown.y()).arg(viewport->height())));
    QRubberBand* band = bands(&dialog).first();
    QCOMPARE(band->parentWidget(), dialog.expertMode->parentWidget());
    QCOMPARE(band->geometry(), expectedBand(dialog.expertMode));

    // Option 0 sits at the very top, so highlighting it has to scroll back to 0.
    highlighter.highlightWidget(QStringLiteral("Option 0 - Advanced []"));
    QCOMPARE(bar->value(), 0);
}

void tst_WID_WidgetHighlighter::pageWithoutListItem()
{
    PreferencesDialog dialog;
    // A row whose name is empty (not missing) still leads to its page.
    dialog.list->item(2)->setText(QStringLiteral(""));
    WID_WidgetHighlighter highlighter(&dialog);
    highlighter.init(dialog.search, dialog.list, dialog.stack);
    const QStringList entries = searchList(dialog.search);
    QVERIFY(entries.contains(QStringLiteral("Orphan -  []")));
    QVERIFY(entries.contains(QStringLiteral("Expert mode -  [Expert]")));
    QVERIFY(dialog.showActive());
    dialog.search->setFocus();
    QTRY_VERIFY(dialog.search->hasFocus());

    // The page without a row cannot be shown: nothing happens.
    highlighter.highlightWidget(QStringLiteral("Orphan -  []"));
    QCOMPARE(dialog.list->currentRow(), 0);
    QVERIFY(bands(&dialog).isEmpty());
    // With no control highlighted, selectWidget must leave the focus in the search field.
    highlighter.selectWidget(QString());
    QVERIFY(dialog.search->hasFocus());

    highlighter.highlightWidget(QStringLiteral("Expert mode -  [Expert]"));
    QCOMPARE(dialog.list->currentRow(), 2);
    QCOMPARE(bands(&dialog).size(), 1);
}

void tst_WID_WidgetHighlighter::duplicatesStandForTheLastOne()
{
    PreferencesDialog dialog;
    WID_WidgetHighlighter highlighter(&dialog);
    highlighter.init(dialog.search, dialog.list, dialog.stack);
    QVERIFY(dialog.showActive());
    highlighter.highlightWidget(QStringLiteral("Twin - Editing []"));
    QVERIFY(dialog.twin1->geometry() != dialog.twin2->geometry());
    QCOMPARE(bands(&dialog).first()->geometry(), expectedBand(dialog.twin2));
    // The argument here does not name the twin, yet the twin gets focus: selectWidget acts on the
    // control from the last highlight.
    highlighter.selectWidget(QStringLiteral("anything"));
    QTRY_VERIFY(dialog.twin2->hasFocus());
}

void tst_WID_WidgetHighlighter::timerRestartsAndHides()
{
    PreferencesDialog dialog;
    WID_WidgetHighlighter highlighter(&dialog);
    highlighter.init(dialog.search, dialog.list, dialog.stack);
    QVERIFY(dialog.showActive());

    highlighter.highlightWidget(QStringLiteral("Dots - Display []"));
    // The highlighter's hide timer is its only QTimer child: single shot, 1500 ms.
    auto* timer = highlighter.findChild<QTimer*>();
    QVERIFY(timer);
    QVERIFY(timer->isSingleShot());
    QCOMPARE(timer->interval(), 1500);
    QVERIFY(timer->isActive());
    QRubberBand* band = bands(&dialog).first();

    // A second highlight within the period moves the band and starts the
    // period again.
    QTRY_VERIFY(timer->remainingTime() < 1000);
    QVERIFY(band->isVisible());
    highlighter.highlightWidget(QStringLiteral("Show grid - Display [Grid]"));
    QElapsedTimer sinceLast;
    sinceLast.start();
    // Above 1400 ms left means the second highlight restarted the full period.
    QVERIFY(timer->remainingTime() > 1400);
    QCOMPARE(band->geometry(), expectedBand(dialog.showGrid));
    QVERIFY(band->isVisible());

    QTRY_VERIFY_WITH_TIMEOUT(!band->isVisible(), 5000);
    // The band must not hide before about one full period after the second highlight; the hide
    // does not delete it, so one band remains.
    QVERIFY2(sinceLast.elapsed() >= 1400, qPrintable(QString::number(sinceLast.elapsed())));
    QCOMPARE(bands(&dialog).size(), 1);
}

void tst_WID_WidgetHighlighter::selectWidgetFocuses()
{
    PreferencesDialog dialog;
    WID_WidgetHighlighter highlighter(&dialog);
    highlighter.init(dialog.search, dialog.list, dialog.stack);
    QVERIFY(dialog.showActive());
    dialog.search->setFocus();
    QTRY_VERIFY(dialog.search->hasFocus());

    // Nothing highlighted yet: nothing to focus.
    highlighter.selectWidget(QStringLiteral("Wrap lines - Editing []"));
    QVERIFY(dialog.search->hasFocus());

    // FocusRecorder collects the focus reasons wrapLines receives; exactly one focus-in with
    // OtherFocusReason is expected.
    FocusRecorder focus(dialog.wrapLines);
    highlighter.highlightWidget(QStringLiteral("Wrap lines - Editing []"));
    highlighter.selectWidget(QString());
    QTRY_VERIFY(dialog.wrapLines->hasFocus());
    QCOMPARE(focus.reasons, QList<Qt::FocusReason>({ Qt::OtherFocusReason }));
}

void tst_WID_WidgetHighlighter::selectWidgetAfterTheControlIsGone()
{
    PreferencesDialog dialog;
    WID_WidgetHighlighter highlighter(&dialog);
    highlighter.init(dialog.search, dialog.list, dialog.stack);
    QVERIFY(dialog.showActive());
    dialog.search->setFocus();
    QTRY_VERIFY(dialog.search->hasFocus());

    highlighter.highlightWidget(QStringLiteral("Wrap lines - Editing []"));
    QCOMPARE(dialog.stack->currentIndex(), 1);
    // With the highlighted control deleted, selectWidget must leave the focus where it was.
    delete dialog.wrapLines;
    highlighter.selectWidget(QString());
    QVERIFY(dialog.search->hasFocus());

    // Its entry is still listed but leads nowhere.
    dialog.list->setCurrentRow(0);
    // The entry still comes from init, but it must not switch pages any more: row 0 stays current.
    highlighter.highlightWidget(QStringLiteral("Wrap lines - Editing []"));
    QCOMPARE(dialog.list->currentRow(), 0);
}

void tst_WID_WidgetHighlighter::deletingTheHighlighterTakesTheBand()
{
    PreferencesDialog dialog;
    QVERIFY(dialog.showActive());
    // Without a parent, this highlighter's lifetime is set by the test alone, so the band's fate
    // can be checked on deleting it.
    auto* highlighter = new WID_WidgetHighlighter(nullptr);
    highlighter->init(dialog.search, dialog.list, dialog.stack);
    highlighter->highlightWidget(QStringLiteral("Dots - Display []"));
    QPointer<QRubberBand> band = bands(&dialog).first();
    QPointer<QTimer> timer = highlighter->findChild<QTimer*>();
    QVERIFY(band && band->isVisible() && timer && timer->isActive());

    delete highlighter;
    // Deleting the highlighter must delete the band it made in the dialog, and its timer.
    QVERIFY(band.isNull());
    QVERIFY(timer.isNull());
    QVERIFY(bands(&dialog).isEmpty());
    // The field no longer reaches the highlighter.
    QMetaObject::invokeMethod(
        dialog.search, "highlighted", Q_ARG(QString, QStringLiteral("Dots - Display []")));
    QVERIFY(bands(&dialog).isEmpty());
}

void tst_WID_WidgetHighlighter::bandParentDeleted()
{
    PreferencesDialog dialog;
    WID_WidgetHighlighter highlighter(&dialog);
    highlighter.init(dialog.search, dialog.list, dialog.stack);
    QVERIFY(dialog.showActive());

    highlighter.highlightWidget(QStringLiteral("Show grid - Display [Grid]"));
    QPointer<QRubberBand> band = bands(&dialog).first();
    QCOMPARE(band->parentWidget(), dialog.showGrid->parentWidget());
    // The band is a child of the group box, so deleting the box deletes the band; the
    // highlighter's hide timer is still running at that point.
    delete dialog.showGrid->parentWidget(); // the group box, with the band
    QVERIFY(band.isNull());

    // The timer firing now touches nothing, and the next highlight brings a
    // new band that the timer hides again.
    QTRY_VERIFY_WITH_TIMEOUT(!highlighter.findChild<QTimer*>()->isActive(), 5000);
    highlighter.highlightWidget(QStringLiteral("Dots - Display []"));
    QCOMPARE(bands(&dialog).size(), 1);
    QRubberBand* fresh = bands(&dialog).first();
    QCOMPARE(fresh->geometry(), expectedBand(dialog.dots));
    QVERIFY(fresh->isVisible());
    QTRY_VERIFY_WITH_TIMEOUT(!fresh->isVisible(), 5000);
}

void tst_WID_WidgetHighlighter::dialogDeletedFirst()
{
    // Both the dialog and the highlighter have no parent, so the dialog can be deleted first while
    // the highlighter stays alive.
    auto* dialog = new PreferencesDialog;
    auto* highlighter = new WID_WidgetHighlighter(nullptr);
    highlighter->init(dialog->search, dialog->list, dialog->stack);
    dialog->show();
    highlighter->highlightWidget(QStringLiteral("Dots - Display []"));
    highlighter->selectWidget(QString());
    delete dialog;

    highlighter->highlightWidget(QStringLiteral("Dots - Display []"));
    highlighter->selectWidget(QString());
    // No band was left behind as a window of its own.
    const QWidgetList windows = QApplication::topLevelWidgets();
    QVERIFY(std::none_of(windows.cbegin(), windows.cend(),
        [](QWidget* widget) { return qobject_cast<QRubberBand*>(widget) != nullptr; }));
    delete highlighter;
}

void tst_WID_WidgetHighlighter::chooseThroughTheField()
{
    PreferencesDialog dialog;
    WID_WidgetHighlighter highlighter(&dialog);
    highlighter.init(dialog.search, dialog.list, dialog.stack);
    QVERIFY(dialog.showActive());
    dialog.search->setFocus();
    QTRY_VERIFY(dialog.search->hasFocus());

    // Only "Expert mode - Advanced [Expert]" contains "expert", so the popup holds one row.
    QTest::keyClicks(dialog.search, QStringLiteral("expert"));
    QAbstractItemView* popup = dialog.search->completer()->popup();
    QTRY_VERIFY(popup->isVisible());
    QCOMPARE(popup->model()->rowCount(), 1);

    // Moving onto the line shows the control; Return gives it the focus.
    QTest::keyClick(popup, Qt::Key_Down);
    QCOMPARE(dialog.stack->currentIndex(), 2);
    QVERIFY(bands(&dialog).first()->isVisible());
    QCOMPARE(bands(&dialog).first()->parentWidget(), dialog.expertMode->parentWidget());
    QTest::keyClick(popup, Qt::Key_Return);
    QTRY_VERIFY(dialog.expertMode->hasFocus());
    QCOMPARE(dialog.search->text(), QStringLiteral("Expert mode - Advanced [Expert]"));
}

void tst_WID_WidgetHighlighter::placeholdersInTextsStayText()
{
    // Texts that look like argument markers are joined as they read: the
    // control's text is not a format for the page name and the group title.
    QWidget dialog;
    auto* list = new QListWidget(&dialog);
    auto* stack = new QStackedWidget(&dialog);
    auto* search = new WID_SearchLineEditWithPopup(&dialog);
    // Each text contains %1 or %2. If any of them were used as a format for arg(), the entry would
    // change, so it is compared exactly as the texts read.
    list->addItem(QStringLiteral("Page %2"));
    auto* page = new QWidget;
    stack->addWidget(page);
    auto* group = new QGroupBox(QStringLiteral("Group %1"), page);
    auto* check = new QCheckBox(QStringLiteral("Use %1 of %2"), group);
    (new QVBoxLayout(group))->addWidget(check);
    list->setCurrentRow(0);

    WID_WidgetHighlighter highlighter(&dialog);
    highlighter.init(search, list, stack);
    const QString entry = QStringLiteral("Use %1 of %2 - Page %2 [Group %1]");
    QCOMPARE(searchList(search), QStringList { entry });
    highlighter.highlightWidget(entry);
    QCOMPARE(bands(&dialog).size(), 1);
    QCOMPARE(bands(&dialog).first()->parentWidget(), group);
}

QTEST_MAIN(tst_WID_WidgetHighlighter)
#include "tst_wid_widgethighlighter.moc"
