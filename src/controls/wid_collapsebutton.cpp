// SPDX-License-Identifier: MIT
#include "controls/wid_collapsebutton.h"

#include "icons/wid_iconmanager.h"

#include <QList>
#include <QPointer>
#include <QToolButton>

struct WID_CollapseButton::Private
{
    bool collapsedState;
    QPointer<QToolButton> toolButton;
    // Not owned: a listed widget that is deleted drops out by itself.
    QList<QPointer<QWidget>> widgets;
};

WID_CollapseButton::WID_CollapseButton(bool collapsed)
    : d(std::make_unique<Private>(Private { collapsed, {}, {} }))
{ }

WID_CollapseButton::~WID_CollapseButton() = default;

QWidget* WID_CollapseButton::create(QWidget* parent)
{
    d->toolButton = new QToolButton(parent);
    d->toolButton->setAutoRaise(true);
    connect(d->toolButton, SIGNAL(clicked()), this, SLOT(slotCollapsed()));
    updateDescription();
    return d->toolButton;
}

QWidget* WID_CollapseButton::button()
{
    return d->toolButton;
}

void WID_CollapseButton::addWidget(QWidget* widget)
{
    d->widgets.append(widget);
}

void WID_CollapseButton::setCollapsed(bool collapsed)
{
    d->collapsedState = collapsed;
    updateVisibleState();
}

void WID_CollapseButton::update() const
{
    updateVisibleState();
}

void WID_CollapseButton::slotCollapsed()
{
    d->collapsedState = !d->collapsedState;
    updateVisibleState();
    Q_EMIT collapsed(d->collapsedState);
}

void WID_CollapseButton::updateVisibleState() const
{
    for (const QPointer<QWidget>& widget : d->widgets) {
        if (widget)
            widget->setHidden(d->collapsedState);
    }
    // Before create() (or once the button is gone) there is no icon to set.
    if (!d->toolButton)
        return;
    const QString name = d->collapsedState ? QStringLiteral("toolbar/collapseclose.png")
                                           : QStringLiteral("toolbar/collapseopen.png");
    d->toolButton->setIcon(
        WID_IconManager::instance()->addBlendedIcon(name, WID_IconManager::backgroundColor(d->toolButton)));
    updateDescription();
}

// The icon-only button says what a click will do.
void WID_CollapseButton::updateDescription() const
{
    if (!d->toolButton)
        return;
    const QString text = d->collapsedState ? tr("Expand") : tr("Collapse");
    d->toolButton->setToolTip(text);
    d->toolButton->setAccessibleName(text);
}
