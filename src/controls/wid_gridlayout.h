// SPDX-License-Identifier: MIT
#pragma once

#include "vorlanewidgets_export.h"

#include <QGridLayout>

/// \brief A QGridLayout whose contents margins start at 0 instead of the style's default, for
/// building dialogs whose margins WID_Util sets later.
///
/// The row and column counts some constructors take are accepted for compatibility and not used:
/// the grid grows as items are added. Values are used as given (not scaled); a null name gives an
/// empty object name. The layout belongs to its parent widget or parent layout.
///
/// \since 0.1
class VORLANEWIDGETS_EXPORT WID_GridLayout : public QGridLayout
{
    Q_OBJECT

public:
    /// A layout without margins, to be set on a widget or added to a layout later.
    WID_GridLayout();
    /// The layout of \p parent, without margins.
    explicit WID_GridLayout(QWidget* parent);
    /// A layout without margins with the given \p spacing and object \p name.
    WID_GridLayout(int rows, int columns, int spacing, const char* name);
    /// The same, appended to the \p parent layout when it is not null.
    WID_GridLayout(QLayout* parent, int rows, int columns, int spacing, const char* name);
    /// The layout of \p parent with \p margin on every side and the given \p spacing.
    WID_GridLayout(QWidget* parent, int rows, int columns, int margin, int spacing, const char* name);
    ~WID_GridLayout() override;
};
