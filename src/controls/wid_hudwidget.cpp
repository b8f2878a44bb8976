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

// Sets the shared flag for the span of one activateTrigger() call and clears it on every return
// path. Copying is deleted, so no second guard can clear the flag early.
class TriggerGuard
{
public:
    TriggerGuard() { triggerRunning = true; }
    ~TriggerGuard() { triggerRunning = false; }
    TriggerGuard(const TriggerGuard&) = delete;
    TriggerGuard& operator=(const TriggerGuard&) = delete;
};

} // namespace

// Per-HUD state. Opacities are window opacities from 0 to 1, delays and intervals are in
// milliseconds, and each timer id is -1 while that timer is stopped.
struct WID_HUDWidget::Private
{
    bool autoOpacity = true;
    double minimumOpacity = 0.5;
    double maximumOpacity = 0.95;
    double currentOpacity = 0.95;
    int activationTimerId = -1;
    int activationDelay = 5000;
    int animationTimerId = -1;
    // With 55 ms ticks, a fade-out from 0.95 in steps of 0.05 takes about nine ticks, roughly half
    // a second. A fade-in from 0.5 goes 0.75, then 1.0, which is clamped to 0.95.
    int animationInterval = 55;
    double fadeInStep = 0.25;
    double fadeOutStep = 0.05;
    // True only while the HUD is hidden by its own HideWidget decision; a HUD hidden by its owner
    // keeps it false.
    bool autoHidden = false;
    // Starts as ShowMaximum to match the full starting opacity, so a first ShowMaximum suggestion
    // changes nothing.
    Suggestion currentSuggestion = ShowMaximum;
};

// Qt::Tool makes a floating tool window over the parent. Without an event manager, only the HUD's
// own activation changes reach activateTrigger().
WID_HUDWidget::WID_HUDWidget(QWidget* parent)
    : QWidget(parent, Qt::Tool)
    , d(std::make_unique<Private>())
{
    setWindowOpacity(d->currentOpacity);
    if (WID_EventManager* manager = WID_EventManager::instance())
        connect(manager, SIGNAL(activeWindowChanged()), this, SLOT(activateTrigger()));
}

WID_HUDWidget::~WID_HUDWidget() = default;

bool WID_HUDWidget::hasAutoOpacity() const
{
    return d->autoOpacity;
}

double WID_HUDWidget::minimumOpacity() const
{
    return d->minimumOpacity;
}

double WID_HUDWidget::maximumOpacity() const
{
    return d->maximumOpacity;
}

void WID_HUDWidget::setAutoOpacity(bool on)
{
    if (d->autoOpacity == on)
        return;
    d->autoOpacity = on;
    // Switching off kills the pending delay and any running fade, leaving the opacity wherever it
    // was.
    if (!on) {
        stopTimerOf(d->activationTimerId);
        stopTimerOf(d->animationTimerId);
    }
}

void WID_HUDWidget::setMinimumOpacity(double opacity)
{
    if (d->minimumOpacity == opacity)
        return;
    d->minimumOpacity = opacity;
}

void WID_HUDWidget::setMaximumOpacity(double opacity)
{
    if (d->maximumOpacity == opacity)
        return;
    d->maximumOpacity = opacity;
}

// A modal widget that is active comes first. Otherwise: no active window gives FadeOut, the HUD's
// own window gives FadeIn, and a non-modal window gives FadeOut. Any remaining active window is
// treated as the modal one and checked against the HUD's parent chain.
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
    // Starting at the HUD itself lets both the HUD and any of its ancestors count. For example, a
    // modal parent dialog gives ShowMaximum, while an unrelated modal dialog gives HideWidget.
    for (QWidget* w = hud; w; w = w->parentWidget()) {
        if (w == modal)
            return ShowMaximum;
    }
    return HideWidget;
}

void WID_HUDWidget::show()
{
    QWidget::show();
    // Only the pending fade-out delay is cancelled; a fade already animating keeps running.
    stopTimerOf(d->activationTimerId);
}

void WID_HUDWidget::hide()
{
    QWidget::hide();
    stopTimerOf(d->activationTimerId);
}

bool WID_HUDWidget::event(QEvent* event)
{
    // Activation changes of the HUD's own window go through the same trigger as the manager's
    // signal.
    if (event->type() == QEvent::ActivationChange)
        activateTrigger();
    return QWidget::event(event);
}

void WID_HUDWidget::timerEvent(QTimerEvent* event)
{
    // Both ids are compared only while they are not -1. Events of any other timer go to QWidget.
    if (d->activationTimerId != -1 && event->timerId() == d->activationTimerId)
        activateTimer();
    else if (d->animationTimerId != -1 && event->timerId() == d->animationTimerId)
        animateTimer();
    else
        QWidget::timerEvent(event);
}

void WID_HUDWidget::activateTimer()
{
    // The focus may have changed during the delay. If the suggestion is no longer FadeOut, the
    // activation timer keeps running and checks again after the next delay.
    if (suggestAction(this) != FadeOut)
        return;
    stopTimerOf(d->activationTimerId);
    // A fade that is already running is not started a second time.
    if (d->animationTimerId == -1)
        startTimerInto(d->animationTimerId, d->animationInterval);
}

void WID_HUDWidget::animateTimer()
{
    double target = 0;
    bool finished = false;
    // Only FadeIn and FadeOut animate. Under any other suggestion a tick returns without touching
    // the opacity or the timers.
    switch (d->currentSuggestion) {
    case FadeIn:
        target = d->maximumOpacity;
        // The step may overshoot, for example 0.75 + 0.25 = 1.0. The finished test catches that,
        // and the value is snapped to the target below.
        if (d->maximumOpacity > d->currentOpacity)
            d->currentOpacity += d->fadeInStep;
        finished = d->currentOpacity >= d->maximumOpacity;
        break;
    case FadeOut:
        target = d->minimumOpacity;
        if (d->currentOpacity > d->minimumOpacity)
            d->currentOpacity -= d->fadeOutStep;
        finished = d->currentOpacity <= d->minimumOpacity;
        break;
    default:
        return;
    }
    if (finished) {
        // Snapping to the target keeps an overshoot from ever reaching the window.
        d->currentOpacity = target;
        stopTimerOf(d->activationTimerId);
        stopTimerOf(d->animationTimerId);
    }
    setWindowOpacity(d->currentOpacity);
}

void WID_HUDWidget::activateTrigger()
{
    // A HUD its owner hid stays hidden; only one the HUD hid itself returns.
    if (isHidden() && !d->autoHidden)
        return;
    // The QWidget::show() and hide() calls below cause activation changes that call back into this
    // slot; this check drops those nested calls.
    if (triggerRunning)
        return;
    const TriggerGuard guard;

    const Suggestion suggestion = suggestAction(this);
    // Prints the enum's numeric value, 0 to 3.
    std::fprintf(stderr, "WID_HUDWidget::activateTrigger: %u\n", static_cast<unsigned>(suggestion));

    // Timers start and stop only when the suggestion changes. A repeated suggestion falls straight
    // through to the re-show check below.
    if (suggestion != d->currentSuggestion) {
        d->currentSuggestion = suggestion;
        switch (suggestion) {
        case FadeIn:
            // Nothing is animated if the HUD is already at maximum opacity. A pending fade-out
            // delay is dropped either way.
            if (d->currentOpacity != d->maximumOpacity && d->animationTimerId == -1)
                startTimerInto(d->animationTimerId, d->animationInterval);
            stopTimerOf(d->activationTimerId);
            break;
        case FadeOut:
            // A fade-in still in progress would otherwise turn round at once;
            // fading out always waits for the activation delay.
            stopTimerOf(d->animationTimerId);
            // A delay that is already counting is kept rather than restarted.
            if (d->activationTimerId == -1)
                startTimerInto(d->activationTimerId, d->activationDelay);
            break;
        case ShowMaximum:
            // ShowMaximum jumps to full opacity without animating, and brings back a HUD that hid
            // itself.
            if (d->autoHidden) {
                d->autoHidden = false;
                QWidget::show();
            }
            d->currentOpacity = d->maximumOpacity;
            setWindowOpacity(d->currentOpacity);
            break;
        case HideWidget:
            // autoHidden is set only when this code actually hides the widget, so a HUD hidden by
            // its owner is never shown again by the trigger.
            if (!isHidden()) {
                d->autoHidden = true;
                QWidget::hide();
            }
            stopTimerOf(d->activationTimerId);
            stopTimerOf(d->animationTimerId);
            break;
        }
    }

    // Brings back a self-hidden HUD whose suggestion has moved on. For example, a foreign modal
    // dialog closing turns HideWidget into FadeOut, and the HUD reappears at the opacity it had.
    if (d->autoHidden && suggestion != HideWidget) {
        d->autoHidden = false;
        QWidget::show();
        setWindowOpacity(d->currentOpacity);
    }
}

void WID_HUDWidget::startTimerInto(int& id, int interval)
{
    // A coarse timer lets Qt fire within about 5% of the interval, which is close enough for fades
    // and delays.
    id = startTimer(interval, Qt::CoarseTimer);
}

void WID_HUDWidget::stopTimerOf(int& id)
{
    // Calling this on a stopped timer does nothing; resetting the id keeps "running means not -1"
    // true.
    if (id == -1)
        return;
    killTimer(id);
    id = -1;
}
