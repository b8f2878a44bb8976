// SPDX-License-Identifier: MIT
#include "controls/wid_gridlayout.h"

#include "controls/wid_layoutsetup_p.h"

using WID_LayoutSetup::apply;

// Default QGridLayout construction takes its margins from the style, so they are zeroed here and
// later margin setup starts from nothing.
WID_GridLayout::WID_GridLayout()
{
    setContentsMargins(0, 0, 0, 0);
}

WID_GridLayout::WID_GridLayout(QWidget* parent)
    : QGridLayout(parent)
{
    setContentsMargins(0, 0, 0, 0);
}

// The row and column counts are ignored. apply() zeroes the margins, sets the name, then sets an
// empty QMargins, so the layout keeps no margins and takes the given spacing.
WID_GridLayout::WID_GridLayout(int, int, int spacing, const char* name)
{
    apply(this, name, nullptr, QMargins(), spacing);
}

WID_GridLayout::WID_GridLayout(QLayout* parent, int, int, int spacing, const char* name)
{
    apply(this, name, parent, QMargins(), spacing);
}

// The widget constructor already installs the layout on parent, so apply() gets no parent layout;
// margin 6 gives QMargins(6, 6, 6, 6).
WID_GridLayout::WID_GridLayout(QWidget* parent, int, int, int margin, int spacing, const char* name)
    : QGridLayout(parent)
{
    apply(this, name, nullptr, WID_LayoutSetup::uniform(margin), spacing);
}

WID_GridLayout::~WID_GridLayout() = default;
