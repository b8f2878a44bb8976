// SPDX-License-Identifier: MIT
#include "controls/wid_axiswidgetparent.h"

#include "controls/wid_axiscaptions_p.h"

#include <QResizeEvent>

WID_AxisWidgetParent::WID_AxisWidgetParent(QWidget* child, QWidget* parent, Qt::WindowFlags flags)
    : QWidget(parent, flags)
    , captions(std::make_unique<WID_AxisCaptions>(this, child))
{
}

WID_AxisWidgetParent::~WID_AxisWidgetParent() = default;

void WID_AxisWidgetParent::setXLabel(const QString& text)
{
    captions->setXLabel(text);
}

void WID_AxisWidgetParent::setYLabel(const QString& text)
{
    captions->setYLabel(text);
}

void WID_AxisWidgetParent::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    Q_EMIT resized(captions->availableSize(event->size()));
}
