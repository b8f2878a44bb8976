// SPDX-License-Identifier: MIT
#pragma once

#include "vorlanewidgets_export.h"

#include <QColor>
#include <QWidget>

#include <memory>

/// \brief A horizontal two-tone line (a dark line over a light one, 2 pixels high) with margins
/// around it, for separating groups of controls.
///
/// Its size hint is the margins plus 8 x 2; its minimum size hint is the same, so that a layout
/// squeezed to its minimum (a dialog shown at its minimum size) keeps the lines and margins visible
/// instead of shrinking the separator to nothing.
///
/// The colours come from the palette's Shadow and Light roles. Under the
/// alternative theme (WHO_Features::hasLumoraTheme()) they come from the
/// lineShadowColor and lineLightColor properties instead, which a style sheet
/// sets with qproperty-lineShadowColor and qproperty-lineLightColor. Setting a
/// colour does not repaint by itself.
///
/// \since 0.1
class VORLANEWIDGETS_EXPORT WID_Separator : public QWidget
{
    Q_OBJECT
    ///@{
    /// Meant to be written (by style sheets); there are no public getters.
    Q_PROPERTY(QColor lineShadowColor READ storedLineShadowColor WRITE setLineShadowColor)
    Q_PROPERTY(QColor lineLightColor READ storedLineLightColor WRITE setLineLightColor)
    ///@}

public:
    explicit WID_Separator(QWidget* parent = nullptr, const char* name = nullptr);
    ~WID_Separator() override;

    ///@{
    /// A negative value keeps that margin as it is.
    void setMargins(int left, int top, int right, int bottom);
    int getMarginLeft() const;
    int getMarginTop() const;
    int getMarginRight() const;
    int getMarginBottom() const;
    ///@}

    void setLineLightColor(const QColor& color);
    void setLineShadowColor(const QColor& color);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void calculatePreferred();

private:
    // For the meta-object only: the properties are write-only to callers.
    QColor storedLineShadowColor() const;
    QColor storedLineLightColor() const;

    struct Private;
    std::unique_ptr<Private> const d;
};
