// SPDX-License-Identifier: MIT
#pragma once

#include "vorlanewidgets_export.h"

#include <QTreeWidgetItem>

#include <memory>

/// \brief The tree item of one preset in a WID_VectoPresetWidget: column 0 shows the preset's
/// display name, while presetName() is the key into the list (the two differ for translated factory
/// presets).
///
/// The custom flag is copied from the preset when the item is made. Owned by its tree like any
/// item.
///
/// \since 0.1
class VORLANEWIDGETS_EXPORT WID_VectoPresetWidgetItem : public QTreeWidgetItem
{
public:
    /// Appends the item as the last top-level item of tree (may be null).
    explicit WID_VectoPresetWidgetItem(QTreeWidget* tree = nullptr);
    ~WID_VectoPresetWidgetItem() override;

    /// Whether the preset is the user's (true) or a factory preset.
    bool isCustom() const;
    /// Sets the custom flag; factory presets cannot be removed.
    void setCustom(bool custom);

    /// The key of the preset in the list.
    QString presetName() const;
    /// Sets the key; the shown text (column 0) is set separately.
    void setPresetName(const QString& name);

    /// A copy with the same texts, flags, custom flag and preset name.
    QTreeWidgetItem* clone() const override;

private:
    struct Private;
    std::unique_ptr<Private> const d;
};
