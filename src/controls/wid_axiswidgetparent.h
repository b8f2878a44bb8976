// SPDX-License-Identifier: MIT
#pragma once

#include "vorlanewidgets_export.h"

#include <QWidget>

#include <memory>

/// \brief Wraps one child widget together with optional axis captions (horizontal below the child,
/// vertical left of it, one character per line) and reports after each resize, through resized(),
/// the size left for the child next to the captions.
///
/// The geometry itself is left to the grid. The container takes ownership of the child; an empty
/// caption removes that caption's label.
///
/// \since 0.1
class VORLANEWIDGETS_EXPORT WID_AxisWidgetParent : public QWidget
{
    Q_OBJECT

public:
    /// Takes \p child into the container; no captions yet.
    WID_AxisWidgetParent(QWidget* child, QWidget* parent = nullptr, Qt::WindowFlags flags = {});
    ~WID_AxisWidgetParent() override;

    /// The horizontal caption below the child; empty removes it.
    void setXLabel(const QString& text);
    /// The vertical caption left of the child, one character per line; empty removes it.
    void setYLabel(const QString& text);

Q_SIGNALS:
    /// After each resize: the room left for the child next to the captions.
    void resized(QSize size);

private:
    void resizeEvent(QResizeEvent* event) override;

    struct Private;
    std::unique_ptr<Private> const d;
};
