// SPDX-License-Identifier: MIT
#include "voice/wid_voiceselectiontable.h"

#include "voice/wid_voicemappingtable.h"
#include "voice/wid_voicetables_p.h"

#include <QApplication>
#include <QDrag>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPointer>

#include <cmath>

struct WID_VoiceSelectionTable::Private
{
    // Global position of the last left-button press.
    QPointF pressPosition;
    std::function<bool(QKeyEvent*)> keyPressHandler;
};

WID_VoiceSelectionTable::WID_VoiceSelectionTable(QWidget* parent, const char* name)
    : QTableWidget(parent)
    , d(new Private)
{
    setObjectName(QString::fromUtf8(name));
    setColumnCount(3);
    setHorizontalHeaderLabels({ QObject::tr("Name"), QObject::tr("Description"), QObject::tr("Labels") });
    WID_VoiceTables::applyTableStyle(this);
    // The item view's own drag and drop stay off: the table accepts no drops
    // and starts its drags itself.
}

WID_VoiceSelectionTable::~WID_VoiceSelectionTable() = default;

void WID_VoiceSelectionTable::installKeyPressHandler(std::function<bool(QKeyEvent*)> handler)
{
    d->keyPressHandler = std::move(handler);
}

void WID_VoiceSelectionTable::keyPressEvent(QKeyEvent* event)
{
    if (d->keyPressHandler) {
        // A copy: the handler may replace itself or delete the table.
        const std::function<bool(QKeyEvent*)> handler = d->keyPressHandler;
        const QPointer<WID_VoiceSelectionTable> alive(this);
        if (handler(event) || !alive)
            return;
    }
    QAbstractItemView::keyPressEvent(event);
}

void WID_VoiceSelectionTable::mousePressEvent(QMouseEvent* event)
{
    if (event->buttons() & Qt::LeftButton)
        d->pressPosition = event->globalPosition();
    QTableWidget::mousePressEvent(event);
}

void WID_VoiceSelectionTable::mouseMoveEvent(QMouseEvent* event)
{
    if (event->buttons() & Qt::LeftButton) {
        const QPointF delta = event->globalPosition() - d->pressPosition;
        if (std::abs(delta.x()) + std::abs(delta.y()) >= QApplication::startDragDistance()) {
            const QList<QTableWidgetItem*> selected = selectedItems();
            if (selected.isEmpty()) {
                QTableWidget::mouseMoveEvent(event);
                return;
            }
            auto* drag = new QDrag(this);
            auto* data = new QMimeData;
            data->setData(WID_VoiceMappingTable::voiceSelectionMimeType,
                selected.first()->data(Qt::UserRole).toString().trimmed().toUtf8());
            drag->setMimeData(data);
            // The nested event loop may delete the table (a drop handler of
            // the application, a closing window).
            const QPointer<WID_VoiceSelectionTable> alive(this);
            drag->exec(Qt::CopyAction);
            if (!alive)
                return;
        }
    }
    QTableWidget::mouseMoveEvent(event);
}
