// SPDX-License-Identifier: MIT
// Cost of a voice drop onto the selected rows of a WID_VoiceMappingTable,
// next to what a host would otherwise do: QTableWidgetItem::setData of the
// same payload role on the same rows of a plain QTableWidget.
//
// Both tables are built the same way (set-up timed and printed), shown, and
// get the same selection; every repetition stores a payload different from
// the last, so that every row really changes and emits itemChanged.
//   ours: one QDropEvent (after its QDragEnterEvent) on a selected row.
//   Qt:   a loop of item(row, 1)->setData(Qt::UserRole + 2, bytes) over the
//         selected rows, which the host knows.
// The selection is either every tenth row (1,000 selection ranges) or one
// block of rows; a larger table shows that the work follows the rows
// touched, not the table.

#include "voice/wid_voicemappingtable.h"

#include <QApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QElapsedTimer>
#include <QMimeData>
#include <QTextStream>

#include <algorithm>
#include <functional>
#include <vector>

namespace {

QTextStream& out()
{
    static QTextStream stream(stdout);
    return stream;
}

// Rows, selection and items the same for both tables.
qint64 build(QTableWidget& table, int rows)
{
    QElapsedTimer timer;
    timer.start();
    table.setRowCount(rows);
    for (int row = 0; row < rows; ++row) {
        table.setItem(row, 0, new QTableWidgetItem(QStringLiteral("Character %1").arg(row)));
        table.setItem(row, 1, new QTableWidgetItem);
    }
    return timer.nsecsElapsed();
}

void select(QTableWidget& table, const std::vector<int>& rows)
{
    table.clearSelection();
    QItemSelection selection;
    for (const int row : rows)
        selection.select(table.model()->index(row, 0), table.model()->index(row, 1));
    table.selectionModel()->select(selection, QItemSelectionModel::Select);
}

void dropVoice(WID_VoiceMappingTable& table, const QPoint& pos, const QByteArray& voice)
{
    QMimeData data;
    data.setData(WID_VoiceMappingTable::voiceSelectionMimeType, voice);
    QDragEnterEvent enter(pos, Qt::CopyAction, &data, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(table.viewport(), &enter);
    QDropEvent drop(QPointF(pos), Qt::CopyAction, &data, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(table.viewport(), &drop);
}

// Median of the repetitions, in nanoseconds; the event loop runs between
// them (repaints), untimed.
qint64 median(int repetitions, const std::function<void(int)>& op)
{
    std::vector<qint64> times;
    QElapsedTimer timer;
    for (int i = 0; i < repetitions; ++i) {
        timer.start();
        op(i);
        times.push_back(timer.nsecsElapsed());
        QCoreApplication::processEvents();
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

struct Result
{
    qint64 ours;
    qint64 qt;
    qint64 single = -1;
};

Result run(int tableRows, const std::vector<int>& selected, int repetitions, bool printSetUp)
{
    WID_VoiceMappingTable ours;
    QTableWidget plain(0, 2);
    const qint64 oursSetUp = build(ours, tableRows);
    const qint64 plainSetUp = build(plain, tableRows);
    for (QTableWidget* table : { static_cast<QTableWidget*>(&ours), &plain }) {
        table->resize(400, 600);
        table->show();
    }
    select(ours, selected);
    select(plain, selected);
    // Drop on the first selected row, scrolled into view.
    ours.scrollToItem(ours.item(selected.front(), 0));
    QCoreApplication::processEvents();
    const QPoint at = ours.visualItemRect(ours.item(selected.front(), 0)).center();

    // The host listens to both tables.
    int changed = 0;
    int plainChanged = 0;
    QObject::connect(&ours, &QTableWidget::itemChanged, [&changed] { ++changed; });
    QObject::connect(&plain, &QTableWidget::itemChanged, [&plainChanged] { ++plainChanged; });
    const auto payload = [](int i) { return QByteArray("voice-") + QByteArray::number(i); };
    Result result;
    result.ours = median(repetitions, [&](int i) { dropVoice(ours, at, payload(i)); });
    // The same table, a drop on an unselected row: that row alone.
    const QPoint elsewhere = ours.visualItemRect(ours.item(selected.front() + 1, 0)).center();
    if (!ours.item(selected.front() + 1, 0)->isSelected()) {
        result.single = median(repetitions, [&](int i) { dropVoice(ours, elsewhere, payload(i)); });
        changed -= repetitions;
    }
    result.qt = median(repetitions, [&](int i) {
        const QByteArray bytes = payload(i);
        for (const int row : selected)
            plain.item(row, 1)->setData(WID_VoiceMappingTable::payloadRole, QVariant(bytes));
    });
    const int expected = repetitions * int(selected.size());
    if (changed != expected || plainChanged != expected)
        out() << "  ! rows changed: drops " << changed << ", setData " << plainChanged << ", expected "
              << expected << Qt::endl;
    if (printSetUp)
        out() << "  set-up, " << tableRows << " rows x 2 items: ours " << oursSetUp / 1000000.0
              << " ms, QTableWidget " << plainSetUp / 1000000.0 << " ms" << Qt::endl;
    return result;
}

void report(const QString& label, int tableRows, const std::vector<int>& selected, int repetitions,
    bool printSetUp = false)
{
    out() << label << " (" << selected.size() << " selected rows of " << tableRows << ", median of "
          << repetitions << ")" << Qt::endl;
    const Result r = run(tableRows, selected, repetitions, printSetUp);
    const double rows = double(selected.size());
    out() << "  drop:    " << r.ours / 1000.0 << " us per drop, " << r.ours / rows << " ns per row"
          << Qt::endl;
    out() << "  setData: " << r.qt / 1000.0 << " us per loop, " << r.qt / rows << " ns per row" << Qt::endl;
    out() << "  ratio drop / setData: " << double(r.ours) / double(r.qt) << Qt::endl;
    if (r.single >= 0)
        out() << "  drop on an unselected row (one row changes): " << r.single / 1000.0 << " us per drop"
              << Qt::endl;
}

std::vector<int> everyTenth(int count)
{
    std::vector<int> rows;
    for (int i = 0; i < count; ++i)
        rows.push_back(i * 10 + 3);
    return rows;
}

std::vector<int> block(int first, int count)
{
    std::vector<int> rows;
    for (int i = 0; i < count; ++i)
        rows.push_back(first + i);
    return rows;
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int repetitions = argc > 1 ? std::max(1, QByteArray(argv[1]).toInt()) : 21;

    report(QStringLiteral("every tenth row"), 10000, everyTenth(1000), repetitions, true);
    report(QStringLiteral("one block of rows"), 10000, block(4000, 1000), repetitions);
    // Ten times the table, the same rows touched: the same time per row.
    report(QStringLiteral("every tenth row, larger table"), 100000, everyTenth(1000), repetitions, true);
    return 0;
}
