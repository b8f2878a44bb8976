// SPDX-License-Identifier: MIT
#include "controls/wid_checkbox.h"
#include "controls/wid_dialog.h"
#include "host/vorlanebasecore.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>

class tst_WID_Dialog : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void scaledOnceAtFirstPolish_data();
    void scaledOnceAtFirstPolish();
    void withoutLayout();
    void nestedInheritedSpacingScaledOnce_data();
    void nestedInheritedSpacingScaledOnce();
    void checkBoxClass();
};

void tst_WID_Dialog::init()
{
    // Every test function starts at scale 2; nestedInheritedSpacingScaledOnce then sets its own.
    VorlaneBaseCore::setInterfaceScale(2.0);
}

void tst_WID_Dialog::cleanup()
{
    VorlaneBaseCore::resetToDefaults();
}

void tst_WID_Dialog::scaledOnceAtFirstPolish_data()
{
    // Scaling happens at the first polish, whether that comes from ensurePolished or from show().
    QTest::addColumn<bool>("polishFirst");
    QTest::newRow("shown") << false;
    QTest::newRow("polished before showing") << true;
}

void tst_WID_Dialog::scaledOnceAtFirstPolish()
{
    QFETCH(bool, polishFirst);

    WID_Dialog dialog;
    dialog.setMinimumSize(100, 50);
    dialog.setContentsMargins(1, 2, 3, 4);
    auto* top = new QVBoxLayout(&dialog);
    top->setContentsMargins(5, 5, 5, 5);
    top->setSpacing(4);
    auto* button = new QPushButton(QStringLiteral("Push"));
    button->setMinimumSize(40, 20);
    top->addWidget(button);
    auto* check = new WID_CheckBox;
    check->setMinimumSize(30, 10);
    top->addWidget(check);
    auto* nested = new QHBoxLayout;
    nested->setContentsMargins(3, 3, 3, 3);
    nested->setSpacing(2);
    auto* tool = new QToolButton;
    tool->setMinimumSize(16, 16);
    nested->addWidget(tool);
    top->addLayout(nested);
    dialog.resize(200, 120);

    // Nothing happens while the dialog is being built.
    QCOMPARE(dialog.contentsMargins(), QMargins(1, 2, 3, 4));
    QCOMPARE(button->minimumSize(), QSize(40, 20));

    // ensurePolished alone scales: 40×20 becomes 80×40 before the dialog is shown.
    if (polishFirst) {
        dialog.ensurePolished();
        QCOMPARE(button->minimumSize(), QSize(80, 40));
    }
    // The second round shows again after a hide and a polish event; finding the same numbers
    // proves everything was scaled only once.
    for (int round = 0; round < 2; ++round) {
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        // At scale 2: minimum 100×50 becomes 200×100, the 200×120 size becomes 400×240, and
        // margins 1,2,3,4 become 2,4,6,8.
        QCOMPARE(dialog.minimumSize(), QSize(200, 100));
        QCOMPARE(dialog.size(), QSize(400, 240));
        QCOMPARE(dialog.contentsMargins(), QMargins(2, 4, 6, 8));
        // Nested scaling reaches the dialog's own layout and those below it.
        QCOMPARE(top->contentsMargins(), QMargins(10, 10, 10, 10));
        QCOMPARE(top->spacing(), 8);
        QCOMPARE(nested->contentsMargins(), QMargins(6, 6, 6, 6));
        QCOMPARE(nested->spacing(), 4);
        QCOMPARE(button->minimumSize(), QSize(80, 40));
        QCOMPARE(tool->minimumSize(), QSize(32, 32));
        // Check boxes keep their size.
        QCOMPARE(check->minimumSize(), QSize(30, 10));
        dialog.hide();
        // Qt polishes a widget once, but a later polish event (a host
        // re-polishing its windows) must not scale a second time either.
        QEvent polish(QEvent::Polish);
        // A polish event sent directly to the dialog, as a host re-polishing its windows would.
        QCoreApplication::sendEvent(&dialog, &polish);
    }
}

void tst_WID_Dialog::withoutLayout()
{
    // The window flags passed to the constructor are kept.
    WID_Dialog dialog(nullptr, Qt::Tool);
    QCOMPARE(dialog.windowType(), Qt::Tool);
    // 16777215 is Qt's maximum widget size; it stays as it is while the width of 150 doubles to
    // 300.
    dialog.setMaximumSize(150, 16777215);
    dialog.resize(100, 60);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    // Without a layout the dialog's own size is doubled: 100×60 becomes 200×120.
    QCOMPARE(dialog.size(), QSize(200, 120));
    QCOMPARE(dialog.maximumSize(), QSize(300, 16777215));
    dialog.hide();
    // A second show keeps 200×120 rather than doubling again.
    dialog.show();
    QCOMPARE(dialog.size(), QSize(200, 120));
}

void tst_WID_Dialog::nestedInheritedSpacingScaledOnce_data()
{
    QTest::addColumn<double>("scale");
    QTest::newRow("1.5") << 1.5;
    QTest::newRow("2.0") << 2.0;
}

// The dialog's layout has no spacing of its own (the style's), nor have the
// three layouts nested in it: each reports its parent's. The dialog's spacing
// is scaled once and the nested layouts follow it; one with a spacing of its
// own is scaled once too.
void tst_WID_Dialog::nestedInheritedSpacingScaledOnce()
{
    QFETCH(double, scale);
    VorlaneBaseCore::setInterfaceScale(scale);

    WID_Dialog dialog;
    auto* top = new QVBoxLayout(&dialog);
    top->addWidget(new QLabel(QStringLiteral("top")));
    auto* box = new QHBoxLayout;
    top->addLayout(box);
    box->addWidget(new QLabel(QStringLiteral("box")));
    auto* grid = new QGridLayout;
    box->addLayout(grid);
    grid->addWidget(new QLabel(QStringLiteral("grid")), 0, 0);
    auto* deepest = new QVBoxLayout;
    grid->addLayout(deepest, 1, 0);
    deepest->addWidget(new QLabel(QStringLiteral("deepest")));
    auto* own = new QHBoxLayout;
    own->setSpacing(5);
    deepest->addLayout(own);
    own->addWidget(new QLabel(QStringLiteral("own")));

    // The layout has no spacing of its own, so it reports the style's, and deepest inherits that
    // same value.
    const int styleSpacing = top->spacing();
    QVERIFY(styleSpacing > 0);
    QCOMPARE(deepest->spacing(), styleSpacing);
    // For example a style spacing of 6 at scale 1.5 gives 9; the nested layouts must report this
    // value, scaled once and not once per level.
    const int expected = int(std::round(styleSpacing * scale));

    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QCOMPARE(top->spacing(), expected);
    QCOMPARE(box->spacing(), expected);
    // A grid has separate horizontal and vertical spacing, and both must follow.
    QCOMPARE(grid->horizontalSpacing(), expected);
    QCOMPARE(grid->verticalSpacing(), expected);
    QCOMPARE(deepest->spacing(), expected);
    // 5 at 1.5 is 7.5, rounded to 8; at 2.0 it gives 10.
    QCOMPARE(own->spacing(), int(std::round(5 * scale)));
}

void tst_WID_Dialog::checkBoxClass()
{
    QWidget parent;
    WID_CheckBox box(&parent);
    QCOMPARE(box.parentWidget(), &parent);
    // The meta-object must report the subclass name, so WID_CheckBox needs its own Q_OBJECT.
    QCOMPARE(box.metaObject()->className(), "WID_CheckBox");
    QVERIFY(box.inherits("QCheckBox"));
    QVERIFY(qobject_cast<QCheckBox*>(&box));
    QVERIFY(!box.isChecked());
}

QTEST_MAIN(tst_WID_Dialog)

#include "tst_wid_dialog.moc"
