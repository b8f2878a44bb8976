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
    /// The dark (upper) line's colour under the alternative theme. Meant to be written (by style
    /// sheets); there are no public getters.
    Q_PROPERTY(QColor lineShadowColor READ storedLineShadowColor WRITE setLineShadowColor)
    /// The light (lower) line's colour under the alternative theme; see setLineLightColor().
    Q_PROPERTY(QColor lineLightColor READ storedLineLightColor WRITE setLineLightColor)

public:
    /// A separator without margins; \p name is the object name (null for none).
    explicit WID_Separator(QWidget* parent = nullptr, const char* name = nullptr);
    ~WID_Separator() override;

    /// A negative value keeps that margin as it is.
    void setMargins(int left, int top, int right, int bottom);
    /// The left margin.
    int getMarginLeft() const;
    /// The top margin.
    int getMarginTop() const;
    /// The right margin.
    int getMarginRight() const;
    /// The bottom margin.
    int getMarginBottom() const;

    /// The light line's colour under the alternative theme; no repaint.
    void setLineLightColor(const QColor& color);
    /// The dark line's colour under the alternative theme; no repaint.
    void setLineShadowColor(const QColor& color);

    /// The margins plus 8 x 2.
    QSize sizeHint() const override;
    /// The same as sizeHint(), so that the lines never vanish.
    QSize minimumSizeHint() const override;

protected:
    /// Draws the two lines inside the margins.
    void paintEvent(QPaintEvent* event) override;
    /// Recomputes the size hint from the margins; setMargins() calls it.
    void calculatePreferred();

private:
    // For the meta-object only: the properties are write-only to callers.
    QColor storedLineShadowColor() const;
    QColor storedLineLightColor() const;

    struct Private;
    std::unique_ptr<Private> const d;
};
