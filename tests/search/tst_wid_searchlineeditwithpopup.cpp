// SPDX-License-Identifier: MIT
#include "search/wid_searchlineeditwithpopup.h"
#include "searchtestutils.h"

#include <QAbstractItemView>
#include <QCompleter>
#include <QDialog>
#include <QPushButton>
#include <QSignalSpy>
#include <QStringListModel>
#include <QTest>
#include <QVBoxLayout>

// QtTest runs each private slot as a test function, and a slot named X_data supplies the rows that
// X is then run once for, with QFETCH reading each row's columns.
class tst_WID_SearchLineEditWithPopup : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();

    void construction();
    void typingFiltersThePopup_data();
    void typingFiltersThePopup();
    void onlyEditsRefilter();
    void popupSignalsAreForwarded();
    void forwardingSurvivesFocusChanges();
    void focusSelectsAll_data();
    void focusSelectsAll();
    void keys_data();
    void keys();
    void returnDoesNotPressTheDefaultButton();
    void keysOnAnOpenPopup();

private:
    // Lives for the whole run; initTestCase must create and install it before any test checks the
    // search icon's colour.
    SearchIconFixture icons;
};

namespace {

QStringList modelEntries(WID_SearchLineEditWithPopup& edit)
{
    // qobject_cast gives null when the completer's model is not a QStringListModel; the "<no
    // model>" entry then makes the caller's QCOMPARE fail with readable output instead of
    // crashing.
    auto* model = qobject_cast<QStringListModel*>(edit.completer()->model());
    return model ? model->stringList() : QStringList({ QStringLiteral("<no model>") });
}

// What the popup itself lists.
QStringList popupEntries(WID_SearchLineEditWithPopup& edit)
{
    QStringList result;
    // This is the completer's completion model, not its source model, so the result is what the
    // popup would really show after any filtering the completer itself applies.
    QAbstractItemModel* model = edit.completer()->completionModel();
    for (int row = 0; row < model->rowCount(); ++row)
        result << model->index(row, 0).data().toString();
    return result;
}

// A window with the field and a plain line edit to move the focus to.
struct Window
{
    Window()
    {
        // The layout and both child widgets are parented to widget, so they are all destroyed with
        // the Window.
        auto* layout = new QVBoxLayout(&widget);
        edit = new WID_SearchLineEditWithPopup(&widget, "search");
        other = new QLineEdit(&widget);
        layout->addWidget(edit);
        layout->addWidget(other);
    }

    bool showActive()
    {
        widget.show();
        widget.activateWindow();
        // Returns false if the window does not become active before the timeout; keyboard focus
        // and popups need an active window, so callers QVERIFY the result.
        return QTest::qWaitForWindowActive(&widget);
    }

    QWidget widget;
    WID_SearchLineEditWithPopup* edit = nullptr;
    QLineEdit* other = nullptr;
};

// "Grid Size" appears twice on purpose, so the filter expectations can check that duplicate
// entries survive filtering.
const QStringList gridEntries = { QStringLiteral("Grid Size"), QStringLiteral("Snap to grid"),
    QStringLiteral("Width (mm)"), QStringLiteral("Show rulers"), QStringLiteral("Grid Size") };

} // namespace

void tst_WID_SearchLineEditWithPopup::initTestCase()
{
    // create() must succeed before install(); construction() later compares the search icon's
    // colour against searchColor.
    QVERIFY(icons.create());
    icons.install();
}

void tst_WID_SearchLineEditWithPopup::cleanupTestCase()
{
    // QtTest calls this once, after the last test function has run.
    VorlaneBaseCore::resetToDefaults();
}

void tst_WID_SearchLineEditWithPopup::construction()
{
    QWidget parent;
    WID_SearchLineEditWithPopup edit(&parent, "finder");
    QCOMPARE(edit.objectName(), QStringLiteral("finder"));
    QCOMPARE(edit.placeholderText(), QStringLiteral("Search"));
    QCOMPARE(iconColor(edit.searchIcon()), searchColor);

    QCompleter* completer = edit.completer();
    QVERIFY(completer);
    // Both the completer and its model are parented to the edit, so they are deleted together with
    // it.
    QCOMPARE(completer->parent(), &edit);
    QCOMPARE(completer->caseSensitivity(), Qt::CaseInsensitive);
    QCOMPARE(completer->completionMode(), QCompleter::UnfilteredPopupCompletion);
    auto* model = qobject_cast<QStringListModel*>(completer->model());
    QVERIFY(model);
    QCOMPARE(model->parent(), &edit);
    QVERIFY(model->stringList().isEmpty());

    // A second call replaces the list rather than appending to it.
    edit.initSearchList(gridEntries);
    QCOMPARE(modelEntries(edit), gridEntries);
    edit.initSearchList({ QStringLiteral("Other") });
    QCOMPARE(modelEntries(edit), QStringList({ QStringLiteral("Other") }));

    MapTranslator translator(
        "WID_SearchLineEditWithPopup", { { QStringLiteral("Search"), QStringLiteral("Suchen") } });
    QCoreApplication::installTranslator(&translator);
    // A fresh widget is built while the translator is installed, so its placeholder is looked up
    // under the "WID_SearchLineEditWithPopup" context; the translator is removed before comparing,
    // so a failed check does not leave it installed.
    const QString translated = WID_SearchLineEditWithPopup().placeholderText();
    QCoreApplication::removeTranslator(&translator);
    QCOMPARE(translated, QStringLiteral("Suchen"));
}

void tst_WID_SearchLineEditWithPopup::typingFiltersThePopup_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QStringList>("expected");

    const QString size = QStringLiteral("Grid Size");
    const QString snap = QStringLiteral("Snap to grid");
    // The typed text is split into words, and an entry is kept when every word occurs in it,
    // ignoring case. "GRID" matches both Grid Size copies and "Snap to grid", in list order.
    QTest::newRow("any case") << QStringLiteral("GRID") << QStringList({ size, snap, size });
    QTest::newRow("two words") << QStringLiteral("grid si") << QStringList({ size, size });
    QTest::newRow("any order") << QStringLiteral("size grid") << QStringList({ size, size });
    // "ri" and "ize" are both found inside "Grid Size", so matching is by substring and not by
    // word start.
    QTest::newRow("inside words") << QStringLiteral("ri ize") << QStringList({ size, size });
    // "grid" and "rid" both match the same "grid" in "Snap to grid", so words may overlap.
    QTest::newRow("overlapping words") << QStringLiteral("grid rid") << QStringList({ size, snap, size });
    // Whitespace alone yields no words, so no entry is filtered out.
    QTest::newRow("blank") << QStringLiteral("   ") << gridEntries;
    QTest::newRow("no match") << QStringLiteral("grid colour") << QStringList();
    // Words are plain text here, unlike defaultFilter().
    QTest::newRow("parentheses are text")
        << QStringLiteral("(mm)") << QStringList({ QStringLiteral("Width (mm)") });
    // No entry contains a literal ".", so nothing matches; the dot is not a wildcard.
    QTest::newRow("dot is a dot") << QStringLiteral("g.id") << QStringList();
    // The trailing space adds no empty word, so "snap " filters like "snap".
    QTest::newRow("trailing space") << QStringLiteral("snap ") << QStringList({ snap });
}

void tst_WID_SearchLineEditWithPopup::typingFiltersThePopup()
{
    QFETCH(QString, typed);
    QFETCH(QStringList, expected);

    Window window;
    window.edit->initSearchList(gridEntries);
    QVERIFY(window.showActive());
    window.edit->setFocus();
    QTest::keyClicks(window.edit, typed);
    QCOMPARE(window.edit->text(), typed);
    QCOMPARE(modelEntries(*window.edit), expected);
    // Comparing both the source list and the popup shows that the filtering lives in the model and
    // the popup passes it through unchanged.
    QCOMPARE(popupEntries(*window.edit), expected);
    // Polled, because the popup may appear only after further event processing; with no match it
    // is not expected at all.
    if (!expected.isEmpty())
        QTRY_VERIFY(window.edit->completer()->popup()->isVisible());

    // Emptying the field offers everything again.
    window.edit->selectAll();
    // Unlike Escape, Backspace over the selection is a user edit, so it refilters, and the empty
    // text restores every entry.
    QTest::keyClick(window.edit, Qt::Key_Backspace);
    QCOMPARE(modelEntries(*window.edit), gridEntries);
}

void tst_WID_SearchLineEditWithPopup::onlyEditsRefilter()
{
    WID_SearchLineEditWithPopup edit;
    edit.initSearchList(gridEntries);
    // setText() is a programmatic change, not an edit, so the list stays whole.
    edit.setText(QStringLiteral("snap"));
    QCOMPARE(modelEntries(edit), gridEntries);

    // The field now reads "snap t", which only "Snap to grid" matches.
    QTest::keyClicks(&edit, QStringLiteral(" t"));
    QCOMPARE(modelEntries(edit), QStringList({ QStringLiteral("Snap to grid") }));

    // A new list while text is present is shown whole until the next edit.
    const QStringList next = { QStringLiteral("Snap to guides"), QStringLiteral("Guides") };
    edit.initSearchList(next);
    QCOMPARE(modelEntries(edit), next);
    // "snap to" matches "Snap to guides" but not "Guides", which lacks "snap".
    QTest::keyClick(&edit, Qt::Key_O);
    QCOMPARE(modelEntries(edit), QStringList({ QStringLiteral("Snap to guides") }));

    // Escape clears the field but is not an edit: the filter stays.
    QTest::keyClick(&edit, Qt::Key_Escape);
    QVERIFY(edit.text().isEmpty());
    QCOMPARE(modelEntries(edit), QStringList({ QStringLiteral("Snap to guides") }));
}

void tst_WID_SearchLineEditWithPopup::popupSignalsAreForwarded()
{
    Window window;
    window.edit->initSearchList(gridEntries);
    QVERIFY(window.showActive());
    window.edit->setFocus();
    QTRY_VERIFY(window.edit->hasFocus());

    // The spies connect by signal signature on the edit itself, so they only fire if it re-emits
    // the completer's signals; isValid() is false if no such signal exists.
    QSignalSpy highlighted(window.edit, SIGNAL(highlighted(QString)));
    QSignalSpy activated(window.edit, SIGNAL(activated(QString)));
    QVERIFY(highlighted.isValid());
    QVERIFY(activated.isValid());

    QTest::keyClicks(window.edit, QStringLiteral("grid"));
    QAbstractItemView* popup = window.edit->completer()->popup();
    QTRY_VERIFY(popup->isVisible());
    QTest::keyClick(popup, Qt::Key_Down);
    QTest::keyClick(popup, Qt::Key_Down);
    // The "grid" filter lists Grid Size, Snap to grid and Grid Size, so two Down presses highlight
    // the first and then the second entry.
    QCOMPARE(highlighted.count(), 2);
    QCOMPARE(highlighted.at(0).at(0).toString(), QStringLiteral("Grid Size"));
    QCOMPARE(highlighted.at(1).at(0).toString(), QStringLiteral("Snap to grid"));
    QCOMPARE(activated.count(), 0);

    QTest::keyClick(popup, Qt::Key_Return);
    QCOMPARE(activated.count(), 1);
    QCOMPARE(activated.at(0).at(0).toString(), QStringLiteral("Snap to grid"));
    // After activation the chosen entry's text is placed in the field.
    QTRY_VERIFY(!popup->isVisible());
    QCOMPARE(window.edit->text(), QStringLiteral("Snap to grid"));
}

void tst_WID_SearchLineEditWithPopup::forwardingSurvivesFocusChanges()
{
    Window window;
    window.edit->initSearchList(gridEntries);
    QVERIFY(window.showActive());
    QSignalSpy highlighted(window.edit, SIGNAL(highlighted(QString)));
    QVERIFY(highlighted.isValid());

    // In and out twice: the line edit drops the completer's connections on
    // the way out, and the way in must bring them back exactly once.
    for (int round = 0; round < 2; ++round) {
        // Tab focus in and out is repeated twice, so reconnecting on every focus-in can be seen
        // not to stack connections.
        window.edit->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(window.edit->hasFocus());
        window.other->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(window.other->hasFocus());
    }
    // Mouse focus does not select all text, and clear() empties the field anyway, so the typed
    // text starts from nothing.
    window.edit->setFocus(Qt::MouseFocusReason);
    QTRY_VERIFY(window.edit->hasFocus());
    window.edit->clear();
    QTest::keyClicks(window.edit, QStringLiteral("snap"));
    QAbstractItemView* popup = window.edit->completer()->popup();
    QTRY_VERIFY(popup->isVisible());
    QTest::keyClick(popup, Qt::Key_Down);
    // Exactly one emission: a lost connection would give zero, and a connection made twice would
    // give two.
    QCOMPARE(highlighted.count(), 1);
    QCOMPARE(highlighted.at(0).at(0).toString(), QStringLiteral("Snap to grid"));
}

void tst_WID_SearchLineEditWithPopup::focusSelectsAll_data()
{
    QTest::addColumn<int>("reason");
    QTest::addColumn<bool>("selectsAll");
    // Of these reasons, only OtherFocusReason is expected to select the whole text.
    QTest::newRow("other") << int(Qt::OtherFocusReason) << true;
    QTest::newRow("mouse") << int(Qt::MouseFocusReason) << false;
    QTest::newRow("popup") << int(Qt::PopupFocusReason) << false;
    QTest::newRow("active window") << int(Qt::ActiveWindowFocusReason) << false;
}

void tst_WID_SearchLineEditWithPopup::focusSelectsAll()
{
    QFETCH(int, reason);
    QFETCH(bool, selectsAll);

    Window window;
    QVERIFY(window.showActive());
    window.other->setFocus();
    QTRY_VERIFY(window.other->hasFocus());
    window.edit->setText(QStringLiteral("grid size"));
    window.edit->deselect();
    // A cursor at 2 with no selection makes either outcome observable: full selection, or the
    // cursor left untouched.
    window.edit->setCursorPosition(2);
    FocusRecorder focus(window.edit);

    window.edit->setFocus(Qt::FocusReason(reason));
    QTRY_VERIFY(window.edit->hasFocus());
    // Exactly one focus-in with the requested reason, so the selection is not caused by a second
    // focus change.
    QCOMPARE(focus.reasons, QList<Qt::FocusReason>({ Qt::FocusReason(reason) }));
    if (selectsAll) {
        // Scheduled to run once the focus change has completed.
        QTRY_COMPARE(window.edit->selectedText(), QStringLiteral("grid size"));
    } else {
        // Let any scheduled selection run before looking.
        QCoreApplication::processEvents();
        QVERIFY(window.edit->selectedText().isEmpty());
        QCOMPARE(window.edit->cursorPosition(), 2);
    }
}

void tst_WID_SearchLineEditWithPopup::keys_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("textAfter");
    QTest::addColumn<bool>("reachesParent");
    QTest::addColumn<int>("returnPressed");

    // Return is handled by the field: returnPressed fires once and the key does not propagate to
    // the parent.
    QTest::newRow("return is consumed") << int(Qt::Key_Return) << QStringLiteral("grid") << false << 1;
    // Enter also emits returnPressed but then propagates to the parent.
    QTest::newRow("enter goes on") << int(Qt::Key_Enter) << QStringLiteral("grid") << true << 1;
    // Escape empties the field, emits nothing, and does not propagate.
    QTest::newRow("escape clears") << int(Qt::Key_Escape) << QString() << false << 0;
    // This row expects the key to reach the parent with the text unchanged and no returnPressed.
    QTest::newRow("tab goes on") << int(Qt::Key_F5) << QStringLiteral("grid") << true << 0;
}

void tst_WID_SearchLineEditWithPopup::keys()
{
    QFETCH(int, key);
    QFETCH(QString, textAfter);
    QFETCH(bool, reachesParent);
    QFETCH(int, returnPressed);

    QWidget parent;
    // Parented to parent, so keys the edit leaves unaccepted propagate there, where KeyRecorder
    // collects them.
    auto* edit = new WID_SearchLineEditWithPopup(&parent);
    edit->setText(QStringLiteral("grid"));
    KeyRecorder parentKeys(&parent);
    QSignalSpy pressed(edit, SIGNAL(returnPressed()));
    QVERIFY(pressed.isValid());

    QTest::keyClick(edit, Qt::Key(key));
    QCOMPARE(edit->text(), textAfter);
    QCOMPARE(parentKeys.keys.contains(key), reachesParent);
    QCOMPARE(pressed.count(), returnPressed);
}

void tst_WID_SearchLineEditWithPopup::returnDoesNotPressTheDefaultButton()
{
    QDialog dialog;
    auto* layout = new QVBoxLayout(&dialog);
    auto* edit = new WID_SearchLineEditWithPopup(&dialog);
    auto* plain = new WID_SearchLineEdit(&dialog);
    auto* ok = new QPushButton(QStringLiteral("OK"), &dialog);
    ok->setDefault(true);
    layout->addWidget(edit);
    layout->addWidget(plain);
    layout->addWidget(ok);
    QSignalSpy clicked(ok, SIGNAL(clicked()));
    QVERIFY(clicked.isValid());
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));

    // The plain search field lets Return through to the default button...
    plain->setText(QStringLiteral("grid"));
    QTest::keyClick(plain, Qt::Key_Return);
    // Polled, because the default button's click may be delivered after the key event itself
    // returns.
    QTRY_COMPARE(clicked.count(), 1);

    // ...the one with the popup does not.
    edit->setText(QStringLiteral("grid"));
    QTest::keyClick(edit, Qt::Key_Return);
    // The button is checked both at once and after processEvents(), so neither an immediate press
    // nor a queued click goes unnoticed.
    QVERIFY(!ok->isDown());
    QCoreApplication::processEvents();
    QCOMPARE(clicked.count(), 1);
    QCOMPARE(edit->text(), QStringLiteral("grid"));
    // The dialog stays open, so Return did not accept it either.
    QVERIFY(dialog.isVisible());
}

void tst_WID_SearchLineEditWithPopup::keysOnAnOpenPopup()
{
    QDialog dialog;
    auto* layout = new QVBoxLayout(&dialog);
    auto* edit = new WID_SearchLineEditWithPopup(&dialog);
    auto* ok = new QPushButton(QStringLiteral("OK"), &dialog);
    ok->setDefault(true);
    layout->addWidget(edit);
    layout->addWidget(ok);
    edit->initSearchList(gridEntries);
    QSignalSpy activated(edit, SIGNAL(activated(QString)));
    QVERIFY(activated.isValid());
    dialog.show();
    dialog.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    edit->setFocus();
    QTRY_VERIFY(edit->hasFocus());
    QAbstractItemView* popup = edit->completer()->popup();

    // Return chooses the current entry, whether the popup or the field gets
    // the key, and closes the popup without pressing the default button.
    for (QWidget* target : { static_cast<QWidget*>(popup), static_cast<QWidget*>(edit) }) {
        activated.clear();
        edit->clear();
        // "snap" leaves only "Snap to grid", so the single Down press makes it the current entry.
        QTest::keyClicks(edit, QStringLiteral("snap"));
        QTRY_VERIFY(popup->isVisible());
        QTest::keyClick(popup, Qt::Key_Down);
        QTest::keyClick(target, Qt::Key_Return);
        QCOMPARE(activated.count(), 1);
        QCOMPARE(activated.at(0).at(0).toString(), QStringLiteral("Snap to grid"));
        // Checked without polling: the popup must already be closed when the key event returns.
        QVERIFY(!popup->isVisible());
        QCOMPARE(edit->text(), QStringLiteral("Snap to grid"));
        QVERIFY(!ok->isDown());
    }

    // Before any move the popup's current entry is its first line, as
    // Qt's completer has it: Return takes that one.
    activated.clear();
    edit->clear();
    // "grid" lists three entries, and Return is pressed with no prior move, so the first line,
    // "Grid Size", is taken.
    QTest::keyClicks(edit, QStringLiteral("grid"));
    QTRY_VERIFY(popup->isVisible());
    QTest::keyClick(popup, Qt::Key_Return);
    QVERIFY(!popup->isVisible());
    QCOMPARE(activated.count(), 1);
    QCOMPARE(activated.at(0).at(0).toString(), QStringLiteral("Grid Size"));
    QVERIFY(!ok->isDown());

    // Escape empties the field and closes the popup; the dialog stays.
    QTest::keyClicks(edit, QStringLiteral(" s"));
    QTRY_VERIFY(popup->isVisible());
    QTest::keyClick(popup, Qt::Key_Escape);
    QVERIFY(edit->text().isEmpty());
    QVERIFY(!popup->isVisible());
    QVERIFY(dialog.isVisible());
}

// Creates the application object that widget tests need, then runs every test function in the
// order declared.
QTEST_MAIN(tst_WID_SearchLineEditWithPopup)
#include "tst_wid_searchlineeditwithpopup.moc"
