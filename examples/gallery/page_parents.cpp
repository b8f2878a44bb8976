// SPDX-License-Identifier: MIT
// Parents and colours: the square and axis widget parents, the colour roles
// of the current style, the multi-button style sheet and the lock-ratio button.

#include "controls/wid_axiswidgetparent.h"
#include "controls/wid_squarewidgetparent.h"
#include "controls/wid_util.h"
#include "controls/wid_vboxlayout.h"
#include "gallerypages.h"
#include "host/ut_dpi.h"
#include "host/vorlanebasecore.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPainterPath>
#include <QSpinBox>
#include <QToolButton>

namespace {

// A hue/value field, the kind of child a square parent keeps square.
class ColourField : public QWidget
{
public:
    using QWidget::QWidget;

protected:
    // Paints a horizontal hue gradient, then a vertical one from transparent to black over it. The
    // top row keeps full value and the bottom row ends black, so each point stands for one hue and
    // one value.
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        const QRect area = rect();
        QLinearGradient hue(area.topLeft(), area.topRight());
        // Seven stops at 0, 1/6 … 1 with hues 0, 60 … 300 and, for i = 6, 360 % 360 = 0, so both
        // edges are red and the band wraps the hue circle.
        for (int i = 0; i <= 6; ++i)
            hue.setColorAt(i / 6.0, QColor::fromHsv((i * 60) % 360, 255, 255));
        painter.fillRect(area, hue);
        // Drawn over the hue fill: at half height each hue is blended halfway toward black.
        QLinearGradient shade(area.topLeft(), area.bottomLeft());
        shade.setColorAt(0, Qt::transparent);
        shade.setColorAt(1, Qt::black);
        painter.fillRect(area, shade);
    }
};

// A curve on a grid, the kind of child an axis parent labels.
class CurvePlot : public QWidget
{
public:
    using QWidget::QWidget;

protected:
    // Fills with the Base colour, draws three grid lines each way at the quarters, then the frame
    // and an S-curve in the Highlight colour from the bottom-left to the top-right corner.
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // The half-pixel inset puts antialiased 1-pixel lines on pixel centres, so the frame's
        // right and bottom edges are not cut off by the widget's bounds.
        const QRectF area = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        painter.fillRect(area, palette().color(QPalette::Base));
        painter.setPen(palette().color(QPalette::Mid));
        // Only i = 1..3, the inner lines; the outer edges come from drawRect. For a 200-wide area
        // they sit at 50, 100 and 150 past the left edge.
        for (int i = 1; i < 4; ++i) {
            painter.drawLine(QPointF(area.left() + area.width() * i / 4, area.top()),
                QPointF(area.left() + area.width() * i / 4, area.bottom()));
            painter.drawLine(QPointF(area.left(), area.top() + area.height() * i / 4),
                QPointF(area.right(), area.top() + area.height() * i / 4));
        }
        painter.drawRect(area);
        QPainterPath curve(area.bottomLeft());
        // Control points at 45% along the bottom and 55% along the top keep the curve flat at both
        // ends and steep in the middle.
        curve.cubicTo(QPointF(area.left() + area.width() * 0.45, area.bottom()),
            QPointF(area.left() + area.width() * 0.55, area.top()), area.topRight());
        // The curve's pen width follows the interface scale; the grid keeps the default pen.
        painter.setPen(QPen(palette().color(QPalette::Highlight), UT_DPI::scale(2)));
        painter.drawPath(curve);
    }
};

// One colour of WID_Util::getColorForRole; a combination without a colour
// is crossed out.
class Swatch : public QWidget
{
public:
    // Keeps the colour as given, even an invalid one. The tooltip shows QColor::name() when valid
    // and "no colour" otherwise.
    Swatch(const QColor& colour, QWidget* parent)
        : QWidget(parent)
        , m_colour(colour)
    {
        // Not a class the layout walk knows: it is sized at the interface scale here.
        setFixedSize(UT_DPI::scale(QSize(44, 22)));
        setToolTip(colour.isValid() ? colour.name() : QObject::tr("no colour"));
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        // Shrunk by one pixel so the outline's right and bottom lines, which QRect drawing puts
        // one pixel past the fill, stay inside the widget.
        const QRect area = rect().adjusted(0, 0, -1, -1);
        painter.setPen(palette().color(QPalette::WindowText));
        // An invalid colour marks a role/widget-type combination that getColorForRole gave no
        // colour for; it gets a cross instead of a fill.
        if (m_colour.isValid()) {
            painter.fillRect(area, m_colour);
        } else {
            painter.drawLine(area.topLeft(), area.bottomRight());
            painter.drawLine(area.bottomLeft(), area.topRight());
        }
        // The outline is drawn last, so it stays visible over the fill.
        painter.drawRect(area);
    }

private:
    // May be invalid; paintEvent checks for that before filling.
    QColor m_colour;
};

} // namespace

// Builds two group boxes: the widget parents on top, taking the spare height, and the colour roles
// beside the button samples below. The window argument is not used.
QWidget* createParentsPage(GalleryWindow*)
{
    auto* page = new QWidget;
    auto* layout = new WID_VBoxLayout(page);

    auto* parents = new QGroupBox(QObject::tr("Square and axis widget parents"), page);
    auto* parentsLayout = new QHBoxLayout(parents);
    // The colour field is handed to the square parent, which draws the Hue and Value axis labels
    // around it.
    auto* square = new WID_SquareWidgetParent(new ColourField, parents);
    square->setXLabel(QObject::tr("Hue"));
    square->setYLabel(QObject::tr("Value"));
    square->setMinimumSize(UT_DPI::scale(QSize(160, 140)));
    parentsLayout->addWidget(square, 1);
    auto* axisColumn = new QVBoxLayout;
    auto* axis = new WID_AxisWidgetParent(new CurvePlot, parents);
    axis->setXLabel(QObject::tr("Input"));
    axis->setYLabel(QObject::tr("Output"));
    axis->setMinimumSize(UT_DPI::scale(QSize(160, 140)));
    axisColumn->addWidget(axis, 1);
    auto* axisSize = new QLabel(parents);
    axisColumn->addWidget(axisSize);
    // The label is the context object, so the connection ends with it. Its text stays empty until
    // the axis parent first emits resized.
    QObject::connect(axis, &WID_AxisWidgetParent::resized, axisSize, [axisSize](QSize size) {
        axisSize->setText(QObject::tr("Room for the plot: %1 x %2").arg(size.width()).arg(size.height()));
    });
    parentsLayout->addLayout(axisColumn, 1);
    layout->addWidget(parents, 1);

    auto* bottom = new QHBoxLayout;
    auto* roles = new QGroupBox(QObject::tr("Colour roles of this style"), page);
    auto* grid = new QGridLayout(roles);
    grid->addWidget(new QLabel(QObject::tr("Window"), roles), 0, 1);
    grid->addWidget(new QLabel(QObject::tr("Field"), roles), 0, 2);
    // Each pair becomes one grid row: the role's label, then its colour for a window and for a
    // field.
    const QList<QPair<WID_Util::WID_ColorRole, QString>> roleNames = {
        { WID_Util::ColorRoleText, QObject::tr("Text") },
        { WID_Util::ColorRoleBorder, QObject::tr("Border") },
        { WID_Util::ColorRoleBackground, QObject::tr("Background") },
        { WID_Util::ColorRoleButtonBackground, QObject::tr("Button background") },
    };
    // Row 0 holds the Window and Field headers, which sit in columns 1 and 2 above the swatches.
    int row = 1;
    for (const auto& role : roleNames) {
        grid->addWidget(new QLabel(role.second, roles), row, 0);
        grid->addWidget(
            new Swatch(WID_Util::getColorForRole(role.first, WID_Util::WidgetTypeWindow), roles), row, 1);
        grid->addWidget(
            new Swatch(WID_Util::getColorForRole(role.first, WID_Util::WidgetTypeField), roles), row, 2);
        ++row;
    }
    // The empty stretching column 3 keeps the swatches packed against their labels.
    grid->setColumnStretch(3, 1);
    bottom->addWidget(roles, 1);

    auto* buttons = new QGroupBox(QObject::tr("Button styles"), page);
    auto* buttonsLayout = new QGridLayout(buttons);
    auto* multi = new QToolButton(buttons);
    multi->setText(QObject::tr("Export"));
    // With InstantPopup, a click anywhere on the button opens the menu instead of firing the
    // button's own action.
    multi->setPopupMode(QToolButton::InstantPopup);
    auto* menu = new QMenu(multi);
    menu->addAction(QObject::tr("Export as PNG"));
    menu->addAction(QObject::tr("Export as SVG"));
    multi->setMenu(menu);
    // The multi-button style sheet is generated for the current interface scale, narrowed to
    // float.
    multi->setStyleSheet(WID_Util::getMultiButtonStyleSheet(float(VorlaneBaseCore::interfaceScale())));
    buttonsLayout->addWidget(new QLabel(QObject::tr("Multi-button:"), buttons), 0, 0);
    // Spans columns 1 and 2, the same width as the spin box and lock button below, and is kept at
    // its own size on the left.
    buttonsLayout->addWidget(multi, 0, 1, 1, 2, Qt::AlignLeft);

    buttonsLayout->addWidget(new QLabel(QObject::tr("Width:"), buttons), 1, 0);
    auto* width = new QSpinBox(buttons);
    // The range allows 1 to 10000 in both spin boxes, so a side can never be zero.
    width->setRange(1, 10000);
    width->setValue(1920);
    buttonsLayout->addWidget(width, 1, 1);
    buttonsLayout->addWidget(new QLabel(QObject::tr("Height:"), buttons), 2, 0);
    auto* height = new QSpinBox(buttons);
    height->setRange(1, 10000);
    height->setValue(1080);
    buttonsLayout->addWidget(height, 2, 1);
    auto* lock = new QToolButton(buttons);
    // The library sets the lock button up first; it is then checked and given its own tooltip.
    WID_Util::setupLockRatioButton(lock);
    lock->setChecked(true);
    lock->setToolTip(QObject::tr("Keep the aspect ratio"));
    // Spans rows 1 and 2 of column 2, so one lock stands beside both the width and the height box.
    buttonsLayout->addWidget(lock, 1, 2, 2, 1, Qt::AlignVCenter);
    buttonsLayout->setColumnStretch(3, 1);
    bottom->addWidget(buttons, 1);
    layout->addLayout(bottom);
    return page;
}
