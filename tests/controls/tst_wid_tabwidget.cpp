// SPDX-License-Identifier: MIT
#include "controls/wid_tabwidget.h"

#include <QPointer>
#include <QTabBar>
#include <QTest>
#include <QToolButton>

class tst_WID_TabWidget : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void className();
    void setTabButton_data();
    void setTabButton();
};

void tst_WID_TabWidget::className()
{
    QWidget parent;
    // The parent is passed on, and Q_OBJECT gives the class its own name in the meta-object while
    // it still counts as a QTabWidget.
    WID_TabWidget tabs(&parent);
    QCOMPARE(tabs.parentWidget(), &parent);
    QCOMPARE(tabs.metaObject()->className(), "WID_TabWidget");
    QVERIFY(tabs.inherits("QTabWidget"));
}

void tst_WID_TabWidget::setTabButton_data()
{
    QTest::addColumn<int>("position");
    QTest::newRow("left") << int(QTabBar::LeftSide);
    QTest::newRow("right") << int(QTabBar::RightSide);
}

void tst_WID_TabWidget::setTabButton()
{
    QFETCH(int, position);
    // The column holds a plain int, cast back to the tab bar's button position.
    const auto side = QTabBar::ButtonPosition(position);

    WID_TabWidget tabs;
    tabs.addTab(new QWidget, QStringLiteral("one"));
    tabs.addTab(new QWidget, QStringLiteral("two"));
    auto* close = new QToolButton;
    // The button is set through the tab widget but must end up on the inner QTabBar: only on tab 1
    // and side `side`, and reparented to the bar.
    tabs.setTabButton(1, side, close);

    QTabBar* bar = tabs.findChild<QTabBar*>();
    QVERIFY(bar);
    QCOMPARE(bar->tabButton(1, side), close);
    QCOMPARE(bar->tabButton(0, side), nullptr);
    QCOMPARE(close->parentWidget(), bar);

    // Replacing the button hands the old one back to the caller; the tab bar owns the new one.
    QPointer<QToolButton> old(close);
    auto* other = new QToolButton;
    tabs.setTabButton(1, side, other);
    QCOMPARE(bar->tabButton(1, side), other);
    QVERIFY(old);
    delete old;
}

QTEST_MAIN(tst_WID_TabWidget)
#include "tst_wid_tabwidget.moc"
