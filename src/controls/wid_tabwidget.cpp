// SPDX-License-Identifier: MIT
#include "controls/wid_tabwidget.h"

WID_TabWidget::WID_TabWidget(QWidget* parent)
    : QTabWidget(parent)
{ }

WID_TabWidget::~WID_TabWidget() = default;

void WID_TabWidget::setTabButton(int index, QTabBar::ButtonPosition position, QWidget* widget)
{
    // This forwards to the tab bar, which QTabWidget exposes only to subclasses.
    tabBar()->setTabButton(index, position, widget);
}
