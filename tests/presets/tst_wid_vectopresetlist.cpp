// SPDX-License-Identifier: MIT
// The preset value, the preset list, its file and everything that keeps a
// user's presets from being lost.

#include "host/vorlanebasecore.h"
#include "presettestutils.h"
#include "vw_messagerecorder.h"

#include <QCryptographicHash>
#include <QDir>
#include <QDomDocument>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <sys/resource.h>

namespace {

// A file that cannot be opened reads as an empty array, exactly as an empty file would.
QByteArray readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// True only when the file opened and every byte was written. Truncate discards any longer earlier
// content, so the file holds exactly the given data.
bool writeAll(const QString& path, const QByteArray& data)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(data) == data.size();
}

// Puts the XML declaration and a newline in front of the body. This matches the first line that
// save writes to a file, as fileFormat shows.
QByteArray document(const QByteArray& body)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n" + body;
}

// The describe() form of the one factory preset every default list starts with: factory,
// translatable, and argumentNoTexture as both its current and its default settings.
QString blackAndWhite()
{
    return QStringLiteral("Black and White|factory|tr|-no_texture|-no_texture");
}

// Hidden entries are included, so leftover temporary or backup files from a save show up in the
// comparisons. Sorting by name keeps the expected lists stable.
QStringList entries(const QString& dir)
{
    return QDir(dir).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name);
}

// An element list that holds exactly the given presets, no factory ones.
void fill(WID_VectoPresetList& list, const QList<WID_VectoPreset>& presets)
{
    // The loop variable is a copy, so the const list passed in is never touched by anything
    // modifyPreset does with its argument. Presets are added in the given order.
    for (WID_VectoPreset preset : presets)
        list.modifyPreset(preset);
}

} // namespace

// Qt Test runs each private slot as one test in declaration order, calling init before it and
// cleanup after it. A slot ending in _data supplies the rows for the slot of the same name.
class tst_WID_VectoPresetList : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void presetValue();
    void presetEquality_data();
    void presetEquality();
    void displayNameIsTranslated();

    void factoryPresets();
    void reading_data();
    void reading();
    void modifyAddsOrUpdatesInPlace();
    void removeKeepsOrder();
    void namesChangedThroughPointers();
    void renameClearsTranslatableAndAllowsDuplicates();
    void generatePresetName_data();
    void generatePresetName();
    void resetRestoresInPlace();

    void saveIntoElement();
    void fileFormat();
    void fileMatchesDocumentText_data();
    void fileMatchesDocumentText();
    void roundTripKeepsEveryText_data();
    void roundTripKeepsEveryText();
    void saveAndDirtyFlag();
    void destructorSavesToRemappedPath();

    void failedSaveStaysDirty_data();
    void failedSaveStaysDirty();
    void fullDiskKeepsPreviousFile();
    void killedSaveKeepsCompleteFile();

    void badInput_data();
    void badInput();
    void backupsAreNotOverwritten();
    void backupFailureRefusesSave();

private:
    // One temporary folder serves the whole test object. cleanup empties it after every test, so
    // each test starts with an empty folder.
    QTemporaryDir m_dir;
};

void tst_WID_VectoPresetList::init()
{
    QVERIFY(m_dir.isValid());
    // The base settings are global, so every test starts from their defaults.
    VorlaneBaseCore::resetToDefaults();
    // With Grey off, a default list holds only Black and White. Tests that need Grey turn it on
    // themselves.
    VorlaneBaseCore::setVectorPresetGrey(false);
}

void tst_WID_VectoPresetList::cleanup()
{
    // Resetting again after the test keeps settings such as the remap rules of
    // destructorSavesToRemappedPath from reaching later tests.
    VorlaneBaseCore::resetToDefaults();
    for (const QString& entry : entries(m_dir.path())) {
        const QString path = m_dir.filePath(entry);
        // Folders, files and links are all removed, including backups and the link made by
        // backupFailureRefusesSave.
        if (QFileInfo(path).isDir())
            QDir(path).removeRecursively();
        else
            QFile::remove(path);
    }
}

void tst_WID_VectoPresetList::presetValue()
{
    // A default-constructed preset is custom, not translatable, has null strings everywhere, and
    // is null.
    const WID_VectoPreset preset;
    QVERIFY(preset.isCustom());
    QVERIFY(!preset.isTranslatable());
    QVERIFY(preset.name().isNull());
    QVERIFY(preset.currentSettings().isNull());
    QVERIFY(preset.defaultSettings().isNull());
    QVERIFY(preset.isNull());

    WID_VectoPreset original
        = makePreset(QStringLiteral("A"), QStringLiteral("c"), QStringLiteral("d"), false, true);
    WID_VectoPreset copy(original);
    QCOMPARE(describe(copy), QStringLiteral("A|factory|tr|c|d"));
    // Renaming the original leaves the copy unchanged, so copies do not share state.
    original.setName(QStringLiteral("B"));
    QCOMPARE(copy.name(), QStringLiteral("A"));
    copy = original;
    QCOMPARE(describe(copy), QStringLiteral("B|factory|tr|c|d"));
    QVERIFY(!copy.isNull());
    // isNull looks at a null name, not an empty one, so an empty name still leaves the preset
    // non-null.
    copy.setName(QLatin1String(""));
    QVERIFY(!copy.isNull());
}

void tst_WID_VectoPresetList::presetEquality_data()
{
    QTest::addColumn<WID_VectoPreset>("other");
    QTest::addColumn<bool>("equal");
    // Each row changes exactly one field of this base preset, or only swaps a null string for an
    // empty one.
    const WID_VectoPreset base = makePreset(QStringLiteral("A"), QStringLiteral("c"), QString());
    QTest::newRow("same") << base << true;
    // A null default and an empty default compare equal.
    QTest::newRow("null and empty default")
        << makePreset(QStringLiteral("A"), QStringLiteral("c"), QLatin1String("")) << true;
    // Names compare case-sensitively, and a trailing space in the settings counts as a difference.
    QTest::newRow("name case") << makePreset(QStringLiteral("a"), QStringLiteral("c")) << false;
    QTest::newRow("current") << makePreset(QStringLiteral("A"), QStringLiteral("c ")) << false;
    QTest::newRow("default") << makePreset(QStringLiteral("A"), QStringLiteral("c"), QStringLiteral("d"))
                             << false;
    QTest::newRow("custom") << makePreset(QStringLiteral("A"), QStringLiteral("c"), QString(), false)
                            << false;
    QTest::newRow("translatable") << makePreset(QStringLiteral("A"), QStringLiteral("c"), QString(), true,
        true) << false;
}

void tst_WID_VectoPresetList::presetEquality()
{
    QFETCH(WID_VectoPreset, other);
    QFETCH(bool, equal);
    const WID_VectoPreset base = makePreset(QStringLiteral("A"), QStringLiteral("c"), QString());
    // Both operators are checked in both orders, so == must be symmetric and != must be its exact
    // negation.
    QCOMPARE(base == other, equal);
    QCOMPARE(base != other, !equal);
    QCOMPARE(other == base, equal);
}

void tst_WID_VectoPresetList::displayNameIsTranslated()
{
    TextTranslator translator("WID_VectoPresetList",
        { { QStringLiteral("Black and White"), QStringLiteral("Schwarzweiß") },
            { QStringLiteral("New Preset"), QStringLiteral("Neue Vorgabe") },
            { QStringLiteral("New Preset %1"), QStringLiteral("Neue Vorgabe %1") },
            { QStringLiteral("Grüne Töne"), QStringLiteral("Green tones") } });
    // The translator answers only for the context WID_VectoPresetList, and the scope guard removes
    // it even when a failed comparison returns from the test early.
    QCoreApplication::installTranslator(&translator);
    const auto removeTranslator
        = qScopeGuard([&translator] { QCoreApplication::removeTranslator(&translator); });

    WID_VectoPreset preset = makePreset(QStringLiteral("Grüne Töne"));
    // A preset that is not translatable shows its name unchanged, even though the translator has a
    // text for it.
    QCOMPARE(preset.displayName(), QStringLiteral("Grüne Töne"));
    preset.setTranslatable(true);
    // Once the preset is translatable, displayName looks its name up through the installed
    // translator.
    QCOMPARE(preset.displayName(), QStringLiteral("Green tones"));

    // The factory preset is stored under its translated name.
    WID_VectoPresetList list;
    // The list stores the translated text as the preset's name, so names() shows the translation
    // rather than the source text.
    QCOMPARE(names(list), QStringList { QStringLiteral("Schwarzweiß") });
    QCOMPARE(list.firstPreset()->displayName(), QStringLiteral("Schwarzweiß"));
    // generatePresetName uses the translated base text. Once that name is taken it uses the
    // translated "%1" form with the number 1.
    QCOMPARE(list.generatePresetName(), QStringLiteral("Neue Vorgabe"));
    WID_VectoPreset added = makePreset(QStringLiteral("Neue Vorgabe"));
    list.modifyPreset(added);
    QCOMPARE(list.generatePresetName(), QStringLiteral("Neue Vorgabe 1"));
}

void tst_WID_VectoPresetList::factoryPresets()
{
    QCOMPARE(WID_VectoPresetList::argumentNoTexture(), QStringLiteral("-no_texture"));
    {
        WID_VectoPresetList list;
        QCOMPARE(describe(list), QStringList { blackAndWhite() });
        // A list built without a file or element starts out dirty, because its factory presets
        // have never been saved, and it has no file name.
        QVERIFY(list.dirty());
        QVERIFY(list.fileName().isNull());
        QCOMPARE(list.property("dirty").toBool(), true);
        // setProperty returns false for a read-only property, and the value stays as it was.
        QVERIFY(!list.setProperty("dirty", false)); // read-only
    }
    VorlaneBaseCore::setVectorPresetGrey(true);
    WID_VectoPresetList list;
    // Grey is a translatable factory preset whose current and default settings are both empty.
    QCOMPARE(describe(list), (QStringList { blackAndWhite(), QStringLiteral("Grey|factory|tr||") }));

    QDomDocument doc;
    QVERIFY(doc.setContent(QByteArray("<presets><other/></presets>")));
    // A list built from an element that has no preset children gets no factory presets, is not
    // dirty, and every lookup returns null.
    WID_VectoPresetList empty(doc.documentElement(), nullptr);
    QVERIFY(describe(empty).isEmpty());
    QVERIFY(!empty.dirty());
    QVERIFY(!empty.firstPreset());
    QVERIFY(!empty.findPreset(QString()));
}

// Each row is read twice, once from a parsed element and once from a file:
// both must give the same presets.
void tst_WID_VectoPresetList::reading_data()
{
    QTest::addColumn<QByteArray>("xml");
    QTest::addColumn<QStringList>("expected");

    // An empty result also means a clean list, as reading checks.
    QTest::newRow("no presets") << document("<presets/>") << QStringList();
    // The root's own name is not checked. Only children named exactly "preset" count, so presetx
    // and note are skipped.
    QTest::newRow("any root name, other children skipped")
        << document("<anything><note>x</note><preset id=\"A\" custom=\"true\"><settings><current>c</current>"
                    "<default>d</default></settings></preset><presetx id=\"B\"/></anything>")
        << QStringList { QStringLiteral("A|custom|plain|c|d") };
    // Without an id the name is null, shown as "-". Without custom the preset is a factory one.
    QTest::newRow("missing id") << document(
        "<presets><preset><settings><current>c</current></settings></preset></presets>")
                                << QStringList { QStringLiteral("-|factory|plain|c|") };
    // An empty id gives an empty name, which is different from a null one.
    QTest::newRow("empty id is a name") << document("<presets><preset id=\"\"/></presets>")
                                        << QStringList { QStringLiteral("|factory|plain||") };
    // Only the exact text "true" sets a flag, so True and 1 leave it false.
    QTest::newRow("flags are exactly \"true\"")
        << document("<presets><preset id=\"A\" custom=\"True\" translatable=\"1\"/>"
                    "<preset id=\"B\" custom=\"true\" translatable=\"true\"/></presets>")
        << QStringList { QStringLiteral("A|factory|plain||"), QStringLiteral("B|custom|tr||") };
    // A second preset with an id already read updates the first one in place. It keeps A's
    // position but takes the later values, including the missing custom flag.
    QTest::newRow("same id twice: first place, second values")
        << document(
               "<presets><preset id=\"A\" custom=\"true\"><settings><current>1</current></settings></preset>"
               "<preset id=\"B\"/>"
               "<preset id=\"A\"><settings><current>2</current></settings></preset></presets>")
        << QStringList { QStringLiteral("A|factory|plain|2|"), QStringLiteral("B|factory|plain||") };
    // A later settings element overrides the values it names. Children of other names, inside or
    // beside it, are ignored. The default from the first settings element stays, because the
    // second one has none.
    QTest::newRow("several settings: later values win")
        << document("<presets><preset id=\"A\"><settings><current>1</current><default>d</default></settings>"
                    "<other><current>x</current></other>"
                    "<settings><current>2</current><ignored>y</ignored></settings></preset></presets>")
        << QStringList { QStringLiteral("A|factory|plain|2|d") };
    // A setting collects the text of all its descendants, CDATA included. The default keeps only
    // the space from its CDATA section, while the blank text nodes around it are dropped.
    QTest::newRow("text content below the element")
        << document("<presets><preset id=\"A\"><settings><current>a<![CDATA[<b>]]>c<i>d<j>e</j></i></current>"
                    "<default>  <![CDATA[ ]]>  </default></settings></preset></presets>")
        << QStringList { QStringLiteral("A|factory|plain|a<b>cde| ") };
    // Text made only of white space is dropped. Spaces around other text are kept, and entities
    // are resolved.
    QTest::newRow("white space only text is dropped")
        << document("<presets><preset id=\"A\"><settings><current>  \n </current>"
                    "<default> x &amp; y </default></settings></preset></presets>")
        << QStringList { QStringLiteral("A|factory|plain|| x & y ") };
    // White space written as a character reference, and the no-break space too, counts as blank
    // and is dropped.
    QTest::newRow("white space by reference or no-break space is dropped")
        << document("<presets><preset id=\"A\"><settings><current>&#160;</current>"
                    "<default> &#13;&#x20;\xc2\xa0</default></settings></preset></presets>")
        << QStringList { QStringLiteral("A|factory|plain||") };
    // An internal entity is expanded in the id attribute as well as in the setting text.
    QTest::newRow("internal entity") << document(
        "<!DOCTYPE p [<!ENTITY e \"hello\">]><presets><preset id=\"&e;\"><settings>"
        "<current>x&e;y</current></settings></preset></presets>")
                                     << QStringList { QStringLiteral("hello|factory|plain|xhelloy|") };
    // Names are matched literally, prefix included. So p:preset is skipped, and B loses its
    // p:settings.
    QTest::newRow("prefixed names are other names")
        << document("<p:presets xmlns:p=\"urn:x\"><p:preset id=\"A\"/><preset id=\"B\"><p:settings>"
                    "<current>x</current></p:settings></preset></p:presets>")
        << QStringList { QStringLiteral("B|factory|plain||") };
    // 200 levels of nesting still yield the text. The 300-level row of badInput is rejected.
    QTest::newRow("deep nesting inside a setting")
        << document("<presets><preset id=\"A\"><settings><current>" + QByteArray("<a>").repeated(200) + "z"
               + QByteArray("</a>").repeated(200) + "</current></settings></preset></presets>")
        << QStringList { QStringLiteral("A|factory|plain|z|") };
}

void tst_WID_VectoPresetList::reading()
{
    QFETCH(QByteArray, xml);
    QFETCH(QStringList, expected);

    QDomDocument doc;
    QVERIFY(doc.setContent(xml));
    WID_VectoPresetList fromElement(doc.documentElement(), nullptr);
    QCOMPARE(describe(fromElement), expected);
    // A list read from an element is dirty exactly when it holds at least one preset.
    QCOMPARE(fromElement.dirty(), !expected.isEmpty());
    if (!expected.isEmpty() && expected.first().startsWith(QLatin1String("-|"))) {
        // A preset without "id" is found under a null and an empty name.
        QVERIFY(fromElement.firstPreset()->isNull());
        // findPreset treats a null name and an empty name alike when looking up a preset that has
        // no id.
        QCOMPARE(fromElement.findPreset(QString()), fromElement.firstPreset());
        QCOMPARE(fromElement.findPreset(QLatin1String("")), fromElement.firstPreset());
    }

    const QString path = m_dir.filePath(QStringLiteral("presets.xml"));
    QVERIFY(writeAll(path, xml));
    // The recorder collects the messages reported while it is in scope. Reading a valid file must
    // report nothing.
    MessageRecorder messages;
    WID_VectoPresetList fromFile(path, nullptr);
    QCOMPARE(describe(fromFile), expected);
    QVERIFY(messages.texts().isEmpty());
    // The file name is kept exactly as given.
    QCOMPARE(fromFile.fileName(), path);
}

void tst_WID_VectoPresetList::modifyAddsOrUpdatesInPlace()
{
    QDomDocument doc;
    WID_VectoPresetList list(doc.createElement(QStringLiteral("presets")), nullptr);
    // The old-style signal signatures must match the declared signals exactly, otherwise the spy
    // is not valid.
    QSignalSpy added(&list, SIGNAL(presetAdded(const QString&)));
    QSignalSpy modified(&list, SIGNAL(presetModified(const QString&)));
    QVERIFY(added.isValid() && modified.isValid());

    WID_VectoPreset a = makePreset(QStringLiteral("A"), QStringLiteral("1"));
    WID_VectoPreset b = makePreset(QStringLiteral("B"));
    list.modifyPreset(a);
    list.modifyPreset(b);
    QVERIFY(list.dirty());
    QCOMPARE(added.size(), 2);
    QCOMPARE(added.at(1).at(0).toString(), QStringLiteral("B"));
    WID_VectoPreset* stored = list.findPreset(QStringLiteral("A"));
    // The list stores its own copy, so the pointer it hands out is not the address of the
    // argument.
    QVERIFY(stored && stored != &a);

    // Saving into a throwaway element clears the dirty flag without touching the disk.
    list.save(doc.createElement(QStringLiteral("x")));
    QVERIFY(!list.dirty());
    // Equal values still count as a change.
    list.modifyPreset(a);
    QVERIFY(list.dirty());
    // Re-adding an unchanged preset emitted presetModified, not presetAdded.
    QCOMPARE(modified.size(), 1);
    a.setCurrentSettings(QStringLiteral("2"));
    a.setCustom(false);
    list.modifyPreset(a);
    QCOMPARE(modified.size(), 2);
    QCOMPARE(modified.at(1).at(0).toString(), QStringLiteral("A"));
    // An update keeps the stored object, so pointers taken earlier stay valid and the preset keeps
    // its position.
    QCOMPARE(list.findPreset(QStringLiteral("A")), stored); // updated in place
    QCOMPARE(describe(list),
        (QStringList { QStringLiteral("A|factory|plain|2|"), QStringLiteral("B|custom|plain||") }));
    QCOMPARE(describe(a), QStringLiteral("A|factory|plain|2|"));
    // Lookup is case-sensitive.
    QVERIFY(!list.findPreset(QStringLiteral("a")));
    QCOMPARE(list.firstPreset(), stored);
}

void tst_WID_VectoPresetList::removeKeepsOrder()
{
    QDomDocument doc;
    WID_VectoPresetList list(doc.createElement(QStringLiteral("presets")), nullptr);
    fill(list,
        { makePreset(QStringLiteral("A")), makePreset(QStringLiteral("B")),
            makePreset(QStringLiteral("C")) });
    list.save(doc.createElement(QStringLiteral("x")));
    QSignalSpy removed(&list, SIGNAL(presetRemoved(const QString&)));
    QVERIFY(removed.isValid());

    // Removing an unknown name emits nothing and leaves the list clean.
    list.removePreset(QStringLiteral("nothing"));
    QVERIFY(removed.isEmpty());
    QVERIFY(!list.dirty());

    list.removePreset(QStringLiteral("B"));
    QCOMPARE(names(list), (QStringList { QStringLiteral("A"), QStringLiteral("C") }));
    QCOMPARE(removed.size(), 1);
    QCOMPARE(removed.at(0).at(0).toString(), QStringLiteral("B"));
    QVERIFY(list.dirty());
    QVERIFY(!list.findPreset(QStringLiteral("B")));
    list.removePreset(QStringLiteral("A"));
    // Removing the first preset makes the next one in order the first.
    QCOMPARE(list.firstPreset()->name(), QStringLiteral("C"));
}

// Stored presets are handed out as pointers; a name set on one of them is
// the preset's name for every later lookup, first in list order.
void tst_WID_VectoPresetList::namesChangedThroughPointers()
{
    QDomDocument doc;
    WID_VectoPresetList list(doc.createElement(QStringLiteral("presets")), nullptr);
    fill(list,
        { makePreset(QStringLiteral("A")), makePreset(QStringLiteral("B")),
            makePreset(QStringLiteral("C")) });
    WID_VectoPreset* a = list.findPreset(QStringLiteral("A"));
    WID_VectoPreset* b = list.findPreset(QStringLiteral("B"));
    WID_VectoPreset* c = list.findPreset(QStringLiteral("C"));
    QSignalSpy added(&list, SIGNAL(presetAdded(const QString&)));
    QSignalSpy modified(&list, SIGNAL(presetModified(const QString&)));
    QVERIFY(added.isValid() && modified.isValid());

    // Names are read from the stored presets at each lookup, so a name set through a pointer takes
    // effect at once.
    b->setName(QStringLiteral("New Preset"));
    QCOMPARE(list.findPreset(QStringLiteral("New Preset")), b);
    QVERIFY(!list.findPreset(QStringLiteral("B")));
    // generatePresetName also sees the name set through the pointer.
    QCOMPARE(list.generatePresetName(), QStringLiteral("New Preset 1"));
    WID_VectoPreset update = makePreset(QStringLiteral("New Preset"), QStringLiteral("-x"));
    list.modifyPreset(update); // in place, not a second preset of that name
    QCOMPARE(modified.size(), 1);
    QVERIFY(added.isEmpty());
    QCOMPARE(b->currentSettings(), QStringLiteral("-x"));

    // The earlier of two presets of one name is the one found.
    c->setName(QStringLiteral("A"));
    // Two presets now share the name A, and the earlier one in list order is found.
    QCOMPARE(list.findPreset(QStringLiteral("A")), a);
    a->setName(QStringLiteral("Z"));
    // With the earlier one renamed, the later preset of that name is the one found.
    QCOMPARE(list.findPreset(QStringLiteral("A")), c);
    *a = makePreset(QStringLiteral("A"), QStringLiteral("-a")); // assigned a name again
    // Assigning a whole preset through the pointer changes the name as well.
    QCOMPARE(list.findPreset(QStringLiteral("A")), a);
    QVERIFY(!list.findPreset(QStringLiteral("Z")));

    // renamePreset acts on the first match, a, and leaves c under A.
    QVERIFY(list.renamePreset(QStringLiteral("A"), QStringLiteral("Y")));
    QCOMPARE(list.findPreset(QStringLiteral("Y")), a);
    QCOMPARE(list.findPreset(QStringLiteral("A")), c);
    // removePreset also takes the first match, here c.
    list.removePreset(QStringLiteral("A"));
    QCOMPARE(names(list), (QStringList { QStringLiteral("Y"), QStringLiteral("New Preset") }));
}

void tst_WID_VectoPresetList::renameClearsTranslatableAndAllowsDuplicates()
{
    WID_VectoPresetList list;
    WID_VectoPreset mine = makePreset(QStringLiteral("Mine"));
    list.modifyPreset(mine);
    // Saving into a throwaway element clears the dirty flag, so the checks below see only what
    // renaming does.
    list.save(QDomDocument().createElement(QStringLiteral("x")));
    QSignalSpy renamed(&list, SIGNAL(presetRenamed(const QString&, const QString&)));
    QVERIFY(renamed.isValid());

    // Renaming an unknown name returns false, emits nothing and leaves the list clean.
    QVERIFY(!list.renamePreset(QStringLiteral("nothing"), QStringLiteral("x")));
    QVERIFY(renamed.isEmpty());
    QVERIFY(!list.dirty());

    WID_VectoPreset* factory = list.firstPreset();
    // Renaming a factory preset clears its translatable flag and leaves it a factory preset.
    QVERIFY(list.renamePreset(QStringLiteral("Black and White"), QStringLiteral("Mono")));
    QCOMPARE(renamed.size(), 1);
    QCOMPARE(renamed.at(0), (QVariantList { QStringLiteral("Black and White"), QStringLiteral("Mono") }));
    QVERIFY(list.dirty());
    QCOMPARE(list.findPreset(QStringLiteral("Mono")), factory);
    QVERIFY(!list.findPreset(QStringLiteral("Black and White")));
    QVERIFY(!factory->isTranslatable());
    QVERIFY(!factory->isCustom());
    // Because the preset is no longer translatable, displayName returns the new name as it is.
    QCOMPARE(factory->displayName(), QStringLiteral("Mono"));

    // No check for names in use: the earlier preset is found.
    QVERIFY(list.renamePreset(QStringLiteral("Mine"), QStringLiteral("Mono")));
    QCOMPARE(names(list), (QStringList { QStringLiteral("Mono"), QStringLiteral("Mono") }));
    QCOMPARE(list.findPreset(QStringLiteral("Mono")), factory);
    // Removing "Mono" takes the first one, the renamed factory preset, and leaves the custom
    // preset renamed from Mine.
    list.removePreset(QStringLiteral("Mono"));
    QCOMPARE(describe(list), QStringList { QStringLiteral("Mono|custom|plain||") });
    QVERIFY(list.findPreset(QStringLiteral("Mono")));

    // The file omits "translatable" for a renamed factory preset.
    QDomDocument doc;
    QDomElement root = doc.createElement(QStringLiteral("presets"));
    WID_VectoPresetList again;
    again.renamePreset(QStringLiteral("Black and White"), QStringLiteral("Mono"));
    again.save(root);
    // A renamed factory preset has both flags false, so neither attribute is written.
    QVERIFY(!root.firstChildElement().hasAttribute(QStringLiteral("translatable")));
    QVERIFY(!root.firstChildElement().hasAttribute(QStringLiteral("custom")));
}

void tst_WID_VectoPresetList::generatePresetName_data()
{
    QTest::addColumn<QStringList>("present");
    QTest::addColumn<QString>("expected");
    // Each list below also holds the default Black and White preset, which never clashes with
    // these names.
    QTest::newRow("none") << QStringList() << QStringLiteral("New Preset");
    QTest::newRow("base taken") << QStringList { QStringLiteral("New Preset") }
                                << QStringLiteral("New Preset 1");
    // When the base name and 1 are taken, the next number is 2.
    QTest::newRow("base and 1") << QStringList { QStringLiteral("New Preset 1"),
        QStringLiteral("New Preset") }
                                << QStringLiteral("New Preset 2");
    // The base name is used whenever it is free, even if numbered names exist.
    QTest::newRow("only 1") << QStringList { QStringLiteral("New Preset 1") } << QStringLiteral("New Preset");
    // The lowest free number fills the gap.
    QTest::newRow("gap") << QStringList { QStringLiteral("New Preset"), QStringLiteral("New Preset 2") }
                         << QStringLiteral("New Preset 1");
    // Names are compared case-sensitively, so a lower-case name does not take the base.
    QTest::newRow("other case") << QStringList { QStringLiteral("new preset") }
                                << QStringLiteral("New Preset");
}

void tst_WID_VectoPresetList::generatePresetName()
{
    QFETCH(QStringList, present);
    QFETCH(QString, expected);
    WID_VectoPresetList list;
    for (const QString& name : present) {
        WID_VectoPreset preset = makePreset(name);
        list.modifyPreset(preset);
    }
    const QStringList before = names(list);
    QCOMPARE(list.generatePresetName(), expected);
    // Generating a name does not add a preset.
    QCOMPARE(names(list), before);
}

void tst_WID_VectoPresetList::resetRestoresInPlace()
{
    WID_VectoPresetList list;
    WID_VectoPreset custom = makePreset(QStringLiteral("Mine"), QStringLiteral("m"));
    // Grey is added as a custom preset while the Grey setting is off, so the first reset leaves it
    // alone.
    WID_VectoPreset grey = makePreset(QStringLiteral("Grey"), QStringLiteral("g"));
    list.modifyPreset(custom);
    list.modifyPreset(grey);
    // A copy of the factory preset with changed settings is written back, so the reset has
    // something to restore.
    WID_VectoPreset changed = *list.firstPreset();
    changed.setCurrentSettings(QStringLiteral("-user"));
    list.modifyPreset(changed);
    list.save(QDomDocument().createElement(QStringLiteral("x")));

    QSignalSpy modified(&list, SIGNAL(presetModified(const QString&)));
    QSignalSpy added(&list, SIGNAL(presetAdded(const QString&)));
    QVERIFY(modified.isValid() && added.isValid());
    // Only the factory presets are restored, in place and under the same stored objects. Custom
    // presets keep their values, and restoring emits presetModified, not presetAdded.
    list.resetToFactoryDefault();
    QVERIFY(list.dirty());
    QCOMPARE(modified.size(), 1);
    QCOMPARE(modified.at(0).at(0).toString(), QStringLiteral("Black and White"));
    QVERIFY(added.isEmpty());
    QCOMPARE(describe(list),
        (QStringList { blackAndWhite(), QStringLiteral("Mine|custom|plain|m|"),
            QStringLiteral("Grey|custom|plain|g|") }));

    VorlaneBaseCore::setVectorPresetGrey(true);
    list.resetToFactoryDefault();
    // With Grey enabled, the reset modifies Black and White and the custom Grey again. That is two
    // more signals, 1 + 2 = 3.
    QCOMPARE(modified.size(), 3);
    // The custom Grey becomes the factory Grey at its own position: translatable, with empty
    // settings.
    QCOMPARE(describe(list).at(2), QStringLiteral("Grey|factory|tr||"));

    // A list without the factory presets gets them appended.
    list.removePreset(QStringLiteral("Black and White"));
    list.removePreset(QStringLiteral("Grey"));
    list.resetToFactoryDefault();
    // Factory presets that are missing are appended after the remaining presets, in factory order.
    QCOMPARE(names(list),
        (QStringList { QStringLiteral("Mine"), QStringLiteral("Black and White"), QStringLiteral("Grey") }));
    // The appended presets are reported through presetAdded, one each.
    QCOMPARE(added.size(), 2);
}

void tst_WID_VectoPresetList::saveIntoElement()
{
    QDomDocument doc;
    // The root holds old presets mixed with other elements, a text node and a comment.
    QVERIFY(doc.setContent(QByteArray("<root><preset id=\"old1\"/><keep a=\"1\"/>text<preset id=\"old2\"/>"
                                      "<!--note--><keep b=\"2\"/></root>")));
    QDomElement root = doc.documentElement();
    WID_VectoPresetList list;
    WID_VectoPreset mine = makePreset(QStringLiteral("Mine"), QStringLiteral("a]]>b"), QString());
    list.modifyPreset(mine);
    // save removes the old preset children and appends the current presets at the end. All other
    // nodes stay in their order.
    list.save(root);
    QVERIFY(!list.dirty());

    QStringList children;
    for (QDomNode node = root.firstChild(); !node.isNull(); node = node.nextSibling())
        children.append(node.isElement() ? node.toElement().tagName() + QLatin1Char(':')
                    + node.toElement().attribute(QStringLiteral("id"))
                                         : node.nodeName());
    QCOMPARE(children,
        (QStringList { QStringLiteral("keep:"), QStringLiteral("#text"), QStringLiteral("#comment"),
            QStringLiteral("keep:"), QStringLiteral("preset:Black and White"),
            QStringLiteral("preset:Mine") }));

    const QDomElement factory = root.firstChildElement(QStringLiteral("preset"));
    // The factory preset is written with translatable="true" and without a custom attribute, since
    // custom is written only when true.
    QCOMPARE(factory.attribute(QStringLiteral("translatable")), QStringLiteral("true"));
    QVERIFY(!factory.hasAttribute(QStringLiteral("custom")));
    const QDomElement current
        = factory.firstChildElement(QStringLiteral("settings")).firstChildElement(QStringLiteral("current"));
    // Each setting is written as a single CDATA section.
    QCOMPARE(current.childNodes().size(), 1);
    QVERIFY(current.firstChild().isCDATASection());
    QCOMPARE(current.text(), QStringLiteral("-no_texture"));

    // "]]>" cannot stand in one CDATA section: two of them carry the text.
    const QDomElement mineCurrent = factory.nextSiblingElement().firstChildElement().firstChildElement();
    // A "]]>" in the text cannot appear inside one CDATA section, so the text is carried by two
    // sections whose joined text is the original.
    QCOMPARE(mineCurrent.childNodes().size(), 2);
    QCOMPARE(mineCurrent.text(), QStringLiteral("a]]>b"));
    QDomDocument reread;
    // Reparsing the indented text must give back the same presets.
    QVERIFY(reread.setContent(doc.toByteArray(2)));
    WID_VectoPresetList back(reread.documentElement(), nullptr);
    QCOMPARE(describe(back), describe(list));
}

void tst_WID_VectoPresetList::fileFormat()
{
    const QString path = m_dir.filePath(QStringLiteral("presets.xml"));
    WID_VectoPresetList list;
    WID_VectoPreset mine
        = makePreset(QStringLiteral("Mine & \"yours\""), QStringLiteral("-a 1 -b <2>"), QString());
    list.modifyPreset(mine);
    WID_VectoPreset both = makePreset(QStringLiteral("Both"), QString(), QStringLiteral("x"), true, true);
    list.modifyPreset(both);
    QVERIFY(list.save(path));
    // The layout is two-space indentation with escaping in the id attribute. Null settings are
    // written as empty CDATA, and custom comes before translatable.
    QCOMPARE(readAll(path),
        QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                   "<presets>\n"
                   "  <preset id=\"Black and White\" translatable=\"true\">\n"
                   "    <settings>\n"
                   "      <current><![CDATA[-no_texture]]></current>\n"
                   "      <default><![CDATA[-no_texture]]></default>\n"
                   "    </settings>\n"
                   "  </preset>\n"
                   "  <preset id=\"Mine &amp; &quot;yours&quot;\" custom=\"true\">\n"
                   "    <settings>\n"
                   "      <current><![CDATA[-a 1 -b <2>]]></current>\n"
                   "      <default><![CDATA[]]></default>\n"
                   "    </settings>\n"
                   "  </preset>\n"
                   "  <preset id=\"Both\" custom=\"true\" translatable=\"true\">\n"
                   "    <settings>\n"
                   "      <current><![CDATA[]]></current>\n"
                   "      <default><![CDATA[x]]></default>\n"
                   "    </settings>\n"
                   "  </preset>\n"
                   "</presets>\n"));
    // The save leaves no temporary or backup file beside the target.
    QCOMPARE(entries(m_dir.path()), QStringList { QStringLiteral("presets.xml") });

    QDomDocument doc;
    WID_VectoPresetList empty(doc.createElement(QStringLiteral("x")), nullptr);
    // Binding a new file name marks the list dirty, as saveAndDirtyFlag shows, so save() writes
    // even this empty list.
    empty.setFileName(path);
    QVERIFY(empty.save());
    // The root is written as "presets" even though the list was built on an element named "x".
    QCOMPARE(readAll(path), QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<presets/>\n"));
}

// The file is what QDomDocument::toString(2) makes of the document that
// save(QDomElement) builds: compared byte for byte on presets with one
// attribute (the order of several is the document's own affair).
void tst_WID_VectoPresetList::fileMatchesDocumentText_data()
{
    QTest::addColumn<QString>("text");
    QString ascii;
    // Every printable ASCII character from 0x20 to 0x7e.
    for (char16_t c = 0x20; c < 0x7f; ++c)
        ascii.append(QChar(c));
    QTest::newRow("ascii") << ascii;
    QTest::newRow("markup") << QStringLiteral("<a b=\"c\">&amp;</a> ]]> ]] > ]]]>>");
    QTest::newRow("white space") << QStringLiteral(" \t\n\r\n  ");
    // Includes a character outside the Basic Multilingual Plane and a no-break space.
    QTest::newRow("unicode") << QStringLiteral("Grüße \u20ac \U0001F600 \u00a0");
    QTest::newRow("empty") << QString();
}

void tst_WID_VectoPresetList::fileMatchesDocumentText()
{
    QFETCH(QString, text);
    QDomDocument doc;
    // A list built on an element has no factory presets, so only the presets below are written.
    WID_VectoPresetList list(doc.createElement(QStringLiteral("x")), nullptr);
    // With both flags false, id is the only attribute. That leaves no attribute order that could
    // differ between the file and the document.
    WID_VectoPreset preset = makePreset(text, text, text, false, false);
    list.modifyPreset(preset);
    // The "]]>" prefix makes the second preset's setting split into CDATA sections.
    WID_VectoPreset second
        = makePreset(QStringLiteral("second") + text, QStringLiteral("]]>") + text, QString(), false);
    list.modifyPreset(second);

    QDomDocument expected;
    // The declaration is parsed in, so the document's text includes it just as the file does.
    QVERIFY(expected.setContent(QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<presets/>")));
    list.save(expected.documentElement());
    QString expectedText = expected.toString(2);
    // Qt writes the parsed declaration with single quotes.
    expectedText.replace(QStringLiteral("<?xml version='1.0' encoding='UTF-8'?>"),
        QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"));

    const QString path = m_dir.filePath(QStringLiteral("presets.xml"));
    // The file must equal the document text character for character.
    QVERIFY(list.save(path));
    QCOMPARE(QString::fromUtf8(readAll(path)), expectedText);
}

void tst_WID_VectoPresetList::roundTripKeepsEveryText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    QTest::newRow("cdata end") << QStringLiteral("a]]>b]]>]]>c") << QStringLiteral("a]]>b]]>]]>c");
    QTest::newRow("only cdata end") << QStringLiteral("]]>") << QStringLiteral("]]>");
    QTest::newRow("blank") << QStringLiteral(" ") << QStringLiteral(" ");
    QTest::newRow("tabs and lines") << QStringLiteral("\t\n a \n") << QStringLiteral("\t\n a \n");
    QTest::newRow("astral") << QStringLiteral("\U0001F600x") << QStringLiteral("\U0001F600x");
    // U+0001, U+FFFF and the lone surrogate U+D800 are not allowed in XML. They are left out when
    // saving, so "abc" comes back.
    QTest::newRow("control characters left out") << QStringLiteral("a") + QChar(0x01) + QStringLiteral("b")
            + QChar(0xFFFF) + QChar(0xD800)
            + QStringLiteral("c") << QStringLiteral("abc");
}

void tst_WID_VectoPresetList::roundTripKeepsEveryText()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);
    const QString path = m_dir.filePath(QStringLiteral("presets.xml"));
    {
        WID_VectoPresetList list;
        // The prefix keeps the name apart from the factory preset and never blank.
        WID_VectoPreset preset = makePreset(QStringLiteral("N ") + text, text, text);
        list.modifyPreset(preset);
        QVERIFY(list.save(path));
    }
    MessageRecorder messages;
    WID_VectoPresetList list(path, nullptr);
    // On failure, QVERIFY2 prints every recorded message.
    QVERIFY2(messages.texts().isEmpty(), qPrintable(messages.texts().join(QLatin1Char('\n'))));
    QCOMPARE(describe(list),
        (QStringList { blackAndWhite(),
            QStringLiteral("N ") + expected + QStringLiteral("|custom|plain|") + expected + QLatin1Char('|')
                + expected }));
    // Clearing the name keeps the destructor from writing the file again.
    list.setFileName(QString());
}

void tst_WID_VectoPresetList::saveAndDirtyFlag()
{
    const QString path = m_dir.filePath(QStringLiteral("presets.xml"));
    QDomDocument doc;
    WID_VectoPresetList list(doc.createElement(QStringLiteral("x")), nullptr);
    // A list built on an empty element starts clean.
    QVERIFY(!list.dirty());
    QVERIFY(list.save()); // not dirty: true, nothing written, no name needed
    // The reset appends the factory presets and so makes the list dirty.
    list.resetToFactoryDefault();
    QVERIFY(!list.save()); // dirty without a file name
    QVERIFY(list.dirty());

    list.setFileName(path);
    QCOMPARE(list.property("fileName").toString(), path);
    QVERIFY(list.save());
    QVERIFY(!list.dirty());
    // Once a save has succeeded the list is clean, so save() does not write the deleted file
    // again.
    QVERIFY(QFile::remove(path));
    QVERIFY(list.save());
    QVERIFY(!QFileInfo::exists(path));

    list.setFileName(path); // the same name: still clean
    QVERIFY(!list.dirty());
    // The property setter accepts a new name, and a different name marks the list dirty.
    QVERIFY(list.setProperty("fileName", m_dir.filePath(QStringLiteral("other.xml"))));
    QVERIFY(list.dirty());
    // Saving elsewhere neither uses nor changes the bound name.
    QVERIFY(list.save(path));
    QVERIFY(!list.dirty());
    // The explicit path did not replace the bound name, and nothing was written under the bound
    // name.
    QCOMPARE(list.fileName(), m_dir.filePath(QStringLiteral("other.xml")));
    QVERIFY(!QFileInfo::exists(m_dir.filePath(QStringLiteral("other.xml"))));
    // Unbinding keeps the destructor from writing other.xml.
    list.setFileName(QString());
}

void tst_WID_VectoPresetList::destructorSavesToRemappedPath()
{
    QVERIFY(QDir(m_dir.path()).mkpath(QStringLiteral("real")));
    // Paths under /stored are mapped into the real folder for file access, while fileName still
    // reports the stored path.
    VorlaneBaseCore::setRemapRules({ { QStringLiteral("/stored"), m_dir.filePath(QStringLiteral("real")) } });
    const QString stored = QStringLiteral("/stored/presets.xml");
    const QString real = m_dir.filePath(QStringLiteral("real/presets.xml"));
    {
        WID_VectoPresetList list(stored, nullptr);
        QCOMPARE(list.fileName(), stored);
        QCOMPARE(describe(list), QStringList { blackAndWhite() });
        // A file that does not exist gives the factory presets and a dirty list.
        QVERIFY(list.dirty());
        WID_VectoPreset mine = makePreset(QStringLiteral("Mine"), QStringLiteral("m"));
        list.modifyPreset(mine);
    }
    // The destructor saved the dirty list through the remap to the real file.
    QVERIFY(QFileInfo::exists(real));
    WID_VectoPresetList list(stored, nullptr);
    QCOMPARE(describe(list), (QStringList { blackAndWhite(), QStringLiteral("Mine|custom|plain|m|") }));
    // Nothing has changed since the list was read.
    QVERIFY(list.save());
    const QByteArray before = readAll(real);
    list.setFileName(QString()); // dirty, but no name: nothing to write at the end
}

void tst_WID_VectoPresetList::failedSaveStaysDirty_data()
{
    QTest::addColumn<QString>("target");
    // Tests run as root, which may write anywhere: use paths that cannot be made.
    QTest::newRow("parent is a file") << QStringLiteral("file/presets.xml");
    QTest::newRow("parent missing") << QStringLiteral("missing/presets.xml");
    // A folder that has a child stands where the file would go.
    QTest::newRow("directory in its place") << QStringLiteral("directory");
}

void tst_WID_VectoPresetList::failedSaveStaysDirty()
{
    QFETCH(QString, target);
    QVERIFY(writeAll(m_dir.filePath(QStringLiteral("file")), "not a folder"));
    QVERIFY(QDir(m_dir.path()).mkpath(QStringLiteral("directory/inside")));
    const QString path = m_dir.filePath(target);

    MessageRecorder messages;
    WID_VectoPresetList list;
    QVERIFY(list.dirty());
    QVERIFY(!list.save(path));
    QVERIFY(list.dirty());
    // A failure is reported exactly once, with the list's identifier and a text that names the
    // path.
    QCOMPARE(messages.messages().size(), 1);
    QCOMPARE(messages.messages().at(0).identifier, QStringLiteral("WID_VectoPresetList"));
    QVERIFY2(messages.texts().at(0).startsWith(
                 QStringLiteral("The presets could not be saved to ") + path + QLatin1Char(':')),
        qPrintable(messages.texts().at(0)));

    // A clean list stays clean; a bound list retries at its end.
    list.save(QDomDocument().createElement(QStringLiteral("x")));
    // An explicit path is written even when the list is clean, so this fails too. The failure does
    // not make a clean list dirty.
    QVERIFY(!list.save(path));
    QVERIFY(!list.dirty());
    // Binding the name marks the list dirty. The failed save then keeps it dirty.
    list.setFileName(path);
    QVERIFY(!list.save());
    QVERIFY(list.dirty());
    // The failed saves left the existing folder and file as they were, and left no temporary files
    // behind.
    QVERIFY(QFileInfo(m_dir.filePath(QStringLiteral("directory/inside"))).isDir());
    QCOMPARE(entries(m_dir.path()), (QStringList { QStringLiteral("directory"), QStringLiteral("file") }));
    // Unbinding keeps the destructor from trying this path again.
    list.setFileName(QString());
}

// A disk that fills up during the save: the file size limit makes writes fail
// as a full disk would.
void tst_WID_VectoPresetList::fullDiskKeepsPreviousFile()
{
    const QString path = m_dir.filePath(QStringLiteral("presets.xml"));
    WID_VectoPresetList list;
    // The first save writes the factory presets, and that content is the reference for the failed
    // save.
    QVERIFY(list.save(path));
    const QByteArray previous = readAll(path);
    // 200 settings of 100 characters each are about 20000 bytes before any markup, far above the
    // 4096-byte limit set below.
    for (int i = 0; i < 200; ++i) {
        WID_VectoPreset preset
            = makePreset(QStringLiteral("Preset %1").arg(i), QString(100, QLatin1Char('s')));
        list.modifyPreset(preset);
    }

    // With SIGXFSZ ignored, a write past the limit fails with an error instead of ending the
    // process.
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit old {};
    QCOMPARE(getrlimit(RLIMIT_FSIZE, &old), 0);
    rlimit small = old;
    small.rlim_cur = 4096;
    // The soft limit applies to every file this process writes.
    QCOMPARE(setrlimit(RLIMIT_FSIZE, &small), 0);
    MessageRecorder messages;
    const bool saved = list.save(path);
    // The limit is restored straight after the save, before any check could return early and leave
    // it in place.
    QCOMPARE(setrlimit(RLIMIT_FSIZE, &old), 0);

    QVERIFY(!saved);
    QVERIFY(list.dirty());
    // The earlier file survives the failed save byte for byte.
    QCOMPARE(readAll(path), previous);
    QCOMPARE(messages.messages().size(), 1);
    QVERIFY(messages.texts().at(0).startsWith(QStringLiteral("The presets could not be saved to ")));
    // No partial or temporary file is left next to it.
    QCOMPARE(entries(m_dir.path()), QStringList { QStringLiteral("presets.xml") });

    // With the limit lifted, the same list saves, and reading it back gives the same presets.
    QVERIFY(list.save(path));
    WID_VectoPresetList reread(path, nullptr);
    QCOMPARE(describe(reread), describe(list));
    reread.setFileName(QString());
}

// Saves killed at arbitrary points leave either the old or the new file,
// always complete.
void tst_WID_VectoPresetList::killedSaveKeepsCompleteFile()
{
    const QString path = m_dir.filePath(QStringLiteral("presets.xml"));
    // 2000 settings of about 1000 characters each make a file of roughly 2 MB, so every save lasts
    // long enough to be interrupted.
    const int count = 2000;
    for (int round = 0; round < 8; ++round) {
        QProcess saver;
        // VW_PRESETSAVER is the path of the helper program, supplied by the build.
        saver.setProgram(QStringLiteral(VW_PRESETSAVER));
        saver.setArguments({ path, QString::number(count) });
        QElapsedTimer clock;
        clock.start();
        saver.start();
        QVERIFY2(saver.waitForStarted(), qPrintable(saver.errorString()));
        // Waits for 2, 3 or 4 saves, depending on the round. Rounds 0 to 3 give 2, 3, 4, 2.
        const int saves = 2 + round % 3;
        QByteArray output;
        QVERIFY(QTest::qWaitFor(
            [&] {
                // Blocks for up to 20 ms for output, then gathers everything the helper has
                // printed so far.
                saver.waitForReadyRead(20);
                output += saver.readAllStandardOutput();
                // Stops waiting when the helper has exited, so a helper that fails is not waited
                // on for the full 60 seconds.
                return output.count("saved\n") >= saves || saver.state() == QProcess::NotRunning;
            },
            60000));
        // Kill at a different point of the save cycle each round.
        const qint64 cycle = clock.elapsed() / saves;
        // Kills at (round % 4 + 1) / 5 of the average save time, so the eight rounds hit each
        // fifth twice. Example: 3 saves in 900 ms give a cycle of 300, and round 1 kills 300 * 2 /
        // 5 = 120 ms later.
        const qint64 killAt = clock.elapsed() + cycle * (round % 4 + 1) / 5;
        QVERIFY(QTest::qWaitFor([&] { return clock.elapsed() >= killAt; }, 10000));
        // The helper must still be running, otherwise the kill would not interrupt a save.
        QCOMPARE(saver.state(), QProcess::Running);
        // On Unix the kill is SIGKILL, which the helper cannot catch, so the save is cut off
        // wherever it is.
        saver.kill();
        QVERIFY(saver.waitForFinished());

        MessageRecorder messages;
        WID_VectoPresetList list(path, nullptr);
        // Whatever the moment of the kill, the file must parse without any message.
        QVERIFY2(messages.texts().isEmpty(), qPrintable(messages.texts().join(QLatin1Char('\n'))));
        // Finding all 2000 presets, and the last one in particular, shows the file is complete and
        // not cut off.
        QCOMPARE(int(std::distance(list.begin(), list.end())), count);
        QVERIFY(list.findPreset(QStringLiteral("Preset %1").arg(count - 1)));
        // Unbinding keeps the destructor from rewriting the file before the next round.
        list.setFileName(QString());
    }
}

void tst_WID_VectoPresetList::badInput_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QByteArray>("content");

    const QByteArray good
        = document("<presets><preset id=\"Mine\" custom=\"true\"><settings><current><![CDATA[x]]>"
                   "</current><default><![CDATA[]]></default></settings></preset></presets>\n");
    // Cutting off the last 20 bytes loses the closing tags.
    QTest::newRow("truncated") << "file" << good.left(good.size() - 20);
    QTest::newRow("empty") << "file" << QByteArray();
    static const char binary[] = "id=Mine custom=true\n\x00\xff\xfe binary";
    // The explicit length keeps the bytes after the embedded NUL, where the C-string constructor
    // would stop.
    QTest::newRow("not xml") << "file" << QByteArray(binary, sizeof(binary) - 1);
    // A second root element follows a complete document.
    QTest::newRow("two roots") << "file" << good + "<presets/>";
    QByteArray bomb = "<?xml version=\"1.0\"?>\n<!DOCTYPE presets [\n<!ENTITY a0 \"lol\">\n";
    for (int i = 1; i <= 10; ++i) {
        // Each entity aN holds ten references to a(N-1), so a10 would expand to 10^10 copies of
        // the text of a0.
        bomb += "<!ENTITY a" + QByteArray::number(i) + " \"";
        for (int j = 0; j < 10; ++j)
            bomb += "&a" + QByteArray::number(i - 1) + ';';
        bomb += "\">\n";
    }
    bomb += "]>\n<presets><preset id=\"&a10;\"/></presets>\n";
    QTest::newRow("entity expansion bomb") << "file" << bomb;
    // A million nested elements that are never closed.
    QTest::newRow("deep, unclosed") << "file" << document("<presets>" + QByteArray("<a>").repeated(1000000));
    // Nesting 300 levels deep rejects the whole file, the valid preset A included.
    QTest::newRow("deeper than 256") << "file"
                                     << document("<presets><preset id=\"A\"/>"
                                            + QByteArray("<a>").repeated(300)
                                            + QByteArray("</a>").repeated(300) + "</presets>");
    // badInput makes this file 100 MB long.
    QTest::newRow("100 MB") << "huge" << good;
    // A folder stands where the file should be.
    QTest::newRow("directory") << "directory" << QByteArray();
}

// Unreadable files give the factory presets, are reported, and are kept as
// "<name>.bak" before the first save over them.
void tst_WID_VectoPresetList::badInput()
{
    QFETCH(QString, kind);
    QFETCH(QByteArray, content);
    const QString path = m_dir.filePath(QStringLiteral("presets.xml"));
    const QString backup = path + QStringLiteral(".bak");
    QByteArray hash;
    if (kind == QLatin1String("directory")) {
        // The folder has a child, so it cannot be replaced by a file.
        QVERIFY(QDir(m_dir.path()).mkpath(QStringLiteral("presets.xml/inside")));
    } else {
        QVERIFY(writeAll(path, content));
        if (kind == QLatin1String("huge")) {
            QFile file(path);
            QVERIFY(file.open(QIODevice::ReadWrite));
            // Writing past the end grows the file to exactly 100 MB. The valid start is followed
            // by zero bytes, with "garbage!" at the end.
            QVERIFY(file.seek(100 * 1024 * 1024 - 8));
            QVERIFY(file.write("garbage!") == 8);
        }
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        // The file's hash is kept so the backup can later be compared with it byte for byte.
        QCryptographicHash sum(QCryptographicHash::Sha256);
        QVERIFY(sum.addData(&file));
        hash = sum.result();
    }

    MessageRecorder messages;
    {
        WID_VectoPresetList list(path, nullptr);
        QCOMPARE(describe(list), QStringList { blackAndWhite() });
        // Reading an unreadable file reports exactly this one message.
        QCOMPARE(messages.texts(),
            QStringList {
                QStringLiteral("The preset file %1 could not be read; the factory presets are used instead.")
                    .arg(path) });
        QCOMPARE(messages.messages().at(0).identifier, QStringLiteral("WID_VectoPresetList"));
        QVERIFY(!QFileInfo::exists(backup)); // nothing is copied before a save
        // Clearing now leaves only the messages from the destructor's save for the checks below.
        messages.clear();
    } // the destructor saves

    // A folder cannot be backed up or replaced, so the destructor's save fails, makes no backup
    // and reports one failure.
    if (kind == QLatin1String("directory")) {
        QVERIFY(QFileInfo(path + QStringLiteral("/inside")).isDir());
        QVERIFY(!QFileInfo::exists(backup));
        QCOMPARE(messages.texts().size(), 1);
        QVERIFY(messages.texts().at(0).startsWith(QStringLiteral("The presets could not be saved to ")));
        return;
    }
    // The destructor's save first kept the unreadable file under the .bak name and reported it.
    QCOMPARE(messages.texts(),
        QStringList { QStringLiteral("The unreadable preset file %1 was kept as %2.").arg(path, backup) });
    QFile copy(backup);
    QVERIFY(copy.open(QIODevice::ReadOnly));
    QCryptographicHash sum(QCryptographicHash::Sha256);
    QVERIFY(sum.addData(&copy));
    // The backup has the same hash as the original, so it is an exact copy.
    QCOMPARE(sum.result(), hash);

    messages.clear();
    // The file the destructor wrote now reads cleanly and holds the factory presets.
    WID_VectoPresetList reread(path, nullptr);
    QVERIFY(messages.texts().isEmpty());
    QCOMPARE(describe(reread), QStringList { blackAndWhite() });
    QVERIFY(reread.save());
}

void tst_WID_VectoPresetList::backupsAreNotOverwritten()
{
    const QString path = m_dir.filePath(QStringLiteral("presets.xml"));
    // .bak and .1.bak are already taken, so the first free name is .2.bak.
    QVERIFY(writeAll(path + QStringLiteral(".bak"), "first backup"));
    QVERIFY(writeAll(path + QStringLiteral(".1.bak"), "second backup"));
    QVERIFY(writeAll(path, "broken <"));

    MessageRecorder messages;
    WID_VectoPresetList list(path, nullptr);
    // Drops the message about the unreadable file, so only messages from the saves remain.
    messages.clear();
    // A save elsewhere leaves the unreadable file alone.
    QVERIFY(list.save(m_dir.filePath(QStringLiteral("elsewhere.xml"))));
    QVERIFY(messages.texts().isEmpty());
    // The first save over the unreadable file copies it to the first free backup name. The
    // existing backups are left untouched.
    QVERIFY(list.save(path));
    const QString third = path + QStringLiteral(".2.bak");
    QCOMPARE(messages.texts(),
        QStringList { QStringLiteral("The unreadable preset file %1 was kept as %2.").arg(path, third) });
    QCOMPARE(readAll(third), QByteArray("broken <"));
    QCOMPARE(readAll(path + QStringLiteral(".bak")), QByteArray("first backup"));
    QCOMPARE(readAll(path + QStringLiteral(".1.bak")), QByteArray("second backup"));
    // Once kept, later saves do not copy again.
    messages.clear();
    WID_VectoPreset mine = makePreset(QStringLiteral("Mine"));
    list.modifyPreset(mine);
    // The file on disk is now one the list wrote itself, so no further backup is made.
    QVERIFY(list.save(path));
    QVERIFY(messages.texts().isEmpty());
    QVERIFY(!QFileInfo::exists(path + QStringLiteral(".3.bak")));
}

// When the unreadable file cannot be kept, it is not overwritten either.
void tst_WID_VectoPresetList::backupFailureRefusesSave()
{
    const QString path = m_dir.filePath(QStringLiteral("presets.xml"));
    QVERIFY(writeAll(path, "broken <"));
    MessageRecorder messages;
    WID_VectoPresetList list(path, nullptr);
    messages.clear();
    // The backup name leads into a folder that does not exist, so no copy
    // can be made there (whoever runs the test).
    QVERIFY(QFile::link(m_dir.filePath(QStringLiteral("missing/copy")), path + QStringLiteral(".bak")));
    // save() under the bound name fails instead of overwriting the unreadable file, and the list
    // stays dirty.
    QVERIFY(!list.save());
    QVERIFY(list.dirty());
    QCOMPARE(readAll(path), QByteArray("broken <"));
    // One message reports that the backup could not be made.
    QCOMPARE(messages.texts().size(), 1);
    QVERIFY(messages.texts().at(0).contains(QStringLiteral("could not be kept as a backup")));
    // Unbinding keeps the destructor from trying the save again.
    list.setFileName(QString());
}

// Creates a QCoreApplication without a GUI and runs every test slot of the class.
QTEST_GUILESS_MAIN(tst_WID_VectoPresetList)
#include "tst_wid_vectopresetlist.moc"
