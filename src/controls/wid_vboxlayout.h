// SPDX-License-Identifier: MIT
#pragma once

#include "vorlanewidgets_export.h"

#include <QVBoxLayout>

/// \brief A QVBoxLayout whose contents margins start at 0 instead of the style's default, for
/// building dialogs whose margins WID_Util sets later.
///
/// The values given to the constructors are used as they are (not scaled); a null name gives an
/// empty object name. The layout belongs to its parent widget or parent layout.
///
/// \since 0.1
class VORLANEWIDGETS_EXPORT WID_VBoxLayout : public QVBoxLayout
{
    Q_OBJECT

public:
    WID_VBoxLayout();
    explicit WID_VBoxLayout(QWidget* parent);
    WID_VBoxLayout(int spacing, const char* name);
    ///@{
    /// Appended to the parent layout when parent is not null.
    WID_VBoxLayout(QLayout* parent, int spacing, const char* name);
    WID_VBoxLayout(QWidget* parent, int margin, int spacing, const char* name);
    ~WID_VBoxLayout() override;
    ///@}
};
