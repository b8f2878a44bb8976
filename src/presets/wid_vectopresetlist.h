// SPDX-License-Identifier: MIT
#pragma once

#include "vorlanewidgets_export.h"

#include <QDomElement>
#include <QObject>
#include <QString>

#include <memory>
#include <vector>

class WID_VectoPreset;

/// \brief An ordered list of presets (WID_VectoPreset) kept in an XML preset file or in a caller's
/// QDomElement, with the factory presets, fresh names for new presets and a signal for every
/// change.
///
/// \code
/// auto* list = new WID_VectoPresetList(fileName, this); // reads the file
/// ...
/// list->modifyPreset(preset);                           // add or update
/// list->save();                                         // when dirty
/// \endcode
///
/// The list owns its presets; pointers it hands out (findPreset(),
/// firstPreset(), iteration) stay valid until that preset is removed or the
/// list is destroyed. A list bound to a file saves itself on destruction when
/// it is dirty. Names are compared exactly; change a stored preset's name only
/// through renamePreset().
///
/// The file: UTF-8, an XML declaration, the root element "presets" holding one
/// element "preset" per preset, in list order:
///
/// \verbatim
/// <?xml version="1.0" encoding="UTF-8"?>
/// <presets>
///   <preset id="Mine" custom="true">
///     <settings>
///       <current><![CDATA[-no_texture]]></current>
///       <default><![CDATA[]]></default>
///     </settings>
///   </preset>
/// </presets>
/// \endverbatim
///
/// "custom" and "translatable" are written only when true, attributes in the
/// order id, custom, translatable, indentation 2 spaces. On reading the root's
/// name is not looked at, other elements are skipped and a later "preset" of
/// the same "id" overwrites an earlier one in its place. Text outside CDATA
/// that is only white space (any space character, also a no-break space or a
/// character reference) is dropped, by the file reader as by QDomDocument. As
/// in any XML file, a carriage return in a settings text reads back as a line
/// feed ("\r\n" as one line feed); names keep theirs.
///
/// Keeping the user's presets safe:
/// - A file is replaced atomically (QSaveFile): an interrupted or failed save
///   leaves the previous file complete. A save that fails returns false,
///   reports "The presets could not be saved to %1: %2" and leaves the dirty
///   flag as it was, so the destructor tries again.
/// - A settings text holding "]]>" is written as two adjacent CDATA sections
///   (split between "]]" and ">"), which read back as the one text; otherwise
///   each text is one CDATA section. Characters that XML 1.0 cannot carry
///   (control characters other than tab, line feed and carriage return, lone
///   surrogates, U+FFFE and U+FFFF) are left out of names and texts, as they
///   would make the whole file unreadable.
/// - A file that exists but cannot be read, is not well-formed XML, or is
///   larger than maxFileSize() gives the factory presets and is reported
///   ("The preset file %1 could not be read; the factory presets are used
///   instead"). Before the first save over it, it is copied beside itself as
///   "<name>.bak", or "<name>.1.bak", "<name>.2.bak", ... when that exists,
///   never overwriting an earlier backup; the copy is reported ("The unreadable
///   preset file %1 was kept as %2"). When no copy can be made, the save is
///   refused (false) and the file stays as it is. A directory in the file's
///   place is reported but not copied: no save can replace it.
/// - Reading is bounded: a file larger than maxFileSize() or nesting elements
///   more than 256 deep is treated as unreadable (the format needs 4 levels),
///   and entity expansion is limited by the XML reader.
/// Messages go through MSG_Scope under the identifier "WID_VectoPresetList".
///
/// \since 0.1
class VORLANEWIDGETS_EXPORT WID_VectoPresetList : public QObject
{
    Q_OBJECT
    /// The bound file; see setFileName().
    Q_PROPERTY(QString fileName READ fileName WRITE setFileName)
    /// Whether the presets changed since the last save or read (read-only).
    Q_PROPERTY(bool dirty READ dirty)

public:
    /// Iterates over the presets in list order; the list owns them.
    using iterator = std::vector<WID_VectoPreset*>::iterator;
    /// Iterates over the presets in list order, read-only.
    using const_iterator = std::vector<WID_VectoPreset*>::const_iterator;

    /// Reads the presets below element; no factory presets, no file name.
    WID_VectoPresetList(const QDomElement& element, QObject* parent);
    /// Binds the list to fileName (stored as given, remapped when opened) and
    /// reads it; a missing or unreadable file gives the factory presets.
    WID_VectoPresetList(const QString& fileName, QObject* parent);
    /// The factory presets, no file name.
    explicit WID_VectoPresetList(QObject* parent = nullptr);
    /// Saves a dirty list that has a file name, then deletes the presets.
    ~WID_VectoPresetList() override;

    /// The settings argument of the factory preset "Black and White".
    static QString argumentNoTexture();
    /// Files larger than this (16 MiB) are not read.
    static qint64 maxFileSize();

    ///@{
    /// The presets in list order, for range-based for loops.
    iterator begin();
    iterator end();
    ///@}
    ///@{
    /// The presets in list order, read-only.
    const_iterator begin() const;
    const_iterator end() const;
    ///@}

    /// The first preset of that name in list order, or null.
    WID_VectoPreset* findPreset(const QString& name);
    /// The first preset, or null when the list is empty.
    WID_VectoPreset* firstPreset() const;

    /// The bound file as given (not remapped); empty when there is none.
    QString fileName() const;
    /// Changes the bound file (no signal); a different name makes the list dirty.
    void setFileName(const QString& fileName);
    /// Whether a preset changed since the last save or read.
    bool dirty() const;

    /// "New Preset", else "New Preset 1", "New Preset 2", ... : the first name
    /// no preset has (translated). Nothing is added.
    QString generatePresetName();

    /// Updates the preset of preset's name in place (presetModified) or appends
    /// a copy (presetAdded). Always sets the dirty flag.
    void modifyPreset(WID_VectoPreset& preset);
    /// Removes the first preset of that name (presetRemoved); none: nothing.
    void removePreset(const QString& name);
    /// Renames the first preset named oldName and clears its translatable
    /// flag (presetRenamed). newName is not checked against the other names.
    /// False when no preset is named oldName.
    bool renamePreset(const QString& oldName, const QString& newName);

    /// Replaces the "preset" children of element (other children stay) with
    /// the presets in list order and clears the dirty flag.
    void save(QDomElement element);

public Q_SLOTS:
    /// Writes the presets to fileName (remapped; the bound name is neither used
    /// nor changed). False when the file could not be written completely.
    bool save(const QString& fileName);
    /// True without writing when not dirty; false when dirty without a file name.
    bool save();
    /// Restores "Black and White" (and "Grey" when the host's flag is set) in
    /// place or appends them; other presets stay.
    void resetToFactoryDefault();

Q_SIGNALS:
    /// A preset was appended.
    void presetAdded(const QString& name);
    /// The preset of that name was updated in place.
    void presetModified(const QString& name);
    /// A preset was renamed.
    void presetRenamed(const QString& oldName, const QString& newName);
    /// The preset of that name was removed and deleted.
    void presetRemoved(const QString& name);

protected:
    /// Reads every "preset" child of element through modifyPreset().
    void initFromElement(const QDomElement& element);

private:
    struct Private;
    std::unique_ptr<Private> const d;
};
