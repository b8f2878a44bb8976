// SPDX-License-Identifier: MIT
// The voice selection table: set-up, the voice drag (payload, start rules),
// the key-press handler, and a whole drag onto a mapping table.

#include "voice/wid_voicemappingtable.h"
#include "voice/wid_voiceselectiontable.h"

#include "voicedragprobe.h"
#include "voicetestutils.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QSignalSpy>
#include <QTest>

#include <memory>

using namespace VoiceTest;

// Each slot gets a fresh four-row table from init(); dropOntoMappingTable discards it and builds
// its own window.
class tst_WID_VoiceSelectionTable : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void setUp();
    void payload_data();
    void payload();
    void startDistance_data();
    void startDistance();
    void pressPositionIsGlobal();
    void cancelledDragStartsAgain();
    void keyPressHandler_data();
    void keyPressHandler();
    void dropOntoMappingTable();

private:
    std::unique_ptr<WID_VoiceSelectionTable> m_table;
};

namespace {

// Every item in a row carries the same Qt::UserRole id "voice-N"; payload() changes only the name
// item's id, which shows which item the drag reads.
void fill(QTableWidget& table)
{
    table.setRowCount(4);
    for (int row = 0; row < 4; ++row) {
        const QString id = QStringLiteral("voice-%1").arg(row);
        const QStringList texts
            = { QStringLiteral("Voice %1").arg(row), QStringLiteral("Calm"), QStringLiteral("en, warm") };
        for (int column = 0; column < 3; ++column) {
            auto* item = new QTableWidgetItem(texts.at(column));
            item->setData(Qt::UserRole, id);
            table.setItem(row, column, item);
        }
    }
}

QPoint middleOf(const QTableWidget& table, int row, int column = 0)
{
    return table.visualItemRect(table.item(row, column)).center();
}

// A press or release names the left button and a move names none. The button counts as held except
// on release. Local and global positions are independent.
void sendMouse(QWidget* viewport, QEvent::Type type, const QPoint& local, const QPoint& global)
{
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, QPointF(local), QPointF(global), button, held, Qt::NoModifier);
    QCoreApplication::sendEvent(viewport, &event);
}

} // namespace

void tst_WID_VoiceSelectionTable::init()
{
    // The parent is nullptr, so the unique_ptr alone owns the widget.
    m_table.reset(new WID_VoiceSelectionTable(nullptr, "voices"));
    m_table->resize(400, 200);
    fill(*m_table);
    m_table->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_table.get()));
}

void tst_WID_VoiceSelectionTable::cleanup()
{
    m_table.reset();
}

void tst_WID_VoiceSelectionTable::setUp()
{
    QCOMPARE(WID_VoiceSelectionTable::nameIdx, 0);
    QCOMPARE(WID_VoiceSelectionTable::descriptionIdx, 1);
    QCOMPARE(WID_VoiceSelectionTable::labelsIdx, 2);

    WID_VoiceSelectionTable& table = *m_table;
    QCOMPARE(table.objectName(), QStringLiteral("voices"));
    // A default-constructed table has an empty object name.
    QCOMPARE(WID_VoiceSelectionTable().objectName(), QString());
    QCOMPARE(table.columnCount(), 3);
    QCOMPARE(table.horizontalHeaderItem(0)->text(), QStringLiteral("Name"));
    QCOMPARE(table.horizontalHeaderItem(1)->text(), QStringLiteral("Description"));
    QCOMPARE(table.horizontalHeaderItem(2)->text(), QStringLiteral("Labels"));
    // The item view's own drag and drop stay off.
    QVERIFY(!table.acceptDrops());
    QVERIFY(!table.dragEnabled());

    QCOMPARE(table.frameShape(), QFrame::NoFrame);
    QCOMPARE(table.frameShadow(), QFrame::Plain);
    QCOMPARE(table.lineWidth(), 1);
    QCOMPARE(table.midLineWidth(), 0);
    QVERIFY(!table.showGrid());
    QVERIFY(table.horizontalHeader()->stretchLastSection());
    QCOMPARE(table.selectionBehavior(), QAbstractItemView::SelectRows);
    QVERIFY(table.verticalHeader()->isHidden());
    QCOMPARE(table.verticalHeader()->sectionResizeMode(0), QHeaderView::Fixed);
    // A row is one font line high, checked here on the last row.
    const int line = QFontMetrics(table.font()).height();
    QCOMPARE(table.verticalHeader()->minimumSectionSize(), line);
    QCOMPARE(table.verticalHeader()->defaultSectionSize(), line);
    QCOMPARE(table.rowHeight(3), line);
}

void tst_WID_VoiceSelectionTable::payload_data()
{
    QTest::addColumn<QVariant>("id");
    QTest::addColumn<QByteArray>("expected");

    // An id is trimmed, written as UTF-8 when it is text, and converted to text when it is a
    // number. A missing id gives empty bytes.
    QTest::newRow("plain") << QVariant(QStringLiteral("voice-7")) << QByteArray("voice-7");
    QTest::newRow("trimmed") << QVariant(QStringLiteral(" \tvoice 7 \n")) << QByteArray("voice 7");
    QTest::newRow("UTF-8") << QVariant(QString::fromUtf8("Zo\xc3\xab")) << QByteArray("Zo\xc3\xab");
    QTest::newRow("number as text") << QVariant(42) << QByteArray("42");
    QTest::newRow("missing: empty, the drag still runs") << QVariant() << QByteArray("");
}

void tst_WID_VoiceSelectionTable::payload()
{
    if (!VoiceDragProbe::platformRunsDrags())
        QSKIP("Needs drags with a nested event loop (xcb under Xvfb).");
    QFETCH(QVariant, id);
    QFETCH(QByteArray, expected);

    WID_VoiceSelectionTable& table = *m_table;
    // Only row 2's name item gets the test id. If the drag read another item of the row, it would
    // give "voice-2" instead.
    table.item(2, 0)->setData(Qt::UserRole, id);
    VoiceDragProbe probe(&table);
    QStringList formats;
    // The sentinel shows that the drag replaced these bytes even when the expected payload is
    // empty.
    QByteArray bytes = "untouched";
    probe.during = [&](QDrag* drag) {
        QCOMPARE(drag->supportedActions(), Qt::DropActions(Qt::CopyAction));
        formats = drag->mimeData()->formats();
        bytes = drag->mimeData()->data(WID_VoiceMappingTable::voiceSelectionMimeType);
    };
    // The press selects the row; its name item is the first selected item.
    const QPoint press = middleOf(table, 2);
    // The move is exactly the start distance, straight down.
    probe.gesture(press, press + QPoint(0, QApplication::startDragDistance()));

    QCOMPARE(probe.dragsInsideMove, 1);
    QCOMPARE(formats, QStringList { QStringLiteral("application/x-quendix-ai-voice-selection") });
    QCOMPARE(bytes, expected);
}

void tst_WID_VoiceSelectionTable::startDistance_data()
{
    QTest::addColumn<bool>("select");
    QTest::addColumn<QPoint>("offset");
    QTest::addColumn<bool>("drags");

    const int distance = QApplication::startDragDistance();
    QTest::newRow("short of the distance") << true << QPoint(distance - 1, 0) << false;
    QTest::newRow("the distance") << true << QPoint(0, distance) << true;
    // The distance is counted as |dx| + |dy|. With a distance of 10, the offset is (-5, -5): the
    // sum, 10, reaches the distance, while the straight-line distance would be only about 7.07.
    QTest::newRow("the distance, counted |dx| + |dy|")
        << true << QPoint(-(distance / 2), -(distance - distance / 2)) << true;
    // Without a selection, no drag starts even at twice the distance.
    QTest::newRow("no selection") << false << QPoint(0, 2 * distance) << false;
}

void tst_WID_VoiceSelectionTable::startDistance()
{
    if (!VoiceDragProbe::platformRunsDrags())
        QSKIP("Needs drags with a nested event loop (xcb under Xvfb).");
    QFETCH(bool, select);
    QFETCH(QPoint, offset);
    QFETCH(bool, drags);

    WID_VoiceSelectionTable& table = *m_table;
    // A press on empty space clears the selection.
    const QPoint press = select ? middleOf(table, 1) : QPoint(5, table.viewport()->height() - 5);
    QVERIFY(select == bool(table.itemAt(press)));
    VoiceDragProbe probe(&table);
    probe.gesture(press, press + offset);
    QCOMPARE(probe.drags, drags ? 1 : 0);
    QCOMPARE(probe.dragsInsideMove, drags ? 1 : 0);
}

// The distance is measured between global positions: a window that moved
// under a still mouse moved the pointer across the table.
void tst_WID_VoiceSelectionTable::pressPositionIsGlobal()
{
    if (!VoiceDragProbe::platformRunsDrags())
        QSKIP("Needs drags with a nested event loop (xcb under Xvfb).");
    WID_VoiceSelectionTable& table = *m_table;
    QWidget* viewport = table.viewport();
    const QPoint local = middleOf(table, 1);
    const QPoint global = viewport->mapToGlobal(local);
    const QPoint far(3 * QApplication::startDragDistance(), 0);

    VoiceDragProbe probe(&table);
    sendMouse(viewport, QEvent::MouseButtonPress, local, global);
    // Only the local position moved, so no drag starts, which is the reverse of the mapping table.
    sendMouse(viewport, QEvent::MouseMove, local + far, global);
    QCOMPARE(probe.drags, 0);
    sendMouse(viewport, QEvent::MouseMove, local, global + far);
    QCOMPARE(probe.drags, 1);
    sendMouse(viewport, QEvent::MouseButtonRelease, local, global + far);
}

// No dragging state: a move with the button still held after a cancelled
// drag starts the next drag.
void tst_WID_VoiceSelectionTable::cancelledDragStartsAgain()
{
    if (!VoiceDragProbe::platformRunsDrags())
        QSKIP("Needs drags with a nested event loop (xcb under Xvfb).");
    WID_VoiceSelectionTable& table = *m_table;
    QWidget* viewport = table.viewport();
    const QPoint press = middleOf(table, 0);
    const QPoint far = press + QPoint(0, 2 * QApplication::startDragDistance());

    VoiceDragProbe probe(&table);
    QTest::mousePress(viewport, Qt::LeftButton, Qt::NoModifier, press);
    QTest::mouseMove(viewport, far);
    QCOMPARE(probe.drags, 1);
    // Pending deferred deletions are run before the second move.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // One pixel further with the button still held starts a second drag, because nothing remembers
    // the first one.
    QTest::mouseMove(viewport, far + QPoint(1, 0));
    QCOMPARE(probe.drags, 2);
    QTest::mouseRelease(viewport, Qt::LeftButton, Qt::NoModifier, far);
}

void tst_WID_VoiceSelectionTable::keyPressHandler_data()
{
    QTest::addColumn<QString>("handler");
    // currentRow is the row after pressing Down from row 1, and seen is how many times a handler
    // received the key.
    QTest::addColumn<int>("currentRow");
    QTest::addColumn<int>("seen");

    QTest::newRow("none") << QString() << 2 << 0;
    // A handler returning true consumes the key, so the current row stays at 1; one returning
    // false lets the table move to row 2.
    QTest::newRow("consumes") << QStringLiteral("true") << 1 << 1;
    QTest::newRow("passes on") << QStringLiteral("false") << 2 << 1;
    // Installing an empty function removes the earlier handler, so the key reaches the table
    // unseen.
    QTest::newRow("replaced by an empty function") << QStringLiteral("empty") << 2 << 0;
    // The handler's own true result still consumes the key, and the handler it installs is not
    // called for that key.
    QTest::newRow("replaces itself while running") << QStringLiteral("replace") << 1 << 1;
}

void tst_WID_VoiceSelectionTable::keyPressHandler()
{
    QFETCH(QString, handler);
    QFETCH(int, currentRow);
    QFETCH(int, seen);

    WID_VoiceSelectionTable& table = *m_table;
    table.setCurrentCell(1, 0);
    QList<int> keys;
    // This factory returns handlers that record each key into keys and give back the fixed result.
    const auto consume = [&keys](bool result) {
        return [&keys, result](QKeyEvent* event) {
            keys << event->key();
            return result;
        };
    };
    if (handler == QLatin1String("true") || handler == QLatin1String("empty"))
        table.installKeyPressHandler(consume(true));
    if (handler == QLatin1String("false"))
        table.installKeyPressHandler(consume(false));
    if (handler == QLatin1String("empty"))
        table.installKeyPressHandler({});
    if (handler == QLatin1String("replace")) {
        table.installKeyPressHandler([&](QKeyEvent* event) {
            keys << event->key();
            table.installKeyPressHandler(consume(false));
            return true;
        });
    }

    QTest::keyClick(&table, Qt::Key_Down);
    QCOMPARE(table.currentRow(), currentRow);
    QCOMPARE(keys.size(), seen);
    if (seen)
        QCOMPARE(keys.first(), int(Qt::Key_Down));
}

// A whole drag with the mouse through the window system's drag and drop: a
// voice dropped onto one of two selected rows of a mapping table.
void tst_WID_VoiceSelectionTable::dropOntoMappingTable()
{
    if (!VoiceDragProbe::platformRunsDrags())
        QSKIP("Needs drags with a nested event loop (xcb under Xvfb).");
    // The fixture table is discarded, so only the window's two tables take part.
    m_table.reset();
    QWidget window;
    auto* layout = new QHBoxLayout(&window);
    auto* voices = new WID_VoiceSelectionTable(&window);
    auto* mapping = new WID_VoiceMappingTable(&window);
    layout->addWidget(voices);
    layout->addWidget(mapping);
    fill(*voices);
    // The padded id shows that the payload arrives trimmed, as "narrator-3".
    voices->item(3, 0)->setData(Qt::UserRole, QStringLiteral(" narrator-3 "));
    mapping->setRowCount(4);
    for (int row = 0; row < 4; ++row) {
        mapping->setItem(row, 0, new QTableWidgetItem(QStringLiteral("Name %1").arg(row)));
        // Empty voice items give the voice drop items to update.
        mapping->setItem(row, 1, new QTableWidgetItem());
    }
    mapping->selectRow(0);
    // Rows 0 and 2 are selected, and the drop lands on row 2's name. Because that row is selected,
    // the voice goes to both selected rows.
    mapping->selectionModel()->select(
        mapping->model()->index(2, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    window.resize(700, 240);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    const QStringList before = itemData(*mapping);
    QSignalSpy changed(mapping, &QTableWidget::itemChanged);
    QVERIFY(changed.isValid());
    VoiceDragProbe probe(voices);
    probe.cancelAfter = false;
    const QPoint target = mapping->visualItemRect(mapping->item(2, 0)).center();
    probe.during = [&](QDrag*) {
        QTest::mouseMove(mapping->viewport(), target);
        QTest::mouseRelease(mapping->viewport(), Qt::LeftButton, Qt::NoModifier, target);
    };
    const QPoint press = middleOf(*voices, 3);
    probe.gesture(press, press + QPoint(2 * QApplication::startDragDistance(), 0));

    QCOMPARE(probe.dragsInsideMove, 1);
    QCOMPARE(changes(before, itemData(*mapping)),
        QStringList({ QStringLiteral("0/1 payload=narrator-3"), QStringLiteral("2/1 payload=narrator-3") }));
    // One signal is emitted for each updated voice item.
    QCOMPARE(changed.count(), 2);
}

QTEST_MAIN(tst_WID_VoiceSelectionTable)
#include "tst_wid_voiceselectiontable.moc"
