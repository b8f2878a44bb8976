// SPDX-License-Identifier: MIT
#include "controls/wid_hudwidget.h"

#include "controls/wid_eventmanager.h"

#include <QApplication>
#include <QEvent>
#include <QTimerEvent>

#include <cstdio>

namespace {

// Shared by every HUD: while one HUD's trigger runs (its own show() or
// hide() causes activation changes), the triggers of all HUDs are ignored.
bool triggerRunning = false;

class TriggerGuard
{
public:
    TriggerGuard() { triggerRunning = true; }
    ~TriggerGuard() { triggerRunning = false; }
    TriggerGuard(const TriggerGuard&) = delete;
    TriggerGuard& operator=(const TriggerGuard&) = delete;
};

} // namespace

WID_HUDWidget::WID_HUDWidget(QWidget* parent)
    : QWidget(parent, Qt::Tool)
{
    setWindowOpacity(m_currentOpacity);
    if (WID_EventManager* manager = WID_EventManager::instance())
        connect(manager, SIGNAL(activeWindowChanged()), this, SLOT(activateTrigger()));
}

WID_HUDWidget::~WID_HUDWidget() = default;

void WID_HUDWidget::setAutoOpacity(bool on)
{
    if (m_autoOpacity == on)
        return;
    m_autoOpacity = on;
    if (!on) {
        stopTimerOf(m_activationTimerId);
        stopTimerOf(m_animationTimerId);
    }
}

void WID_HUDWidget::setMinimumOpacity(double opacity)
{
    if (m_minimumOpacity == opacity)
        return;
    m_minimumOpacity = opacity;
}

void WID_HUDWidget::setMaximumOpacity(double opacity)
{
    if (m_maximumOpacity == opacity)
        return;
    m_maximumOpacity = opacity;
}

WID_HUDWidget::Suggestion WID_HUDWidget::suggestAction(QWidget* hud)
{
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal) {
        QWidget* active = QApplication::activeWindow();
        if (!active)
            return FadeOut;
        QWidget* window = active->window();
        if (!window)
            window = active;
        if (window == hud)
            return FadeIn;
        if (window->windowModality() == Qt::NonModal)
            return FadeOut;
        modal = window;
    }
    if (!hud)
        return HideWidget;
    for (QWidget* w = hud; w; w = w->parentWidget()) {
        if (w == modal)
            return ShowMaximum;
    }
    return HideWidget;
}

void WID_HUDWidget::show()
{
    QWidget::show();
    stopTimerOf(m_activationTimerId);
}

void WID_HUDWidget::hide()
{
    QWidget::hide();
    stopTimerOf(m_activationTimerId);
}

bool WID_HUDWidget::event(QEvent* event)
{
    if (event->type() == QEvent::ActivationChange)
        activateTrigger();
    return QWidget::event(event);
}

void WID_HUDWidget::timerEvent(QTimerEvent* event)
{
    if (m_activationTimerId != -1 && event->timerId() == m_activationTimerId)
        activateTimer();
    else if (m_animationTimerId != -1 && event->timerId() == m_animationTimerId)
        animateTimer();
    else
        QWidget::timerEvent(event);
}

void WID_HUDWidget::activateTimer()
{
    if (suggestAction(this) != FadeOut)
        return;
    stopTimerOf(m_activationTimerId);
    if (m_animationTimerId == -1)
        startTimerInto(m_animationTimerId, m_animationInterval);
}

void WID_HUDWidget::animateTimer()
{
    double target = 0;
    bool finished = false;
    switch (m_currentSuggestion) {
    case FadeIn:
        target = m_maximumOpacity;
        if (m_maximumOpacity > m_currentOpacity)
            m_currentOpacity += m_fadeInStep;
        finished = m_currentOpacity >= m_maximumOpacity;
        break;
    case FadeOut:
        target = m_minimumOpacity;
        if (m_currentOpacity > m_minimumOpacity)
            m_currentOpacity -= m_fadeOutStep;
        finished = m_currentOpacity <= m_minimumOpacity;
        break;
    default:
        return;
    }
    if (finished) {
        m_currentOpacity = target;
        stopTimerOf(m_activationTimerId);
        stopTimerOf(m_animationTimerId);
    }
    setWindowOpacity(m_currentOpacity);
}

void WID_HUDWidget::activateTrigger()
{
    // A HUD its owner hid stays hidden; only one the HUD hid itself returns.
    if (isHidden() && !m_autoHidden)
        return;
    if (triggerRunning)
        return;
    const TriggerGuard guard;

    const Suggestion suggestion = suggestAction(this);
    std::fprintf(stderr, "WID_HUDWidget::activateTrigger: %u\n", static_cast<unsigned>(suggestion));

    if (suggestion != m_currentSuggestion) {
        m_currentSuggestion = suggestion;
        switch (suggestion) {
        case FadeIn:
            if (m_currentOpacity != m_maximumOpacity && m_animationTimerId == -1)
                startTimerInto(m_animationTimerId, m_animationInterval);
            stopTimerOf(m_activationTimerId);
            break;
        case FadeOut:
            // A fade-in still in progress would otherwise turn round at once;
            // fading out always waits for the activation delay.
            stopTimerOf(m_animationTimerId);
            if (m_activationTimerId == -1)
                startTimerInto(m_activationTimerId, m_activationDelay);
            break;
        case ShowMaximum:
            if (m_autoHidden) {
                m_autoHidden = false;
                QWidget::show();
            }
            m_currentOpacity = m_maximumOpacity;
            setWindowOpacity(m_currentOpacity);
            break;
        case HideWidget:
            if (!isHidden()) {
                m_autoHidden = true;
                QWidget::hide();
            }
            stopTimerOf(m_activationTimerId);
            stopTimerOf(m_animationTimerId);
            break;
        }
    }

    if (m_autoHidden && suggestion != HideWidget) {
        m_autoHidden = false;
        QWidget::show();
        setWindowOpacity(m_currentOpacity);
    }
}

void WID_HUDWidget::startTimerInto(int& id, int interval)
{
    id = startTimer(interval, Qt::CoarseTimer);
}

void WID_HUDWidget::stopTimerOf(int& id)
{
    if (id == -1)
        return;
    killTimer(id);
    id = -1;
}
