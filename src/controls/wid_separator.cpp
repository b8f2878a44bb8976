// SPDX-License-Identifier: MIT
#include "controls/wid_separator.h"

#include "host/who_features.h"

#include <QPainter>

// Only the margins and colours are set from outside; preferredSize is always derived from the
// margins by calculatePreferred().
struct WID_Separator::Private
{
    QSize preferredSize;
    int marginLeft = 0;
    int marginTop = 0;
    int marginRight = 0;
    int marginBottom = 0;
    // Both colours stay unset until a setter or a style sheet writes them, and paintEvent() reads
    // them only under WHO_Features::hasLumoraTheme().
    QColor lineShadowColor;
    QColor lineLightColor;
};

WID_Separator::WID_Separator(QWidget* parent, const char* name)
    : QWidget(parent)
    , d(std::make_unique<Private>())
{
    setObjectName(QString::fromLatin1(name));
    calculatePreferred();
}

WID_Separator::~WID_Separator() = default;

void WID_Separator::calculatePreferred()
{
    // Eight pixels of line and two rows, one per line, plus the margins; for example, margins 4,
    // 2, 4, 2 give a hint of 12 x 6.
    d->preferredSize = QSize(d->marginLeft + d->marginRight + 8, d->marginTop + d->marginBottom + 2);
}

void WID_Separator::setMargins(int left, int top, int right, int bottom)
{
    // Each margin is checked on its own, so setMargins(-1, 3, -1, -1) changes only the top margin.
    if (left >= 0)
        d->marginLeft = left;
    if (top >= 0)
        d->marginTop = top;
    if (right >= 0)
        d->marginRight = right;
    if (bottom >= 0)
        d->marginBottom = bottom;
    // The hint is recomputed before updateGeometry() so that the layout reads the new size.
    calculatePreferred();
    updateGeometry();
}

int WID_Separator::getMarginLeft() const
{
    return d->marginLeft;
}

int WID_Separator::getMarginTop() const
{
    return d->marginTop;
}

int WID_Separator::getMarginRight() const
{
    return d->marginRight;
}

int WID_Separator::getMarginBottom() const
{
    return d->marginBottom;
}

void WID_Separator::setLineLightColor(const QColor& color)
{
    // Nothing calls update() here, so the new colour shows only at the next paint.
    d->lineLightColor = color;
}

void WID_Separator::setLineShadowColor(const QColor& color)
{
    d->lineShadowColor = color;
}

QColor WID_Separator::storedLineShadowColor() const
{
    return d->lineShadowColor;
}

QColor WID_Separator::storedLineLightColor() const
{
    return d->lineLightColor;
}

QSize WID_Separator::sizeHint() const
{
    return d->preferredSize;
}

// The two lines with their margins: with the default size policy a layout
// never gives the separator less, so the lines stay visible.
QSize WID_Separator::minimumSizeHint() const
{
    return d->preferredSize;
}

void WID_Separator::paintEvent(QPaintEvent* event)
{
    QWidget::paintEvent(event);

    QColor shadow = d->lineShadowColor;
    QColor light = d->lineLightColor;
    // Without that theme the stored colours are ignored and the palette's Shadow and Light roles
    // are used.
    if (!WHO_Features::hasLumoraTheme()) {
        const QPalette colors = palette();
        shadow = colors.brush(QPalette::Shadow).color();
        light = colors.brush(QPalette::Light).color();
    }

    // The bottom margin only adds height to the hint; the lines start at the top margin. For
    // example, a width of 100 with left 4 and right 6 gives a line from x 4 to x 94.
    const QRect line(d->marginLeft, d->marginTop, width() - d->marginRight - d->marginLeft, 2);
    QPainter painter(this);
    painter.setPen(shadow);
    // The dark line goes on the first row and the light one on the row below it.
    painter.drawLine(line.x(), line.y(), line.x() + line.width(), line.y());
    painter.setPen(light);
    painter.drawLine(line.x(), line.y() + 1, line.x() + line.width(), line.y() + 1);
}
