// SPDX-License-Identifier: MIT
#include "controls/wid_plusminusbuttons.h"

#include "controls/wid_hboxlayout.h"
#include "icons/wid_iconmanager.h"

#include <QToolButton>

namespace {

const QSize iconSize(16, 16);
// 26 pixels narrowed by a tenth, rounded: 23.
const int buttonSide = qRound(26 * 0.9f);

QToolButton* createButton(QWidget* parent, const QString& iconName, const QString& description)
{
    auto* button = new QToolButton(parent);
    button->setIcon(WID_IconManager::instance()->addBlendedIcon(
        iconName, WID_IconManager::backgroundColor(button), iconSize));
    button->setAutoRaise(true);
    button->setToolTip(description);
    button->setAccessibleName(description);
    return button;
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
    d->plusButton = createButton(this, QStringLiteral("toolbar/add.png"), tr("Add"));
    d->minusButton = createButton(this, QStringLiteral("toolbar/delete.png"), tr("Remove"));
    connect(d->plusButton, SIGNAL(clicked()), this, SIGNAL(plusClicked()));
    connect(d->minusButton, SIGNAL(clicked()), this, SIGNAL(minusClicked()));
    for (QToolButton* button : { d->plusButton, d->minusButton }) {
        button->setIconSize(iconSize);
        button->setFixedSize(buttonSide, buttonSide);
        layout->addWidget(button, 0);
    }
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
