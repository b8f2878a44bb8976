// SPDX-License-Identifier: MIT
#include "voice/wid_voicemappingtable.h"

#include "voice/wid_voicetables_p.h"

#include <QApplication>
#include <QCursor>
#include <QDrag>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QHeaderView>
#include <QItemSelection>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QPersistentModelIndex>
#include <QPointer>
#include <QSignalBlocker>

#include <algorithm>
#include <cmath>
#include <vector>

// Process-wide constants, created when the library is loaded.
const QString WID_VoiceMappingTable::listSep = QStringLiteral(",");
const QString WID_VoiceMappingTable::voiceSelectionMimeType
    = QStringLiteral("application/x-quendix-ai-voice-selection");
// Spelled "applicaion" on purpose: other applications exchange name drags
// under exactly this string, so it must never be corrected.
const QString WID_VoiceMappingTable::aliasMimeType
    = QStringLiteral("applicaion/x-quendix-ai-char-name-alias");

namespace {

enum class Zone { None, Bottom, Top };

// Where a drop between rows takes effect: the last pixel row of the item's
// rectangle (tested first) or its first two pixel rows.
Zone zoneAt(const QRect& rect, const QPoint& pos)
{
    if (!rect.contains(pos))
        return Zone::None;
    if (pos.y() > rect.y() + rect.height() - 2)
        return Zone::Bottom;
    if (pos.y() < rect.y() + 2)
        return Zone::Top;
    return Zone::None;
}

bool hasStateOne(const QTableWidgetItem* item)
{
    return item->data(WID_VoiceMappingTable::stateRole) == QVariant(1);
}

bool isNameItem(const QTableWidgetItem* item)
{
    return item && item->tableWidget() && item->column() == WID_VoiceMappingTable::nameIdx;
}

// An item that QTableWidget::selectedItems() lists when its cell is
// selected.
bool isSelectedItem(const QTableWidgetItem* item)
{
    const Qt::ItemFlags needed = Qt::ItemIsSelectable | Qt::ItemIsEnabled;
    return item && (item->flags() & needed) == needed;
}

// The rows a voice dropped on targetRow goes to: the rows of the table's
// selectedItems() when targetRow is one of them, else targetRow alone. Read
// from the selection's ranges: the same items (present, selectable, enabled,
// not hidden) without an index per cell or a row lookup per item, which can
// search the whole table.
std::vector<int> voiceDropRows(const QTableWidget& table, int targetRow)
{
    const bool rowsHidden = table.verticalHeader()->hiddenSectionCount() > 0;
    const bool columnsHidden = table.horizontalHeader()->hiddenSectionCount() > 0;
    const auto listed = [&](int row, int column) {
        return isSelectedItem(table.item(row, column)) && !(rowsHidden && table.isRowHidden(row))
            && !(columnsHidden && table.isColumnHidden(column));
    };
    const QItemSelectionModel* selectionModel = table.selectionModel();
    bool targetListed = false;
    for (int column = 0; column < table.columnCount() && !targetListed; ++column) {
        targetListed = listed(targetRow, column)
            && selectionModel->isSelected(table.model()->index(targetRow, column));
    }
    if (!targetListed)
        return { targetRow };

    std::vector<int> rows;
    const QItemSelection selection = selectionModel->selection();
    for (const QItemSelectionRange& range : selection) {
        if (!range.isValid() || range.model() != table.model())
            continue;
        for (int row = range.top(); row <= range.bottom(); ++row) {
            for (int column = range.left(); column <= range.right(); ++column) {
                if (listed(row, column)) {
                    rows.push_back(row);
                    break;
                }
            }
        }
    }
    // Ranges usually come in row order already.
    if (!std::is_sorted(rows.begin(), rows.end()))
        std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    return rows;
}

} // namespace

struct WID_VoiceMappingTable::Private
{
    // Position of the last left-button press, in viewport coordinates.
    QPointF pressPosition;
    // Origin of the viewport in the table's coordinates, taken when a drag
    // starts.
    QPoint viewportOffset;
    // The name item the running drag started from (not owned). Its cell is
    // followed as well, so that an item removed during the drag is never
    // dereferenced.
    QTableWidgetItem* draggedItem = nullptr;
    QPersistentModelIndex draggedIndex;
    bool dragging = false;
};

WID_VoiceMappingTable::WID_VoiceMappingTable(QWidget* parent, const char* name)
    : QTableWidget(parent)
    , d(new Private)
{
    setObjectName(QString::fromUtf8(name));
    setAcceptDrops(true);
    setDragEnabled(true);
    setColumnCount(2);
    setHorizontalHeaderLabels({ QObject::tr("Name"), QObject::tr("AI Voice") });
    WID_VoiceTables::applyTableStyle(this);
}

WID_VoiceMappingTable::~WID_VoiceMappingTable() = default;

QStringList WID_VoiceMappingTable::mimeTypes() const
{
    return { voiceSelectionMimeType, aliasMimeType };
}

Qt::DropActions WID_VoiceMappingTable::supportedDropActions() const
{
    return Qt::CopyAction;
}

bool WID_VoiceMappingTable::isDragging() const
{
    return d->dragging;
}

QTableWidgetItem* WID_VoiceMappingTable::draggedItem() const
{
    if (!d->draggedItem || !d->draggedIndex.isValid())
        return nullptr;
    QTableWidgetItem* current = itemFromIndex(d->draggedIndex);
    return current == d->draggedItem ? current : nullptr;
}

void WID_VoiceMappingTable::dragEnterEvent(QDragEnterEvent* event)
{
    if (event->dropAction() == Qt::CopyAction)
        event->acceptProposedAction();
}

void WID_VoiceMappingTable::dropEvent(QDropEvent* event)
{
    event->acceptProposedAction();

    const QPoint pos = event->position().toPoint();
    const QModelIndex targetIndex = indexAt(pos);
    QTableWidgetItem* target = itemFromIndex(targetIndex);
    if (!target)
        return;
    const QRect rect = visualItemRect(target);
    const QMimeData* data = event->mimeData();
    if (!data)
        return;

    if (data->hasFormat(voiceSelectionMimeType)) {
        const QByteArray voice = data->data(voiceSelectionMimeType);
        const std::vector<int> rows = voiceDropRows(*this, targetIndex.row());
        for (const int row : rows) {
            if (QTableWidgetItem* voiceItem = item(row, voiceIdx))
                voiceItem->setData(payloadRole, QVariant(voice));
        }
        return;
    }

    if (!isNameItem(target) || !data->hasFormat(aliasMimeType))
        return;
    const QByteArray names = data->data(aliasMimeType);

    const QTableWidgetItem* dragged = draggedItem();
    if (dragged && hasStateOne(dragged) && !hasStateOne(target) && zoneAt(rect, pos) != Zone::None) {
        {
            // The state alone is no news for the application; the payload
            // that follows is. The blocker restores the caller's blocking.
            const QSignalBlocker blocker(this);
            target->setData(stateRole, 2);
        }
        if (target->data(payloadRole) == QVariant(names)) {
            // The same names again: the item would stay silent, and the
            // application would never learn of the new state.
            Q_EMIT itemChanged(target);
        } else {
            target->setData(payloadRole, QVariant(names));
        }
        return;
    }

    if (target->isSelected() || hasStateOne(target))
        return;
    target->setData(payloadRole, QVariant(names));
}

void WID_VoiceMappingTable::mousePressEvent(QMouseEvent* event)
{
    if (event->buttons() & Qt::LeftButton)
        d->pressPosition = event->position();
    QTableWidget::mousePressEvent(event);
}

void WID_VoiceMappingTable::mouseMoveEvent(QMouseEvent* event)
{
    if (!(event->buttons() & Qt::LeftButton) || d->dragging) {
        QTableWidget::mouseMoveEvent(event);
        return;
    }
    const QPointF delta = event->position() - d->pressPosition;
    if (std::abs(delta.x()) + std::abs(delta.y()) < QApplication::startDragDistance()) {
        QTableWidget::mouseMoveEvent(event);
        return;
    }
    QTableWidgetItem* pressed = itemAt(d->pressPosition.toPoint());
    if (!isNameItem(pressed)) {
        QTableWidget::mouseMoveEvent(event);
        return;
    }

    d->dragging = true;
    d->draggedItem = pressed;
    d->draggedIndex = indexFromItem(pressed);

    QStringList names { pressed->text().trimmed() };
    const QList<QTableWidgetItem*> selected = selectedItems();
    for (const QTableWidgetItem* other : selected) {
        if (other != pressed && other->column() == nameIdx)
            names << other->text().trimmed();
    }
    auto* drag = new QDrag(this);
    auto* data = new QMimeData;
    data->setData(aliasMimeType, names.join(listSep).toUtf8());
    drag->setMimeData(data);

    d->viewportOffset = mapFromGlobal(QCursor::pos() - event->position().toPoint());
    // The nested event loop may delete the table (a drop handler of the
    // application, a closing window).
    const QPointer<WID_VoiceMappingTable> alive(this);
    drag->exec(Qt::CopyAction);
    if (!alive)
        return;

    d->draggedItem = nullptr;
    d->draggedIndex = QPersistentModelIndex();
    d->dragging = false;
    // Take down the between-rows line.
    viewport()->update();
    QTableWidget::mouseMoveEvent(event);
}

void WID_VoiceMappingTable::paintEvent(QPaintEvent* event)
{
    QTableView::paintEvent(event);
    if (!d->dragging)
        return;

    const QPoint cursor = mapFromGlobal(QCursor::pos()) - d->viewportOffset;
    const QTableWidgetItem* hovered = itemAt(cursor);
    const QTableWidgetItem* dragged = draggedItem();
    if (!isNameItem(hovered) || hasStateOne(hovered) || !dragged || !hasStateOne(dragged))
        return;

    const QRect rect = visualItemRect(hovered);
    const Zone zone = zoneAt(rect, cursor);
    if (zone == Zone::None)
        return;
    QPainter painter(viewport());
    const QColor white(255, 255, 255, 255);
    painter.setPen(white);
    painter.setBrush(QBrush(white, Qt::SolidPattern));
    const int y = zone == Zone::Bottom ? rect.y() + rect.height() : rect.y();
    painter.drawLine(rect.x(), y, rect.x() + rect.width(), y);
}

void WID_VoiceMappingTable::startDrag(Qt::DropActions supportedActions)
{
    Q_UNUSED(supportedActions);
}
