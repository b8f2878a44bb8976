// SPDX-License-Identifier: MIT
#include "presets/wid_vectopreset.h"

#include "presets/wid_vectopresetlist.h"

// The five value fields plus a watcher pointer that belongs to the owning list rather than to the
// value.
struct WID_VectoPreset::Private
{
    // A default preset has null strings, so isNull() is true until a name is set.
    bool custom = true;
    bool translatable = false;
    QString name;
    QString currentSettings;
    QString defaultSettings;
    // Not a field of the value: see watchName().
    bool* nameChanged = nullptr;
};

WID_VectoPreset::WID_VectoPreset()
    : d(std::make_unique<Private>())
{ }

WID_VectoPreset::WID_VectoPreset(const WID_VectoPreset& other)
    : d(std::make_unique<Private>(*other.d))
{
    // The copy drops the watcher, so a copy taken of a list-held preset never sets that list's
    // flag.
    d->nameChanged = nullptr;
}

WID_VectoPreset& WID_VectoPreset::operator=(const WID_VectoPreset& other)
{
    if (this != &other) {
        // This object's own watcher survives the wholesale copy of Private. It is flagged when the
        // incoming name differs, so the owning list rebuilds its index.
        bool* const nameChanged = d->nameChanged;
        if (nameChanged && d->name != other.d->name)
            *nameChanged = true;
        *d = *other.d;
        d->nameChanged = nameChanged;
    }
    return *this;
}

WID_VectoPreset::~WID_VectoPreset() = default;

bool WID_VectoPreset::isCustom() const
{
    return d->custom;
}

void WID_VectoPreset::setCustom(bool custom)
{
    d->custom = custom;
}

bool WID_VectoPreset::isTranslatable() const
{
    return d->translatable;
}

void WID_VectoPreset::setTranslatable(bool translatable)
{
    d->translatable = translatable;
}

QString WID_VectoPreset::name() const
{
    return d->name;
}

void WID_VectoPreset::setName(const QString& name)
{
    // Only a real change sets the flag; assigning the same name leaves the list's index valid.
    if (d->nameChanged && d->name != name)
        *d->nameChanged = true;
    d->name = name;
}

void WID_VectoPreset::watchName(bool* changed)
{
    // The pointer is not owned. The list passes its own stale-index flag, which must outlive this
    // preset.
    d->nameChanged = changed;
}

QString WID_VectoPreset::currentSettings() const
{
    return d->currentSettings;
}

void WID_VectoPreset::setCurrentSettings(const QString& settings)
{
    d->currentSettings = settings;
}

QString WID_VectoPreset::defaultSettings() const
{
    return d->defaultSettings;
}

void WID_VectoPreset::setDefaultSettings(const QString& settings)
{
    d->defaultSettings = settings;
}

bool WID_VectoPreset::isNull() const
{
    // A null name and an empty name differ here: after setName("") the preset is not null.
    return d->name.isNull();
}

QString WID_VectoPreset::displayName() const
{
    if (!d->translatable)
        return d->name;
    // The name's UTF-8 bytes are the source text, with no disambiguation and no plural count.
    return WID_VectoPresetList::staticMetaObject.tr(d->name.toUtf8().constData(), nullptr, -1);
}

bool WID_VectoPreset::operator==(const WID_VectoPreset& other) const
{
    // The watcher pointer is left out, so a stored preset equals its independent copy.
    return d->custom == other.d->custom && d->translatable == other.d->translatable
        && d->name == other.d->name && d->currentSettings == other.d->currentSettings
        && d->defaultSettings == other.d->defaultSettings;
}

bool WID_VectoPreset::operator!=(const WID_VectoPreset& other) const
{
    return !(*this == other);
}
