// SPDX-License-Identifier: MIT
#include "designerwidget.h"

#include <QPainter>
#include <QPixmap>

namespace {

// Colours shared by all glyphs: ink for outlines and lines, paper for box fills, accent for the
// marks that identify each widget.
const QColor ink(0x40, 0x40, 0x40);
const QColor paper(0xfa, 0xfa, 0xfa);
const QColor accent(0x2a, 0x6f, 0xc9);

// Leaves the paper brush set on the painter, so any closed shape drawn after it in the same glyph
// is filled with paper too.
void drawBox(QPainter& painter, const QRectF& rect)
{
    painter.setPen(QPen(ink, 1.5));
    painter.setBrush(paper);
    painter.drawRoundedRect(rect, 2, 2);
}

// Coordinates are in a 32 x 32 logical square; icon() maps that square onto both pixmap
// resolutions. The bold 9-pixel font is only used by the OK caption.
void drawGlyph(QPainter& painter, DesignerWidget::Glyph glyph)
{
    using Glyph = DesignerWidget::Glyph;
    painter.setRenderHint(QPainter::Antialiasing);
    QFont font = painter.font();
    font.setPixelSize(9);
    font.setBold(true);
    painter.setFont(font);
    switch (glyph) {
    case Glyph::Separator:
        painter.setPen(QPen(ink, 2));
        painter.drawLine(QPointF(3, 15), QPointF(29, 15));
        painter.setPen(QPen(paper.darker(110), 2));
        painter.drawLine(QPointF(3, 17), QPointF(29, 17));
        break;
    case Glyph::PlusMinus:
        drawBox(painter, QRectF(2, 9, 13, 13));
        drawBox(painter, QRectF(17, 9, 13, 13));
        painter.setPen(QPen(accent, 2));
        // The two strokes cross at (8.5, 15.5), the centre of the left box (2 + 13/2, 9 + 13/2),
        // drawing a plus; the right box gets only the horizontal stroke, centred at 23.5, as the
        // minus.
        painter.drawLine(QPointF(5, 15.5), QPointF(12, 15.5));
        painter.drawLine(QPointF(8.5, 12), QPointF(8.5, 19));
        painter.drawLine(QPointF(20, 15.5), QPointF(27, 15.5));
        break;
    case Glyph::Tabs:
        drawBox(painter, QRectF(2, 9, 28, 20));
        drawBox(painter, QRectF(2, 4, 11, 6));
        painter.setPen(QPen(ink, 1.5));
        // A second tab beside the first; it is filled with paper because drawBox left that brush
        // set.
        painter.drawRect(QRectF(13, 5, 9, 5));
        break;
    case Glyph::OKCancel:
    case Glyph::OKCancelApply: {
        const int count = glyph == Glyph::OKCancel ? 2 : 3;
        // Fits count boxes with 2-pixel gaps into the 28-pixel span from x 2 to 30: for two
        // buttons (28 - 2) / 2 = 13 each, for three (28 - 4) / 3 = 8, placed at x 2, 12 and 22.
        const qreal width = (28.0 - (count - 1) * 2) / count;
        for (int i = 0; i < count; ++i)
            drawBox(painter, QRectF(2 + i * (width + 2), 11, width, 10));
        painter.setPen(accent);
        // Only the first box is labelled, with the same rectangle the loop gave it.
        painter.drawText(QRectF(2, 11, width, 10), Qt::AlignCenter, QStringLiteral("OK"));
        break;
    }
    case Glyph::Square:
        drawBox(painter, QRectF(6, 6, 20, 20));
        painter.setPen(QPen(accent, 1.5, Qt::DashLine));
        painter.drawLine(QPointF(6, 6), QPointF(26, 26));
        break;
    case Glyph::Axis:
        painter.setPen(QPen(ink, 2));
        painter.drawLine(QPointF(6, 3), QPointF(6, 26));
        painter.drawLine(QPointF(6, 26), QPointF(30, 26));
        painter.setPen(QPen(accent, 2));
        painter.drawPolyline(QPolygonF({ QPointF(8, 22), QPointF(15, 14), QPointF(21, 18), QPointF(28, 7) }));
        break;
    case Glyph::CheckBox:
        drawBox(painter, QRectF(7, 7, 18, 18));
        painter.setPen(QPen(accent, 2.5));
        painter.drawPolyline(QPolygonF({ QPointF(10, 16), QPointF(14, 21), QPointF(22, 10) }));
        break;
    case Glyph::Generic:
        drawBox(painter, QRectF(4, 4, 24, 24));
        break;
    }
}

} // namespace

DesignerWidget::DesignerWidget(Description description, QObject* parent)
    : QObject(parent)
    , m_description(std::move(description))
{ }

QString DesignerWidget::name() const
{
    return m_description.className;
}

QString DesignerWidget::group() const
{
    return QStringLiteral("Vorlane Widgets");
}

QString DesignerWidget::toolTip() const
{
    return m_description.toolTip;
}

QString DesignerWidget::whatsThis() const
{
    return m_description.whatsThis;
}

QString DesignerWidget::includeFile() const
{
    return m_description.includeFile;
}

QIcon DesignerWidget::icon() const
{
    QIcon icon;
    // Draws the glyph twice, as 32 x 32 and 64 x 64 pixmaps; the device pixel ratio lets the same
    // 32-unit coordinates fill both, and QIcon picks the one matching the screen's scale.
    for (const qreal ratio : { 1.0, 2.0 }) {
        QPixmap pixmap(QSize(32, 32) * ratio);
        pixmap.setDevicePixelRatio(ratio);
        // A new QPixmap's contents are undefined, so it is cleared to transparent before drawing.
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        drawGlyph(painter, m_description.glyph);
        // The painter is ended before the pixmap is copied into the icon so that all drawing is
        // finished.
        painter.end();
        icon.addPixmap(pixmap);
    }
    return icon;
}

bool DesignerWidget::isContainer() const
{
    return m_description.container;
}

QWidget* DesignerWidget::createWidget(QWidget* parent)
{
    return m_description.create(parent);
}

bool DesignerWidget::isInitialized() const
{
    return m_initialized;
}

void DesignerWidget::initialize(QDesignerFormEditorInterface*)
{
    // The form editor interface is not used; initialization only records that it happened.
    m_initialized = true;
}

QString DesignerWidget::domXml() const
{
    // Derives the default object name from the class name: "WID_TabWidget" loses the prefix and
    // its first letter is lowered, giving "tabWidget".
    const QSize size = m_description.defaultSize;
    QString objectName = m_description.className;
    if (objectName.startsWith(QLatin1String("WID_")))
        objectName.remove(0, 4);
    // Guards the index below: a class name that is empty, or exactly "WID_", leaves an empty name.
    if (!objectName.isEmpty())
        objectName[0] = objectName.at(0).toLower();
    // %1 and %2 take class and object name, %3 and %4 the default size, and %5 the extra XML,
    // which may be empty.
    return QStringLiteral("<ui language=\"c++\">\n"
                          " <widget class=\"%1\" name=\"%2\">\n"
                          "  <property name=\"geometry\">\n"
                          "   <rect><x>0</x><y>0</y><width>%3</width><height>%4</height></rect>\n"
                          "  </property>\n"
                          "%5"
                          " </widget>\n"
                          "</ui>\n")
        .arg(m_description.className, objectName)
        .arg(size.width())
        .arg(size.height())
        .arg(m_description.extraXml);
}
