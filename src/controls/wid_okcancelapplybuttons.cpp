// SPDX-License-Identifier: MIT
#include "controls/wid_okcancelapplybuttons.h"

#include <QBoxLayout>
#include <QPushButton>

WID_OKCancelApplyButtons::WID_OKCancelApplyButtons(QWidget* parent, const char* name)
    : WID_OKCancelApplyButtons(parent, BUTTONTEXT_OK, BUTTONTEXT_CANCEL, BUTTONTEXT_APPLY, name)
{ }

// The base constructor has already made OK, Cancel and the box layout, so init() only adds the
// third button.
WID_OKCancelApplyButtons::WID_OKCancelApplyButtons(
    QWidget* parent, ButtonText ok, ButtonText cancel, ButtonText apply, const char* name)
    : WID_OKCancelButtons(parent, ok, cancel, name)
{
    init(apply);
}

WID_OKCancelApplyButtons::~WID_OKCancelApplyButtons() = default;

void WID_OKCancelApplyButtons::init(ButtonText apply)
{
    // Parented to the bar, so the bar deletes it.
    applyButton = new QPushButton(getText(apply), this);
    // Index 1 puts Apply between OK at 0 and Cancel, which moves to 2. Without a box layout the
    // button is made but not placed.
    if (QBoxLayout* box = layout())
        box->insertWidget(1, applyButton);
    // Re-asserted after Apply is added, so OK alone stays the default and auto-default button.
    okButton->setDefault(true);
    okButton->setAutoDefault(true);
    cancelButton->setAutoDefault(false);
    applyButton->setAutoDefault(false);
    // Apply sits between OK and Cancel but is reached last with the Tab key.
    setTabOrder(okButton, cancelButton);
    setTabOrder(cancelButton, applyButton);
    // Signal-to-signal connection: users connect to the bar's clickedApply(), not to the button.
    connect(applyButton, SIGNAL(clicked()), this, SIGNAL(clickedApply()));
}

QString WID_OKCancelApplyButtons::applyText() const
{
    return applyButton->text();
}

WID_OKCancelButtons::ButtonText WID_OKCancelApplyButtons::applyCode() const
{
    // Any caption other than the three standard ones reads back as BUTTONTEXT_OK; "&Save" gives
    // BUTTONTEXT_OK, not BUTTONTEXT_SAVE.
    return getCode(applyText());
}

void WID_OKCancelApplyButtons::setApplyText(const QString& text)
{
    setButtonText(applyButton, text);
}

void WID_OKCancelApplyButtons::setApplyCode(ButtonText code)
{
    setApplyText(getText(code));
}

bool WID_OKCancelApplyButtons::isApplyEnabled() const
{
    return applyButton->isEnabled();
}

void WID_OKCancelApplyButtons::enableApply(bool enable)
{
    applyButton->setEnabled(enable);
}

// OK and Cancel are cleared first, so with b false no button of the bar is default or
// auto-default.
void WID_OKCancelApplyButtons::setApplyDefault(bool b)
{
    okButton->setDefault(false);
    okButton->setAutoDefault(false);
    cancelButton->setDefault(false);
    cancelButton->setAutoDefault(false);
    applyButton->setDefault(b);
    applyButton->setAutoDefault(b);
}
