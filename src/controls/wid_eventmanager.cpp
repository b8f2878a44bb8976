// SPDX-License-Identifier: MIT
#include "controls/wid_eventmanager.h"

#include <QCoreApplication>
#include <QEvent>
#include <QPointer>
#include <QWidget>

namespace {

// A guarded pointer: the manager is a child of the application object and
// dies with it; a later application must get a manager of its own instead
// of a dangling one.
QPointer<WID_EventManager>& sharedManager()
{
    static QPointer<WID_EventManager> manager;
    return manager;
}

} // namespace

WID_EventManager::WID_EventManager()
    : QObject(QCoreApplication::instance())
{
    if (QCoreApplication* application = QCoreApplication::instance())
        application->installEventFilter(this);
}

WID_EventManager::~WID_EventManager() = default;

WID_EventManager* WID_EventManager::instance()
{
    QPointer<WID_EventManager>& manager = sharedManager();
    if (!manager && QCoreApplication::instance())
        manager = new WID_EventManager;
    return manager.data();
}

bool WID_EventManager::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::Show:
    case QEvent::Hide:
    case QEvent::WindowActivate:
    case QEvent::WindowDeactivate:
        if (watched->isWidgetType() && static_cast<QWidget*>(watched)->isWindow())
            Q_EMIT activeWindowChanged();
        break;
    default:
        break;
    }
    return false;
}
