// SPDX-License-Identifier: MIT
#pragma once

#include "vorlanewidgets_export.h"

#include <QColor>
#include <QWidget>

// A horizontal two-tone line (a dark line over a light one, 2 pixels high)
// with margins around it, for separating groups of controls. Its size hint is
// the margins plus 8 x 2.
//
// The colours come from the palette's Shadow and Light roles. Under the
// alternative theme (WHO_Features::hasLumoraTheme()) they come from the
// lineShadowColor and lineLightColor properties instead, which a style sheet
// sets with qproperty-lineShadowColor and qproperty-lineLightColor. Setting a
// colour does not repaint by itself.
class VORLANEWIDGETS_EXPORT WID_Separator : public QWidget
{
    Q_OBJECT
    // Meant to be written (by style sheets); there are no public getters.
    Q_PROPERTY(QColor lineShadowColor MEMBER lineShadowColor WRITE setLineShadowColor)
    Q_PROPERTY(QColor lineLightColor MEMBER lineLightColor WRITE setLineLightColor)

public:
    explicit WID_Separator(QWidget* parent = nullptr, const char* name = nullptr);
    ~WID_Separator() override;

    // A negative value keeps that margin as it is.
    void setMargins(int left, int top, int right, int bottom);
    int getMarginLeft() const { return marginLeft; }
    int getMarginTop() const { return marginTop; }
    int getMarginRight() const { return marginRight; }
    int getMarginBottom() const { return marginBottom; }

    void setLineLightColor(const QColor& color);
    void setLineShadowColor(const QColor& color);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void calculatePreferred();

private:
    QSize preferredSize;
    int marginLeft = 0;
    int marginTop = 0;
    int marginRight = 0;
    int marginBottom = 0;
    QColor lineShadowColor;
    QColor lineLightColor;
};
