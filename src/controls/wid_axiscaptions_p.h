// SPDX-License-Identifier: MIT
#pragma once

// Not part of the installed API: the grid with axis captions that
// WID_SquareWidgetParent and WID_AxisWidgetParent share.

#include <QSize>

class QGridLayout;
class QLabel;
class QSpacerItem;
class QString;
class QWidget;

// Builds the grid on the container: (0,0) vertical caption, (0,1) the child,
// (0,2) horizontal spacer, (1,1) horizontal caption, (2,0) vertical spacer.
// Labels and spacers are owned by the container and its grid.
class WID_AxisCaptions
{
public:
    WID_AxisCaptions(QWidget* container, QWidget* child);

    void setXLabel(const QString& text);
    void setYLabel(const QString& text);
    // The part of size left for the child next to the captions.
    QSize availableSize(const QSize& size) const;

    QGridLayout* grid = nullptr;
    QLabel* xLabel = nullptr;
    QLabel* yLabel = nullptr;
    QSpacerItem* horizontalSpacer = nullptr;
    QSpacerItem* verticalSpacer = nullptr;

private:
    QWidget* container;
};
