// SPDX-License-Identifier: MIT
#pragma once

#include "vorlanewidgets_export.h"

#include <QObject>

/// \brief Application-wide observer of top-level windows: emits activeWindowChanged() whenever a
/// top-level widget is shown, hidden, activated or deactivated, so that floating panels
/// (WID_HUDWidget) can follow the application's focus.
///
/// Use WID_EventManager::instance(); it is created on first use once a
/// QCoreApplication exists, is owned by the application object and lives as
/// long as it. The manager only watches: it never consumes an event.
/// GUI thread only.
///
/// \since 0.1
class VORLANEWIDGETS_EXPORT WID_EventManager : public QObject
{
    Q_OBJECT

public:
    ///@{
    /// Parented to QCoreApplication::instance() and installed as an event
    /// filter on it. Hosts normally call instance() instead, which keeps the
    /// one shared manager.
    WID_EventManager();
    ///@}
    ~WID_EventManager() override;

    /// The shared manager, created on first call. Returns null (and remembers
    /// nothing) while no QCoreApplication exists. When the application object
    /// that owned the manager has been destroyed, the next call creates a new
    /// manager for the current application.
    static WID_EventManager* instance();

Q_SIGNALS:
    /// A top-level window was shown, hidden, activated or deactivated; emitted
    /// once per such event.
    void activeWindowChanged();

protected:
    /// Watches the application's events for top-level windows; always returns false.
    bool eventFilter(QObject* watched, QEvent* event) override;
};
