// SPDX-License-Identifier: MIT
#pragma once

#include "vorlanewidgets_export.h"

#include <QObject>

#include <memory>

class QToolButton;
class QWidget;

/// \brief A tool button that hides and shows a group of widgets, for collapsible sections of a
/// dialog.
///
/// The object itself is not a widget: create() makes the button (owned by the parent given to
/// create()), addWidget() lists the widgets to hide while collapsed (not owned; a listed widget
/// that is deleted drops out of the list).
///
/// \code
/// auto* collapse = new WID_CollapseButton(false);
/// layout->addWidget(collapse->create(this));
/// collapse->addWidget(details);
/// collapse->update();
/// \endcode
///
/// Nothing changes until setCollapsed(), update() or a click: a new button has
/// no icon and newly added widgets keep their visibility until then. A click
/// toggles the state and emits collapsed(bool) with the new state. The button
/// carries a translated tooltip and accessible name saying what a click does
/// ("Collapse" or "Expand"). setCollapsed() and update() also work before
/// create(): the widgets follow the state and there is simply no icon to set.
/// The icon follows a switch of appearance (see WID_Theme): the button makes
/// it again when the icon manager's appearance has changed, unless the button
/// has no icon yet or the host has put an icon of its own on it. At an
/// interface scale other than 100 % the button's icon size and the icon
/// (made at its own size scaled) follow the scale.
///
/// \since 0.1
class VORLANEWIDGETS_EXPORT WID_CollapseButton : public QObject
{
    Q_OBJECT

public:
    /// \param collapsed the initial state, applied by the first update() or setCollapsed()
    explicit WID_CollapseButton(bool collapsed);
    ~WID_CollapseButton() override;

    /// Makes the button, owned by \p parent; call once.
    QWidget* create(QWidget* parent);
    /// The button made by create(), or null before (or after it was deleted).
    QWidget* button();
    /// Lists \p widget among those hidden while collapsed; the widget is not owned.
    void addWidget(QWidget* widget);

    /// Sets the state and applies it to the widgets and to the button's icon and texts.
    void setCollapsed(bool collapsed);
    /// Applies the current state to the widgets and to the button's icon and texts.
    void update() const;

Q_SIGNALS:
    /// A click changed the state to \p collapsed.
    void collapsed(bool collapsed);

private Q_SLOTS:
    void slotCollapsed();

private:
    void updateVisibleState() const;
    void updateDescription() const;

    struct Private;
    std::unique_ptr<Private> const d;
};
