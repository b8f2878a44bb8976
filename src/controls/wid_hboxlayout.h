// SPDX-License-Identifier: MIT
#pragma once

#include "vorlanewidgets_export.h"

#include <QHBoxLayout>

/// \brief A QHBoxLayout whose contents margins start at 0 instead of the style's default, for
/// building dialogs whose margins WID_Util sets later.
///
/// The values given to the constructors are used as they are (not scaled); a null name gives an
/// empty object name. The layout belongs to its parent widget or parent layout.
///
/// \since 0.1
class VORLANEWIDGETS_EXPORT WID_HBoxLayout : public QHBoxLayout
{
    Q_OBJECT

public:
    /// A layout without margins, to be set on a widget or added to a layout later.
    WID_HBoxLayout();
    /// The layout of \p parent, without margins.
    explicit WID_HBoxLayout(QWidget* parent);
    /// A layout without margins with the given \p spacing and object \p name.
    WID_HBoxLayout(int spacing, const char* name);
    /// The same, appended to the \p parent layout when it is not null.
    WID_HBoxLayout(QLayout* parent, int spacing, const char* name);
    /// The layout of \p parent with \p margin on every side and the given \p spacing.
    WID_HBoxLayout(QWidget* parent, int margin, int spacing, const char* name);
    ~WID_HBoxLayout() override;
};
