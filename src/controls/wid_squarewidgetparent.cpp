// SPDX-License-Identifier: MIT
#include "controls/wid_squarewidgetparent.h"

#include "controls/wid_axiscaptions_p.h"

#include <QGridLayout>
#include <QResizeEvent>

#include <algorithm>

WID_SquareWidgetParent::WID_SquareWidgetParent(QWidget* child, QWidget* parent, Qt::WindowFlags flags)
    : QWidget(parent, flags)
    , captions(std::make_unique<WID_AxisCaptions>(this, child))
{
}

WID_SquareWidgetParent::~WID_SquareWidgetParent() = default;

void WID_SquareWidgetParent::setXLabel(const QString& text)
{
    captions->setXLabel(text);
}

void WID_SquareWidgetParent::setYLabel(const QString& text)
{
    captions->setYLabel(text);
}

void WID_SquareWidgetParent::resizeEvent(QResizeEvent* event)
{
    const QSize available = captions->availableSize(event->size());
    const int side = std::min(available.width(), available.height());
    captions->horizontalSpacer->changeSize(available.width() - side, 0, QSizePolicy::Fixed,
                                           QSizePolicy::Minimum);
    captions->verticalSpacer->changeSize(0, available.height() - side, QSizePolicy::Minimum,
                                         QSizePolicy::Fixed);
    captions->horizontalSpacer->invalidate();
    captions->verticalSpacer->invalidate();
    captions->grid->invalidate();
}
