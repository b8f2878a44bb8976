// SPDX-License-Identifier: MIT
#include "presets/wid_vectopresetwidgetitemdelegate.h"

#include <QWidget>

WID_VectoPresetWidgetItemDelegate::WID_VectoPresetWidgetItemDelegate(QObject* parent)
    : QItemDelegate(parent)
{ }

WID_VectoPresetWidgetItemDelegate::~WID_VectoPresetWidgetItemDelegate() = default;

void WID_VectoPresetWidgetItemDelegate::updateEditorGeometry(
    QWidget* editor, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    // The base class places the editor first; on every geometry update the zero padding is then
    // set again, so it also covers editors positioned more than once, while a null editor is
    // skipped.
    QItemDelegate::updateEditorGeometry(editor, option, index);
    if (editor)
        editor->setStyleSheet(QStringLiteral("padding: 0px;"));
}
