// SPDX-License-Identifier: MIT
#include "controls/wid_collapsebutton.h"

#include "icons/wid_iconmanager.h"

#include <QToolButton>

WID_CollapseButton::WID_CollapseButton(bool collapsed)
    : collapsedState(collapsed)
{
}

WID_CollapseButton::~WID_CollapseButton() = default;

QWidget* WID_CollapseButton::create(QWidget* parent)
{
    toolButton = new QToolButton(parent);
    toolButton->setAutoRaise(true);
    connect(toolButton, SIGNAL(clicked()), this, SLOT(slotCollapsed()));
    updateDescription();
    return toolButton;
}

QWidget* WID_CollapseButton::button()
{
    return toolButton;
}

void WID_CollapseButton::addWidget(QWidget* widget)
{
    widgets.append(widget);
}

void WID_CollapseButton::setCollapsed(bool collapsed)
{
    collapsedState = collapsed;
    updateVisibleState();
}

void WID_CollapseButton::update() const
{
    updateVisibleState();
}

void WID_CollapseButton::slotCollapsed()
{
    collapsedState = !collapsedState;
    updateVisibleState();
    Q_EMIT collapsed(collapsedState);
}

void WID_CollapseButton::updateVisibleState() const
{
    for (const QPointer<QWidget>& widget : widgets) {
        if (widget)
            widget->setHidden(collapsedState);
    }
    // Before create() (or once the button is gone) there is no icon to set.
    if (!toolButton)
        return;
    const QString name = collapsedState ? QStringLiteral("toolbar/collapseclose.png")
                                        : QStringLiteral("toolbar/collapseopen.png");
    toolButton->setIcon(
        WID_IconManager::instance()->addBlendedIcon(name, WID_IconManager::backgroundColor(toolButton)));
    updateDescription();
}

// The icon-only button says what a click will do.
void WID_CollapseButton::updateDescription() const
{
    if (!toolButton)
        return;
    const QString text = collapsedState ? tr("Expand") : tr("Collapse");
    toolButton->setToolTip(text);
    toolButton->setAccessibleName(text);
}
