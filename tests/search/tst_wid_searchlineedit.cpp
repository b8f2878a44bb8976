// SPDX-License-Identifier: MIT
#include "host/ut_dpi.h"
#include "search/wid_searchlineedit.h"
#include "search/wid_searchlineeditwithpopup.h"
#include "search/wid_widgethighlighter.h"
#include "searchtestutils.h"
#include "vw_messagerecorder.h"

#include <QDialog>
#include <QMetaMethod>
#include <QSignalSpy>
#include <QStyle>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

// Tests the search field: its icons and their button, descriptions, keys, geometry, the word
// filter under normal and hostile input, and the meta-methods hosts reach by name.
class tst_WID_SearchLineEdit : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanupTestCase();

    void construction_data();
    void construction();
    void iconFollowsText();
    void setIconsShowAtOnce();
    void missingIcons();
    void accessibility();
    void translatedDescriptions();
    void keys_data();
    void keys();
    void buttonGeometry_data();
    void buttonGeometry();
    void defaultFilter_data();
    void defaultFilter();
    void defaultFilterFollowsText();
    void hostileInput_data();
    void hostileInput();
    void metaObjects_data();
    void metaObjects();

private:
    // Made once in initTestCase() and installed again before each test.
    SearchIconFixture icons;
};

namespace {

// findChild() searches recursively and returns the first tool button found, which the tests take
// as the field's button.
QToolButton* buttonOf(WID_SearchLineEdit& edit)
{
    return edit.findChild<QToolButton*>();
}

} // namespace

void tst_WID_SearchLineEdit::initTestCase()
{
    // Without the coloured icons the colour checks could not tell the search icon from the clear
    // one, so the whole test stops.
    QVERIFY(icons.create());
}

void tst_WID_SearchLineEdit::init()
{
    // construction sets 1.5, so each test starts again at 100 %.
    VorlaneBaseCore::setInterfaceScale(1.0);
    // Runs again before each test, after missingIcons has pointed the resource root at an empty
    // directory.
    icons.install();
}

void tst_WID_SearchLineEdit::cleanupTestCase()
{
    VorlaneBaseCore::resetToDefaults();
}

void tst_WID_SearchLineEdit::construction_data()
{
    QTest::addColumn<double>("scale");
    QTest::newRow("100 %") << 1.0;
    QTest::newRow("150 %") << 1.5;
}

void tst_WID_SearchLineEdit::construction()
{
    QFETCH(double, scale);
    VorlaneBaseCore::setInterfaceScale(scale);

    QWidget parent;
    WID_SearchLineEdit edit(&parent, "finder");
    QCOMPARE(edit.parentWidget(), &parent);
    QCOMPARE(edit.objectName(), QStringLiteral("finder"));
    // A field built without a name has an empty object name.
    QVERIFY(WID_SearchLineEdit().objectName().isEmpty());

    QToolButton* button = buttonOf(edit);
    QVERIFY(button);
    QCOMPARE(button->parentWidget(), &edit);
    // The button keeps the arrow cursor instead of the line edit's text cursor.
    QCOMPARE(button->cursor().shape(), Qt::ArrowCursor);
    QCOMPARE(button->styleSheet(),
        QStringLiteral("QToolButton { border: none; padding: 0px; background-color: rgba(255,255,255,0); }"));
    // The 18 by 18 icon size is scaled, so at 150 % it is 27 by 27.
    QCOMPARE(button->iconSize(), UT_DPI::scale(QSize(18, 18)));

    // The padding keeps typed text clear of the button; note the trailing
    // space. It is measured on the bare button, before the icon is set.
    const int frame = edit.style()->pixelMetric(QStyle::PM_DefaultFrameWidth);
    // A bare button with the same style sheet and no icon gives the size hint measured before the
    // icon was set, which the padding is based on.
    QToolButton bare(&parent);
    bare.setStyleSheet(button->styleSheet());
    const QSize buttonHint = bare.sizeHint();
    QCOMPARE(edit.styleSheet(),
        QStringLiteral("QLineEdit { padding-right: %1px; } ")
            .arg(buttonHint.width() + frame + UT_DPI::scale(1)));

    // least is the button hint's height plus scale(2) times the frame width plus scale(2). The
    // minimum size is that or the scaled 60 by 25, whichever is larger in each direction.
    const int least = buttonHint.height() + UT_DPI::scale(2) * frame + UT_DPI::scale(2);
    QCOMPARE(
        edit.minimumSize(), QSize(std::max(UT_DPI::scale(60), least), std::max(UT_DPI::scale(25), least)));
    // The size hints stay the scaled 160 by 25 and 60 by 25, whatever the button needs.
    QCOMPARE(edit.sizeHint(), QSize(UT_DPI::scale(160), UT_DPI::scale(25)));
    QCOMPARE(edit.minimumSizeHint(), QSize(UT_DPI::scale(60), UT_DPI::scale(25)));
    // The icons at 100 % are the icon manager's as made; at other scales
    // they are made at their size scaled, as the button's icon size is.
    const QColor background = button->palette().color(button->backgroundRole());
    WID_IconManager* manager = WID_IconManager::instance();
    for (const auto& [name, shown] : { std::make_pair(QStringLiteral("misc/search.svg"), edit.searchIcon()),
             std::make_pair(QStringLiteral("misc/clear.svg"), edit.clearIcon()) }) {
        // Equal cache keys mean the field holds the very icon the manager gives for that name and
        // background. At 100 % that is the icon as made; otherwise it is made again at the
        // manager's icon size scaled.
        const QIcon asMade = manager->addBlendedIcon(name, background);
        const QIcon expected = scale == 1.0
            ? asMade
            : manager->addBlendedIcon(name, background, UT_DPI::scale(manager->getIconSize(asMade)));
        QCOMPARE(shown.cacheKey(), expected.cacheKey());
    }
    // The empty field starts with the search icon on its button.
    QCOMPARE(button->icon().cacheKey(), edit.searchIcon().cacheKey());
    if (scale == 1.5) {
        // Spelled out once: 160 and 25 at 150 %, halves rounded up.
        QCOMPARE(edit.sizeHint(), QSize(240, 38));
        QCOMPARE(button->iconSize(), QSize(27, 27));
    }
}

// The colours come from the fixture, so the colour of the shown icon tells whether it is the
// search or the clear icon.
void tst_WID_SearchLineEdit::iconFollowsText()
{
    WID_SearchLineEdit edit;
    QToolButton* button = buttonOf(edit);
    QCOMPARE(iconColor(edit.searchIcon()), searchColor);
    QCOMPARE(iconColor(edit.clearIcon()), clearColor);
    QCOMPARE(iconColor(button->icon()), searchColor);

    // Typed text (textEdited and textChanged) and text set by the program.
    QTest::keyClick(&edit, Qt::Key_G);
    QCOMPARE(edit.text(), QStringLiteral("g"));
    QCOMPARE(iconColor(button->icon()), clearColor);
    QTest::keyClick(&edit, Qt::Key_Backspace);
    QCOMPARE(iconColor(button->icon()), searchColor);
    edit.setText(QStringLiteral("grid"));
    QCOMPARE(iconColor(button->icon()), clearColor);

    // The button clears the field and the icon goes back.
    QSignalSpy changed(&edit, SIGNAL(textChanged(QString)));
    QVERIFY(changed.isValid());
    QTest::mouseClick(button, Qt::LeftButton);
    QVERIFY(edit.text().isEmpty());
    // Clearing by the button emits textChanged exactly once, from "grid" to empty.
    QCOMPARE(changed.count(), 1);
    QCOMPARE(iconColor(button->icon()), searchColor);
}

void tst_WID_SearchLineEdit::setIconsShowAtOnce()
{
    QImage blue(QSize(16, 16), QImage::Format_ARGB32);
    blue.fill(Qt::blue);
    QImage yellow(QSize(16, 16), QImage::Format_ARGB32);
    yellow.fill(Qt::yellow);

    WID_SearchLineEdit edit;
    QToolButton* button = buttonOf(edit);
    // The clear icon shows on the empty field until the text next changes.
    edit.setClearIcon(QIcon(QPixmap::fromImage(blue)));
    QCOMPARE(iconColor(edit.clearIcon()), QColor(Qt::blue));
    QCOMPARE(iconColor(button->icon()), QColor(Qt::blue));
    edit.setText(QStringLiteral("x"));
    QCOMPARE(iconColor(button->icon()), QColor(Qt::blue));
    edit.clear();
    // Clearing the text brings back the search icon, which here is still the fixture's red one.
    QCOMPARE(iconColor(button->icon()), searchColor);

    // And the search icon on a field with text.
    edit.setText(QStringLiteral("x"));
    // Likewise setSearchIcon() shows its icon at once while the field has text, until the next
    // text change picks the clear icon again.
    edit.setSearchIcon(QIcon(QPixmap::fromImage(yellow)));
    QCOMPARE(iconColor(button->icon()), QColor(Qt::yellow));
    edit.setText(QStringLiteral("xy"));
    QCOMPARE(iconColor(button->icon()), QColor(Qt::blue));
    edit.clear();
    QCOMPARE(iconColor(button->icon()), QColor(Qt::yellow));
}

void tst_WID_SearchLineEdit::missingIcons()
{
    // The empty directory is deleted when the test ends; clearing the caches keeps icons loaded by
    // earlier tests from being reused.
    QTemporaryDir empty;
    VorlaneBaseCore::setResourceRoot(empty.path());
    WID_IconManager::instance()->clearCaches();
    MessageRecorder recorder;

    WID_SearchLineEdit edit;
    QVERIFY(edit.searchIcon().isNull());
    QVERIFY(edit.clearIcon().isNull());
    // Each missing icon gives one message and a null icon, and the button still clears the field.
    QCOMPARE(recorder.texts(),
        QStringList({ QStringLiteral("Icon not found: misc/search.svg."),
            QStringLiteral("Icon not found: misc/clear.svg.") }));
    // Still a working field.
    edit.setText(QStringLiteral("x"));
    QTest::mouseClick(buttonOf(edit), Qt::LeftButton);
    QVERIFY(edit.text().isEmpty());
}

void tst_WID_SearchLineEdit::accessibility()
{
    WID_SearchLineEdit edit;
    QToolButton* button = buttonOf(edit);
    QCOMPARE(accessibleText(&edit, QAccessible::Name), QStringLiteral("Search"));
    QCOMPARE(accessibleText(button, QAccessible::Name), QStringLiteral("Search"));
    QCOMPARE(button->toolTip(), QStringLiteral("Search"));

    edit.setText(QStringLiteral("grid"));
    // The button's accessible name and tooltip follow the shown icon; the field's own name stays
    // "Search".
    QCOMPARE(accessibleText(button, QAccessible::Name), QStringLiteral("Clear search"));
    QCOMPARE(button->toolTip(), QStringLiteral("Clear search"));

    QTest::mouseClick(button, Qt::LeftButton);
    QCOMPARE(accessibleText(button, QAccessible::Name), QStringLiteral("Search"));

    // The description follows the icon that setClearIcon() puts up.
    edit.setClearIcon(QIcon());
    QCOMPARE(button->toolTip(), QStringLiteral("Clear search"));
}

void tst_WID_SearchLineEdit::translatedDescriptions()
{
    MapTranslator translator("WID_SearchLineEdit",
        { { QStringLiteral("Search"), QStringLiteral("Suchen") },
            { QStringLiteral("Clear search"), QStringLiteral("Suche leeren") } });
    QCoreApplication::installTranslator(&translator);
    WID_SearchLineEdit edit;
    QToolButton* button = buttonOf(edit);
    const QString fieldName = accessibleText(&edit, QAccessible::Name);
    const QString searchName = accessibleText(button, QAccessible::Name);
    edit.setText(QStringLiteral("grid"));
    const QString clearName = accessibleText(button, QAccessible::Name);
    const QString clearTip = button->toolTip();
    // The translator is removed before the comparisons, so a failing QCOMPARE cannot leave it
    // installed for later tests.
    QCoreApplication::removeTranslator(&translator);

    QCOMPARE(fieldName, QStringLiteral("Suchen"));
    QCOMPARE(searchName, QStringLiteral("Suchen"));
    QCOMPARE(clearName, QStringLiteral("Suche leeren"));
    QCOMPARE(clearTip, QStringLiteral("Suche leeren"));
}

void tst_WID_SearchLineEdit::keys_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("textAfter");
    QTest::addColumn<bool>("reachesParent");

    // Escape clears the text and is used up by the field, even on an empty field. Return passes on
    // to the parent. A typed letter stays in the field.
    QTest::newRow("escape clears") << QStringLiteral("grid") << int(Qt::Key_Escape) << QString() << false;
    QTest::newRow("escape on empty field") << QString() << int(Qt::Key_Escape) << QString() << false;
    QTest::newRow("return goes on") << QStringLiteral("grid") << int(Qt::Key_Return) << QStringLiteral("grid")
                                    << true;
    QTest::newRow("letter stays") << QStringLiteral("grid") << int(Qt::Key_S) << QStringLiteral("grids")
                                  << false;
}

void tst_WID_SearchLineEdit::keys()
{
    QFETCH(QString, text);
    QFETCH(int, key);
    QFETCH(QString, textAfter);
    QFETCH(bool, reachesParent);

    QDialog dialog;
    auto* edit = new WID_SearchLineEdit(&dialog);
    // Installed on the dialog, the recorder sees only the keys the field leaves unaccepted.
    KeyRecorder parentKeys(&dialog);
    QSignalSpy rejected(&dialog, SIGNAL(rejected()));
    QVERIFY(rejected.isValid());
    edit->setText(text);

    QTest::keyClick(edit, Qt::Key(key));
    QCOMPARE(edit->text(), textAfter);
    QCOMPARE(parentKeys.keys.contains(key), reachesParent);
    // Escape in the field never closes the dialog.
    QCOMPARE(rejected.count(), 0);
}

void tst_WID_SearchLineEdit::buttonGeometry_data()
{
    QTest::addColumn<QSize>("size");
    // A wide field, a field taller than wide, and one whose inner width and height differ by an
    // odd amount.
    QTest::newRow("wide") << QSize(200, 30);
    QTest::newRow("narrow") << QSize(60, 100);
    QTest::newRow("narrow, odd difference") << QSize(61, 100);
}

void tst_WID_SearchLineEdit::buttonGeometry()
{
    QFETCH(QSize, size);
    WID_SearchLineEdit edit;
    edit.resize(size);
    edit.show();
    QVERIFY(QTest::qWaitForWindowExposed(&edit));
    QCOMPARE(edit.size(), size);

    // The contents rectangle shrunk by 2 at the left and top, 5 at the right and 4 at the bottom,
    // which is where the button is expected to sit.
    const QRect inner = edit.contentsRect().adjusted(2, 2, -5, -4);
    const QRect button = buttonOf(edit)->geometry();
    // When the field is at least as wide as it is tall, the button is a square as tall as the
    // inner rectangle, at its top right.
    if (size.width() >= size.height()) {
        // A square at the right end.
        QCOMPARE(button.size(), QSize(inner.height(), inner.height()));
        QCOMPARE(button.right(), inner.right());
        QCOMPARE(button.top(), inner.top());
    } else {
        // As wide as the inner rectangle, in its vertical middle.
        QCOMPARE(button.left(), inner.left());
        QCOMPARE(button.width(), inner.width());
        // In a narrow field the button may be one pixel off square, so the space left above and
        // below it can still split evenly, as the next check needs.
        QVERIFY2(qAbs(button.height() - button.width()) <= 1, qPrintable(QString::number(button.height())));
        QCOMPARE(button.top() - inner.top(), inner.bottom() - button.bottom());
    }

    // Resizing moves the button along.
    edit.resize(size + QSize(40, 0));
    // The button is moved after the resize event is handled, so the check polls until its right
    // edge is again 5 pixels inside the contents.
    QTRY_COMPARE(buttonOf(edit)->geometry().right(), edit.contentsRect().right() - 5);
}

void tst_WID_SearchLineEdit::defaultFilter_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("candidate");
    QTest::addColumn<bool>("filteredOut");

    // filteredOut is true when the candidate would be hidden. An empty or blank field hides
    // nothing, and an empty candidate is never hidden, even for an invalid word.
    QTest::newRow("empty field") << QString() << QStringLiteral("Grid Size") << false;
    QTest::newRow("blank field") << QStringLiteral(" \t ") << QStringLiteral("Grid Size") << false;
    QTest::newRow("empty candidate") << QStringLiteral("grid") << QString() << false;
    QTest::newRow("invalid word, empty candidate") << QStringLiteral("[") << QString() << false;
    QTest::newRow("one word") << QStringLiteral("grid") << QStringLiteral("Snap to Grid") << false;
    QTest::newRow("one word missing") << QStringLiteral("grid") << QStringLiteral("Snap to guides") << true;
    // Words are split on whitespace, and each must match somewhere in the candidate,
    // case-insensitively and in any order, as a regular expression: "g.id" finds "Grid", and
    // "^grid" fails on "Snap to grid".
    QTest::newRow("two words, any order and case")
        << QStringLiteral("SIZE grid") << QStringLiteral("Grid Size") << false;
    QTest::newRow("second word missing")
        << QStringLiteral("grid colour") << QStringLiteral("Grid Size") << true;
    QTest::newRow("first word missing")
        << QStringLiteral("colour grid") << QStringLiteral("Grid Size") << true;
    QTest::newRow("words may overlap") << QStringLiteral("grid rid") << QStringLiteral("Grid") << false;
    QTest::newRow("tabs and new lines split")
        << QStringLiteral("grid\tsnap\n") << QStringLiteral("Snap to grid") << false;
    QTest::newRow("dot is any character") << QStringLiteral("g.id") << QStringLiteral("Grid") << false;
    QTest::newRow("expression") << QStringLiteral("^snap") << QStringLiteral("Snap to grid") << false;
    QTest::newRow("anchored expression fails")
        << QStringLiteral("^grid") << QStringLiteral("Snap to grid") << true;
    // An invalid word such as "[gr" or "a)" matches nothing, so the candidate is hidden.
    QTest::newRow("invalid word matches nothing")
        << QStringLiteral("[gr") << QStringLiteral("[grid]") << true;
    QTest::newRow("invalid second word") << QStringLiteral("grid (a") << QStringLiteral("grid (a)") << false;
    QTest::newRow("unbalanced closing parenthesis") << QStringLiteral("a)") << QStringLiteral("a)") << true;
    // A word wrapped in parentheses is searched with its parentheses removed ("(a(b)c)" finds
    // "xabcx"). Parentheses inside a word form a group that must match ("wid(mm)" fails on "Width
    // (mm)").
    QTest::newRow("parenthesised word") << QStringLiteral("(mm)") << QStringLiteral("Width (mm)") << false;
    QTest::newRow("parenthesised word missing")
        << QStringLiteral("(cm)") << QStringLiteral("Width (mm)") << true;
    QTest::newRow("parentheses dropped everywhere")
        << QStringLiteral("(a(b)c)") << QStringLiteral("xabcx") << false;
    QTest::newRow("alternation in parentheses")
        << QStringLiteral("(mm|cm)") << QStringLiteral("Width (cm)") << false;
    QTest::newRow("inner parentheses group")
        << QStringLiteral("wid(th)") << QStringLiteral("Width (mm)") << false;
    QTest::newRow("inner group needs the text")
        << QStringLiteral("wid(mm)") << QStringLiteral("Width (mm)") << true;
    // Case folding also works beyond ASCII: "grÖß" finds "Größe".
    QTest::newRow("non-ASCII case") << QString::fromUtf8("gr\xc3\x96\xc3\x9f")
                                    << QString::fromUtf8("Gr\xc3\xb6\xc3\x9f"
                                                         "e")
                                    << false;
}

void tst_WID_SearchLineEdit::defaultFilter()
{
    QFETCH(QString, field);
    QFETCH(QString, candidate);
    QFETCH(bool, filteredOut);

    WID_SearchLineEdit edit;
    edit.setText(field);
    // An invalid word must not flood the log once per candidate.
    QTest::failOnWarning(QRegularExpression(QStringLiteral("QRegularExpression")));
    QCOMPARE(edit.defaultFilter(candidate), filteredOut);
}

void tst_WID_SearchLineEdit::defaultFilterFollowsText()
{
    WID_SearchLineEdit edit;
    const QString candidate = QStringLiteral("Grid Size");
    // An empty field hides nothing.
    QVERIFY(!edit.defaultFilter(candidate));
    QTest::keyClicks(&edit, QStringLiteral("siz"));
    // The filter follows each keystroke: "siz" matches "Grid Size" and "sizx" does not.
    QVERIFY(!edit.defaultFilter(candidate));
    QTest::keyClicks(&edit, QStringLiteral("x"));
    QVERIFY(edit.defaultFilter(candidate));
    edit.setText(QStringLiteral("grid"));
    QVERIFY(!edit.defaultFilter(candidate));
    edit.clear();
    // Clearing the field hides nothing again.
    QVERIFY(!edit.defaultFilter(QStringLiteral("anything")));
}

void tst_WID_SearchLineEdit::hostileInput_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("candidate");
    QTest::addColumn<bool>("filteredOut");

    // Forty a's and a '!' force the nested quantifiers to backtrack without a match.
    const QString as = QString(40, QLatin1Char('a')) + QLatin1Char('!');
    // Exponential backtracking ends at the expression engine's match limit:
    // the word then matches nothing.
    QTest::newRow("nested quantifiers") << QStringLiteral("x|(a+)+$") << as << true;
    QTest::newRow("nested quantifiers, matching candidate")
        << QStringLiteral("x|(a+)+$") << "banana" << false;
    QTest::newRow("ambiguous alternation") << QStringLiteral("b|(a|aa)*$") << as << true;
    QTest::newRow("nested stars") << QStringLiteral("b|((a*)*)*$") << as << true;
    // The row expects a word with 300 empty nested groups after "x" to match nothing, while 300
    // parentheses around a whole word are removed and "mm" is found.
    QTest::newRow("groups nested 300 deep")
        << QStringLiteral("x") + QString(300, QLatin1Char('(')) + QString(300, QLatin1Char(')')) << "x"
        << true;
    QTest::newRow("parenthesised word nested 300 deep")
        << QString(300, QLatin1Char('(')) + QStringLiteral("mm") + QString(300, QLatin1Char(')'))
        << "Width (mm)" << false;
    // 70000 is above the engine's largest repeat count, which makes the word invalid.
    QTest::newRow("repeat count beyond the limit") << QStringLiteral("a{1,70000}") << "a" << true;
    // "\9" refers to a group that does not exist, and a lone backslash ends the pattern in an
    // escape; both are invalid.
    QTest::newRow("back reference to nothing") << QStringLiteral("\\9") << "9" << true;
    QTest::newRow("lone escape") << QStringLiteral("\\") << "\\" << true;
    // A NUL inside a word is matched like any other character.
    QTest::newRow("NUL character") << QStringLiteral("a") + QChar(0)
                                   << QStringLiteral("a") + QChar(0) + QLatin1Char('b') << false;
    // The field keeps 32767 characters; a word that long is too large for
    // the expression engine, so it matches nothing.
    QTest::newRow("text over the field's length limit")
        << QString(100000, QLatin1Char('q')) << QString(32767, QLatin1Char('q')) << true;
    // A 20000-character word still compiles and matches 20001 q's.
    QTest::newRow("long word the engine takes")
        << QString(20000, QLatin1Char('q')) << QString(20001, QLatin1Char('q')) << false;
    // Ten thousand identical words all match "a", and the call must still answer.
    QTest::newRow("10,000 words") << QStringLiteral("a ").repeated(10000) << "a" << false;
    // A candidate of over four million characters, with "z$" matching only at its end.
    QTest::newRow("candidate of 4 million characters")
        << QStringLiteral("z$") << QString(4 * 1024 * 1024, QLatin1Char('y')) + QLatin1Char('z') << false;
}

// Whatever is typed, the filter answers, with no warning per candidate.
void tst_WID_SearchLineEdit::hostileInput()
{
    QFETCH(QString, field);
    QFETCH(QString, candidate);
    QFETCH(bool, filteredOut);

    WID_SearchLineEdit edit;
    edit.setText(field);
    // setText() cuts the text to maxLength(), so the 100000-character row arrives as 32767 q's.
    QVERIFY(edit.text().size() <= edit.maxLength());
    QTest::failOnWarning(QRegularExpression(QStringLiteral(".")));
    QCOMPARE(edit.defaultFilter(candidate), filteredOut);
    // The same answer again from the words compiled once.
    QCOMPARE(edit.defaultFilter(candidate), filteredOut);
}

void tst_WID_SearchLineEdit::metaObjects_data()
{
    // What hosts reach by name: each class's own methods, in declaration
    // order, as "kind access signature", and no properties of its own.
    QTest::addColumn<const QMetaObject*>("meta");
    QTest::addColumn<QStringList>("methods");
    QTest::newRow("line edit") << &WID_SearchLineEdit::staticMetaObject
                               << QStringList { QStringLiteral("slot protected updateIcon(QString)") };
    QTest::newRow("with popup") << &WID_SearchLineEditWithPopup::staticMetaObject
                                << QStringList { QStringLiteral("signal public highlighted(QString)"),
                                       QStringLiteral("signal public activated(QString)"),
                                       QStringLiteral("slot protected updateSearchList(QString)") };
    QTest::newRow("highlighter") << &WID_WidgetHighlighter::staticMetaObject
                                 << QStringList { QStringLiteral("slot public highlightWidget(QString)"),
                                        QStringLiteral("slot public selectWidget(QString)") };
}

// Starting at methodOffset() skips inherited methods, so only the class's own methods are listed,
// in the order moc registered them.
void tst_WID_SearchLineEdit::metaObjects()
{
    QFETCH(const QMetaObject*, meta);
    QFETCH(QStringList, methods);
    QStringList found;
    for (int i = meta->methodOffset(); i < meta->methodCount(); ++i) {
        const QMetaMethod method = meta->method(i);
        const QString kind = method.methodType() == QMetaMethod::Signal ? QStringLiteral("signal")
            : method.methodType() == QMetaMethod::Slot                  ? QStringLiteral("slot")
                                                                        : QStringLiteral("other");
        const QString access = method.access() == QMetaMethod::Public ? QStringLiteral("public")
            : method.access() == QMetaMethod::Protected               ? QStringLiteral("protected")
                                                                      : QStringLiteral("private");
        found << kind + QLatin1Char(' ') + access + QLatin1Char(' ')
                + QString::fromLatin1(method.methodSignature());
    }
    QCOMPARE(found, methods);
    // Properties from propertyOffset() on are the class's own, and there must be none.
    QCOMPARE(meta->propertyCount() - meta->propertyOffset(), 0);
}

// QTEST_MAIN creates the application object the widgets need before any test runs.
QTEST_MAIN(tst_WID_SearchLineEdit)
#include "tst_wid_searchlineedit.moc"
