// SPDX-License-Identifier: MIT
#include "controls/wid_vboxlayout.h"

#include "controls/wid_layoutsetup_p.h"

using WID_LayoutSetup::apply;

WID_VBoxLayout::WID_VBoxLayout()
{
    // Zeroes the contents margins so that the style's default margins are not in force before
    // WID_Util sets them.
    setContentsMargins(0, 0, 0, 0);
}

WID_VBoxLayout::WID_VBoxLayout(QWidget* parent)
    : QVBoxLayout(parent)
{
    setContentsMargins(0, 0, 0, 0);
}

WID_VBoxLayout::WID_VBoxLayout(int spacing, const char* name)
{
    // QMargins() is zero on every side; with no parent widget or layout, the layout stays unowned
    // until something adopts it.
    apply(this, name, nullptr, QMargins(), spacing);
}

WID_VBoxLayout::WID_VBoxLayout(QLayout* parent, int spacing, const char* name)
{
    apply(this, name, parent, QMargins(), spacing);
}

WID_VBoxLayout::WID_VBoxLayout(QWidget* parent, int margin, int spacing, const char* name)
    : QVBoxLayout(parent)
{
    // The QVBoxLayout base already installs the layout on parent, so apply gets no parent layout;
    // uniform builds the margins from the one value.
    apply(this, name, nullptr, WID_LayoutSetup::uniform(margin), spacing);
}

WID_VBoxLayout::~WID_VBoxLayout() = default;
