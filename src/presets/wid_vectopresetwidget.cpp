// SPDX-License-Identifier: MIT
#include "presets/wid_vectopresetwidget.h"

#include "controls/wid_plusminusbuttons.h"
#include "host/msg_scope.h"
#include "presets/wid_vectopreset.h"
#include "presets/wid_vectopresetlist.h"
#include "presets/wid_vectopresetwidgetitem.h"
#include "presets/wid_vectopresetwidgetitemdelegate.h"

#include <QPointer>
#include <QSignalBlocker>
#include <QToolButton>
#include <QTreeWidget>

#include <algorithm>

namespace {

// Kept untranslated: the raw text is both the MSG_Scope identifier and the source that tr()
// translates when shown.
const char* const textCannotDelete
    = QT_TRANSLATE_NOOP("WID_VectoPresetWidget", "Default presets cannot be deleted");
const char* const textNameInUse
    = QT_TRANSLATE_NOOP("WID_VectoPresetWidget", "A preset named \"%1\" already exists.");
const char* const textNameEmpty = QT_TRANSLATE_NOOP("WID_VectoPresetWidget", "A preset needs a name.");

// Null for a null item or an item of another type; callers skip those.
WID_VectoPresetWidgetItem* presetItem(QTreeWidgetItem* item)
{
    return dynamic_cast<WID_VectoPresetWidgetItem*>(item);
}

} // namespace

// QPointer fields turn null when their object is destroyed, so methods test them before use.
struct WID_VectoPresetWidget::Private
{
    QPointer<WID_VectoPresetList> list;
    QPointer<QTreeWidget> tree;
    QPointer<WID_PlusMinusButtons> buttons;
    QPointer<QToolButton> editButton;

    // One item, or no current item, gives false, so the last preset cannot be removed from here.
    void updateMinusButton() const
    {
        if (buttons && tree)
            buttons->setMinusEnabled(tree->currentItem() && tree->topLevelItemCount() > 1);
    }

    // The preset's display name, or name itself when there is no such preset.
    QString displayName(const QString& name) const
    {
        const WID_VectoPreset* preset = list ? list->findPreset(name) : nullptr;
        return preset ? preset->displayName() : name;
    }

    // Why the preset oldName cannot be called newName, or null when it can.
    QString refusal(const QString& oldName, const QString& newName) const
    {
        // Checked in this order: an unchanged name is never refused, even when empty; then an
        // empty or white-space-only name; then a name another preset holds. The untranslated text
        // is returned, and a null string lets the name pass.
        if (newName == oldName)
            return QString();
        if (newName.trimmed().isEmpty())
            return QString::fromUtf8(textNameEmpty);
        if (list && list->findPreset(newName))
            return QString::fromUtf8(textNameInUse);
        return QString();
    }

    // source names the message and is translated through tr() before %1 takes the refused name.
    static void report(const QString& source, const QString& name)
    {
        const QByteArray identifier = source.toUtf8();
        MSG_Scope scope(identifier.constData(),
            MSG_Text(WID_VectoPresetWidget::tr(identifier.constData())).arg(name), MSG_Scope::Inform);
    }
};

WID_VectoPresetWidget::WID_VectoPresetWidget(WID_VectoPresetList* list, QTreeWidget* tree,
    WID_PlusMinusButtons* buttons, QToolButton* editButton, QObject* parent)
    : QObject(parent)
    , d(std::make_unique<Private>())
{
    d->list = list;
    d->tree = tree;
    d->buttons = buttons;
    d->editButton = editButton;
    // The delegate is parented to the tree, so the tree deletes it.
    if (tree)
        tree->setItemDelegate(new WID_VectoPresetWidgetItemDelegate(tree));

    if (list) {
        connect(list, SIGNAL(presetAdded(const QString&)), this, SLOT(presetAdded(const QString&)));
        connect(list, SIGNAL(presetRenamed(const QString&, const QString&)), this,
            SLOT(presetRenamed(const QString&, const QString&)));
        connect(list, SIGNAL(presetRemoved(const QString&)), this, SLOT(presetRemoved(const QString&)));
    }
    if (tree) {
        // itemChanged also fires for texts this class sets, so listViewItemRenamed must accept an
        // unchanged name.
        connect(tree, SIGNAL(itemSelectionChanged()), this, SLOT(listViewSelectionChanged()));
        connect(tree, SIGNAL(itemChanged(QTreeWidgetItem*, int)), this,
            SLOT(listViewItemRenamed(QTreeWidgetItem*, int)));
    }
    if (buttons) {
        connect(buttons, SIGNAL(plusClicked()), this, SLOT(addPreset()));
        connect(buttons, SIGNAL(minusClicked()), this, SLOT(removeCurrentPreset()));
    }
    if (editButton)
        connect(editButton, SIGNAL(clicked()), this, SLOT(editClicked()));

    if (list) {
        // Adding an item renames its preset (see presetAdded), which must not
        // disturb the walk: take the names first.
        QStringList names;
        for (const WID_VectoPreset* preset : *list)
            names.append(preset->name());
        for (const QString& name : qAsConst(names))
            presetAdded(name);
    }

    d->updateMinusButton();
    // Emitted once here; making the first item current below can emit it again.
    Q_EMIT selectionChanged();

    if (tree) {
        if (tree->topLevelItem(0) && !tree->currentItem())
            tree->setCurrentItem(tree->topLevelItem(0));
        // A click on an already selected item starts a rename in place.
        tree->setEditTriggers(QAbstractItemView::SelectedClicked);
    }
}

WID_VectoPresetWidget::~WID_VectoPresetWidget() = default;

WID_VectoPreset* WID_VectoPresetWidget::currentPreset() const
{
    if (!d->tree || !d->list)
        return nullptr;
    const WID_VectoPresetWidgetItem* item = presetItem(d->tree->currentItem());
    // An item whose preset is gone gives null.
    return item ? d->list->findPreset(item->presetName()) : nullptr;
}

bool WID_VectoPresetWidget::setCurrentPreset(const QString& name)
{
    if (!d->tree)
        return false;
    // The first item showing that name in display order wins; clearing first leaves it as the only
    // selected item.
    for (QTreeWidgetItem* item = d->tree->topLevelItem(0); item; item = d->tree->itemBelow(item)) {
        const WID_VectoPresetWidgetItem* preset = presetItem(item);
        if (preset && preset->presetName() == name) {
            d->tree->clearSelection();
            d->tree->setCurrentItem(item);
            return true;
        }
    }
    return false;
}

void WID_VectoPresetWidget::presetAdded(const QString& name)
{
    if (!d->list || !d->tree)
        return;
    // A name no preset has any more adds no item.
    const WID_VectoPreset* preset = d->list->findPreset(name);
    if (!preset)
        return;
    const bool custom = preset->isCustom();
    const QString presetName = preset->name();
    const QString text = preset->displayName();
    auto* item = new WID_VectoPresetWidgetItem(d->tree);
    item->setCustom(custom);
    // The name goes in before the text: setText reaches listViewItemRenamed, which compares the
    // text with this name, so a display name that differs from the name and is free becomes a
    // rename of the preset.
    item->setPresetName(presetName);
    item->setText(0, text);
    item->setFlags(item->flags() | Qt::ItemIsEditable);
    d->updateMinusButton();
}

void WID_VectoPresetWidget::presetRenamed(const QString& oldName, const QString& newName)
{
    if (!d->list || !d->tree)
        return;
    // Every item of oldName is updated. The name is stored before the text, so the itemChanged
    // raised by setText compares against the new name.
    for (QTreeWidgetItem* item = d->tree->topLevelItem(0); item; item = d->tree->itemBelow(item)) {
        WID_VectoPresetWidgetItem* preset = presetItem(item);
        if (!preset || preset->presetName() != oldName)
            continue;
        preset->setPresetName(newName);
        if (const WID_VectoPreset* renamed = d->list->findPreset(newName))
            item->setText(0, renamed->displayName());
    }
}

void WID_VectoPresetWidget::presetRemoved(const QString& name)
{
    if (!d->tree)
        return;
    // Only the first match is deleted; deleting a QTreeWidgetItem takes it out of the tree.
    for (QTreeWidgetItem* item = d->tree->topLevelItem(0); item; item = d->tree->itemBelow(item)) {
        const WID_VectoPresetWidgetItem* preset = presetItem(item);
        if (preset && preset->presetName() == name) {
            delete item;
            // The tree reports the selection change while the item still
            // counts: bring the minus button up to date now.
            d->updateMinusButton();
            return;
        }
    }
}

void WID_VectoPresetWidget::listViewSelectionChanged()
{
    d->updateMinusButton();
    Q_EMIT selectionChanged();
}

void WID_VectoPresetWidget::editClicked()
{
    if (!d->tree || !d->list)
        return;
    WID_VectoPresetWidgetItem* item = presetItem(d->tree->currentItem());
    if (!item)
        return;
    const QString name = item->presetName();
    WID_VectoPreset* preset = d->list->findPreset(name);
    if (!preset)
        return;
    // Receivers may rename or remove the preset, so the list and the pointer are checked again
    // before use.
    Q_EMIT editPreset();

    // A receiver that set a new name on the preset itself: make it a rename
    // of the list, or put the old name back when it cannot be had.
    if (!d->list || std::find(d->list->begin(), d->list->end(), preset) == d->list->end())
        return;
    // Reached only while the preset is still one of the list's, matched by address.
    const QString newName = preset->name();
    if (newName == name)
        return;
    // The old name goes back first: renamePreset() finds the preset by its stored name, and a
    // refused name must leave it unchanged. "Mine" set to "Grey" while "Grey" exists becomes
    // "Mine" again and is reported with "Grey".
    preset->setName(name);
    const QString refusal = d->refusal(name, newName);
    if (!refusal.isNull()) {
        Private::report(refusal, newName);
        return;
    }
    d->list->renamePreset(name, newName);
}

void WID_VectoPresetWidget::listViewItemRenamed(QTreeWidgetItem* item, int column)
{
    if (column != 0 || !d->list)
        return;
    WID_VectoPresetWidgetItem* presetItem = ::presetItem(item);
    if (!presetItem)
        return;
    const QString oldName = presetItem->presetName();
    const QString newName = item->text(0);
    const QString refusal = d->refusal(oldName, newName);
    if (!refusal.isNull()) {
        if (d->tree) {
            // Blocked so that restoring the text, which shows the display name as before the edit,
            // does not re-enter this slot.
            const QSignalBlocker blocker(d->tree);
            item->setText(0, d->displayName(oldName));
        }
        // An empty entry, for example, reports "A preset needs a name."
        Private::report(refusal, newName);
        return;
    }
    d->list->renamePreset(oldName, newName);
}

void WID_VectoPresetWidget::addPreset()
{
    if (!d->list)
        return;
    // The generated name is unused, so modifyPreset() appends a copy and presetAdded creates its
    // item before it is made current.
    WID_VectoPreset preset;
    preset.setName(d->list->generatePresetName());
    d->list->modifyPreset(preset);
    setCurrentPreset(preset.name());
}

void WID_VectoPresetWidget::removeCurrentPreset()
{
    if (!d->tree || !d->list)
        return;
    const WID_VectoPresetWidgetItem* item = presetItem(d->tree->currentItem());
    if (!item)
        return;
    // Custom presets are removed only while another item remains; the list's presetRemoved signal
    // then deletes the item.
    if (!item->isCustom()) {
        MSG_Scope scope(textCannotDelete, tr(textCannotDelete), MSG_Scope::Inform);
        return;
    }
    if (d->tree->topLevelItemCount() > 1)
        d->list->removePreset(item->presetName());
}
