// SPDX-License-Identifier: MIT
#include "controls/wid_gridlayout.h"
#include "controls/wid_hboxlayout.h"
#include "controls/wid_vboxlayout.h"

#include <QTest>

#include <functional>
#include <memory>

// The three margin-free layouts, every constructor, through one table. A
// plain Qt layout on a widget gets the style's non-zero default margins, so
// zero margins show the constructors at work.
class tst_WID_Layouts : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void constructors_data();
    void constructors();
    void parentLayoutAppends();
    void gridAcceptsUnusedCounts();
};

namespace {

// Creates one layout with one of the constructors: "none", "widget", "spacing",
// "layout", "margin". The host widget and parent layout are given.
using Factory = std::function<QLayout*(const QString& form, QWidget* host, QLayout* parentLayout)>;

template <typename Box> Factory boxFactory()
{
    return [](const QString& form, QWidget* host, QLayout* parentLayout) -> QLayout* {
        if (form == "none")
            return new Box;
        if (form == "widget")
            return new Box(host);
        if (form == "spacing")
            return new Box(7, "name");
        if (form == "layout")
            return new Box(parentLayout, 7, "name");
        return new Box(host, 5, 7, "name");
    };
}

Factory gridFactory()
{
    return [](const QString& form, QWidget* host, QLayout* parentLayout) -> QLayout* {
        if (form == "none")
            return new WID_GridLayout;
        if (form == "widget")
            return new WID_GridLayout(host);
        if (form == "spacing")
            return new WID_GridLayout(3, 4, 7, "name");
        if (form == "layout")
            return new WID_GridLayout(parentLayout, 3, 4, 7, "name");
        return new WID_GridLayout(host, 3, 4, 5, 7, "name");
    };
}

} // namespace

void tst_WID_Layouts::constructors_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("form");
    QTest::addColumn<QMargins>("margins");
    QTest::addColumn<int>("spacing");
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("onHost");

    for (const char* kind : { "grid", "hbox", "vbox" }) {
        QTest::addRow("%s default", kind) << kind << "none" << QMargins() << -1 << "" << false;
        QTest::addRow("%s widget", kind) << kind << "widget" << QMargins() << -1 << "" << true;
        QTest::addRow("%s spacing", kind) << kind << "spacing" << QMargins() << 7 << "name" << false;
        QTest::addRow("%s layout", kind) << kind << "layout" << QMargins() << 7 << "name" << false;
        QTest::addRow("%s margin", kind) << kind << "margin" << QMargins(5, 5, 5, 5) << 7 << "name" << true;
    }
}

void tst_WID_Layouts::constructors()
{
    QFETCH(QString, kind);
    QFETCH(QString, form);
    QFETCH(QMargins, margins);
    QFETCH(int, spacing);
    QFETCH(QString, name);
    QFETCH(bool, onHost);

    const Factory create = kind == "grid" ? gridFactory()
        : kind == "hbox"                  ? boxFactory<WID_HBoxLayout>()
                                          : boxFactory<WID_VBoxLayout>();
    QWidget host;
    QWidget other;
    auto* parentLayout = new QVBoxLayout(&other);
    QLayout* layout = create(form, &host, parentLayout);
    std::unique_ptr<QLayout> orphan(layout->parent() ? nullptr : layout);

    QCOMPARE(layout->contentsMargins(), margins);
    // A layout without a widget reports zero margins whatever it was given,
    // so the margins count once it is installed on one, where a plain Qt
    // layout takes the style's non-zero default.
    QWidget probe;
    if (!layout->parent()) {
        probe.setLayout(orphan.release());
        QCOMPARE(layout->contentsMargins(), margins);
        QWidget plainHost;
        auto* plain = new QHBoxLayout(&plainHost);
        QVERIFY(plain->contentsMargins() != QMargins());
    }
    QCOMPARE(layout->objectName(), name);
    if (spacing >= 0)
        QCOMPARE(layout->spacing(), spacing);
    QCOMPARE(host.layout(), onHost ? layout : nullptr);
    if (onHost)
        QCOMPARE(host.layout()->contentsMargins(), margins);
    QCOMPARE(parentLayout->count(), form == "layout" ? 1 : 0);
}

void tst_WID_Layouts::parentLayoutAppends()
{
    QWidget host;
    auto* outer = new WID_VBoxLayout(&host);
    auto* first = new WID_HBoxLayout(outer, 3, "first");
    auto* second = new WID_GridLayout(outer, 1, 1, 4, "second");
    auto* third = new WID_VBoxLayout(outer, 5, nullptr);
    QCOMPARE(outer->count(), 3);
    QCOMPARE(outer->itemAt(0)->layout(), first);
    QCOMPARE(outer->itemAt(1)->layout(), second);
    QCOMPARE(outer->itemAt(2)->layout(), third);
    QCOMPARE(first->parent(), outer);
    QVERIFY(third->objectName().isEmpty());
    QCOMPARE(second->spacing(), 4);

    // A null parent layout leaves the new layout on its own.
    std::unique_ptr<WID_HBoxLayout> alone(new WID_HBoxLayout(static_cast<QLayout*>(nullptr), 2, "alone"));
    QCOMPARE(alone->parent(), nullptr);
    QCOMPARE(alone->spacing(), 2);
}

void tst_WID_Layouts::gridAcceptsUnusedCounts()
{
    WID_GridLayout grid(10, 20, 3, "grid");
    QCOMPARE(grid.rowCount(), 1);
    QCOMPARE(grid.columnCount(), 1);
    QCOMPARE(grid.horizontalSpacing(), 3);
    QCOMPARE(grid.verticalSpacing(), 3);
}

QTEST_MAIN(tst_WID_Layouts)
#include "tst_wid_layouts.moc"
