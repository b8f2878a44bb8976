// SPDX-License-Identifier: MIT
#pragma once

// Shared fixtures of the voice-table tests.

#include "voice/wid_voicemappingtable.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QPalette>
#include <QTableWidget>

namespace VoiceTest {

// Without any pure white, so that a white line stands out; the same for all
// colour groups.
inline QPalette darkPalette()
{
    QPalette palette;
    for (int role = 0; role < QPalette::NColorRoles; ++role) {
        if (role == QPalette::NoRole)
            continue;
        palette.setColor(QPalette::ColorRole(role), QColor(40, 40, 60));
    }
    palette.setColor(QPalette::Text, QColor(200, 200, 0));
    palette.setColor(QPalette::WindowText, QColor(200, 200, 0));
    palette.setColor(QPalette::ButtonText, QColor(200, 200, 0));
    palette.setColor(QPalette::HighlightedText, QColor(200, 200, 0));
    palette.setColor(QPalette::Highlight, QColor(0, 0, 128));
    return palette;
}

// Every payload and state the items hold, as "row/column payload=<utf-8>"
// ("payload?=" when the payload is not a QByteArray) and
// "row/column state=<int>".
inline QStringList itemData(const QTableWidget& table)
{
    QStringList out;
    for (int row = 0; row < table.rowCount(); ++row) {
        for (int column = 0; column < table.columnCount(); ++column) {
            const QTableWidgetItem* item = table.item(row, column);
            if (!item)
                continue;
            const QString cell = QStringLiteral("%1/%2 ").arg(row).arg(column);
            const QVariant state = item->data(WID_VoiceMappingTable::stateRole);
            if (state.isValid())
                out << cell + QStringLiteral("state=") + state.toString();
            const QVariant payload = item->data(WID_VoiceMappingTable::payloadRole);
            if (payload.isValid()) {
                const bool bytes = payload.typeId() == QMetaType::QByteArray;
                out << cell + (bytes ? QStringLiteral("payload=") : QStringLiteral("payload?="))
                        + QString::fromUtf8(payload.toByteArray());
            }
        }
    }
    return out;
}

// The entries of `after` that `before` did not have.
inline QStringList changes(const QStringList& before, const QStringList& after)
{
    QStringList out;
    for (const QString& entry : after) {
        if (!before.contains(entry))
            out << entry;
    }
    return out;
}

// Delivers a drop at `pos` (viewport coordinates) the way a drag does;
// returns whether the table accepted it with the copy action.
inline bool drop(QAbstractItemView* view, const QPoint& pos, const QMimeData* data)
{
    // QApplication hands a drop only to the widget that took the drag's
    // entry: enter first, as a drag does.
    QDragEnterEvent enter(pos, Qt::CopyAction, data, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(view->viewport(), &enter);
    if (!enter.isAccepted())
        return false;
    QDropEvent event(QPointF(pos), Qt::CopyAction, data, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(view->viewport(), &event);
    return event.isAccepted() && event.dropAction() == Qt::CopyAction;
}

// A point of a cell of `table` (viewport coordinates): "middle", "top" and
// "top2" (its first and second pixel rows), "bottom" (its last pixel row),
// "aboveBottom" (the row above that); row -1 is empty space below the rows.
inline QPoint cellPoint(const QTableWidget& table, int row, int column, const QString& where)
{
    if (row < 0)
        return QPoint(5, table.viewport()->height() - 3);
    const QRect rect = table.visualRect(table.model()->index(row, column));
    const int x = rect.center().x();
    if (where == QLatin1String("top"))
        return QPoint(x, rect.y());
    if (where == QLatin1String("top2"))
        return QPoint(x, rect.y() + 1);
    if (where == QLatin1String("bottom"))
        return QPoint(x, rect.y() + rect.height() - 1);
    if (where == QLatin1String("aboveBottom"))
        return QPoint(x, rect.y() + rect.height() - 2);
    return rect.center();
}

} // namespace VoiceTest
