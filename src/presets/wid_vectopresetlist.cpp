// SPDX-License-Identifier: MIT
#include "presets/wid_vectopresetlist.h"

#include "host/msg_scope.h"
#include "host/oswremappath.h"
#include "host/who_features.h"
#include "presets/wid_vectopreset.h"

#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSaveFile>
#include <QXmlStreamReader>

#include <algorithm>

namespace {

// The identifier under which every warning of this file is reported through MSG_Scope.
const char* const messageIdentifier = "WID_VectoPresetList";

// These names are shared by the file writer, the stream reader and the DOM reader and writer, so
// the file form and the element form stay alike.
const QString tagPreset = QStringLiteral("preset");
const QString tagSettings = QStringLiteral("settings");
const QString tagCurrent = QStringLiteral("current");
const QString tagDefault = QStringLiteral("default");
const QString attributeId = QStringLiteral("id");
const QString attributeCustom = QStringLiteral("custom");
const QString attributeTranslatable = QStringLiteral("translatable");
// Only the exact text "true" sets a flag; "1", "TRUE" or an absent attribute all read as false.
const QString valueTrue = QStringLiteral("true");

// Characters XML 1.0 can carry; anything else makes a file unreadable.
bool isXmlChar(char32_t c)
{
    // This excludes control characters other than tab, LF and CR, the surrogate range D800–DFFF,
    // and FFFE and FFFF.
    return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) || (c >= 0xE000 && c <= 0xFFFD)
        || (c >= 0x10000 && c <= 0x10FFFF);
}

// text without the characters XML cannot carry; usually text itself.
QString xmlSafe(const QString& text)
{
    // The first pass only looks for a character to drop, so the common case returns the original
    // string without building a new one. Code units from 0x20 up to the surrogates pass at once.
    const qsizetype size = text.size();
    const QChar* data = text.constData();
    qsizetype i = 0;
    for (; i < size; ++i) {
        const char16_t c = data[i].unicode();
        if (c >= 0x20 && c < 0xD800)
            continue;
        // A well-formed surrogate pair is accepted as one character and skipped as a unit.
        if (QChar::isHighSurrogate(c) && i + 1 < size && QChar::isLowSurrogate(data[i + 1].unicode())) {
            ++i;
            continue;
        }
        // For example, U+0001 or a lone high surrogate stops the scan, and the copy below is made.
        if (QChar::isSurrogate(c) || !isXmlChar(c))
            break;
    }
    if (i == size)
        return text;
    // The second pass copies only what XML can carry. For example, "a", U+0001, "b" becomes "ab".
    QString result;
    result.reserve(size);
    for (i = 0; i < size; ++i) {
        const char16_t c = data[i].unicode();
        if (QChar::isHighSurrogate(c) && i + 1 < size && QChar::isLowSurrogate(data[i + 1].unicode())) {
            result.append(data[i]);
            result.append(data[i + 1]);
            ++i;
        } else if (!QChar::isSurrogate(c) && isXmlChar(c)) {
            result.append(data[i]);
        }
    }
    return result;
}

// The CDATA sections that carry text: one, unless text holds "]]>", which
// cannot appear inside a section and is split between "]]" and ">".
QStringList cdataSections(const QString& text)
{
    // Splitting at "]]" keeps every section free of "]]>" while the sections joined give the text
    // back. For example, "x]]>y" finds "]]>" at 1 and gives "x]]" and ">y". Text without "]]>",
    // including empty text, gives one section.
    const QString safe = xmlSafe(text);
    const QLatin1String end("]]>");
    qsizetype found = safe.indexOf(end);
    if (found < 0)
        return { safe };
    QStringList sections;
    qsizetype start = 0;
    while (found >= 0) {
        sections.append(safe.mid(start, found + 2 - start));
        start = found + 2;
        found = safe.indexOf(end, start);
    }
    sections.append(safe.mid(start));
    return sections;
}

// Attribute values escaped as QDomDocument::toString() escapes them.
void appendAttributeValue(QString& out, const QString& value)
{
    // <, " and & are always escaped. Newline, CR and tab are written as character references, so
    // attribute-value normalisation on reading does not turn them into spaces.
    const QString safe = xmlSafe(value);
    const qsizetype size = safe.size();
    for (qsizetype i = 0; i < size; ++i) {
        const QChar c = safe.at(i);
        switch (c.unicode()) {
        case '<':
            out += QLatin1String("&lt;");
            break;
        case '"':
            out += QLatin1String("&quot;");
            break;
        case '&':
            out += QLatin1String("&amp;");
            break;
        case '>':
            // ">" is escaped only after "]]", so "a]]>" is written as "a]]&gt;".
            if (i >= 2 && safe.at(i - 1) == QLatin1Char(']') && safe.at(i - 2) == QLatin1Char(']'))
                out += QLatin1String("&gt;");
            else
                out += c;
            break;
        case '\n':
            out += QLatin1String("&#xa;");
            break;
        case '\r':
            out += QLatin1String("&#xd;");
            break;
        case '\t':
            out += QLatin1String("&#x9;");
            break;
        default:
            out += c;
        }
    }
}

void appendSettingsElement(QString& out, QLatin1String tag, const QString& text)
{
    // Each section gets its own CDATA wrapper. Empty text gives one empty section,
    // "<current><![CDATA[]]></current>".
    out += QLatin1String("      <") + tag + QLatin1Char('>');
    const QStringList sections = cdataSections(text);
    for (const QString& section : sections)
        out += QLatin1String("<![CDATA[") + section + QLatin1String("]]>");
    out += QLatin1String("</") + tag + QLatin1String(">\n");
}

// The file text of a list: what QDomDocument::toString(2) gives for the
// document that save(QDomElement) builds, with the attributes in a fixed order.
QByteArray fileText(const std::vector<WID_VectoPreset*>& presets)
{
    // The estimate is only a capacity hint, so the string grows at most a few times however the
    // guess misses.
    QString out;
    qsizetype estimate = 64;
    for (const WID_VectoPreset* preset : presets)
        estimate += 200 + preset->name().size() + preset->currentSettings().size()
            + preset->defaultSettings().size();
    out.reserve(estimate);
    out += QLatin1String("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n");
    // An empty list is written as a self-closing root element.
    if (presets.empty()) {
        out += QLatin1String("<presets/>\n");
        return out.toUtf8();
    }
    out += QLatin1String("<presets>\n");
    for (const WID_VectoPreset* preset : presets) {
        // The attribute order is id, custom, translatable. The flags are written only when true,
        // which matches the readers' default of false.
        out += QLatin1String("  <preset id=\"");
        appendAttributeValue(out, preset->name());
        out += QLatin1Char('"');
        if (preset->isCustom())
            out += QLatin1String(" custom=\"true\"");
        if (preset->isTranslatable())
            out += QLatin1String(" translatable=\"true\"");
        out += QLatin1String(">\n    <settings>\n");
        appendSettingsElement(out, QLatin1String("current"), preset->currentSettings());
        appendSettingsElement(out, QLatin1String("default"), preset->defaultSettings());
        out += QLatin1String("    </settings>\n  </preset>\n");
    }
    out += QLatin1String("</presets>\n");
    // The text is encoded as UTF-8, as the declaration says.
    return out.toUtf8();
}

// A preset file needs four levels; settings texts hold no markup of their own.
const int maxDepth = 256;

// Reads the presets of a preset file by the same rules as initFromElement()
// on its parsed document, without building one. False when the text is not
// well-formed XML or nests elements deeper than maxDepth.
bool readPresets(const QByteArray& data, std::vector<WID_VectoPreset>& presets)
{
    // Depth 1 is the root, whose name is not checked, 2 is preset, 3 is settings, and 4 is current
    // or default.
    QXmlStreamReader reader(data);
    // Without namespace processing, qualified names are compared literally, so a prefixed
    // "ns:preset" is not a preset.
    reader.setNamespaceProcessing(false);
    int depth = 0;
    bool inPreset = false;
    bool inSettings = false;
    QString* target = nullptr; // the text being collected, below depth 4
    QString text;
    WID_VectoPreset preset;
    QString current;
    QString defaults;
    while (!reader.atEnd()) {
        switch (reader.readNext()) {
        case QXmlStreamReader::StartElement:
            // The reader keeps every open element: bound what a file can make it hold.
            if (++depth > maxDepth)
                return false;
            // Each preset element starts from a fresh value. A missing "id" leaves the name null,
            // while id="" gives an empty, non-null name.
            if (depth == 2 && reader.qualifiedName() == tagPreset) {
                inPreset = true;
                preset = WID_VectoPreset();
                const QXmlStreamAttributes attributes = reader.attributes();
                if (attributes.hasAttribute(attributeId))
                    preset.setName(attributes.value(attributeId).toString());
                preset.setCustom(attributes.value(attributeCustom) == valueTrue);
                preset.setTranslatable(attributes.value(attributeTranslatable) == valueTrue);
            } else if (depth == 3 && inPreset && reader.qualifiedName() == tagSettings) {
                inSettings = true;
            } else if (depth == 4 && inSettings) {
                if (reader.qualifiedName() == tagCurrent)
                    target = &current;
                else if (reader.qualifiedName() == tagDefault)
                    target = &defaults;
                // Empty, not null: the document reader gives "" for no text.
                text = QLatin1String("");
            }
            break;
        case QXmlStreamReader::EndElement:
            // The text is assigned when the element closes, so a repeated current or default
            // element replaces the earlier one (the last wins).
            if (depth == 4 && target) {
                if (target == &current)
                    preset.setCurrentSettings(text);
                else
                    preset.setDefaultSettings(text);
                target = nullptr;
            } else if (depth == 3) {
                inSettings = false;
            } else if (depth == 2 && inPreset) {
                // A preset is kept only when its element closes. On a parse error the presets
                // gathered so far stay in the vector, but the caller discards them.
                presets.push_back(preset);
                inPreset = false;
            }
            --depth;
            break;
        case QXmlStreamReader::Characters:
            // The document reader drops text that is only white space (not
            // CDATA); so does this one, to read files alike. White space
            // means any space character there, also a no-break space or one
            // written as a character reference, which isWhitespace() does not
            // count.
            if (target && (reader.isCDATA() || !reader.text().trimmed().isEmpty()))
                text += reader.text();
            break;
        default:
            break;
        }
    }
    // A truncated document also counts as an error, because the reader was given the whole data at
    // once.
    return !reader.hasError();
}

} // namespace

struct WID_VectoPresetList::Private
{
    explicit Private(WID_VectoPresetList* q)
        : q(q)
    { }

    // The back-pointer lets Private call the public methods and emit their signals.
    WID_VectoPresetList* const q;
    // The presets are owned through raw pointers, deleted by removePreset() and the destructor.
    // Their order is the order in which they were added, which is file order after loading.
    std::vector<WID_VectoPreset*> presets;
    // The first preset of each name, so that loading stays linear; stale
    // once a stored preset's name changed (renamePreset() or through a
    // pointer the list handed out).
    QHash<QString, WID_VectoPreset*> index;
    // Every stored preset's watcher points at this flag, set up in modifyPreset(), so any rename
    // of a stored preset marks the index stale.
    bool indexStale = false;
    // Set by every change; cleared only by a successful save.
    bool dirty = false;
    // A null file name means the list has no file, so neither save() nor the destructor writes
    // anything.
    QString fileName;
    // The remapped path of a file that existed but could not be read, until
    // it has been kept as a backup.
    QString unreadablePath;

    WID_VectoPreset* lookup(const QString& name);
    void reindex(const QString& name);
    void rebuildIndex();
    void loadFile();
    bool keepBackup(const QString& path);
};

// Every lookup goes through here, so a stale index is rebuilt before it is read.
WID_VectoPreset* WID_VectoPresetList::Private::lookup(const QString& name)
{
    if (indexStale)
        rebuildIndex();
    return index.value(name);
}

// After a removal, this finds the next preset with that name, if any. Duplicates arise only
// through renames; for example, after renaming "A" to an existing "B", two presets are named "B".
void WID_VectoPresetList::Private::reindex(const QString& name)
{
    const auto found = std::find_if(
        presets.begin(), presets.end(), [&name](const WID_VectoPreset* p) { return p->name() == name; });
    if (found == presets.end())
        index.remove(name);
    else
        index.insert(name, *found);
}

void WID_VectoPresetList::Private::rebuildIndex()
{
    // When names repeat, the first preset in list order owns the index entry.
    indexStale = false;
    index.clear();
    for (WID_VectoPreset* preset : presets) {
        if (!index.contains(preset->name()))
            index.insert(preset->name(), preset);
    }
}

void WID_VectoPresetList::Private::loadFile()
{
    // Presets are parsed into a temporary vector, so a file that fails half way adds nothing
    // before the reset to factory presets.
    const QString path = oswRemapPath::RemapPath2(fileName);
    QFile file(path);
    std::vector<WID_VectoPreset> read;
    bool ok = false;
    // Only regular files are opened: a FIFO or a device would block or never end.
    if (QFileInfo(path).isFile() && file.open(QIODevice::ReadOnly)) {
        const qint64 size = file.size();
        // The size check comes before any read, so an oversized file is never buffered.
        if (size <= maxFileSize()) {
            // Sized after the file: a buffer of the largest size allowed would
            // cost megabytes for every small file. A file that grew since is
            // read on up to the limit.
            QByteArray data = file.read(size + 1);
            if (data.size() > size)
                data += file.read(maxFileSize() + 1 - data.size());
            ok = data.size() <= maxFileSize() && readPresets(data, read);
        }
        file.close();
    }
    if (!ok) {
        // A missing file falls back to the factory presets without a warning. An existing but
        // unreadable file is remembered by absolute path, so the first save over it keeps a backup
        // first.
        if (QFileInfo::exists(path)) {
            unreadablePath = QFileInfo(path).absoluteFilePath();
            MSG_Scope scope(messageIdentifier,
                MSG_Text(tr("The preset file %1 could not be read; the factory presets are used instead."))
                    .arg(QDir::toNativeSeparators(path)),
                MSG_Scope::Warning);
        }
        // The reset marks the list dirty, so on destruction the factory presets are saved over the
        // file, after the backup step.
        q->resetToFactoryDefault();
        return;
    }
    // A name that repeats in the file overwrites the earlier preset's content in its first
    // position. Loading leaves dirty set, so the destructor writes the file back even without
    // edits.
    for (WID_VectoPreset& preset : read)
        q->modifyPreset(preset);
}

// Tries path.bak, then path.1.bak up to path.9999.bak. For example, when presets.xml.bak exists,
// presets.xml.1.bak is used.
bool WID_VectoPresetList::Private::keepBackup(const QString& path)
{
    const QFileInfo info(path);
    // A missing path or a non-file counts as success, since there is nothing for a save to
    // replace.
    if (!info.isFile())
        return true; // nothing a save could overwrite
    QString backup = path + QStringLiteral(".bak");
    for (int n = 1; n < 10000 && QFileInfo::exists(backup); ++n)
        backup = path + QLatin1Char('.') + QString::number(n) + QStringLiteral(".bak");
    // The check catches both a failed copy and the case where all 10000 backup names are taken.
    // Returning false stops the save, so the unreadable file is left in place.
    if (QFileInfo::exists(backup) || !QFile::copy(path, backup)) {
        MSG_Scope scope(messageIdentifier,
            MSG_Text(tr("The unreadable preset file %1 could not be kept as a backup; it was not "
                        "overwritten."))
                .arg(QDir::toNativeSeparators(path)),
            MSG_Scope::Warning);
        return false;
    }
    MSG_Scope scope(messageIdentifier,
        MSG_Text(tr("The unreadable preset file %1 was kept as %2."))
            .arg(QDir::toNativeSeparators(path))
            .arg(QDir::toNativeSeparators(backup)),
        MSG_Scope::Warning);
    return true;
}

WID_VectoPresetList::WID_VectoPresetList(const QDomElement& element, QObject* parent)
    : QObject(parent)
    , d(std::make_unique<Private>(this))
{
    // There is no file name, so the destructor never saves this list, even though loading left it
    // dirty.
    initFromElement(element);
}

WID_VectoPresetList::WID_VectoPresetList(const QString& fileName, QObject* parent)
    : QObject(parent)
    , d(std::make_unique<Private>(this))
{
    d->fileName = fileName;
    d->loadFile();
}

WID_VectoPresetList::WID_VectoPresetList(QObject* parent)
    : QObject(parent)
    , d(std::make_unique<Private>(this))
{
    resetToFactoryDefault();
}

WID_VectoPresetList::~WID_VectoPresetList()
{
    // Save errors here are reported only through the warning that save() issues.
    if (d->dirty && !d->fileName.isNull())
        save(d->fileName);
    // Pointers from findPreset() and iteration become invalid once the list is destroyed.
    for (WID_VectoPreset* preset : d->presets)
        delete preset;
}

QString WID_VectoPresetList::argumentNoTexture()
{
    return QStringLiteral("-no_texture");
}

// The limit is 16 MiB, checked by loadFile() before and after reading.
qint64 WID_VectoPresetList::maxFileSize()
{
    return qint64(16) * 1024 * 1024;
}

// Iteration yields the stored pointers in list order; editing them in place makes the index stale
// only when a name changes.
WID_VectoPresetList::iterator WID_VectoPresetList::begin()
{
    return d->presets.begin();
}

WID_VectoPresetList::iterator WID_VectoPresetList::end()
{
    return d->presets.end();
}

WID_VectoPresetList::const_iterator WID_VectoPresetList::begin() const
{
    return d->presets.cbegin();
}

WID_VectoPresetList::const_iterator WID_VectoPresetList::end() const
{
    return d->presets.cend();
}

// The pointer stays valid until that preset is removed or the list is destroyed.
WID_VectoPreset* WID_VectoPresetList::findPreset(const QString& name)
{
    return d->lookup(name);
}

WID_VectoPreset* WID_VectoPresetList::firstPreset() const
{
    return d->presets.empty() ? nullptr : d->presets.front();
}

QString WID_VectoPresetList::fileName() const
{
    return d->fileName;
}

void WID_VectoPresetList::setFileName(const QString& fileName)
{
    if (fileName == d->fileName)
        return;
    d->fileName = fileName;
    d->dirty = true;
}

bool WID_VectoPresetList::dirty() const
{
    return d->dirty;
}

// Tries "New Preset", then "New Preset 1", "New Preset 2" and so on. For example, with the first
// two taken, it returns "New Preset 2". The loop ends because the list is finite.
QString WID_VectoPresetList::generatePresetName()
{
    const QString base = tr("New Preset");
    if (!d->lookup(base))
        return base;
    const QString numbered = tr("New Preset %1");
    for (int n = 1;; ++n) {
        const QString name = numbered.arg(n);
        if (!d->lookup(name))
            return name;
    }
}

void WID_VectoPresetList::modifyPreset(WID_VectoPreset& preset)
{
    const QString name = preset.name();
    // An existing name has its content overwritten through operator=, which keeps the stored
    // preset's watcher. presetModified is emitted even when nothing differs.
    if (WID_VectoPreset* stored = d->lookup(name)) {
        *stored = preset;
        d->dirty = true;
        Q_EMIT presetModified(name);
        return;
    }
    // The copy does not inherit a watcher, so it is set explicitly.
    auto* added = new WID_VectoPreset(preset);
    added->watchName(&d->indexStale);
    d->presets.push_back(added);
    // After lookup() the index is fresh and lacks this name, so a direct insert keeps it correct.
    d->index.insert(name, added);
    d->dirty = true;
    Q_EMIT presetAdded(name);
}

void WID_VectoPresetList::removePreset(const QString& name)
{
    WID_VectoPreset* preset = d->lookup(name);
    if (!preset)
        return;
    // The pointer came from lookup(), so std::find always finds it in the vector.
    d->presets.erase(std::find(d->presets.begin(), d->presets.end(), preset));
    delete preset;
    // Without this step the index would keep the deleted pointer, or lose a second preset of the
    // same name.
    d->reindex(name);
    d->dirty = true;
    Q_EMIT presetRemoved(name);
}

bool WID_VectoPresetList::renamePreset(const QString& oldName, const QString& newName)
{
    // newName may already be in use; afterwards lookups of it find whichever of the two comes
    // first in the list.
    WID_VectoPreset* preset = d->lookup(oldName);
    if (!preset)
        return false;
    // Leaves the index stale: it is rebuilt at the next lookup.
    preset->setName(newName);
    // A name the user typed is not a source text, so it must not go through translation.
    preset->setTranslatable(false);
    d->dirty = true;
    Q_EMIT presetRenamed(oldName, newName);
    return true;
}

void WID_VectoPresetList::resetToFactoryDefault()
{
    // Going through modifyPreset() means a reset on a filled list overwrites same-named presets
    // and keeps all others, custom ones included.
    WID_VectoPreset blackAndWhite;
    blackAndWhite.setCustom(false);
    blackAndWhite.setTranslatable(true);
    blackAndWhite.setName(tr("Black and White"));
    blackAndWhite.setCurrentSettings(argumentNoTexture());
    blackAndWhite.setDefaultSettings(argumentNoTexture());
    modifyPreset(blackAndWhite);

    // Grey exists only with that feature, and its settings stay null.
    if (WHO_Features::hasVectorPresetGrey()) {
        WID_VectoPreset grey;
        grey.setCustom(false);
        grey.setTranslatable(true);
        grey.setName(tr("Grey"));
        modifyPreset(grey);
    }
}

// Only preset children are removed; other children of the element stay. The presets are then
// appended in list order.
void WID_VectoPresetList::save(QDomElement element)
{
    QDomNode child = element.firstChild();
    while (!child.isNull()) {
        const QDomNode next = child.nextSibling();
        if (child.isElement() && child.toElement().tagName() == tagPreset)
            element.removeChild(child);
        child = next;
    }

    // New nodes must come from the document that owns element.
    QDomDocument document = element.ownerDocument();
    const auto appendSettings = [&document](QDomElement& parent, const QString& tag, const QString& text) {
        QDomElement settings = document.createElement(tag);
        const QStringList sections = cdataSections(text);
        for (const QString& section : sections)
            settings.appendChild(document.createCDATASection(section));
        parent.appendChild(settings);
    };
    for (const WID_VectoPreset* preset : d->presets) {
        QDomElement presetElement = document.createElement(tagPreset);
        // Disallowed characters are dropped here, as the file writer drops them; QDom escapes the
        // rest itself.
        presetElement.setAttribute(attributeId, xmlSafe(preset->name()));
        if (preset->isCustom())
            presetElement.setAttribute(attributeCustom, valueTrue);
        if (preset->isTranslatable())
            presetElement.setAttribute(attributeTranslatable, valueTrue);
        QDomElement settings = document.createElement(tagSettings);
        appendSettings(settings, tagCurrent, preset->currentSettings());
        appendSettings(settings, tagDefault, preset->defaultSettings());
        presetElement.appendChild(settings);
        element.appendChild(presetElement);
    }
    // Dirty is cleared even though nothing reached a file.
    d->dirty = false;
}

bool WID_VectoPresetList::save(const QString& fileName)
{
    // Every failure path leaves dirty as it was and issues a warning with the reason.
    const bool wasDirty = d->dirty;
    const QString path = oswRemapPath::RemapPath2(fileName);
    const auto fail = [this, wasDirty, &path](const QString& reason) {
        d->dirty = wasDirty;
        MSG_Scope scope(messageIdentifier,
            MSG_Text(tr("The presets could not be saved to %1: %2."))
                .arg(QDir::toNativeSeparators(path))
                .arg(reason),
            MSG_Scope::Warning);
        return false;
    };

    // Paths are compared in absolute form. A failed backup aborts the save without a further
    // warning, because keepBackup() already reported it. A successful one is done only once.
    if (!d->unreadablePath.isNull() && QFileInfo(path).absoluteFilePath() == d->unreadablePath) {
        if (!d->keepBackup(d->unreadablePath)) {
            d->dirty = wasDirty;
            return false;
        }
        d->unreadablePath.clear();
    }

    const QFileInfo target(path);
    // A directory or other non-file at the path is refused before QSaveFile tries to replace it.
    if (target.exists() && !target.isFile())
        return fail(tr("there is a directory or another non-file in its place"));
    // QSaveFile writes to a temporary file and replaces the target only on commit(), so any
    // failure leaves the old file intact.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return fail(file.errorString());
    const QByteArray text = fileText(d->presets);
    if (file.write(text) != text.size()) {
        // The error text is taken before cancelWriting(), which could change it.
        const QString reason = file.errorString();
        file.cancelWriting();
        return fail(reason);
    }
    if (!file.commit())
        return fail(file.errorString());
    d->dirty = false;
    return true;
}

bool WID_VectoPresetList::save()
{
    // A clean list returns true without touching the disk. A dirty list without a file returns
    // false with no warning.
    if (!d->dirty)
        return true;
    if (d->fileName.isNull())
        return false;
    return save(d->fileName);
}

// Only direct children named "preset" count. Children of settings other than current and default
// are ignored, and a repeated one replaces the earlier text.
void WID_VectoPresetList::initFromElement(const QDomElement& element)
{
    for (QDomNode node = element.firstChild(); !node.isNull(); node = node.nextSibling()) {
        const QDomElement presetElement = node.toElement();
        if (presetElement.isNull() || presetElement.tagName() != tagPreset)
            continue;
        WID_VectoPreset preset;
        // A missing "id" gives a null name, matching the stream reader.
        preset.setName(presetElement.attribute(attributeId, QString()));
        preset.setCustom(presetElement.attribute(attributeCustom, QStringLiteral("false")) == valueTrue);
        preset.setTranslatable(
            presetElement.attribute(attributeTranslatable, QStringLiteral("false")) == valueTrue);
        for (QDomNode s = presetElement.firstChild(); !s.isNull(); s = s.nextSibling()) {
            const QDomElement settings = s.toElement();
            if (settings.isNull() || settings.tagName() != tagSettings)
                continue;
            for (QDomNode v = settings.firstChild(); !v.isNull(); v = v.nextSibling()) {
                const QDomElement value = v.toElement();
                if (value.isNull())
                    continue;
                if (value.tagName() == tagCurrent)
                    preset.setCurrentSettings(value.text());
                else if (value.tagName() == tagDefault)
                    preset.setDefaultSettings(value.text());
            }
        }
        modifyPreset(preset);
    }
}
