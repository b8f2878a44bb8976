// SPDX-License-Identifier: MIT
#include "controls/wid_squarewidgetparent.h"

#include "controls/wid_axiscaptions_p.h"

#include <QGridLayout>
#include <QResizeEvent>

#include <algorithm>

// The grid with its captions, labels and spacers.
struct WID_SquareWidgetParent::Private : WID_AxisCaptions
{
    using WID_AxisCaptions::WID_AxisCaptions;
};

// The captions helper is built with this widget and the child; it holds the grid and the spacers
// that resizeEvent() sizes.
WID_SquareWidgetParent::WID_SquareWidgetParent(QWidget* child, QWidget* parent, Qt::WindowFlags flags)
    : QWidget(parent, flags)
    , d(std::make_unique<Private>(this, child))
{ }

WID_SquareWidgetParent::~WID_SquareWidgetParent() = default;

void WID_SquareWidgetParent::setXLabel(const QString& text)
{
    d->setXLabel(text);
}

void WID_SquareWidgetParent::setYLabel(const QString& text)
{
    d->setYLabel(text);
}

void WID_SquareWidgetParent::resizeEvent(QResizeEvent* event)
{
    const QSize available = d->availableSize(event->size());
    // The child gets the shorter side, and the spacers take the rest. For example, 300 x 200
    // available gives a side of 200, a 100-wide horizontal spacer and a 0-high vertical one.
    const int side = std::min(available.width(), available.height());
    d->horizontalSpacer->changeSize(available.width() - side, 0, QSizePolicy::Fixed, QSizePolicy::Minimum);
    d->verticalSpacer->changeSize(0, available.height() - side, QSizePolicy::Minimum, QSizePolicy::Fixed);
    // changeSize() alone does not relayout, so the spacers and the grid are invalidated to apply
    // the new sizes in this resize.
    d->horizontalSpacer->invalidate();
    d->verticalSpacer->invalidate();
    d->grid->invalidate();
}
