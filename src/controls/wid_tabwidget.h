// SPDX-License-Identifier: MIT
#pragma once

#include "vorlanewidgets_export.h"

#include <QTabBar>
#include <QTabWidget>

/// \brief A QTabWidget that lets its user place widgets (close buttons, indicators) on the tabs,
/// which QTabWidget keeps behind its protected tabBar().
///
/// It has a class name of its own, which the WID_Util walk recognises like QTabWidget.
///
/// \since 0.1
class VORLANEWIDGETS_EXPORT WID_TabWidget : public QTabWidget
{
    Q_OBJECT

public:
    /// A tab widget without tabs.
    explicit WID_TabWidget(QWidget* parent = nullptr);
    ~WID_TabWidget() override;

    /// As QTabBar::setTabButton; the tab bar takes ownership of the widget.
    void setTabButton(int index, QTabBar::ButtonPosition position, QWidget* widget);
};
