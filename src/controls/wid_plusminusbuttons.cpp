// SPDX-License-Identifier: MIT
#include "controls/wid_plusminusbuttons.h"

#include "controls/wid_hboxlayout.h"
#include "host/ut_dpi.h"
#include "icons/wid_iconfollower_p.h"
#include "icons/wid_iconmanager.h"

#include <QToolButton>

#include <algorithm>

namespace {

const QSize designIconSize(16, 16);
// 26 pixels narrowed by a tenth, rounded: 23.
const int buttonSide = qRound(26 * 0.9f);
// The room the 100 % design leaves around the icon.
const int iconMargin = buttonSide - designIconSize.width();

// The icon size for a button of a side: the designed 16 x 16 at the
// interface scale, as far as the button holds it with the designed margin,
// and never below 16 x 16. A new button (23 x 23) gets 16 x 16 at every
// scale; once WID_Util::adjustDlgLayout has scaled the button, the icon
// grows with it.
QSize iconSizeFor(int side)
{
    const int scaled = UT_DPI::scale(designIconSize.width());
    const int extent = std::max(designIconSize.width(), std::min(scaled, side - iconMargin));
    return QSize(extent, extent);
}

QIcon makeIcon(const QToolButton* button, const QString& iconName, const QSize& size)
{
    return WID_IconManager::instance()->addBlendedIcon(
        iconName, WID_IconManager::backgroundColor(button), size);
}

QToolButton* createButton(QWidget* parent, const QString& iconName, const QString& description)
{
    auto* button = new QToolButton(parent);
    button->setIcon(makeIcon(button, iconName, iconSizeFor(buttonSide)));
    button->setAutoRaise(true);
    button->setToolTip(description);
    button->setAccessibleName(description);
    return button;
}

// Makes the icon again after a switch of appearance, or at the size the
// button now has room for.
void followIcon(QToolButton* button, const QString& iconName)
{
    new IconFollower(
        button,
        [button, iconName](bool appearanceChanged) {
            const QSize size = iconSizeFor(std::min(button->width(), button->height()));
            if (!appearanceChanged && size == button->iconSize())
                return;
            button->setIcon(makeIcon(button, iconName, size));
            button->setIconSize(size);
        },
        true);
}

} // namespace

struct WID_PlusMinusButtons::Private
{
    QToolButton* plusButton = nullptr; // children of the widget
    QToolButton* minusButton = nullptr;
};

WID_PlusMinusButtons::WID_PlusMinusButtons(QWidget* parent, const char*)
    : QWidget(parent)
    , d(std::make_unique<Private>())
{
    auto* layout = new WID_HBoxLayout(this);
    const QString plusName = QStringLiteral("toolbar/add.png");
    const QString minusName = QStringLiteral("toolbar/delete.png");
    d->plusButton = createButton(this, plusName, tr("Add"));
    d->minusButton = createButton(this, minusName, tr("Remove"));
    connect(d->plusButton, SIGNAL(clicked()), this, SIGNAL(plusClicked()));
    connect(d->minusButton, SIGNAL(clicked()), this, SIGNAL(minusClicked()));
    for (QToolButton* button : { d->plusButton, d->minusButton }) {
        button->setIconSize(iconSizeFor(buttonSide));
        button->setFixedSize(buttonSide, buttonSide);
        layout->addWidget(button, 0);
    }
    followIcon(d->plusButton, plusName);
    followIcon(d->minusButton, minusName);
}

WID_PlusMinusButtons::~WID_PlusMinusButtons() = default;

void WID_PlusMinusButtons::setMinusEnabled(bool enabled)
{
    d->minusButton->setEnabled(enabled);
}

void WID_PlusMinusButtons::setPlusTooltipText(const QString& text)
{
    d->plusButton->setToolTip(text);
}

void WID_PlusMinusButtons::setMinusTooltipText(const QString& text)
{
    d->minusButton->setToolTip(text);
}

void WID_PlusMinusButtons::enablePlus()
{
    d->plusButton->setEnabled(true);
}

void WID_PlusMinusButtons::enableMinus()
{
    d->minusButton->setEnabled(true);
}

void WID_PlusMinusButtons::disablePlus()
{
    d->plusButton->setEnabled(false);
}

void WID_PlusMinusButtons::disableMinus()
{
    d->minusButton->setEnabled(false);
}
