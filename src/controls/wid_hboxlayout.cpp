// SPDX-License-Identifier: MIT
#include "controls/wid_hboxlayout.h"

#include "controls/wid_layoutsetup_p.h"

using WID_LayoutSetup::apply;

// Default QHBoxLayout construction takes its margins from the style, so they are zeroed to give
// later setup a known start.
WID_HBoxLayout::WID_HBoxLayout()
{
    setContentsMargins(0, 0, 0, 0);
}

WID_HBoxLayout::WID_HBoxLayout(QWidget* parent)
    : QHBoxLayout(parent)
{
    setContentsMargins(0, 0, 0, 0);
}

WID_HBoxLayout::WID_HBoxLayout(int spacing, const char* name)
{
    apply(this, name, nullptr, QMargins(), spacing);
}

// apply() reparents the layout to parent and appends it with addItem(), so it joins the parent's
// row or column after any existing items.
WID_HBoxLayout::WID_HBoxLayout(QLayout* parent, int spacing, const char* name)
{
    apply(this, name, parent, QMargins(), spacing);
}

// The widget constructor has already installed the layout; apply() then puts margin on all four
// sides.
WID_HBoxLayout::WID_HBoxLayout(QWidget* parent, int margin, int spacing, const char* name)
    : QHBoxLayout(parent)
{
    apply(this, name, nullptr, WID_LayoutSetup::uniform(margin), spacing);
}

WID_HBoxLayout::~WID_HBoxLayout() = default;
