// SPDX-License-Identifier: MIT
#pragma once

#include "vorlanewidgets_export.h"

#include <QCheckBox>

/// \brief A QCheckBox with a class name of its own, so that style sheets can address it as
/// WID_CheckBox and code that tells controls apart by class name (the dialog layout walk, the
/// widget highlighter) recognises it.
///
/// It still inherits QCheckBox, which the layout walk leaves at its own size.
///
/// \since 0.1
class VORLANEWIDGETS_EXPORT WID_CheckBox : public QCheckBox
{
    Q_OBJECT

public:
    /// An unchecked box without text.
    explicit WID_CheckBox(QWidget* parent = nullptr);
    ~WID_CheckBox() override;
};
