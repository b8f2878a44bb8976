// SPDX-License-Identifier: MIT
// Cost of a host's round trip through a preset file: WID_VectoPresetList
// reading the file (constructor) and writing it back (save(fileName)), next to
// the bare DOM work on the same file: read the bytes, QDomDocument::setContent,
// toString(2), write the bytes. Both sides include the file I/O.
//
//   bench_presets [rounds]     (default 15 rounds per figure; median printed)
//
// Printed per preset count (1,000 and 10,000): milliseconds per phase and per
// round trip for each side, microseconds per preset, our cost as a multiple of
// the DOM's, and the 10,000 figure over the 1,000 one (10 x is linear).

#include "presets/wid_vectopreset.h"
#include "presets/wid_vectopresetlist.h"

#include <QCoreApplication>
#include <QDomDocument>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTextStream>

#include <algorithm>
#include <functional>
#include <iterator>
#include <vector>

namespace {

QTextStream& out()
{
    static QTextStream stream(stdout);
    return stream;
}

// Median wall time of one call, in milliseconds.
double medianMs(int rounds, const std::function<void()>& work)
{
    std::vector<double> times;
    for (int i = 0; i < rounds; ++i) {
        QElapsedTimer timer;
        timer.start();
        work();
        times.push_back(timer.nsecsElapsed() / 1e6);
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

// A file of count custom presets with settings texts of a typical length.
bool writePresetFile(const QString& path, int count)
{
    QDomDocument scratch;
    WID_VectoPresetList list(scratch.createElement(QStringLiteral("presets")), nullptr);
    for (int i = 0; i < count; ++i) {
        WID_VectoPreset preset;
        preset.setName(QStringLiteral("Preset %1").arg(i));
        preset.setCurrentSettings(
            QStringLiteral("-strength %1 -detail 0.%2 -smooth 3 -seed %3").arg(i % 10).arg(i % 7).arg(i));
        preset.setDefaultSettings(QStringLiteral("-strength 5 -detail 0.5 -smooth 3"));
        list.modifyPreset(preset);
    }
    return list.save(path);
}

struct Figures
{
    double ourLoad = 0; // WID_VectoPresetList(fileName)
    double ourSave = 0; // save(fileName): text, QSaveFile write, flush to disk, rename
    double domLoad = 0; // read the bytes, QDomDocument::setContent
    double domSave = 0; // toString(2), UTF-8, QFile write
    qint64 bytes = 0;
    double ours() const { return ourLoad + ourSave; }
    double dom() const { return domLoad + domSave; }
};

Figures measure(const QString& dir, int count, int rounds)
{
    const QString input = dir + QStringLiteral("/presets-%1.xml").arg(count);
    const QString ourOutput = dir + QStringLiteral("/ours-%1.xml").arg(count);
    const QString domOutput = dir + QStringLiteral("/dom-%1.xml").arg(count);
    Figures figures;
    if (!writePresetFile(input, count))
        return figures;
    figures.bytes = QFileInfo(input).size();

    bool ok = true;
    figures.ourLoad = medianMs(rounds, [&] {
        WID_VectoPresetList list(input, nullptr);
        ok = std::distance(list.begin(), list.end()) == count && ok;
        list.setFileName(QString()); // nothing to write at its end
    });
    {
        WID_VectoPresetList list(input, nullptr);
        list.setFileName(QString());
        figures.ourSave = medianMs(rounds, [&] { ok = list.save(ourOutput) && ok; });
    }
    figures.domLoad = medianMs(rounds, [&] {
        QFile file(input);
        ok = file.open(QIODevice::ReadOnly) && ok;
        QDomDocument document;
        ok = bool(document.setContent(file.readAll())) && ok;
    });
    {
        QFile file(input);
        ok = file.open(QIODevice::ReadOnly) && ok;
        QDomDocument document;
        ok = bool(document.setContent(file.readAll())) && ok;
        figures.domSave = medianMs(rounds, [&] {
            QFile output(domOutput);
            ok = output.open(QIODevice::WriteOnly | QIODevice::Truncate) && ok;
            ok = output.write(document.toString(2).toUtf8()) > 0 && ok;
        });
    }
    if (!ok)
        figures = Figures();
    return figures;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int rounds = argc > 1 ? qMax(1, QByteArray(argv[1]).toInt()) : 15;
    QTemporaryDir dir;
    if (!dir.isValid())
        return 1;

    out() << "Preset file read + write, median of " << rounds
          << " rounds per phase, wall time in ms per file\n";
    out() << "(ours: constructor + save(fileName), which flushes the file to disk before replacing the old "
             "one;\n"
          << " DOM: read + QDomDocument::setContent, toString(2) + QFile write)\n";
    out() << qSetFieldWidth(8) << "presets" << qSetFieldWidth(9) << "bytes" << qSetFieldWidth(10)
          << "our load"
          << "our save"
          << "DOM load"
          << "DOM save"
          << "ours"
          << "DOM" << qSetFieldWidth(12) << "ours us/p"
          << "DOM us/p" << qSetFieldWidth(10) << "ours/DOM" << qSetFieldWidth(0) << '\n';
    QList<QPair<int, Figures>> results;
    for (int count : { 1000, 10000 }) {
        const Figures f = measure(dir.path(), count, rounds);
        if (f.bytes == 0) {
            out() << "failed to write or read the files for " << count << " presets\n";
            return 1;
        }
        results.append({ count, f });
        const auto ms = [](double v) { return QString::number(v, 'f', 2); };
        out() << qSetFieldWidth(8) << count << qSetFieldWidth(9) << f.bytes << qSetFieldWidth(10)
              << ms(f.ourLoad) << ms(f.ourSave) << ms(f.domLoad) << ms(f.domSave) << ms(f.ours())
              << ms(f.dom()) << qSetFieldWidth(12) << ms(f.ours() * 1000 / count)
              << ms(f.dom() * 1000 / count) << qSetFieldWidth(10) << ms(f.ours() / f.dom())
              << qSetFieldWidth(0) << '\n';
    }
    const Figures& small = results.at(0).second;
    const Figures& large = results.at(1).second;
    out() << "10,000 presets take " << QString::number(large.ours() / small.ours(), 'f', 2)
          << " x the time of 1,000 (ours; load alone "
          << QString::number(large.ourLoad / small.ourLoad, 'f', 2) << " x; DOM "
          << QString::number(large.dom() / small.dom(), 'f', 2) << " x; 10 x is linear)\n";
    return 0;
}
