// SPDX-License-Identifier: MIT
// The voice mapping table: set-up, drops from outside and from its own
// drags, the name drag's payload and state, the between-rows line.

#include "voice/wid_voicemappingtable.h"

#include "voicedragprobe.h"
#include "voicetestutils.h"

#include <QApplication>
#include <QHeaderView>
#include <QImage>
#include <QSignalSpy>
#include <QTest>

#include <memory>

using namespace VoiceTest;

using Role = WID_VoiceMappingTable;

class tst_WID_VoiceMappingTable : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void constants();
    void setUp();
    void dragEnterTakesCopiesOnly_data();
    void dragEnterTakesCopiesOnly();
    void dropFromOutside_data();
    void dropFromOutside();
    void payloadsKeptByteForByte_data();
    void payloadsKeptByteForByte();
    void dropDuringOwnDrag_data();
    void dropDuringOwnDrag();
    void namePayload_data();
    void namePayload();
    void noDragOutsideNames();
    void pressPositionIsViewportPosition();
    void realDropBetweenRows();
    void indicator_data();
    void indicator();

private:
    std::unique_ptr<WID_VoiceMappingTable> m_table;
};

namespace {

// Six names; "Dan" (row 3) is in state 1 and "Finn" (row 5) has no voice
// item. Some names carry white space that payloads leave out.
void fill(WID_VoiceMappingTable& table)
{
    // The leading and trailing spaces of " Anna " and the tab after "Eve\t" are what the payload
    // tests see trimmed; for example, a drag of row 0 alone yields the bytes "Anna".
    const QStringList names = { QStringLiteral(" Anna "), QStringLiteral("Ben"), QStringLiteral("Cleo"),
        QStringLiteral("Dan"), QStringLiteral("Eve\t"), QStringLiteral("Finn") };
    table.setRowCount(names.size());
    for (int row = 0; row < names.size(); ++row) {
        table.setItem(row, Role::nameIdx, new QTableWidgetItem(names.at(row)));
        // Row 5 gets no voice item, so table.item(5, voiceIdx) is null; the drop tests rely on
        // this to show that voice drops skip such a row rather than create an item for it.
        if (row != 5)
            table.setItem(row, Role::voiceIdx, new QTableWidgetItem(QStringLiteral("voice %1").arg(row)));
    }
    // Only Dan's name item carries a state here; the other name items have none until a test sets
    // one on its target.
    table.item(3, Role::nameIdx)->setData(Role::stateRole, 1);
}

// The selection is cleared first, so an empty list leaves nothing selected. Each listed row is
// then added with Select | Rows, which keeps the earlier rows selected and covers both columns of
// the row.
void selectRows(QTableWidget& table, const QList<int>& rows)
{
    table.clearSelection();
    for (const int row : rows)
        table.selectionModel()->select(
            table.model()->index(row, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
}

// The middle of the cell keeps the press out of the top and bottom zones, which the mapping table
// can treat as drops between rows.
QPoint pressPoint(const QTableWidget& table, int row, int column = 0)
{
    return cellPoint(table, row, column, QStringLiteral("middle"));
}

// The target lies two pixels past the start-drag distance to the right, so a single move from the
// press starts a drag. With a distance of 10, for example, the move goes 12 pixels to the right.
QPoint movedPoint(const QPoint& from)
{
    return from + QPoint(QApplication::startDragDistance() + 2, 0);
}

// This builds the drop data for a test row's "types" key. "null" gives no object at all. "none",
// and any other unknown key, gives an empty QMimeData. "voice" and "alias" each give one format
// holding the payload. "both" gives the voice payload plus a fixed alias list, and "text" gives
// plain text only. The caller owns the result.
QMimeData* mimeData(const QString& types, const QByteArray& payload)
{
    if (types == QLatin1String("null"))
        return nullptr;
    auto* data = new QMimeData;
    if (types == QLatin1String("voice") || types == QLatin1String("both"))
        data->setData(Role::voiceSelectionMimeType, payload);
    if (types == QLatin1String("alias"))
        data->setData(Role::aliasMimeType, payload);
    // With both formats present, dropFromOutside expects the voice payload to be used: its "both
    // types" row changes only 1/1.
    if (types == QLatin1String("both"))
        data->setData(Role::aliasMimeType, QByteArrayLiteral("Anna,Eve"));
    if (types == QLatin1String("text"))
        data->setText(QString::fromUtf8(payload));
    return data;
}

} // namespace

// The window has to be exposed before tests send events to it or grab its viewport. indicator()
// counts pixel rows that are white across a whole name cell, and it expects none outside a drag,
// so the table must be painted with this palette rather than with white cells.
void tst_WID_VoiceMappingTable::init()
{
    // The parent is nullptr, so the unique_ptr is the only owner of this top-level widget.
    m_table.reset(new WID_VoiceMappingTable(nullptr, "mapping"));
    m_table->setPalette(darkPalette());
    m_table->resize(320, 240);
    fill(*m_table);
    m_table->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_table.get()));
}

void tst_WID_VoiceMappingTable::cleanup()
{
    // The widget is deleted here, before the next slot's init() builds a new one.
    m_table.reset();
}

// The role numbers and format strings are compared literally. Items store data under these roles,
// and the selection table's drags use the voice format, so any change to them fails here first.
void tst_WID_VoiceMappingTable::constants()
{
    QCOMPARE(WID_VoiceMappingTable::nameIdx, 0);
    QCOMPARE(WID_VoiceMappingTable::voiceIdx, 1);
    QCOMPARE(WID_VoiceMappingTable::listSep, QStringLiteral(","));
    QCOMPARE(WID_VoiceMappingTable::stateRole, 257);
    QCOMPARE(WID_VoiceMappingTable::payloadRole, 258);
    QCOMPARE(WID_VoiceMappingTable::voiceSelectionMimeType,
        QStringLiteral("application/x-quendix-ai-voice-selection"));
    QCOMPARE(WID_VoiceMappingTable::aliasMimeType, QStringLiteral("applicaion/x-quendix-ai-char-name-alias"));
}

void tst_WID_VoiceMappingTable::setUp()
{
    WID_VoiceMappingTable& table = *m_table;
    QCOMPARE(table.objectName(), QStringLiteral("mapping"));
    // A default-constructed table has an empty object name, so the name argument is applied only
    // when it is given.
    QCOMPARE(WID_VoiceMappingTable().objectName(), QString());
    QCOMPARE(table.columnCount(), 2);
    QCOMPARE(table.horizontalHeaderItem(0)->text(), QStringLiteral("Name"));
    QCOMPARE(table.horizontalHeaderItem(1)->text(), QStringLiteral("AI Voice"));
    // Item-view dragging and dropping are both on, but only the two custom formats and the copy
    // action are offered.
    QVERIFY(table.acceptDrops());
    QVERIFY(table.dragEnabled());
    QCOMPARE(table.mimeTypes(),
        QStringList({ QStringLiteral("application/x-quendix-ai-voice-selection"),
            QStringLiteral("applicaion/x-quendix-ai-char-name-alias") }));
    QCOMPARE(table.supportedDropActions(), Qt::DropActions(Qt::CopyAction));

    // The look shared with the selection table.
    QCOMPARE(table.frameShape(), QFrame::NoFrame);
    QCOMPARE(table.frameShadow(), QFrame::Plain);
    QCOMPARE(table.lineWidth(), 1);
    QCOMPARE(table.midLineWidth(), 0);
    QVERIFY(!table.showGrid());
    QVERIFY(table.horizontalHeader()->stretchLastSection());
    QCOMPARE(table.selectionBehavior(), QAbstractItemView::SelectRows);
    QVERIFY(table.verticalHeader()->isHidden());
    QCOMPARE(table.verticalHeader()->sectionResizeMode(0), QHeaderView::Fixed);
    // A row is one font line high. The resize mode is fixed, and the minimum and default section
    // sizes both equal the font height. This is checked on row 0 and again through the visual rect
    // of row 4.
    const int line = QFontMetrics(table.font()).height();
    QCOMPARE(table.verticalHeader()->minimumSectionSize(), line);
    QCOMPARE(table.verticalHeader()->defaultSectionSize(), line);
    QCOMPARE(table.rowHeight(0), line);
    QCOMPARE(table.visualItemRect(table.item(4, 0)).height(), line);
}

void tst_WID_VoiceMappingTable::dragEnterTakesCopiesOnly_data()
{
    // "possible" is what the drag source offers, and "proposed" is the action set on the event.
    // Rows expect acceptance only when the proposed action is a copy, even when move is offered as
    // well.
    QTest::addColumn<Qt::DropActions>("possible");
    QTest::addColumn<Qt::DropAction>("proposed");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("copy") << Qt::DropActions(Qt::CopyAction) << Qt::CopyAction << true;
    QTest::newRow("copy or move, copy proposed")
        << (Qt::CopyAction | Qt::MoveAction) << Qt::CopyAction << true;
    QTest::newRow("copy or move, move proposed")
        << (Qt::CopyAction | Qt::MoveAction) << Qt::MoveAction << false;
    QTest::newRow("move") << Qt::DropActions(Qt::MoveAction) << Qt::MoveAction << false;
    QTest::newRow("link") << Qt::DropActions(Qt::LinkAction) << Qt::LinkAction << false;
}

// Only a drag whose action is a copy enters; anything else is left alone,
// whatever its data.
void tst_WID_VoiceMappingTable::dragEnterTakesCopiesOnly()
{
    QFETCH(Qt::DropActions, possible);
    QFETCH(Qt::DropAction, proposed);
    QFETCH(bool, accepted);
    // The data carries both accepted formats, so any rejection comes from the action and not from
    // the data.
    QMimeData data;
    data.setData(Role::aliasMimeType, "Anna");
    data.setData(Role::voiceSelectionMimeType, "v-1");
    const QPoint pos = cellPoint(*m_table, 1, 0, QStringLiteral("middle"));
    // The event goes to the viewport, because that is where the item view receives drag events.
    QDragEnterEvent enter(pos, possible, &data, Qt::LeftButton, Qt::NoModifier);
    // This replaces the action the event constructor proposed, so each row tests its own proposed
    // action.
    enter.setDropAction(proposed);
    QCoreApplication::sendEvent(m_table->viewport(), &enter);
    QCOMPARE(enter.isAccepted(), accepted);
    // An accepted enter must also leave the drop action at copy.
    if (accepted)
        QCOMPARE(enter.dropAction(), Qt::CopyAction);
}

void tst_WID_VoiceMappingTable::dropFromOutside_data()
{
    // Each row gives the rows selected beforehand, the target cell (row -1 points at empty space),
    // a zone inside that cell, the mimeData() key and its payload, and the expected changed items
    // written as "row/column role=value".
    QTest::addColumn<QList<int>>("selected");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("zone");
    QTest::addColumn<QString>("types");
    QTest::addColumn<QByteArray>("payload");
    QTest::addColumn<QStringList>("expected");

    const QByteArray voice("v-42");
    const QByteArray names("Anna,Eve");
    const QString middle = QStringLiteral("middle");
    const QString voiceType = QStringLiteral("voice");
    const QString aliasType = QStringLiteral("alias");

    // A voice dropped on a selected row goes to the voice column of every selected row, even when
    // it lands on the name column.
    QTest::newRow("voice onto a selected row: every selected row")
        << QList<int> { 0, 2, 4 } << 2 << 0 << middle << voiceType << voice
        << QStringList { "0/1 payload=v-42", "2/1 payload=v-42", "4/1 payload=v-42" };
    // Row 1 is not selected, so only row 1 takes the voice, although rows 0, 2 and 4 are selected.
    QTest::newRow("voice onto an unselected row: that row only") << QList<int> { 0, 2,
        4 } << 1 << 1 << middle << voiceType << voice << QStringList { "1/1 payload=v-42" };
    // Dan's state 1 does not block a voice drop, and the bottom zone is treated as a plain drop
    // for outside data.
    QTest::newRow("voice onto the state-1 name's row")
        << QList<int> {} << 3 << 0 << QStringLiteral("bottom") << voiceType << voice
        << QStringList { "3/1 payload=v-42" };
    // Rows 1 and 5 are selected, but row 5 has no voice item, so only row 1 changes.
    QTest::newRow("voice onto selected rows, one without a voice item") << QList<int> { 1,
        5 } << 5 << 0 << middle << voiceType << voice << QStringList { "1/1 payload=v-42" };
    QTest::newRow("voice onto a row without a voice item")
        << QList<int> {} << 5 << 0 << middle << voiceType << voice << QStringList {};
    // The five bytes, including the embedded NUL and the spaces, are stored as they are.
    QTest::newRow("voice bytes stored unchecked")
        << QList<int> {} << 0 << 1 << middle << voiceType << QByteArray(" x\0y ", 5)
        << QStringList { QStringLiteral("0/1 payload=") + QString::fromUtf8(QByteArray(" x\0y ", 5)) };
    QTest::newRow("both types: a voice drop") << QList<int> {} << 1 << 0 << middle << QStringLiteral("both")
                                              << voice << QStringList { "1/1 payload=v-42" };
    // Names go onto the name item itself, here the unselected row 1; the selected row 0 is left
    // alone.
    QTest::newRow("names onto a name") << QList<int> { 0 } << 1 << 0 << middle << aliasType << names
                                       << QStringList { "1/0 payload=Anna,Eve" };
    QTest::newRow("names onto a name's bottom zone: no state from outside")
        << QList<int> {} << 1 << 0 << QStringLiteral("bottom") << aliasType << names
        << QStringList { "1/0 payload=Anna,Eve" };
    QTest::newRow("names onto a name's top zone: no state from outside")
        << QList<int> {} << 1 << 0 << QStringLiteral("top") << aliasType << names
        << QStringList { "1/0 payload=Anna,Eve" };
    // An empty payload is still stored on the item and announced.
    QTest::newRow("empty names stored")
        << QList<int> {} << 2 << 0 << middle << aliasType << QByteArray() << QStringList { "2/0 payload=" };
    // Names dropped onto a selected name, onto the state-1 name, onto a voice cell or onto empty
    // space change nothing.
    QTest::newRow("names onto a selected name")
        << QList<int> { 0, 1 } << 1 << 0 << middle << aliasType << names << QStringList {};
    QTest::newRow("names onto the state-1 name")
        << QList<int> {} << 3 << 0 << middle << aliasType << names << QStringList {};
    QTest::newRow("names onto a voice")
        << QList<int> {} << 1 << 1 << middle << aliasType << names << QStringList {};
    QTest::newRow("names onto empty space")
        << QList<int> {} << -1 << 0 << middle << aliasType << names << QStringList {};
    QTest::newRow("voice onto empty space")
        << QList<int> { 1 } << -1 << 0 << middle << voiceType << voice << QStringList {};
    // The drop is still accepted, but text, an empty QMimeData and a null one all leave every item
    // unchanged.
    QTest::newRow("other type only") << QList<int> {} << 1 << 0 << middle << QStringLiteral("text") << voice
                                     << QStringList {};
    QTest::newRow("no types") << QList<int> {} << 1 << 0 << middle << QStringLiteral("none") << voice
                              << QStringList {};
    QTest::newRow("no data at all") << QList<int> {} << 1 << 0 << middle << QStringLiteral("null") << voice
                                    << QStringList {};
}

void tst_WID_VoiceMappingTable::dropFromOutside()
{
    QFETCH(QList<int>, selected);
    QFETCH(int, row);
    QFETCH(int, column);
    QFETCH(QString, zone);
    QFETCH(QString, types);
    QFETCH(QByteArray, payload);
    QFETCH(QStringList, expected);

    WID_VoiceMappingTable& table = *m_table;
    selectRows(table, selected);
    // This snapshot of every item's data is compared with the one taken after the drop, and
    // changes() keeps only the differences.
    const QStringList before = itemData(table);
    QSignalSpy changed(&table, &QTableWidget::itemChanged);
    QVERIFY(changed.isValid());

    // The unique_ptr owns the data and holds null for the "null" row.
    const std::unique_ptr<QMimeData> data(mimeData(types, payload));
    // Accepted whatever follows.
    QVERIFY(drop(&table, cellPoint(table, row, column, zone), data.get()));

    QCOMPARE(changes(before, itemData(table)), expected);
    // One signal per changed item, none for anything else.
    QCOMPARE(changed.count(), expected.size());
    // An outside drop never puts the table into its own dragging state.
    QVERIFY(!table.isDragging());
}

void tst_WID_VoiceMappingTable::payloadsKeptByteForByte_data()
{
    QTest::addColumn<QString>("types");
    QTest::addColumn<QByteArray>("payload");

    // everyByte holds the values 0 through 255 in order, 256 bytes in all.
    QByteArray everyByte;
    for (int value = 0; value < 256; ++value)
        everyByte += char(value);
    const QByteArray invalidUtf8("\xc3\x28\xa0\xa1\xe2\x28\xa1\xf0\x90\x28\xbc\xff\xfe", 13);
    // 32 * 1024 * 1024 = 33554432 bytes of one repeated value.
    const QByteArray huge(32 * 1024 * 1024, '\x80');
    for (const QString& types : { QStringLiteral("voice"), QStringLiteral("alias") }) {
        const QByteArray kind = types.toLatin1();
        // QByteArray("") is empty but not null, unlike the QByteArray() used in the other tests.
        QTest::addRow("%s: empty", kind.constData()) << types << QByteArray("");
        QTest::addRow("%s: every byte value", kind.constData()) << types << everyByte;
        QTest::addRow("%s: invalid UTF-8", kind.constData()) << types << invalidUtf8;
        QTest::addRow("%s: only separators", kind.constData()) << types << QByteArray(",,,, ,");
        QTest::addRow("%s: 32 MiB", kind.constData()) << types << huge;
    }
}

// Payloads from other programs are stored as they arrive: nothing is decoded,
// cut or lost, whatever the bytes and the size.
void tst_WID_VoiceMappingTable::payloadsKeptByteForByte()
{
    QFETCH(QString, types);
    QFETCH(QByteArray, payload);

    WID_VoiceMappingTable& table = *m_table;
    // Voice payloads go to column 1 and name payloads to column 0 of row 1. Ben's row is
    // unselected and has no state, so both kinds are taken there.
    const int column = types == QLatin1String("voice") ? Role::voiceIdx : Role::nameIdx;
    const std::unique_ptr<QMimeData> data(mimeData(types, payload));
    QVERIFY(drop(&table, pressPoint(table, 1, column), data.get()));
    const QVariant stored = table.item(1, column)->data(Role::payloadRole);
    // The stored value must still be a QByteArray, which shows the payload was not turned into a
    // string.
    QCOMPARE(stored.typeId(), int(QMetaType::QByteArray));
    QCOMPARE(stored.toByteArray().size(), payload.size());
    QVERIFY(stored.toByteArray() == payload);
}

void tst_WID_VoiceMappingTable::dropDuringOwnDrag_data()
{
    // dragged is the pressed row, and selected are the rows selected before the press. targetState
    // and targetPayload are set on the target name item first; 0 or a null array leaves that item
    // as it is. blocked is whether the host blocks signals around the drop. emitted is the
    // expected count of itemChanged signals.
    QTest::addColumn<int>("dragged");
    QTest::addColumn<QList<int>>("selected");
    QTest::addColumn<int>("target");
    QTest::addColumn<int>("targetState");
    QTest::addColumn<QByteArray>("targetPayload");
    QTest::addColumn<QString>("zone");
    QTest::addColumn<bool>("blocked");
    QTest::addColumn<QStringList>("expected");
    QTest::addColumn<int>("emitted");

    const QList<int> none;
    const QByteArray noPayload;
    // "Dan" (row 3) is in state 1: its drags can be dropped between rows.
    QTest::newRow("bottom zone: state 2, then the payload")
        << 3 << none << 1 << 0 << noPayload << "bottom" << false
        << QStringList { "1/0 state=2", "1/0 payload=Dan" } << 1;
    // The top zone covers the cell's first two pixel rows, "top" and "top2".
    QTest::newRow("top zone, first pixel row") << 3 << none << 1 << 0 << noPayload << "top" << false
                                               << QStringList { "1/0 state=2", "1/0 payload=Dan" } << 1;
    QTest::newRow("top zone, second pixel row") << 3 << none << 1 << 0 << noPayload << "top2" << false
                                                << QStringList { "1/0 state=2", "1/0 payload=Dan" } << 1;
    // The pixel row just above the bottom zone gives a plain drop: the payload changes, but not
    // the state.
    QTest::newRow("above the bottom zone: plain drop") << 3 << none << 1 << 0 << noPayload << "aboveBottom"
                                                       << false << QStringList { "1/0 payload=Dan" } << 1;
    QTest::newRow("middle: plain drop")
        << 3 << none << 4 << 0 << noPayload << "middle" << false << QStringList { "4/0 payload=Dan" } << 1;
    // A target already in state 2 shows no state change, only the new payload.
    QTest::newRow("state-2 target again")
        << 3 << none << 1 << 2 << noPayload << "bottom" << false << QStringList { "1/0 payload=Dan" } << 1;
    QTest::newRow("state-1 target's zone: nothing")
        << 3 << none << 4 << 1 << noPayload << "bottom" << false << QStringList {} << 0;
    // With rows 3 and 1 selected, the payload lists the dragged name first and then the other
    // selected names, "Dan,Ben". The between-rows zone still takes it although Ben is selected.
    QTest::newRow("selected target's zone: between rows")
        << 3 << QList<int> { 3, 1 } << 1 << 0 << noPayload << "bottom" << false
        << QStringList { "1/0 state=2", "1/0 payload=Dan,Ben" } << 1;
    // In the middle of a selected target the drop is plain, and plain drops onto selected names
    // change nothing.
    QTest::newRow("selected target's middle: nothing")
        << 3 << QList<int> { 3, 1 } << 1 << 0 << noPayload << "middle" << false << QStringList {} << 0;
    // This tag starts with "voice column", so the drop goes to column 1.
    QTest::newRow("voice column's zone: nothing")
        << 3 << none << 1 << 0 << noPayload << "bottom" << false << QStringList {} << 0;
    // Only the state changes, yet one signal is still emitted for the state.
    QTest::newRow("same payload again: state 2 still announced")
        << 3 << none << 1 << 0 << QByteArray("Dan") << "bottom" << false << QStringList { "1/0 state=2" }
        << 1;
    // Both changes are made with no signal emitted, and the host's blocked flag is left as it was
    // set.
    QTest::newRow("signals blocked by the host stay blocked")
        << 3 << none << 1 << 0 << noPayload << "bottom" << true
        << QStringList { "1/0 state=2", "1/0 payload=Dan" } << 0;
    // Cleo is not in state 1, so her bottom zone gives a plain drop.
    QTest::newRow("plain dragged name: plain drop in the zone")
        << 2 << none << 1 << 0 << noPayload << "bottom" << false << QStringList { "1/0 payload=Cleo" } << 1;
    // Pressing Cleo selects her, so dropping on her own row hits a selected target and nothing
    // happens.
    QTest::newRow("plain dragged name onto itself: selected, nothing")
        << 2 << none << 2 << 0 << noPayload << "middle" << false << QStringList {} << 0;
}

void tst_WID_VoiceMappingTable::dropDuringOwnDrag()
{
    if (!VoiceDragProbe::platformRunsDrags())
        QSKIP("Needs drags with a nested event loop (xcb under Xvfb).");
    QFETCH(int, dragged);
    QFETCH(QList<int>, selected);
    QFETCH(int, target);
    QFETCH(int, targetState);
    QFETCH(QByteArray, targetPayload);
    QFETCH(QString, zone);
    QFETCH(bool, blocked);
    QFETCH(QStringList, expected);
    QFETCH(int, emitted);

    WID_VoiceMappingTable& table = *m_table;
    QTableWidgetItem* targetItem = table.item(target, 0);
    // A 0 leaves the item's own state in place; row 4, for example, keeps having none.
    if (targetState)
        targetItem->setData(Role::stateRole, targetState);
    // A null array leaves the payload unset; QByteArray("Dan") is not null, so that row stores it
    // first.
    if (!targetPayload.isNull())
        targetItem->setData(Role::payloadRole, targetPayload);
    selectRows(table, selected);
    const QStringList before = itemData(table);
    QSignalSpy changed(&table, &QTableWidget::itemChanged);
    QVERIFY(changed.isValid());
    // The data tag picks the column, so only the "voice column" row targets the voices.
    const int column = QByteArray(QTest::currentDataTag()).startsWith("voice column") ? 1 : 0;

    VoiceDragProbe probe(&table);
    bool accepted = false;
    // The drop is sent from inside the running drag, so the table still reports its dragging state
    // and the dragged name item.
    probe.during = [&](QDrag* drag) {
        QVERIFY(table.isDragging());
        QCOMPARE(table.draggedItem(), table.item(dragged, 0));
        // This stands in for a host that blocks signals; after the drop the flag must be what the
        // host set, and it is cleared afterwards.
        table.blockSignals(blocked);
        accepted = drop(&table, cellPoint(table, target, column, zone), drag->mimeData());
        QCOMPARE(table.signalsBlocked(), blocked);
        table.blockSignals(false);
    };
    const QPoint press = pressPoint(table, dragged);
    probe.gesture(press, movedPoint(press));

    // Exactly one drag started, and it started during the single move.
    QCOMPARE(probe.dragsInsideMove, 1);
    QVERIFY(accepted);
    QCOMPARE(changes(before, itemData(table)), expected);
    QCOMPARE(changed.count(), emitted);
    // The one signal carries the target's name item.
    if (emitted)
        QCOMPARE(changed.first().first().value<QTableWidgetItem*>(), targetItem);
}

void tst_WID_VoiceMappingTable::namePayload_data()
{
    QTest::addColumn<int>("pressed");
    QTest::addColumn<QList<int>>("selectedRows");
    QTest::addColumn<QList<int>>("selectedVoices");
    QTest::addColumn<QByteArray>("payload");

    QTest::newRow("one name, trimmed") << 0 << QList<int> {} << QList<int> {} << QByteArray("Anna");
    // The pressed name comes first, then the other selected names. Row 1's voice cell is selected
    // without its name, and Ben stays out of the payload.
    QTest::newRow("pressed first, then the selected names, voices left out")
        << 2 << QList<int> { 0, 4, 2 } << QList<int> { 1 } << QByteArray("Cleo,Anna,Eve");
    // Pressing an unselected row replaces the selection, so Anna and Eve drop out.
    QTest::newRow("pressing an unselected name selects it alone")
        << 1 << QList<int> { 0, 4 } << QList<int> {} << QByteArray("Ben");
    QTest::newRow("non-ASCII names in UTF-8")
        << 5 << QList<int> {} << QList<int> {} << QByteArray("Fi\xc3\xb1n");
}

void tst_WID_VoiceMappingTable::namePayload()
{
    if (!VoiceDragProbe::platformRunsDrags())
        QSKIP("Needs drags with a nested event loop (xcb under Xvfb).");
    QFETCH(int, pressed);
    QFETCH(QList<int>, selectedRows);
    QFETCH(QList<int>, selectedVoices);
    QFETCH(QByteArray, payload);

    WID_VoiceMappingTable& table = *m_table;
    // Row 5 gets non-ASCII text with a trailing space, which the payload leaves out.
    table.item(5, 0)->setText(QString::fromUtf8("Fi\xc3\xb1n "));
    selectRows(table, selectedRows);
    // Only the voice cell of the row is selected, not its name.
    for (const int row : selectedVoices)
        table.item(row, 1)->setSelected(true);

    QVERIFY(!table.isDragging());
    QVERIFY(!table.draggedItem());
    VoiceDragProbe probe(&table);
    QByteArray seen;
    QStringList formats;
    probe.during = [&](QDrag* drag) {
        QVERIFY(table.isDragging());
        QCOMPARE(table.draggedItem(), table.item(pressed, 0));
        // The name drag offers a copy only, which matches the only action the drop side accepts.
        QCOMPARE(drag->supportedActions(), Qt::DropActions(Qt::CopyAction));
        formats = drag->mimeData()->formats();
        seen = drag->mimeData()->data(Role::aliasMimeType);
    };
    const QPoint press = pressPoint(table, pressed);
    probe.gesture(press, movedPoint(press));

    QCOMPARE(probe.dragsInsideMove, 1);
    QCOMPARE(formats, QStringList { QStringLiteral("applicaion/x-quendix-ai-char-name-alias") });
    QCOMPARE(seen, payload);
    // Both the dragging flag and the dragged item are cleared once the drag ends.
    QVERIFY(!table.isDragging());
    QVERIFY(!table.draggedItem());
}

// Presses on empty space and on voices start no drag, neither the table's
// nor the item view's own; a press on a name afterwards still does.
void tst_WID_VoiceMappingTable::noDragOutsideNames()
{
    if (!VoiceDragProbe::platformRunsDrags())
        QSKIP("Needs drags with a nested event loop (xcb under Xvfb).");
    WID_VoiceMappingTable& table = *m_table;
    VoiceDragProbe probe(&table);

    // Row -1 with an empty zone gives a point with no item under it.
    const QPoint empty = cellPoint(table, -1, 0, QString());
    QVERIFY(!table.itemAt(empty));
    // The move goes upward, past the start distance.
    probe.gesture(empty, empty - QPoint(0, QApplication::startDragDistance() + 2));
    QCOMPARE(probe.drags, 0);
    QVERIFY(!table.isDragging());

    // A selected voice: the item view would drag it on the second move.
    const QPoint voice = pressPoint(table, 1, 1);
    // Selecting row 1 selects the voice item under the press.
    table.selectRow(1);
    QTest::mousePress(table.viewport(), Qt::LeftButton, Qt::NoModifier, voice);
    QTest::mouseMove(table.viewport(), movedPoint(voice));
    QTest::mouseMove(table.viewport(), movedPoint(movedPoint(voice)));
    QTest::mouseRelease(table.viewport(), Qt::LeftButton, Qt::NoModifier, movedPoint(movedPoint(voice)));
    QCoreApplication::processEvents();
    QCOMPARE(probe.drags, 0);
    // Neither the table nor the item view left a QDrag child behind.
    QVERIFY(!table.findChild<QDrag*>());

    // A later press on a name still starts a drag, so the earlier presses left no state that
    // blocks it.
    const QPoint name = pressPoint(table, 2);
    probe.gesture(name, movedPoint(name));
    QCOMPARE(probe.dragsInsideMove, 1);
}

// Unlike the selection table's, the distance is measured in viewport
// coordinates.
void tst_WID_VoiceMappingTable::pressPositionIsViewportPosition()
{
    if (!VoiceDragProbe::platformRunsDrags())
        QSKIP("Needs drags with a nested event loop (xcb under Xvfb).");
    WID_VoiceMappingTable& table = *m_table;
    QWidget* viewport = table.viewport();
    const QPoint local = pressPoint(table, 2);
    const QPoint global = viewport->mapToGlobal(local);
    // This offset is three times the start distance, well past it in either coordinate system.
    const QPoint far(3 * QApplication::startDragDistance(), 0);
    // Local and global positions are given separately, so one can move without the other.
    const auto send = [&](QEvent::Type type, const QPoint& at, const QPoint& globalAt) {
        QMouseEvent event(type, QPointF(at), QPointF(globalAt),
            type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton,
            type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(viewport, &event);
    };

    VoiceDragProbe probe(&table);
    send(QEvent::MouseButtonPress, local, global);
    // Only the global position moved, so no drag starts.
    send(QEvent::MouseMove, local, global + far);
    QCOMPARE(probe.drags, 0);
    // The local position moved while the global one is back at the start, and this starts the
    // drag.
    send(QEvent::MouseMove, local + far, global);
    QCOMPARE(probe.drags, 1);
    send(QEvent::MouseButtonRelease, local + far, global);
}

// A whole drag with the mouse: the state-1 name "Dan" dropped on the last
// pixel row of "Ben" through the window system's drag and drop.
void tst_WID_VoiceMappingTable::realDropBetweenRows()
{
    if (!VoiceDragProbe::platformRunsDrags())
        QSKIP("Needs drags with a nested event loop (xcb under Xvfb).");
    WID_VoiceMappingTable& table = *m_table;
    QSignalSpy changed(&table, &QTableWidget::itemChanged);
    QVERIFY(changed.isValid());
    QWidget* viewport = table.viewport();
    const QPoint target = cellPoint(table, 1, 0, QStringLiteral("bottom"));

    VoiceDragProbe probe(&table);
    // With this left false, the release inside "during" ends the drag with a real drop on the
    // target.
    probe.cancelAfter = false;
    probe.during = [&](QDrag*) {
        QTest::mouseMove(viewport, target);
        QTest::mouseRelease(viewport, Qt::LeftButton, Qt::NoModifier, target);
    };
    const QPoint press = pressPoint(table, 3);
    probe.gesture(press, movedPoint(press));

    QCOMPARE(probe.dragsInsideMove, 1);
    // The result matches the "bottom zone" row of dropDuringOwnDrag: state 2, payload "Dan", one
    // signal.
    QCOMPARE(table.item(1, 0)->data(Role::stateRole), QVariant(2));
    QCOMPARE(table.item(1, 0)->data(Role::payloadRole), QVariant(QByteArray("Dan")));
    QCOMPARE(changed.count(), 1);
    QVERIFY(!table.isDragging());
}

void tst_WID_VoiceMappingTable::indicator_data()
{
    QTest::addColumn<int>("dragged");
    QTest::addColumn<int>("target");
    QTest::addColumn<int>("targetState");
    QTest::addColumn<QString>("zone");
    QTest::addColumn<bool>("line");

    // "Dan" (row 3) is in state 1, "Cleo" (row 2) is not.
    QTest::newRow("bottom zone") << 3 << 1 << 0 << "bottom" << true;
    QTest::newRow("top zone") << 3 << 4 << 0 << "top" << true;
    QTest::newRow("second pixel row: top zone") << 3 << 4 << 0 << "top2" << true;
    QTest::newRow("middle") << 3 << 1 << 0 << "middle" << false;
    QTest::newRow("above the bottom zone") << 3 << 1 << 0 << "aboveBottom" << false;
    // A state-1 target, a middle drop, the row above the bottom zone and a plain dragged name all
    // draw no line.
    QTest::newRow("state-1 target") << 3 << 1 << 1 << "bottom" << false;
    QTest::newRow("plain dragged name") << 2 << 1 << 0 << "bottom" << false;
}

void tst_WID_VoiceMappingTable::indicator()
{
    if (!VoiceDragProbe::platformRunsDrags())
        QSKIP("Needs drags with a nested event loop (xcb under Xvfb).");
    QFETCH(int, dragged);
    QFETCH(int, target);
    QFETCH(int, targetState);
    QFETCH(QString, zone);
    QFETCH(bool, line);

    WID_VoiceMappingTable& table = *m_table;
    if (targetState)
        table.item(target, 0)->setData(Role::stateRole, targetState);
    const QRect rect = table.visualItemRect(table.item(target, 0));
    const QPoint at = cellPoint(table, target, 0, zone);

    // Rows of the image that are white across the whole name cell.
    const auto whiteRows = [&](const QImage& image) {
        QList<int> rows;
        // Every image row is scanned, but only the name cell's columns are counted.
        for (int y = 0; y < image.height(); ++y) {
            int white = 0;
            for (int x = rect.x(); x < rect.x() + rect.width(); ++x)
                white += image.pixel(x, y) == qRgb(255, 255, 255);
            if (white == rect.width())
                rows << y;
        }
        return rows;
    };

    VoiceDragProbe probe(&table);
    QList<int> during;
    probe.during = [&](QDrag*) {
        // The cursor is placed on the zone so that the table paints its indicator for that spot
        // before the grab.
        VoiceDragProbe::putCursor(table.viewport()->mapToGlobal(at));
        during = whiteRows(table.viewport()->grab().toImage());
    };
    const QPoint press = pressPoint(table, dragged);
    // Before any drag no row is white, so a white row found during the drag comes from the
    // indicator.
    QCOMPARE(whiteRows(table.viewport()->grab().toImage()), QList<int>());
    probe.gesture(press, movedPoint(press));
    QCOMPARE(probe.dragsInsideMove, 1);

    QList<int> expected;
    // The bottom zone expects the line on the first pixel row below the cell, and the top zones
    // expect it on the cell's first row. For a rect with y 16 and height 16, for example, that is
    // row 32 or row 16.
    if (line)
        expected << (zone == QLatin1String("bottom") ? rect.y() + rect.height() : rect.y());
    QCOMPARE(during, expected);
    // Gone with the drag, with the cursor still on the spot.
    VoiceDragProbe::putCursor(table.viewport()->mapToGlobal(at));
    QCOMPARE(whiteRows(table.viewport()->grab().toImage()), QList<int>());
}

QTEST_MAIN(tst_WID_VoiceMappingTable)
#include "tst_wid_voicemappingtable.moc"
