// SPDX-License-Identifier: MIT
#include "controls/wid_collapsebutton.h"
#include "vw_iconfixture.h"
#include "vw_maptranslator.h"
#include "vw_messagerecorder.h"

#include <QAccessible>
#include <QLabel>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

namespace {

// Each icon is a plain fill in its own colour, so iconColor can tell which image a button holds:
// expandColor means collapsed (a click expands) and collapseColor means expanded.
const QColor expandColor(200, 30, 30); // "collapseclose": shown while collapsed
const QColor collapseColor(30, 30, 200); // "collapseopen": shown while expanded

// Returns the accessible Name text, or a marker that matches no expected name, so a widget without
// an accessibility interface fails the comparison instead of dereferencing null.
QString accessibleName(QWidget* widget)
{
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(widget);
    return iface ? iface->text(QAccessible::Name) : QStringLiteral("<no interface>");
}

} // namespace

class tst_WID_CollapseButton : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanupTestCase();

    void create();
    void createdCollapsedShowsIconOnlyAfterUpdate();
    void clicksToggleAndSignal();
    void setCollapsedHasNoSignal();
    void addedWidgetsWaitForTheNextUpdate();
    void worksBeforeCreate();
    void deletedButtonAndWidgets();
    void accessibility();
    void translatedDescription();
    void missingIcons();
    void iconFollowsInterfaceScale_data();
    void iconFollowsInterfaceScale();

private:
    // Icon files are written once in initTestCase and installed again by init before each test
    // function.
    IconFixture icons;
};

void tst_WID_CollapseButton::initTestCase()
{
    // If the temporary directory could not be made, every icon lookup below would fail, so the
    // whole case stops here.
    QVERIFY(icons.dir.isValid());
    QVERIFY(icons.addIcon(QStringLiteral("toolbar/collapseclose.png"), expandColor));
    QVERIFY(icons.addIcon(QStringLiteral("toolbar/collapseopen.png"), collapseColor));
}

void tst_WID_CollapseButton::init()
{
    icons.install();
}

void tst_WID_CollapseButton::cleanupTestCase()
{
    // Runs once after all test functions, after missingIcons and iconFollowsInterfaceScale have
    // changed the core's resource root and interface scale.
    VorlaneBaseCore::resetToDefaults();
}

void tst_WID_CollapseButton::create()
{
    // The button exists only once create() is given a parent widget; until then button() is null.
    WID_CollapseButton collapse(false);
    QCOMPARE(collapse.parent(), nullptr);
    QCOMPARE(collapse.button(), nullptr);
    QWidget parent;
    QWidget* created = collapse.create(&parent);
    auto* button = qobject_cast<QToolButton*>(created);
    QVERIFY(button);
    QCOMPARE(collapse.button(), created);
    QCOMPARE(button->parentWidget(), &parent);
    QVERIFY(button->autoRaise());
    // create() sets no icon; the icon appears only with update() or a state change, as the next
    // test shows.
    QVERIFY(button->icon().isNull());
}

void tst_WID_CollapseButton::createdCollapsedShowsIconOnlyAfterUpdate()
{
    QWidget parent;
    auto* details = new QLabel(QStringLiteral("details"), &parent);
    WID_CollapseButton collapse(true);
    auto* button = static_cast<QToolButton*>(collapse.create(&parent));
    collapse.addWidget(details);
    // Neither create() nor addWidget() applies the collapsed state: the icon stays empty and the
    // label visible until update().
    QVERIFY(button->icon().isNull());
    QVERIFY(!details->isHidden());

    collapse.update();
    QCOMPARE(iconColor(button->icon()), expandColor);
    QVERIFY(details->isHidden());
}

void tst_WID_CollapseButton::clicksToggleAndSignal()
{
    QWidget parent;
    auto* first = new QLabel(QStringLiteral("first"), &parent);
    auto* second = new QLabel(QStringLiteral("second"), &parent);
    WID_CollapseButton collapse(true);
    auto* button = static_cast<QToolButton*>(collapse.create(&parent));
    collapse.addWidget(first);
    collapse.addWidget(second);
    // A string-based SIGNAL; isValid fails if no collapsed(bool) signal exists.
    QSignalSpy spy(&collapse, SIGNAL(collapsed(bool)));
    QVERIFY(spy.isValid());

    // Starting collapsed, a click expands: one emission carrying false, both widgets shown, icon
    // switched to collapseColor. The second click reverses each of these.
    button->click();
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.at(0).at(0).toBool(), false);
    QVERIFY(!first->isHidden());
    QVERIFY(!second->isHidden());
    QCOMPARE(iconColor(button->icon()), collapseColor);

    button->click();
    QCOMPARE(spy.count(), 2);
    QCOMPARE(spy.at(1).at(0).toBool(), true);
    QVERIFY(first->isHidden());
    QVERIFY(second->isHidden());
    QCOMPARE(iconColor(button->icon()), expandColor);
}

void tst_WID_CollapseButton::setCollapsedHasNoSignal()
{
    QWidget parent;
    auto* details = new QLabel(&parent);
    WID_CollapseButton collapse(false);
    auto* button = static_cast<QToolButton*>(collapse.create(&parent));
    collapse.addWidget(details);
    QSignalSpy spy(&collapse, SIGNAL(collapsed(bool)));

    // setCollapsed applies widgets and icon at once but, unlike a click, emits nothing; the spy
    // stays at 0 across both changes.
    collapse.setCollapsed(true);
    QVERIFY(details->isHidden());
    QCOMPARE(iconColor(button->icon()), expandColor);
    collapse.setCollapsed(false);
    QVERIFY(!details->isHidden());
    QCOMPARE(iconColor(button->icon()), collapseColor);
    QCOMPARE(spy.count(), 0);
}

void tst_WID_CollapseButton::addedWidgetsWaitForTheNextUpdate()
{
    QWidget parent;
    WID_CollapseButton collapse(false);
    collapse.create(&parent);
    collapse.setCollapsed(true);
    auto* late = new QLabel(&parent);
    // A widget added while collapsed keeps its visibility until the next update(), which hides it.
    collapse.addWidget(late);
    QVERIFY(!late->isHidden());
    collapse.update();
    QVERIFY(late->isHidden());
}

// Without a button the widgets still follow the state; there is no icon to set.
void tst_WID_CollapseButton::worksBeforeCreate()
{
    QWidget parent;
    auto* details = new QLabel(&parent);
    WID_CollapseButton collapse(false);
    collapse.addWidget(details);
    QSignalSpy spy(&collapse, SIGNAL(collapsed(bool)));

    collapse.setCollapsed(true);
    QVERIFY(details->isHidden());
    collapse.update();
    QVERIFY(details->isHidden());
    // The click handler, as a click would run it.
    QVERIFY(QMetaObject::invokeMethod(&collapse, "slotCollapsed"));
    QVERIFY(!details->isHidden());
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.at(0).at(0).toBool(), false);

    // A button created later picks the state up at the next update.
    auto* button = static_cast<QToolButton*>(collapse.create(&parent));
    // The state is expanded after the toggle, so the late button shows collapseColor once updated.
    collapse.update();
    QCOMPARE(iconColor(button->icon()), collapseColor);
}

void tst_WID_CollapseButton::deletedButtonAndWidgets()
{
    WID_CollapseButton collapse(false);
    // The QPointer turns null when the label is destroyed with its parent at the end of the inner
    // scope.
    QPointer<QLabel> details;
    {
        QWidget parent;
        details = new QLabel(&parent);
        collapse.create(&parent);
        collapse.addWidget(details);
    }
    QVERIFY(details.isNull());
    // Destroying the parent also destroys the button, and button() then reports null rather than a
    // dangling pointer.
    QCOMPARE(collapse.button(), nullptr);
    // Neither call may touch the destroyed button or label; reaching the next line is the check.
    collapse.setCollapsed(true);
    collapse.update();

    QWidget other;
    auto* kept = new QLabel(&other);
    // Widgets added after the deletions are still driven by update(): the state set above hides
    // this one.
    collapse.addWidget(kept);
    collapse.update();
    QVERIFY(kept->isHidden());
}

void tst_WID_CollapseButton::accessibility()
{
    QWidget parent;
    WID_CollapseButton collapse(false);
    auto* button = static_cast<QToolButton*>(collapse.create(&parent));
    // A new button already says what a click does.
    QCOMPARE(accessibleName(button), QStringLiteral("Collapse"));
    // Name and tooltip describe what a click does: "Collapse" while expanded, "Expand" while
    // collapsed.
    QCOMPARE(button->toolTip(), QStringLiteral("Collapse"));

    button->click();
    QCOMPARE(accessibleName(button), QStringLiteral("Expand"));
    QCOMPARE(button->toolTip(), QStringLiteral("Expand"));
    // setCollapsed refreshes the description too, not only a click.
    collapse.setCollapsed(false);
    QCOMPARE(accessibleName(button), QStringLiteral("Collapse"));

    WID_CollapseButton collapsed(true);
    QWidget* other = collapsed.create(&parent);
    // create() on an object already collapsed sets "Expand" at once, although the icon waits for
    // update().
    QCOMPARE(accessibleName(other), QStringLiteral("Expand"));
}

void tst_WID_CollapseButton::translatedDescription()
{
    // Translations are looked up in the WID_CollapseButton context, so the strings must be
    // translated in that context.
    MapTranslator translator(
        "WID_CollapseButton", { { "Collapse", "Einklappen" }, { "Expand", "Ausklappen" } });
    QVERIFY(QCoreApplication::installTranslator(&translator));
    QWidget parent;
    WID_CollapseButton collapse(true);
    QWidget* button = collapse.create(&parent);
    QCOMPARE(accessibleName(button), QStringLiteral("Ausklappen"));
    collapse.setCollapsed(false);
    QCOMPARE(accessibleName(button), QStringLiteral("Einklappen"));
    QCOMPARE(button->toolTip(), QStringLiteral("Einklappen"));
    // Removed so later tests see the untranslated strings.
    QCoreApplication::removeTranslator(&translator);
}

void tst_WID_CollapseButton::missingIcons()
{
    QTemporaryDir empty;
    VorlaneBaseCore::setResourceRoot(empty.path());
    // Without clearing, icons found earlier could still be served from the cache despite the empty
    // root.
    WID_IconManager::instance()->clearCaches();
    MessageRecorder recorder;

    QWidget parent;
    auto* details = new QLabel(&parent);
    WID_CollapseButton collapse(false);
    auto* button = static_cast<QToolButton*>(collapse.create(&parent));
    collapse.addWidget(details);
    collapse.setCollapsed(true);
    QVERIFY(details->isHidden());
    QVERIFY(button->icon().isNull());
    // Exactly one warning: setCollapsed(true) asked for the collapsed icon, and create() asked for
    // none.
    QCOMPARE(recorder.texts(), QStringList { QStringLiteral("Icon not found: toolbar/collapseclose.png.") });
}

void tst_WID_CollapseButton::iconFollowsInterfaceScale_data()
{
    QTest::addColumn<double>("scale");
    QTest::newRow("100 %") << 1.0;
    QTest::newRow("150 %") << 1.5;
    QTest::newRow("200 %") << 2.0;
}

// At 100 % the button shows the icon manager's icon as it is; at other scales
// the icon made at the scaled size, in an icon size scaled alike.
void tst_WID_CollapseButton::iconFollowsInterfaceScale()
{
    QFETCH(double, scale);
    QWidget parent;
    // A fresh tool button reports the style's icon size before any scale applies.
    const QSize styleSize = QToolButton(&parent).iconSize();
    VorlaneBaseCore::setInterfaceScale(scale);
    WID_CollapseButton collapse(false);
    auto* button = qobject_cast<QToolButton*>(collapse.create(&parent));
    collapse.update();
    // Back to 1.0 before building the expected icons, so getIconSize gives the unscaled size.
    VorlaneBaseCore::setInterfaceScale(1.0);

    const QColor background = WID_IconManager::backgroundColor(button);
    WID_IconManager* manager = WID_IconManager::instance();
    const QString name = QStringLiteral("toolbar/collapseopen.png");
    const QIcon asMade = manager->addBlendedIcon(name, background);
    // For example a 16×16 icon at scale 1.5 gives 24×24; toSize rounds.
    const QSize scaled = (QSizeF(manager->getIconSize(asMade)) * scale).toSize();
    // At 1.0 no second icon is built: the button must hold the manager's own icon, compared by
    // cacheKey.
    const QIcon expected = scale == 1.0 ? asMade : manager->addBlendedIcon(name, background, scaled);
    QCOMPARE(button->icon().cacheKey(), expected.cacheKey());
    // For example a style size of 16×16 at scale 2.0 gives 32×32.
    QCOMPARE(button->iconSize(), (QSizeF(styleSize) * scale).toSize());
    QCOMPARE(iconColor(button->icon()), collapseColor);
}

QTEST_MAIN(tst_WID_CollapseButton)
#include "tst_wid_collapsebutton.moc"
