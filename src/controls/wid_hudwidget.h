// SPDX-License-Identifier: MIT
#pragma once

#include "vorlanewidgets_export.h"

#include <QWidget>

#include <memory>

class QEvent;
class QTimerEvent;

/// \brief A floating tool window (heads-up display) whose opacity follows the application's focus:
/// it fades in to maximumOpacity() at once when its own window becomes active, fades out to
/// minimumOpacity() five seconds after another, non-modal window becomes active, and hides itself
/// while a modal dialog that is not the HUD or one of its ancestors is active (showing itself again
/// when that dialog goes away).
///
/// A fade-in still running when another window becomes active stops where it is, and the fade-out
/// then waits for the delay like any other.
///
/// Create it with a parent window, fill it like any widget and show() it; the
/// parent owns it. The HUD follows WID_EventManager::instance() and its own
/// activation changes. A HUD that the application hides with hide() stays
/// hidden until the application shows it again.
///
/// Every decision is traced to the standard error stream as
/// "WID_HUDWidget::activateTrigger: <suggestion>".
///
/// \since 0.1
class VORLANEWIDGETS_EXPORT WID_HUDWidget : public QWidget
{
    Q_OBJECT
    /// Whether the opacity follows the focus; see setAutoOpacity().
    Q_PROPERTY(bool autoOpacity READ hasAutoOpacity WRITE setAutoOpacity)
    /// The opacity faded out to.
    Q_PROPERTY(double minimumOpacity READ minimumOpacity WRITE setMinimumOpacity)
    /// The opacity faded in to.
    Q_PROPERTY(double maximumOpacity READ maximumOpacity WRITE setMaximumOpacity)

public:
    /// What the HUD should do for the window that is active now.
    enum Suggestion {
        FadeIn = 0, ///< the HUD itself is active
        FadeOut = 1, ///< nothing or a non-modal window is active
        ShowMaximum = 2, ///< the active modal window is the HUD or one of its ancestors
        HideWidget = 3 ///< another modal window is active (or no HUD was given)
    };
    Q_ENUM(Suggestion)

    /// A tool window owned by \p parent, not shown yet.
    explicit WID_HUDWidget(QWidget* parent);
    ~WID_HUDWidget() override;

    ///@{
    /// Turning it off stops a fade in progress; later activation changes
    /// start fading again.
    bool hasAutoOpacity() const;
    void setAutoOpacity(bool on);
    ///@}

    ///@{
    /// Targets of fading out and in (0.5 and 0.95 by default). A new value
    /// takes effect with the next fade step; nothing is repainted at once.
    double minimumOpacity() const;
    void setMinimumOpacity(double opacity);
    double maximumOpacity() const;
    void setMaximumOpacity(double opacity);
    ///@}

    /// Judges the current active and modal windows for the HUD hud.
    static Suggestion suggestAction(QWidget* hud);

public Q_SLOTS:
    ///@{
    /// QWidget::show() and hide(), and the pending fade-out is cancelled.
    virtual void show();
    virtual void hide();
    ///@}

protected:
    /// Reacts to the HUD's own activation changes.
    bool event(QEvent* event) override;
    /// Runs the activation and animation timers' steps.
    void timerEvent(QTimerEvent* event) override;

    /// The activation timer's step: starts fading out when the suggestion is
    /// still FadeOut, otherwise waits for the next delay.
    void activateTimer();
    /// The animation timer's step: one fade step towards the target of the
    /// current suggestion, clamping to it and stopping both timers at the end.
    void animateTimer();

private Q_SLOTS:
    void activateTrigger();

private:
    // A timer runs while its id is not -1.
    void startTimerInto(int& id, int interval);
    void stopTimerOf(int& id);

    struct Private;
    std::unique_ptr<Private> const d;
};
