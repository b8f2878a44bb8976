// SPDX-License-Identifier: MIT
#include "controls/wid_checkbox.h"

// Adds no behaviour to QCheckBox; only the distinct class matters.
WID_CheckBox::WID_CheckBox(QWidget* parent)
    : QCheckBox(parent)
{ }

WID_CheckBox::~WID_CheckBox() = default;
