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

WID_PlusMinusButtons::WID_PlusMinusButtons(QWidget* parent, const char*)
    : QWidget(parent)
{
    auto* layout = new WID_HBoxLayout(this);
    plusButton = createButton(this, QStringLiteral("toolbar/add.png"), tr("Add"));
    minusButton = createButton(this, QStringLiteral("toolbar/delete.png"), tr("Remove"));
    connect(plusButton, SIGNAL(clicked()), this, SIGNAL(plusClicked()));
    connect(minusButton, SIGNAL(clicked()), this, SIGNAL(minusClicked()));
    for (QToolButton* button : { plusButton, minusButton }) {
        button->setIconSize(iconSize);
        button->setFixedSize(buttonSide, buttonSide);
        layout->addWidget(button, 0);
    }
}

WID_PlusMinusButtons::~WID_PlusMinusButtons() = default;

void WID_PlusMinusButtons::setMinusEnabled(bool enabled)
{
    minusButton->setEnabled(enabled);
}

void WID_PlusMinusButtons::setPlusTooltipText(const QString& text)
{
    plusButton->setToolTip(text);
}

void WID_PlusMinusButtons::setMinusTooltipText(const QString& text)
{
    minusButton->setToolTip(text);
}

void WID_PlusMinusButtons::enablePlus()
{
    plusButton->setEnabled(true);
}

void WID_PlusMinusButtons::enableMinus()
{
    minusButton->setEnabled(true);
}

void WID_PlusMinusButtons::disablePlus()
{
    plusButton->setEnabled(false);
}

void WID_PlusMinusButtons::disableMinus()
{
    minusButton->setEnabled(false);
}
