// SPDX-License-Identifier: MIT
#include "controls/wid_separator.h"

#include "host/who_features.h"

#include <QPainter>

WID_Separator::WID_Separator(QWidget* parent, const char* name)
    : QWidget(parent)
{
    setObjectName(QString::fromLatin1(name));
    calculatePreferred();
}

WID_Separator::~WID_Separator() = default;

void WID_Separator::calculatePreferred()
{
    preferredSize = QSize(marginLeft + marginRight + 8, marginTop + marginBottom + 2);
}

void WID_Separator::setMargins(int left, int top, int right, int bottom)
{
    if (left >= 0)
        marginLeft = left;
    if (top >= 0)
        marginTop = top;
    if (right >= 0)
        marginRight = right;
    if (bottom >= 0)
        marginBottom = bottom;
    calculatePreferred();
    updateGeometry();
}

void WID_Separator::setLineLightColor(const QColor& color)
{
    lineLightColor = color;
}

void WID_Separator::setLineShadowColor(const QColor& color)
{
    lineShadowColor = color;
}

QSize WID_Separator::sizeHint() const
{
    return preferredSize;
}

void WID_Separator::paintEvent(QPaintEvent* event)
{
    QWidget::paintEvent(event);

    QColor shadow = lineShadowColor;
    QColor light = lineLightColor;
    if (!WHO_Features::hasLumoraTheme()) {
        const QPalette colors = palette();
        shadow = colors.brush(QPalette::Shadow).color();
        light = colors.brush(QPalette::Light).color();
    }

    const QRect line(marginLeft, marginTop, width() - marginRight - marginLeft, 2);
    QPainter painter(this);
    painter.setPen(shadow);
    painter.drawLine(line.x(), line.y(), line.x() + line.width(), line.y());
    painter.setPen(light);
    painter.drawLine(line.x(), line.y() + 1, line.x() + line.width(), line.y() + 1);
}
