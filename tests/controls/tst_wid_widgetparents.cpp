// SPDX-License-Identifier: MIT
#include "controls/wid_axiswidgetparent.h"
#include "controls/wid_squarewidgetparent.h"

#include <QGridLayout>
#include <QLabel>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>

#include <functional>
#include <memory>

namespace {

// Row and column of a grid cell; the -1 defaults stand for a widget that the grid does not hold.
struct Cell
{
    int row = -1;
    int column = -1;
    bool operator==(const Cell& other) const { return row == other.row && column == other.column; }
};

// Looks the widget up in the grid and returns its top-left cell, throwing the spans away; a widget
// the grid does not manage gives {-1, -1}.
Cell cellOf(QGridLayout* grid, QWidget* widget)
{
    Cell cell;
    int rowSpan = 0;
    int columnSpan = 0;
    const int index = grid->indexOf(widget);
    if (index >= 0)
        grid->getItemPosition(index, &cell.row, &cell.column, &rowSpan, &columnSpan);
    return cell;
}

// Searches every descendant label, not only direct children, and returns the first whose text
// matches exactly, or nullptr if none does.
QLabel* labelWithText(QWidget* container, const QString& text)
{
    const QList<QLabel*> labels = container->findChildren<QLabel*>();
    for (QLabel* label : labels) {
        if (label->text() == text)
            return label;
    }
    return nullptr;
}

QString vertical(const QString& text)
{
    QStringList characters;
    for (QChar c : text)
        characters << QString(c);
    return characters.join(QChar(QChar::LineSeparator));
}

} // namespace

class tst_WID_WidgetParents : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void construction_data();
    void construction();
    void captions_data();
    void captions();
    void squareWithoutCaptions_data();
    void squareWithoutCaptions();
    void squareWithCaptions();
    void axisReportsAvailableSize();
};

// Each row runs the same checks once with the square parent and once with the axis parent.
void tst_WID_WidgetParents::construction_data()
{
    QTest::addColumn<bool>("square");
    QTest::newRow("square") << true;
    QTest::newRow("axis") << false;
}

void tst_WID_WidgetParents::construction()
{
    QFETCH(bool, square);
    QWidget owner;
    auto* child = new QWidget;
    // The cast gives both branches of the conditional the same pointer type; without it the two
    // derived pointer types would not combine.
    QWidget* container = square ? static_cast<QWidget*>(new WID_SquareWidgetParent(child, &owner, Qt::Widget))
                                : new WID_AxisWidgetParent(child, &owner, Qt::Widget);
    QCOMPARE(container->parentWidget(), &owner);
    QCOMPARE(child->parentWidget(), container);
    auto* grid = qobject_cast<QGridLayout*>(container->layout());
    QVERIFY(grid);
    QCOMPARE(grid->contentsMargins(), QMargins(0, 0, 0, 0));
    QCOMPARE(grid->horizontalSpacing(), 0);
    QCOMPARE(grid->verticalSpacing(), 0);
    // The child sits at row 0, column 1: column 0 is left for the y caption and row 1 for the x
    // caption, as the captions test shows.
    QCOMPARE(cellOf(grid, child), (Cell { 0, 1 }));
    // Both spacers are empty and fixed before any resize; squareWithoutCaptions shows their
    // policies changing once the window is resized.
    for (const Cell& cell : { Cell { 0, 2 }, Cell { 2, 0 } }) {
        QLayoutItem* item = grid->itemAtPosition(cell.row, cell.column);
        QVERIFY(item && item->spacerItem());
        QCOMPARE(item->sizeHint(), QSize(0, 0));
        QCOMPARE(item->spacerItem()->sizePolicy(), QSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed));
    }
    // No caption label exists until a caption is set.
    QVERIFY(container->findChildren<QLabel*>().isEmpty());

    // The container owns the child.
    QPointer<QWidget> watched(child);
    // Deleting the container first takes it out of owner's children, so owner's destructor does
    // not delete it a second time.
    delete container;
    QVERIFY(watched.isNull());
}

void tst_WID_WidgetParents::captions_data()
{
    QTest::addColumn<bool>("square");
    QTest::newRow("square") << true;
    QTest::newRow("axis") << false;
}

void tst_WID_WidgetParents::captions()
{
    QFETCH(bool, square);
    auto* child = new QWidget;
    // The container has no parent here, so the unique_ptr owns it; the lambdas hold raw pointers
    // that stay valid while it lives.
    std::unique_ptr<QWidget> container;
    // The two setters let one body of checks drive both classes through their own setXLabel and
    // setYLabel.
    std::function<void(const QString&)> setX;
    std::function<void(const QString&)> setY;
    if (square) {
        auto* parent = new WID_SquareWidgetParent(child);
        setX = [parent](const QString& t) { parent->setXLabel(t); };
        setY = [parent](const QString& t) { parent->setYLabel(t); };
        container.reset(parent);
    } else {
        auto* parent = new WID_AxisWidgetParent(child);
        setX = [parent](const QString& t) { parent->setXLabel(t); };
        setY = [parent](const QString& t) { parent->setYLabel(t); };
        container.reset(parent);
    }
    auto* grid = qobject_cast<QGridLayout*>(container->layout());

    setX(QStringLiteral("Time"));
    // A QPointer, so the check after the caption is cleared can see that the label was deleted.
    QPointer<QLabel> x = labelWithText(container.get(), QStringLiteral("Time"));
    QVERIFY(x);
    QCOMPARE(cellOf(grid, x), (Cell { 1, 1 }));
    QCOMPARE(x->alignment(), Qt::AlignCenter);
    QCOMPARE(x->sizePolicy(), QSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred));

    setX(QStringLiteral("Seconds"));
    QCOMPARE(x->text(), QStringLiteral("Seconds"));
    // Changing a caption reuses the existing label instead of adding a second one.
    QCOMPARE(container->findChildren<QLabel*>().size(), 1);

    setY(QStringLiteral("abc"));
    QPointer<QLabel> y = labelWithText(container.get(), QStringLiteral("a\u2028b\u2028c"));
    QVERIFY(y);
    QCOMPARE(y->text(), vertical(QStringLiteral("abc")));
    QCOMPARE(cellOf(grid, y), (Cell { 0, 0 }));
    QCOMPARE(y->sizePolicy(), QSizePolicy(QSizePolicy::Minimum, QSizePolicy::Expanding));
    // A single character has no separators, so vertical("z") equals "z".
    setY(QStringLiteral("z"));
    QCOMPARE(y->text(), QStringLiteral("z"));

    // An empty caption removes the label; the next one makes a new label.
    setX(QString());
    QVERIFY(x.isNull());
    // The one label left is the y caption.
    QCOMPARE(container->findChildren<QLabel*>().size(), 1);
    setX(QStringLiteral("Again"));
    QLabel* again = labelWithText(container.get(), QStringLiteral("Again"));
    QVERIFY(again);
    QCOMPARE(cellOf(grid, again), (Cell { 1, 1 }));
    setY(QString());
    QVERIFY(y.isNull());
    // Clearing a caption that is already empty must not add a label; only the "Again" label
    // remains.
    setY(QString());
    QCOMPARE(container->findChildren<QLabel*>().size(), 1);
}

void tst_WID_WidgetParents::squareWithoutCaptions_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QSize>("horizontalSpacer");
    QTest::addColumn<QSize>("verticalSpacer");
    QTest::addColumn<QRect>("childGeometry");

    // A 300 x 200 window gives a 200-wide square and leaves 300 - 200 = 100 for the spacer in
    // column 2; a 150 x 260 window gives a 150 square and 260 - 150 = 110 for the spacer in row 2.
    QTest::newRow("wide") << QSize(300, 200) << QSize(100, 0) << QSize(0, 0) << QRect(0, 0, 200, 200);
    QTest::newRow("tall") << QSize(150, 260) << QSize(0, 0) << QSize(0, 110) << QRect(0, 0, 150, 150);
    QTest::newRow("square") << QSize(120, 120) << QSize(0, 0) << QSize(0, 0) << QRect(0, 0, 120, 120);
}

void tst_WID_WidgetParents::squareWithoutCaptions()
{
    QFETCH(QSize, size);
    QFETCH(QSize, horizontalSpacer);
    QFETCH(QSize, verticalSpacer);
    QFETCH(QRect, childGeometry);

    auto* child = new QWidget;
    WID_SquareWidgetParent parent(child, nullptr, Qt::Window);
    // The target size is applied only after the window is exposed, so it arrives as a resize of a
    // shown window rather than as its first geometry.
    parent.resize(50, 50);
    parent.show();
    QVERIFY(QTest::qWaitForWindowExposed(&parent));
    parent.resize(size);
    auto* grid = static_cast<QGridLayout*>(parent.layout());
    QCOMPARE(grid->itemAtPosition(0, 2)->sizeHint(), horizontalSpacer);
    QCOMPARE(grid->itemAtPosition(2, 0)->sizeHint(), verticalSpacer);
    // After the resize the spacers are no longer Fixed both ways: each stays fixed along the axis
    // it pads and takes Minimum along the other.
    QCOMPARE(grid->itemAtPosition(0, 2)->spacerItem()->sizePolicy(),
        QSizePolicy(QSizePolicy::Fixed, QSizePolicy::Minimum));
    QCOMPARE(grid->itemAtPosition(2, 0)->spacerItem()->sizePolicy(),
        QSizePolicy(QSizePolicy::Minimum, QSizePolicy::Fixed));
    // QTRY waits for the layout to settle through the event loop before the geometry is compared.
    QTRY_COMPARE(child->geometry(), childGeometry);
}

void tst_WID_WidgetParents::squareWithCaptions()
{
    auto* child = new QWidget;
    WID_SquareWidgetParent parent(child, nullptr, Qt::Window);
    parent.setXLabel(QStringLiteral("x"));
    parent.setYLabel(QStringLiteral("y"));
    // Fixed caption sizes make the arithmetic exact: the x label is 20 high and the y label 15
    // wide.
    labelWithText(&parent, QStringLiteral("x"))->setFixedHeight(20);
    labelWithText(&parent, QStringLiteral("y"))->setFixedWidth(15);
    parent.resize(250, 250);
    parent.show();
    QVERIFY(QTest::qWaitForWindowExposed(&parent));

    // 300 x 200 less the captions leaves 285 x 180 for the child.
    parent.resize(300, 200);
    auto* grid = static_cast<QGridLayout*>(parent.layout());
    // The square side is min(285, 180) = 180, so 285 - 180 = 105 goes to the spacer in column 2
    // and none to the spacer in row 2.
    QCOMPARE(grid->itemAtPosition(0, 2)->sizeHint(), QSize(105, 0));
    QCOMPARE(grid->itemAtPosition(2, 0)->sizeHint(), QSize(0, 0));
    // The child starts at x = 15, just right of the 15-wide y caption in column 0.
    QTRY_COMPARE(child->geometry(), QRect(15, 0, 180, 180));
}

void tst_WID_WidgetParents::axisReportsAvailableSize()
{
    auto* child = new QWidget;
    WID_AxisWidgetParent parent(child, nullptr, Qt::Window);
    // The string-based SIGNAL form is checked by isValid, which fails if the class has no such
    // signal.
    QSignalSpy resized(&parent, SIGNAL(resized(QSize)));
    QVERIFY(resized.isValid());
    parent.setXLabel(QStringLiteral("x"));
    labelWithText(&parent, QStringLiteral("x"))->setFixedHeight(20);
    parent.resize(200, 200);
    parent.show();
    QVERIFY(QTest::qWaitForWindowExposed(&parent));
    // Showing the window emits at least once; the spy is cleared so that later counts start from
    // zero.
    QTRY_VERIFY(!resized.isEmpty());

    resized.clear();
    parent.resize(400, 300);
    QTRY_COMPARE(resized.size(), 1);
    // The whole 400 width and 300 - 20 = 280 of the height remain once the 20-high x caption is
    // taken off.
    QCOMPARE(resized.at(0).at(0).toSize(), QSize(400, 280));
    // The geometry is the grid's: no square, the spacers stay empty.
    auto* grid = static_cast<QGridLayout*>(parent.layout());
    QCOMPARE(grid->itemAtPosition(0, 2)->sizeHint(), QSize(0, 0));
    QTRY_COMPARE(child->geometry(), QRect(0, 0, 400, 280));

    parent.setYLabel(QStringLiteral("y"));
    labelWithText(&parent, QStringLiteral("y"))->setFixedWidth(15);
    parent.resize(401, 300);
    QTRY_COMPARE(resized.size(), 2);
    // The 15-wide y caption now takes its share, so the reported width is 401 - 15 = 386.
    QCOMPARE(resized.at(1).at(0).toSize(), QSize(401 - 15, 280));
}

QTEST_MAIN(tst_WID_WidgetParents)
#include "tst_wid_widgetparents.moc"
