// SPDX-License-Identifier: MIT
// Cost of icon requests: WID_IconManager::addBlendedIcon (and iconImage) for
// PNG and SVG icons, first and cached, next to QIcon(path) + pixmap() on the
// same files.
//
// "first"  ours: addBlendedIcon after clearCaches() - lookup, Normal and
//                Disabled pixmaps at every screen ratio (1.0 offscreen).
//          Qt:   QIcon(path).pixmap(16 x 16).
// "cached" ours: addBlendedIcon (or iconImage) of a name already built.
//          Qt:   pixmap(16 x 16) again on the same QIcon.
// Qt's pixmap cache is cleared before every first request of either side.
//
// Run plainly for nanoseconds and ratios; under
//   valgrind --tool=callgrind --collect-atstart=yes bench_icons
// (see run-callgrind.sh) each measurement is dumped as its own profile part,
// named after the measurement, for instruction counts.

#include "host/vorlanebasecore.h"
#include "icons/wid_iconmanager.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QIcon>
#include <QPixmapCache>
#include <QTemporaryDir>
#include <QTextStream>

#include <functional>

#include "../vw_callgrind.h"

namespace {

struct Icon
{
    QString kind; // "png" or "svg"
    QString name; // as asked of the manager
    QString path; // the file Qt is given
};

// Mean cost of one op in nanoseconds; setup runs before each op, untimed
// (and not collected under callgrind).
double measure(const QByteArray& label, int repetitions, const std::function<void()>& setup,
    const std::function<void()>& op)
{
    if (RUNNING_ON_VALGRIND) {
        CALLGRIND_ZERO_STATS;
        for (int i = 0; i < repetitions; ++i) {
            if (setup) {
                CALLGRIND_TOGGLE_COLLECT;
                setup();
                CALLGRIND_TOGGLE_COLLECT;
            }
            op();
        }
        CALLGRIND_DUMP_STATS_AT((label + " x" + QByteArray::number(repetitions)).constData());
        return 0.0;
    }
    QElapsedTimer timer;
    qint64 total = 0;
    if (setup) {
        for (int i = 0; i < repetitions; ++i) {
            setup();
            timer.start();
            op();
            total += timer.nsecsElapsed();
        }
    } else {
        timer.start();
        for (int i = 0; i < repetitions; ++i)
            op();
        total = timer.nsecsElapsed();
    }
    return double(total) / repetitions;
}

bool copyArtwork(const QString& from, const QString& to)
{
    QDir().mkpath(QFileInfo(to).absolutePath());
    return QFile::copy(from, to);
}

} // namespace

int main(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTextStream out(stdout);

    // A tree of the library's own artwork with PNG-only and SVG-only icons,
    // so that each kind is really loaded from its own format.
    QTemporaryDir dir;
    const QString source = QStringLiteral(VW_SOURCE_RESOURCES "/icons/");
    const QString root = dir.path() + QStringLiteral("/resources");
    QList<Icon> icons;
    for (const char* name :
        { "toolbar/add", "toolbar/delete", "toolproperties/lockratio", "UI/arrow_down" }) {
        const QString png = QStringLiteral("png/") + QLatin1String(name) + QStringLiteral(".png");
        const QString svg = QStringLiteral("svg/") + QLatin1String(name) + QStringLiteral(".svg");
        if (!copyArtwork(source + QLatin1String(name) + ".png", root + "/icons/" + png)
            || !copyArtwork(source + QLatin1String(name) + ".svg", root + "/icons/" + svg)) {
            out << "missing artwork below " << source << "\n";
            return 1;
        }
        icons.append({ QStringLiteral("png"), png, root + "/icons/" + png });
        icons.append({ QStringLiteral("svg"), svg, root + "/icons/" + svg });
    }
    VorlaneBaseCore::setResourceRoot(root);
    WID_IconManager* manager = WID_IconManager::instance();
    const QSize size(16, 16);

    // Warm-up: plugins, fonts and the first-use paths of both sides.
    for (const Icon& icon : std::as_const(icons)) {
        manager->addBlendedIcon(icon.name);
        QIcon(icon.path).pixmap(size);
    }

    const int firstRepetitions = RUNNING_ON_VALGRIND ? 5 : 200;
    const int cachedRepetitions = RUNNING_ON_VALGRIND ? 200 : 20000;

    out << "kind icon                              ours first  Qt first   ratio | ours cached  Qt cached  "
           "ratio"
           " | iconImage cached  ratio   (ns per request)\n";
    QMap<QString, QList<double>> sums;
    for (const Icon& icon : std::as_const(icons)) {
        const QByteArray tag = (icon.kind + QLatin1Char(' ') + icon.name).toUtf8();
        const auto clearAll = [manager] {
            manager->clearCaches();
            QPixmapCache::clear();
        };
        const double oursFirst = measure(
            "ours first " + tag, firstRepetitions, clearAll, [&] { manager->addBlendedIcon(icon.name); });
        const double qtFirst
            = measure("qt first " + tag, firstRepetitions, clearAll, [&] { QIcon(icon.path).pixmap(size); });

        manager->addBlendedIcon(icon.name);
        manager->iconImage(icon.name, 1.0, QSize());
        const QIcon qtIcon(icon.path);
        qtIcon.pixmap(size);
        const double oursCached = measure(
            "ours cached " + tag, cachedRepetitions, nullptr, [&] { manager->addBlendedIcon(icon.name); });
        const double imageCached = measure("ours image cached " + tag, cachedRepetitions, nullptr,
            [&] { manager->iconImage(icon.name, 1.0, QSize()); });
        const double qtCached
            = measure("qt cached " + tag, cachedRepetitions, nullptr, [&] { qtIcon.pixmap(size); });

        if (RUNNING_ON_VALGRIND)
            continue;
        out << qSetFieldWidth(5) << Qt::left << icon.kind << qSetFieldWidth(32) << icon.name
            << qSetFieldWidth(0) << Qt::right;
        out << QString::asprintf(" %10.0f %10.0f %6.2f | %11.0f %10.0f %6.2f | %16.0f %6.2f\n", oursFirst,
            qtFirst, oursFirst / qtFirst, oursCached, qtCached, oursCached / qtCached, imageCached,
            imageCached / qtCached);
        QList<double>& sum = sums[icon.kind];
        sum.resize(5);
        sum[0] += oursFirst;
        sum[1] += qtFirst;
        sum[2] += oursCached;
        sum[3] += qtCached;
        sum[4] += imageCached;
    }
    if (RUNNING_ON_VALGRIND)
        return 0;
    out << "\nby kind (ours / Qt): goal first <= 2.00, cached <= 1.00\n";
    for (auto it = sums.cbegin(); it != sums.cend(); ++it) {
        const QList<double>& s = it.value();
        out << QString::asprintf("%s  first %.2f   cached %.2f   iconImage cached %.2f\n",
            qPrintable(it.key()), s[0] / s[1], s[2] / s[3], s[4] / s[3]);
    }
    return 0;
}
