// SPDX-License-Identifier: MIT
#include "controls/wid_hboxlayout.h"
#include "controls/wid_plusminusbuttons.h"
#include "controls/wid_util.h"
#include "vw_iconfixture.h"
#include "vw_maptranslator.h"
#include "vw_messagerecorder.h"

#include <QAccessible>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The two icon files are filled with these distinct colours, so iconColor on a button's icon shows
// which file it was loaded from: green for toolbar/add.png, red for toolbar/delete.png.
const QColor addColor(20, 160, 20);
const QColor deleteColor(160, 20, 20);

// Reads one accessible text of a widget. When Qt offers no accessible interface, it returns a
// visible placeholder, so a failing QCOMPARE prints a readable mismatch instead of dereferencing
// null.
QString accessibleText(QWidget* widget, QAccessible::Text kind)
{
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(widget);
    return iface ? iface->text(kind) : QStringLiteral("<no interface>");
}

} // namespace

class tst_WID_PlusMinusButtons : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanupTestCase();

    void construction();
    void clicksAreReEmitted();
    void enabling();
    void tooltips();
    void accessibility();
    void translatedDescriptions();
    void missingIcons();
    void iconsGrowWithScaledButtons_data();
    void iconsGrowWithScaledButtons();

private:
    // The two buttons in creation order: plus, then minus.
    static QPair<QToolButton*, QToolButton*> buttons(WID_PlusMinusButtons& widget);

    // Temporary icon directory, written once in initTestCase and installed again before each test
    // function by init.
    IconFixture icons;
};

// Relies on findChildren listing direct children in creation order, plus before minus. Any count
// other than two gives a pair of nulls, which QVERIFY(plus && minus) in construction and
// iconsGrowWithScaledButtons turns into a failure.
QPair<QToolButton*, QToolButton*> tst_WID_PlusMinusButtons::buttons(WID_PlusMinusButtons& widget)
{
    const QList<QToolButton*> found = widget.findChildren<QToolButton*>(Qt::FindDirectChildrenOnly);
    if (found.size() != 2)
        return { nullptr, nullptr };
    return { found.at(0), found.at(1) };
}

void tst_WID_PlusMinusButtons::initTestCase()
{
    // The temporary directory must exist before addIcon can write the two coloured files into it.
    QVERIFY(icons.dir.isValid());
    QVERIFY(icons.addIcon(QStringLiteral("toolbar/add.png"), addColor));
    QVERIFY(icons.addIcon(QStringLiteral("toolbar/delete.png"), deleteColor));
}

void tst_WID_PlusMinusButtons::init()
{
    // Runs before every test function, so each widget is built with the fixture's icons installed
    // even after missingIcons has pointed the resource root at an empty directory.
    icons.install();
}

void tst_WID_PlusMinusButtons::cleanupTestCase()
{
    // Restores the global interface state once the whole run is over, including the scale that
    // iconsGrowWithScaledButtons changes.
    VorlaneBaseCore::resetToDefaults();
}

void tst_WID_PlusMinusButtons::construction()
{
    QWidget parent;
    WID_PlusMinusButtons widget(&parent, "ignored");
    QCOMPARE(widget.parentWidget(), &parent);
    QVERIFY(widget.objectName().isEmpty());
    auto [plus, minus] = buttons(widget);
    QVERIFY(plus && minus);

    // The widget's layout must be a WID_HBoxLayout with no margins that holds exactly plus then
    // minus, with no stretch and default alignment.
    auto* layout = qobject_cast<WID_HBoxLayout*>(widget.layout());
    QVERIFY(layout);
    QCOMPARE(layout->contentsMargins(), QMargins(0, 0, 0, 0));
    QCOMPARE(layout->count(), 2);
    QCOMPARE(layout->itemAt(0)->widget(), plus);
    QCOMPARE(layout->itemAt(1)->widget(), minus);
    QCOMPARE(layout->stretch(0), 0);
    QCOMPARE(layout->stretch(1), 0);
    QCOMPARE(layout->itemAt(0)->alignment(), Qt::Alignment());

    // Each button is flat until hovered (autoRaise) and has a 16 x 16 icon. It is fixed at 23 x
    // 23, because minimum and maximum are equal.
    for (QToolButton* button : { plus, minus }) {
        QVERIFY(button->autoRaise());
        QCOMPARE(button->iconSize(), QSize(16, 16));
        QCOMPARE(button->minimumSize(), QSize(23, 23));
        QCOMPARE(button->maximumSize(), QSize(23, 23));
    }
    // The colours prove which file each icon came from: plus uses toolbar/add.png and minus uses
    // toolbar/delete.png.
    QCOMPARE(iconColor(plus->icon()), addColor);
    QCOMPARE(iconColor(minus->icon()), deleteColor);
    QVERIFY(plus->isEnabled());
    QVERIFY(minus->isEnabled());
}

void tst_WID_PlusMinusButtons::clicksAreReEmitted()
{
    // A null parent and a null name must both be accepted.
    WID_PlusMinusButtons widget(nullptr, nullptr);
    auto [plus, minus] = buttons(widget);
    // The spies use string signatures; isValid fails if the widget declares no signal with exactly
    // that name and no arguments.
    QSignalSpy plusSpy(&widget, SIGNAL(plusClicked()));
    QSignalSpy minusSpy(&widget, SIGNAL(minusClicked()));
    QVERIFY(plusSpy.isValid());
    QVERIFY(minusSpy.isValid());
    // One click on plus gives one plusClicked and no minusClicked. Two clicks on minus then give
    // minusClicked twice, and plus stays at one. So each button click is re-emitted exactly once,
    // and only on its own signal.
    plus->click();
    QCOMPARE(plusSpy.count(), 1);
    QCOMPARE(minusSpy.count(), 0);
    minus->click();
    minus->click();
    QCOMPARE(plusSpy.count(), 1);
    QCOMPARE(minusSpy.count(), 2);
}

void tst_WID_PlusMinusButtons::enabling()
{
    WID_PlusMinusButtons widget(nullptr, nullptr);
    auto [plus, minus] = buttons(widget);
    // Disabling plus must leave minus alone. The enable/disable pairs and setMinusEnabled all
    // drive the same enabled state of one button.
    widget.disablePlus();
    QVERIFY(!plus->isEnabled());
    QVERIFY(minus->isEnabled());
    widget.enablePlus();
    QVERIFY(plus->isEnabled());

    widget.setMinusEnabled(false);
    QVERIFY(!minus->isEnabled());
    widget.enableMinus();
    QVERIFY(minus->isEnabled());
    widget.disableMinus();
    QVERIFY(!minus->isEnabled());
    QVERIFY(plus->isEnabled());
    widget.setMinusEnabled(true);
    QVERIFY(minus->isEnabled());

    // The slots are reachable by name, for string-based connections.
    QVERIFY(QMetaObject::invokeMethod(&widget, "disablePlus"));
    // invokeMethod returned true only if disablePlus is registered in the meta-object, and the
    // call must also have taken effect.
    QVERIFY(!plus->isEnabled());
}

void tst_WID_PlusMinusButtons::tooltips()
{
    WID_PlusMinusButtons widget(nullptr, nullptr);
    auto [plus, minus] = buttons(widget);
    // Without a custom text, the tooltips default to "Add" and "Remove".
    QCOMPARE(plus->toolTip(), QStringLiteral("Add"));
    QCOMPARE(minus->toolTip(), QStringLiteral("Remove"));
    // The setters replace each button's tooltip text completely.
    widget.setPlusTooltipText(QStringLiteral("Add a preset"));
    widget.setMinusTooltipText(QStringLiteral("Remove the preset"));
    QCOMPARE(plus->toolTip(), QStringLiteral("Add a preset"));
    QCOMPARE(minus->toolTip(), QStringLiteral("Remove the preset"));
}

void tst_WID_PlusMinusButtons::accessibility()
{
    WID_PlusMinusButtons widget(nullptr, nullptr);
    auto [plus, minus] = buttons(widget);
    // The accessible names match the default tooltip texts.
    QCOMPARE(accessibleText(plus, QAccessible::Name), QStringLiteral("Add"));
    QCOMPARE(accessibleText(minus, QAccessible::Name), QStringLiteral("Remove"));
    // A specific tooltip adds to the name without replacing it.
    widget.setPlusTooltipText(QStringLiteral("Add a preset"));
    // After a custom tooltip, the name keeps the short "Add", and the custom text is exposed as
    // the Description instead.
    QCOMPARE(accessibleText(plus, QAccessible::Name), QStringLiteral("Add"));
    QCOMPARE(accessibleText(plus, QAccessible::Description), QStringLiteral("Add a preset"));
    // Screen readers must see the minus button with the Button role.
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(minus);
    QVERIFY(iface);
    QCOMPARE(iface->role(), QAccessible::Button);
}

void tst_WID_PlusMinusButtons::translatedDescriptions()
{
    MapTranslator translator("WID_PlusMinusButtons", { { "Add", "Hinzufügen" }, { "Remove", "Entfernen" } });
    QVERIFY(QCoreApplication::installTranslator(&translator));
    WID_PlusMinusButtons widget(nullptr, nullptr);
    auto [plus, minus] = buttons(widget);
    QCOMPARE(accessibleText(plus, QAccessible::Name), QStringLiteral("Hinzufügen"));
    QCOMPARE(accessibleText(minus, QAccessible::Name), QStringLiteral("Entfernen"));
    QCOMPARE(minus->toolTip(), QStringLiteral("Entfernen"));
    // Removed so that later test functions see the untranslated "Add" and "Remove".
    QCoreApplication::removeTranslator(&translator);
}

void tst_WID_PlusMinusButtons::missingIcons()
{
    // An empty directory as the resource root. Clearing the icon manager's caches stops icons
    // loaded by earlier tests from being reused.
    QTemporaryDir empty;
    VorlaneBaseCore::setResourceRoot(empty.path());
    WID_IconManager::instance()->clearCaches();
    // Captures the messages emitted while the widget is built. Exactly two are expected, one per
    // missing file, in the order plus then minus.
    MessageRecorder recorder;
    WID_PlusMinusButtons widget(nullptr, nullptr);
    auto [plus, minus] = buttons(widget);
    // A missing file leaves a null icon on the button instead of failing the construction.
    QVERIFY(plus->icon().isNull());
    QVERIFY(minus->icon().isNull());
    QCOMPARE(recorder.texts(),
        (QStringList { QStringLiteral("Icon not found: toolbar/add.png."),
            QStringLiteral("Icon not found: toolbar/delete.png.") }));
    // Still usable without artwork.
    QSignalSpy spy(&widget, SIGNAL(plusClicked()));
    // A button with no icon still re-emits its click.
    plus->click();
    QCOMPARE(spy.count(), 1);
}

void tst_WID_PlusMinusButtons::iconsGrowWithScaledButtons_data()
{
    // Button side and icon side follow scale times 23 and times 16, rounded half away from zero:
    // 23 x 1.5 = 34.5 gives 35 and 16 x 1.5 = 24, while 23 x 2 = 46 and 16 x 2 = 32.
    QTest::addColumn<double>("scale");
    QTest::addColumn<int>("side");
    QTest::addColumn<int>("iconSide");
    QTest::newRow("100 %") << 1.0 << 23 << 16;
    QTest::newRow("150 %") << 1.5 << 35 << 24;
    QTest::newRow("200 %") << 2.0 << 46 << 32;
}

// New buttons are 23 x 23 with 16 x 16 icons at every scale; once the dialog
// walk has scaled them, the icons follow, made at that size.
void tst_WID_PlusMinusButtons::iconsGrowWithScaledButtons()
{
    QFETCH(double, scale);
    QFETCH(int, side);
    QFETCH(int, iconSide);
    VorlaneBaseCore::setInterfaceScale(scale);
    QWidget page;
    auto* layout = new QVBoxLayout(&page);
    auto* widget = new WID_PlusMinusButtons(&page);
    layout->addWidget(widget);
    auto [plus, minus] = buttons(*widget);
    QVERIFY(plus && minus);
    QCOMPARE(plus->iconSize(), QSize(16, 16));
    QCOMPARE(plus->maximumSize(), QSize(23, 23));

    // The layout walk, with its default arguments, scales the buttons. Showing the page applies
    // the layout, so size() reports the final geometry.
    WID_Util::adjustDlgLayout(layout);
    page.show();
    const QSize iconSize(iconSide, iconSide);
    WID_IconManager* manager = WID_IconManager::instance();
    for (QToolButton* button : { plus, minus }) {
        QCOMPARE(button->size(), QSize(side, side));
        QCOMPARE(button->iconSize(), iconSize);
    }
    // The icon manager's icon for that size (its cache returns the same one).
    QCOMPARE(plus->icon().cacheKey(),
        manager->addBlendedIcon(QStringLiteral("toolbar/add.png"), QColor(), iconSize).cacheKey());
    QCOMPARE(minus->icon().cacheKey(),
        manager->addBlendedIcon(QStringLiteral("toolbar/delete.png"), QColor(), iconSize).cacheKey());
    // The regenerated icons must still come from the same two files.
    QCOMPARE(iconColor(plus->icon()), addColor);
    QCOMPARE(iconColor(minus->icon()), deleteColor);
    // Put back for the next data row; cleanupTestCase resets the global state only once, at the
    // end of the run.
    VorlaneBaseCore::setInterfaceScale(1.0);
}

QTEST_MAIN(tst_WID_PlusMinusButtons)
#include "tst_wid_plusminusbuttons.moc"
