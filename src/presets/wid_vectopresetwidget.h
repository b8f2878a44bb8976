// SPDX-License-Identifier: MIT
#pragma once

#include "vorlanewidgets_export.h"

#include <QObject>

#include <memory>

class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;
class WID_PlusMinusButtons;
class WID_VectoPreset;
class WID_VectoPresetList;

/// \brief Shows a WID_VectoPresetList in a caller-built QTreeWidget and lets the user add (plus),
/// remove (minus), rename (click the selected item) and edit (the edit button) presets.
///
/// \code
/// auto* controller = new WID_VectoPresetWidget(list, tree, plusMinus, editButton, this);
/// connect(controller, SIGNAL(editPreset()), this, SLOT(editCurrentPreset()));
/// \endcode
///
/// It owns none of the four objects and keeps one top-level
/// WID_VectoPresetWidgetItem per preset, in step with the list's signals; it
/// installs a WID_VectoPresetWidgetItemDelegate (owned by the tree). Any of
/// the buttons may be null. Objects destroyed before the controller are
/// noticed and left alone.
///
/// editPreset() asks the application to edit currentPreset() and store its
/// changes through the list's modifyPreset(). A receiver that changes the
/// preset's name directly (setName() on currentPreset()) has that change made
/// into a proper rename once the signal returns, by the same rules as renaming
/// in place below; a refused name is put back.
///
/// The minus button is enabled exactly when the tree has a current item and
/// more than one item; this is brought up to date on selection changes and
/// whenever an item is added or removed.
///
/// Messages (MSG_Scope, the untranslated text as identifier, action 0):
/// - "Default presets cannot be deleted": minus on a factory preset.
/// - "A preset named \"%1\" already exists.": a rename in place to another
///   preset's name. Two presets of one name would be written with one "id",
///   and the next load would keep only one of them.
/// - "A preset needs a name.": a rename in place to an empty (or white-space
///   only) name.
/// A refused rename leaves the preset as it was and puts its display name
/// back into the item; the list is not touched.
///
/// \since 0.1
class VORLANEWIDGETS_EXPORT WID_VectoPresetWidget : public QObject
{
    Q_OBJECT

public:
    /// Fills \p tree from \p list, connects the buttons and makes the first item current.
    /// None of the four objects is owned; any of them may be null.
    WID_VectoPresetWidget(WID_VectoPresetList* list, QTreeWidget* tree, WID_PlusMinusButtons* buttons,
        QToolButton* editButton, QObject* parent);
    ~WID_VectoPresetWidget() override;

    /// The preset of the tree's current item, or null.
    WID_VectoPreset* currentPreset() const;
    /// Makes the item of that preset current; false when there is none.
    bool setCurrentPreset(const QString& name);

Q_SIGNALS:
    /// The edit button was clicked with a current preset; edit currentPreset().
    void editPreset();
    /// The tree's selection changed (also emitted once by the constructor).
    void selectionChanged();

protected Q_SLOTS:
    /// Adds the item of the list's new preset.
    void presetAdded(const QString& name);
    /// Updates the item of a renamed preset.
    void presetRenamed(const QString& oldName, const QString& newName);
    /// Deletes the item of a removed preset.
    void presetRemoved(const QString& name);
    /// Updates the minus button and emits selectionChanged().
    void listViewSelectionChanged();
    /// Emits editPreset() and turns a name set by the receiver into a rename.
    void editClicked();
    /// Renames the preset after an edit in place, or refuses the name (see above).
    void listViewItemRenamed(QTreeWidgetItem* item, int column);
    /// Appends a custom preset with a generated name and makes it current.
    void addPreset();
    /// Removes the current preset unless it is a factory preset or the last one.
    void removeCurrentPreset();

private:
    struct Private;
    std::unique_ptr<Private> const d;
};
