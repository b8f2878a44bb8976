// SPDX-License-Identifier: MIT
#pragma once

#include "vorlanewidgets_export.h"

#include <QItemDelegate>

/// \brief The item delegate of a WID_VectoPresetWidget's tree: the in-place line edit that renames
/// a preset gets the style sheet "padding: 0px;" so that it fills the row.
///
/// Everything else is QItemDelegate's.
///
/// \since 0.1
class VORLANEWIDGETS_EXPORT WID_VectoPresetWidgetItemDelegate : public QItemDelegate
{
    Q_OBJECT

public:
    /// A delegate owned by \p parent.
    explicit WID_VectoPresetWidgetItemDelegate(QObject* parent = nullptr);
    ~WID_VectoPresetWidgetItemDelegate() override;

    /// Places the editor as QItemDelegate does and gives it the style sheet above.
    void updateEditorGeometry(
        QWidget* editor, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};
