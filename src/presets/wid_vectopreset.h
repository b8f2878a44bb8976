// SPDX-License-Identifier: MIT
#pragma once

#include "vorlanewidgets_export.h"

#include <QString>

#include <memory>

/// \brief One named preset: the settings text in force and the settings text it returns to when
/// reset, plus two flags.
///
/// A plain value: copies are independent, and comparison looks at all five fields.
///
/// \code
/// WID_VectoPreset preset;                 // custom, not translatable, null texts
/// preset.setName(list->generatePresetName());
/// preset.setCurrentSettings(QStringLiteral("-no_texture"));
/// list->modifyPreset(preset);             // the list keeps its own copy
/// \endcode
///
/// The name is the preset's key within a WID_VectoPresetList and is compared
/// exactly (QString equality, so a null and an empty name are the same key).
/// When the preset is translatable, displayName() shows the name translated in
/// the context "WID_VectoPresetList"; otherwise the name itself.
///
/// Presets held by a list are reached through pointers (findPreset(),
/// iteration) and may be edited in place, name included: the list's lookups
/// always go by the names the presets have now. Prefer
/// WID_VectoPresetList::renamePreset() for a rename the user made, as it also
/// clears the translatable flag and announces the change.
///
/// \since 0.1
class VORLANEWIDGETS_EXPORT WID_VectoPreset
{
public:
    /// A custom, not translatable preset with null name and settings.
    WID_VectoPreset();
    /// Copies all five fields; the copy is independent.
    WID_VectoPreset(const WID_VectoPreset& other);
    /// Copies all five fields.
    WID_VectoPreset& operator=(const WID_VectoPreset& other);
    ~WID_VectoPreset();

    ///@{
    /// Made by the user (true) or delivered with the application (false).
    bool isCustom() const;
    void setCustom(bool custom);
    ///@}

    ///@{
    /// The name is a translatable source text; see displayName().
    bool isTranslatable() const;
    void setTranslatable(bool translatable);
    ///@}

    /// The key within a list; a null name is the key of a preset read without "id".
    QString name() const;
    /// Sets the name; for a preset held by a list use WID_VectoPresetList::renamePreset().
    void setName(const QString& name);

    ///@{
    /// The settings in force.
    QString currentSettings() const;
    void setCurrentSettings(const QString& settings);
    ///@}

    ///@{
    /// The settings the preset had when it was delivered.
    QString defaultSettings() const;
    void setDefaultSettings(const QString& settings);
    ///@}

    /// True when the name is a null string (a preset read without "id").
    bool isNull() const;
    /// The name as shown: translated in the context "WID_VectoPresetList" when the preset
    /// is translatable, else the name itself.
    QString displayName() const;

    ///@{
    /// All five fields equal; strings by QString equality.
    bool operator==(const WID_VectoPreset& other) const;
    bool operator!=(const WID_VectoPreset& other) const;
    ///@}

private:
    friend class WID_VectoPresetList;
    // Set by the list that owns this preset: *changed becomes true whenever
    // the name changes. Copies do not inherit it.
    void watchName(bool* changed);

    struct Private;
    std::unique_ptr<Private> const d;
};
