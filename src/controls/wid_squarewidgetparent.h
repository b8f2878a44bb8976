// SPDX-License-Identifier: MIT
#pragma once

#include "vorlanewidgets_export.h"

#include <QWidget>

#include <memory>

/// \brief Wraps one child widget and keeps it square: the child gets the largest square that fits
/// at the top left of the area next to the optional axis captions, and the surplus width or height
/// goes to spacers.
///
/// The horizontal caption sits below the child, the vertical one left of it, written one character
/// per line. The container takes ownership of the child; an empty caption removes that caption's
/// label.
///
/// \since 0.1
class VORLANEWIDGETS_EXPORT WID_SquareWidgetParent : public QWidget
{
public:
    /// Takes \p child into the container; no captions yet.
    WID_SquareWidgetParent(QWidget* child, QWidget* parent = nullptr, Qt::WindowFlags flags = {});
    ~WID_SquareWidgetParent() override;

    /// The horizontal caption below the child; empty removes it.
    void setXLabel(const QString& text);
    /// The vertical caption left of the child, one character per line; empty removes it.
    void setYLabel(const QString& text);

private:
    void resizeEvent(QResizeEvent* event) override;

    struct Private;
    std::unique_ptr<Private> const d;
};
