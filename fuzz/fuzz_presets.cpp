// SPDX-License-Identifier: MIT
// Feeds arbitrary bytes to the preset list as its preset file. Reading must
// give presets or the factory presets with a report, without crashing or
// recursing without end. Two properties are checked on every readable file:
// - the file reader gives what the document reader gives for the same text
//   parsed into a QDomDocument;
// - a list saved and read back gives the same presets (line ends in
//   settings texts become line feeds, as XML has it).
// A difference aborts, so that libFuzzer keeps the input.
#include "fuzz_quiet.h"
#include "host/vorlanebasecore.h"
#include "presets/wid_vectopreset.h"
#include "presets/wid_vectopresetlist.h"

#include <QCoreApplication>
#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

QStringList describe(const WID_VectoPresetList& list)
{
    QStringList result;
    for (const WID_VectoPreset* preset : list) {
        result.append(QStringList { preset->isNull() ? QStringLiteral("-") : preset->name(),
            preset->isCustom() ? QStringLiteral("custom") : QStringLiteral("factory"),
            preset->isTranslatable() ? QStringLiteral("tr") : QStringLiteral("plain"),
            preset->currentSettings(), preset->defaultSettings() }
                          .join(QLatin1Char('|')));
    }
    return result;
}

// A settings text as it reads back from a file: XML turns every line end
// into a line feed, also inside CDATA.
QString asReadBack(QString text)
{
    return text.replace(QLatin1String("\r\n"), QLatin1String("\n"))
        .replace(QLatin1Char('\r'), QLatin1Char('\n'));
}

// Null and empty names and texts compare equal, as WID_VectoPreset does.
// With saved, the texts of a are compared as they read back from a file.
bool samePresets(const WID_VectoPresetList& a, const WID_VectoPresetList& b, bool saved = false)
{
    auto i = a.begin();
    auto j = b.begin();
    for (; i != a.end() && j != b.end(); ++i, ++j) {
        WID_VectoPreset expected = **i;
        if (saved) {
            expected.setCurrentSettings(asReadBack(expected.currentSettings()));
            expected.setDefaultSettings(asReadBack(expected.defaultSettings()));
        }
        if (expected != **j)
            return false;
    }
    return i == a.end() && j == b.end();
}

[[noreturn]] void fail(const char* what, const WID_VectoPresetList& a, const WID_VectoPresetList& b)
{
    std::fprintf(stderr, "fuzz_presets: %s\n--- first\n%s\n--- second\n%s\n", what,
        describe(a).join(QLatin1Char('\n')).toUtf8().constData(),
        describe(b).join(QLatin1Char('\n')).toUtf8().constData());
    std::abort();
}

// Messages the list reported; an unreadable file is reported.
int reports = 0;

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    static QCoreApplication application(*argc, *argv);
    VorlaneBaseCore::setMessageHandler([](const MSG_Message&) { ++reports; });
    vwFuzzSilenceQt();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // A save syncs the file to disk; in memory that costs nothing, so the
    // run spends its time reading and writing rather than waiting.
    static QTemporaryDir dir(QDir(QStringLiteral("/dev/shm")).exists()
            ? QStringLiteral("/dev/shm/fuzz_presets-XXXXXX")
            : QDir::temp().filePath(QStringLiteral("fuzz_presets-XXXXXX")));
    if (!dir.isValid())
        return 0;
    const QString input = dir.filePath(QStringLiteral("presets.xml"));
    const QString saved = dir.filePath(QStringLiteral("saved.xml"));
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    {
        QFile file(input);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
            return 0;
    }

    {
        reports = 0;
        WID_VectoPresetList fromFile(input, nullptr);
        // An unreadable file gives the factory presets: nothing to compare.
        if (reports == 0) {
            QDomDocument document;
            if (document.setContent(bytes)) {
                WID_VectoPresetList fromElement(document.documentElement(), nullptr);
                if (!samePresets(fromFile, fromElement))
                    fail("the file and the document reader differ", fromFile, fromElement);
            }
        }
        if (!fromFile.save(saved))
            return 0;
        WID_VectoPresetList readBack(saved, nullptr);
        if (!samePresets(fromFile, readBack, true))
            fail("a saved list reads back differently", fromFile, readBack);
        // No save on destruction: an unreadable file would be kept as a
        // backup beside itself on every run.
        fromFile.setFileName(QString());
        readBack.setFileName(QString());
    }
    // Whatever a list left behind (backups of unreadable files) goes.
    const QStringList left = QDir(dir.path()).entryList(QDir::Files | QDir::Hidden);
    for (const QString& name : left)
        QFile::remove(dir.filePath(name));
    return 0;
}
