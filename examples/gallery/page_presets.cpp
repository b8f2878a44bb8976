// SPDX-License-Identifier: MIT
// Presets: a preset list kept in the user's data folder, shown in a tree with
// plus, minus and edit buttons; the settings of a preset are edited in a
// small dialog. Every change is saved at once, so the presets survive
// restarting the gallery (and rebuilding the page on a style switch).

#include "controls/wid_hboxlayout.h"
#include "controls/wid_okcancelbuttons.h"
#include "controls/wid_plusminusbuttons.h"
#include "controls/wid_vboxlayout.h"
#include "gallerypages.h"
#include "presets/wid_vectopreset.h"
#include "presets/wid_vectopresetlist.h"
#include "presets/wid_vectopresetwidget.h"

#include <QDialog>
#include <QDir>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardPaths>
#include <QToolButton>
#include <QTreeWidget>

namespace {

// Edits the two settings texts of one preset.
class PresetDialog : public QDialog
{
public:
    // Keeps a copy of the preset and fills two line edits from its current and default settings.
    // The reset button copies the default field's text at the moment of the click, so an edited
    // but unsaved default is what gets copied.
    PresetDialog(const WID_VectoPreset& preset, QWidget* parent)
        : QDialog(parent)
        , m_preset(preset)
    {
        setObjectName(QStringLiteral("presetDialog"));
        setWindowTitle(QObject::tr("Preset \"%1\"").arg(preset.displayName()));
        auto* layout = new WID_VBoxLayout(this);
        auto* form = new QFormLayout;
        m_current = new QLineEdit(preset.currentSettings(), this);
        m_current->setObjectName(QStringLiteral("currentSettings"));
        m_default = new QLineEdit(preset.defaultSettings(), this);
        m_default->setObjectName(QStringLiteral("defaultSettings"));
        form->addRow(QObject::tr("Current settings:"), m_current);
        form->addRow(QObject::tr("Default settings:"), m_default);
        layout->addLayout(form);
        auto* reset = new QPushButton(QObject::tr("Back to the default settings"), this);
        connect(reset, &QPushButton::clicked, m_current, [this] { m_current->setText(m_default->text()); });
        layout->addWidget(reset);
        // The OK/Cancel bar calls accept() and reject(). The caller learns of OK only through the
        // accepted signal.
        WID_OKCancelButtons::addBar(layout, this, SLOT(accept()), SLOT(reject()));
        // Width is fixed at 420 while the height follows the laid-out contents.
        resize(420, sizeHint().height());
    }

    // Returns the copy taken at construction with both settings texts replaced from the fields.
    // Every other property is as it was when the dialog opened.
    WID_VectoPreset preset() const
    {
        WID_VectoPreset result = m_preset;
        result.setCurrentSettings(m_current->text());
        result.setDefaultSettings(m_default->text());
        return result;
    }

private:
    // A snapshot: changes the list makes while the dialog is open are not seen here, and preset()
    // writes back the snapshot.
    WID_VectoPreset m_preset;
    QLineEdit* m_current;
    QLineEdit* m_default;
};

// Turns the selected preset into one sentence. A null preset gives "No preset selected." and empty
// settings show as "(none)". For example, a custom preset with current "" and default "soft"
// yields "Your own preset. Current settings: (none). Default settings: soft."
QString describe(const WID_VectoPreset* preset)
{
    if (!preset)
        return QObject::tr("No preset selected.");
    const QString none = QObject::tr("(none)");
    // The three-argument arg() fills %1 to %3 in one pass, so a "%2" inside a settings text is
    // left as written.
    return QObject::tr("%1 preset. Current settings: %2. Default settings: %3.")
        .arg(preset->isCustom() ? QObject::tr("Your own") : QObject::tr("Factory"),
            preset->currentSettings().isEmpty() ? none : preset->currentSettings(),
            preset->defaultSettings().isEmpty() ? none : preset->defaultSettings());
}

} // namespace

// Returns presets.xml in the application's writable data folder. The folder is created first, if
// missing, so the list can write the file.
QString galleryPresetFile()
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    QDir().mkpath(folder);
    return QDir(folder).filePath(QStringLiteral("presets.xml"));
}

QWidget* createPresetsPage(GalleryWindow*)
{
    auto* page = new QWidget;
    auto* layout = new WID_VBoxLayout(page);
    layout->addWidget(createSectionTitle(QObject::tr("Presets"), page));
    const QString file = galleryPresetFile();
    auto* intro
        = new QLabel(QObject::tr("A WID_VectoPresetList in %1, shown by a WID_VectoPresetWidget. Plus adds "
                                 "a preset, minus removes your own ones, a click on the selected preset "
                                 "renames it and the edit button changes its settings.")
                         .arg(QDir::toNativeSeparators(file)),
            page);
    intro->setWordWrap(true);
    layout->addWidget(intro);

    // The list is bound to the file path built above. Every change is then saved through the
    // queued connections below.
    auto* list = new WID_VectoPresetList(file, page);
    list->setObjectName(QStringLiteral("presetList"));
    // Save every change at once: nothing waits for the page to be destroyed.
    for (const char* signal : { SIGNAL(presetAdded(const QString&)), SIGNAL(presetModified(const QString&)),
             SIGNAL(presetRenamed(const QString&, const QString&)), SIGNAL(presetRemoved(const QString&)) })
        QObject::connect(list, signal, list, SLOT(save()), Qt::QueuedConnection);

    // Hidden header and no root decoration make the tree look like a flat list.
    auto* tree = new QTreeWidget(page);
    tree->setObjectName(QStringLiteral("presetTree"));
    tree->setHeaderHidden(true);
    tree->setRootIsDecorated(false);
    layout->addWidget(tree, 1);

    auto* row = new WID_HBoxLayout(layout, 4, "presetButtons");
    auto* buttons = new WID_PlusMinusButtons(page);
    buttons->setObjectName(QStringLiteral("presetButtons"));
    buttons->setPlusTooltipText(QObject::tr("Add a preset"));
    buttons->setMinusTooltipText(QObject::tr("Remove the selected preset"));
    row->addWidget(buttons);
    auto* edit = new QToolButton(page);
    edit->setObjectName(QStringLiteral("editPreset"));
    edit->setText(QObject::tr("Edit..."));
    edit->setToolTip(QObject::tr("Edit the settings of the selected preset"));
    row->addWidget(edit);
    auto* factory = new QPushButton(QObject::tr("Restore factory presets"), page);
    factory->setObjectName(QStringLiteral("restoreFactory"));
    // Connected by signal and slot names, so a mismatch would only show at run time as a
    // connection warning.
    QObject::connect(factory, SIGNAL(clicked()), list, SLOT(resetToFactoryDefault()));
    row->addStretch(1);
    row->addWidget(factory);

    auto* details = new QLabel(page);
    details->setObjectName(QStringLiteral("presetDetails"));
    details->setWordWrap(true);
    layout->addWidget(details);

    // The controller ties the list, tree, plus/minus buttons and edit button together. It emits
    // the selectionChanged and editPreset signals used below.
    auto* controller = new WID_VectoPresetWidget(list, tree, buttons, edit, page);
    // Reads the current preset on every call, so the text always matches the selection at that
    // moment.
    const auto showDetails
        = [controller, details] { details->setText(describe(controller->currentPreset())); };
    QObject::connect(controller, &WID_VectoPresetWidget::selectionChanged, details, showDetails);
    // A preset changed through the dialog refreshes the text even though the selection stays the
    // same.
    QObject::connect(list, &WID_VectoPresetList::presetModified, details, showDetails);
    // Called once so the label is filled before any selection signal arrives.
    showDetails();

    // Does nothing without a selection. Otherwise it opens a dialog on a copy of the current
    // preset; the dialog deletes itself when closed.
    QObject::connect(controller, &WID_VectoPresetWidget::editPreset, page, [controller, list, page] {
        const WID_VectoPreset* preset = controller->currentPreset();
        if (!preset)
            return;
        auto* dialog = new PresetDialog(*preset, page);
        dialog->setAttribute(Qt::WA_DeleteOnClose);
        // Only OK leads here: the edited copy goes to modifyPreset. Cancel discards the copy with
        // the dialog.
        QObject::connect(dialog, &QDialog::accepted, list, [dialog, list] {
            WID_VectoPreset changed = dialog->preset();
            list->modifyPreset(changed);
        });
        // open() shows the dialog window-modal and returns at once. The edit is applied later, in
        // the accepted handler.
        dialog->open();
    });
    // The list was dirty from reading: store what is shown.
    list->save();
    return page;
}
