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
    WID_AxisWidgetParent(QWidget* child, QWidget* parent = nullptr, Qt::WindowFlags flags = {});
    ~WID_AxisWidgetParent() override;

    void setXLabel(const QString& text);
    void setYLabel(const QString& text);

Q_SIGNALS:
    void resized(QSize size);

private:
    void resizeEvent(QResizeEvent* event) override;

    struct Private;
    std::unique_ptr<Private> const d;
};
