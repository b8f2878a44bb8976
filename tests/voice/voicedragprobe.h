// SPDX-License-Identifier: MIT
#pragma once

// Starts a table's own drag with mouse events and runs a check inside the
// nested event loop of QDrag::exec, then cancels the drag. Needs a platform
// whose drags run a nested loop (xcb, under Xvfb); offscreen returns from
// QDrag::exec at once.

#include <QAbstractItemView>
#include <QChildEvent>
#include <QCursor>
#include <QDrag>
#include <QGuiApplication>
#include <QPointer>
#include <QTest>
#include <QTimer>

#include <functional>

class VoiceDragProbe : public QObject
{
public:
    explicit VoiceDragProbe(QAbstractItemView* view)
        : m_view(view)
    {
        view->installEventFilter(this);
    }

    static bool platformRunsDrags() { return QGuiApplication::platformName() == QLatin1String("xcb"); }

    // Called with the running drag, inside QDrag::exec; the probe cancels
    // the drag afterwards unless `during` ended it itself and cleared
    // cancelAfter (a real drop).
    std::function<void(QDrag*)> during;
    bool cancelAfter = true;
    // Drags seen, and of those the ones seen while the gesture's mouse move
    // was still being delivered (that is, inside the table's QDrag::exec).
    int drags = 0;
    int dragsInsideMove = 0;

    // Presses the left button at `press`, moves to `move` (viewport
    // coordinates) and releases the button once the move has returned. The
    // cursor is put at `move` first: the mapping table reads it when the
    // drag starts.
    void gesture(const QPoint& press, const QPoint& move)
    {
        QWidget* viewport = m_view->viewport();
        putCursor(viewport->mapToGlobal(move));
        QTest::mousePress(viewport, Qt::LeftButton, Qt::NoModifier, press);
        m_insideMove = true;
        QTest::mouseMove(viewport, move);
        m_insideMove = false;
        QTest::mouseRelease(viewport, Qt::LeftButton, Qt::NoModifier, move);
        // The finished drag is deleted later; do it now so that the next
        // gesture sees only its own.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    static void putCursor(const QPoint& global)
    {
        QCursor::setPos(global);
        QTRY_COMPARE(QCursor::pos(), global);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // A QDrag's ChildAdded arrives while it is still being constructed:
        // look for it once the nested loop runs.
        if (watched == m_view && event->type() == QEvent::ChildAdded)
            QTimer::singleShot(0, this, [this] { check(); });
        return false;
    }

private:
    void check()
    {
        if (!m_view)
            return;
        auto* drag = m_view->findChild<QDrag*>(QString(), Qt::FindDirectChildrenOnly);
        if (!drag || drag->property("vwProbed").toBool())
            return;
        drag->setProperty("vwProbed", true);
        ++drags;
        if (m_insideMove)
            ++dragsInsideMove;
        const QPointer<QDrag> alive(drag);
        if (during)
            during(drag);
        if (alive && cancelAfter)
            QDrag::cancel();
    }

    QPointer<QAbstractItemView> m_view;
    bool m_insideMove = false;
};
