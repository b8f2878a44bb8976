// SPDX-License-Identifier: MIT
#include "controls/wid_axiscaptions_p.h"

#include <QGridLayout>
#include <QLabel>

WID_AxisCaptions::WID_AxisCaptions(QWidget* container, QWidget* child)
    : container(container)
{
    // The grid fills the container with zero margins and spacing, so the captions sit directly
    // against the child and against each other.
    grid = new QGridLayout(container);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(0);
    // A null child leaves cell (0,1) empty; a given child is reparented to the container before it
    // goes into the grid.
    if (child) {
        child->setParent(container);
        grid->addWidget(child, 0, 1);
    }
    // Both spacers start as fixed 0 x 0 items, so they take no room until their size is changed.
    horizontalSpacer = new QSpacerItem(0, 0, QSizePolicy::Fixed, QSizePolicy::Fixed);
    verticalSpacer = new QSpacerItem(0, 0, QSizePolicy::Fixed, QSizePolicy::Fixed);
    grid->addItem(horizontalSpacer, 0, 2);
    grid->addItem(verticalSpacer, 2, 0);
}

void WID_AxisCaptions::setXLabel(const QString& text)
{
    // An empty caption deletes the label; deleting null is a no-op, so repeated empty calls are
    // harmless.
    if (text.isEmpty()) {
        delete xLabel;
        xLabel = nullptr;
        return;
    }
    // An existing label only gets new text and keeps its grid cell.
    if (xLabel) {
        xLabel->setText(text);
        return;
    }
    xLabel = new QLabel(text, container);
    xLabel->setAlignment(Qt::AlignCenter);
    xLabel->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    // Row 1, column 1 puts the caption under the child, centred across the child's column.
    grid->addWidget(xLabel, 1, 1);
}

void WID_AxisCaptions::setYLabel(const QString& text)
{
    if (text.isEmpty()) {
        delete yLabel;
        yLabel = nullptr;
        return;
    }
    // One character per line: a line separator between each two code units.
    QString vertical;
    // A text of n code units becomes 2n - 1 units: "abc" becomes "a", separator, "b", separator,
    // "c", which is 5 units.
    vertical.reserve(text.size() * 2);
    for (qsizetype index = 0; index < text.size(); ++index) {
        if (index > 0)
            vertical.append(QChar(QChar::LineSeparator));
        vertical.append(text.at(index));
    }
    if (yLabel) {
        yLabel->setText(vertical);
        return;
    }
    yLabel = new QLabel(vertical, container);
    // Expanding vertically lets the label stretch along the child's full height in row 0.
    yLabel->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Expanding);
    grid->addWidget(yLabel, 0, 0);
}

// Uses the labels' current geometry: for 400 x 300 with an x label 20 high and a y label 12 wide,
// the result is 388 x 280.
QSize WID_AxisCaptions::availableSize(const QSize& size) const
{
    QSize available = size;
    if (xLabel)
        available.rheight() -= xLabel->height();
    if (yLabel)
        available.rwidth() -= yLabel->width();
    return available;
}
