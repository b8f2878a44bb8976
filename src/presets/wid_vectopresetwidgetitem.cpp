// SPDX-License-Identifier: MIT
#include "presets/wid_vectopresetwidgetitem.h"

// A new item counts as custom with an empty preset name until presetAdded sets both.
struct WID_VectoPresetWidgetItem::Private
{
    bool custom = true;
    QString presetName;
};

// Passing the tree appends the item as a top-level item of it.
WID_VectoPresetWidgetItem::WID_VectoPresetWidgetItem(QTreeWidget* tree)
    : QTreeWidgetItem(tree, QTreeWidgetItem::Type)
    , d(std::make_unique<Private>())
{ }

WID_VectoPresetWidgetItem::~WID_VectoPresetWidgetItem() = default;

bool WID_VectoPresetWidgetItem::isCustom() const
{
    return d->custom;
}

void WID_VectoPresetWidgetItem::setCustom(bool custom)
{
    d->custom = custom;
}

QString WID_VectoPresetWidgetItem::presetName() const
{
    return d->presetName;
}

void WID_VectoPresetWidgetItem::setPresetName(const QString& name)
{
    d->presetName = name;
}

// The copy gets the same Private values and column data but belongs to no tree.
QTreeWidgetItem* WID_VectoPresetWidgetItem::clone() const
{
    auto* copy = new WID_VectoPresetWidgetItem();
    *copy->d = *d;
    // QTreeWidgetItem's assignment copies the data and flags of every column.
    static_cast<QTreeWidgetItem&>(*copy) = *this;
    return copy;
}
