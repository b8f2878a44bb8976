// SPDX-License-Identifier: MIT
// Feeds arbitrary bytes to a preparser as a JSON macro file, then converts a
// sheet that names every member of the file (when it is an object) besides a
// few defaults. Neither the merge nor the conversion may crash or recurse
// without end, whatever the file holds.
#include "fuzz_quiet.h"
#include "host/vorlanebasecore.h"
#include "stylesheet/wid_qstylesheetpreparser.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>

#include <cstddef>
#include <cstdint>
#include <unistd.h>

namespace {

QString macroFilePath()
{
    return QDir::temp().filePath(QStringLiteral("fuzz_jsonmacros_%1.json").arg(::getpid()));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const QString path = [] {
        vwFuzzSilence();
        return macroFilePath();
    }();
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
            return 0;
    }

    QString sheet = QStringLiteral("a { b: $[QCB_BC]; c: $[DPI_SCALE(3)]px; d: $[QTB_TPD]; }\n");
    const QJsonDocument document = QJsonDocument::fromJson(bytes);
    if (document.isObject()) {
        const QStringList names = document.object().keys();
        for (const QString& name : names)
            sheet += QStringLiteral("x { y: $[%1]; z: $[%1(1)]; }\n").arg(name);
    }
    for (bool dark : { false, true }) {
        WID_QStyleSheetPreparser preparser(sheet, dark);
        preparser.mergeFromFile(path);
        preparser.convert();
    }
    return 0;
}
