// SPDX-License-Identifier: MIT
#include "controls/wid_collapsebutton.h"

#include "host/ut_dpi.h"
#include "host/vorlanebasecore.h"
#include "icons/wid_iconfollower_p.h"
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
    // The icon last put on the button, to tell it from one the host set.
    qint64 iconKey = 0;
    bool iconSet = false;

    void setIcon()
    {
        const QString name = collapsedState ? QStringLiteral("toolbar/collapseclose.png")
                                            : QStringLiteral("toolbar/collapseopen.png");
        const QColor background = WID_IconManager::backgroundColor(toolButton);
        const QIcon icon = IconFollower::atInterfaceScale(
            WID_IconManager::instance()->addBlendedIcon(name, background), name, background);
        toolButton->setIcon(icon);
        iconKey = icon.cacheKey();
        iconSet = true;
    }
};

WID_CollapseButton::WID_CollapseButton(bool collapsed)
    : d(std::make_unique<Private>(Private { collapsed, {}, {}, 0, false }))
{ }

WID_CollapseButton::~WID_CollapseButton() = default;

QWidget* WID_CollapseButton::create(QWidget* parent)
{
    d->toolButton = new QToolButton(parent);
    d->toolButton->setAutoRaise(true);
    // The style's icon size is a length at 100 %; the icon follows the
    // interface scale (see IconFollower::atInterfaceScale).
    if (VorlaneBaseCore::interfaceScale() != 1.0)
        d->toolButton->setIconSize(UT_DPI::scale(d->toolButton->iconSize()));
    connect(d->toolButton, SIGNAL(clicked()), this, SLOT(slotCollapsed()));
    d->iconSet = false;
    // After a switch of appearance the icon is made again; a button that has
    // no icon of ours yet (or one the host put there) is left alone.
    const QPointer<WID_CollapseButton> self(this);
    QToolButton* button = d->toolButton;
    new IconFollower(button, [self, button](bool) {
        if (self && self->d->toolButton == button && self->d->iconSet
            && button->icon().cacheKey() == self->d->iconKey)
            self->d->setIcon();
    });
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
    d->setIcon();
    if (IconFollower* follower = IconFollower::of(d->toolButton))
        follower->iconsMade();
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
