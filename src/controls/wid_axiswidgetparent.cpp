// SPDX-License-Identifier: MIT
#include "controls/wid_axiswidgetparent.h"

#include "controls/wid_axiscaptions_p.h"

#include <QResizeEvent>

// The grid with its captions, labels and spacers.
struct WID_AxisWidgetParent::Private : WID_AxisCaptions
{
    using WID_AxisCaptions::WID_AxisCaptions;
};

// Private gets this widget as container, so the grid is installed on it and the child is
// reparented into it.
WID_AxisWidgetParent::WID_AxisWidgetParent(QWidget* child, QWidget* parent, Qt::WindowFlags flags)
    : QWidget(parent, flags)
    , d(std::make_unique<Private>(this, child))
{ }

// Defaulted here, where Private is a complete type, which std::unique_ptr needs to delete it.
WID_AxisWidgetParent::~WID_AxisWidgetParent() = default;

void WID_AxisWidgetParent::setXLabel(const QString& text)
{
    d->setXLabel(text);
}

void WID_AxisWidgetParent::setYLabel(const QString& text)
{
    d->setYLabel(text);
}

void WID_AxisWidgetParent::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // The base handler runs first; the emitted size is the new size minus the current caption
    // labels.
    Q_EMIT resized(d->availableSize(event->size()));
}
