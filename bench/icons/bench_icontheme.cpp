// SPDX-License-Identifier: MIT
// Icon requests over a whole installed icon theme, as a host makes them:
// every PNG and SVG file of the theme is asked for once by name ("first"),
// then once more ("again"), and then names that exist nowhere ("missing"),
// each request followed by taking the pixmap a widget would paint. One side
// per process, so that the peak memory is that side's own:
//   bench_icontheme --side ours|qt --ratio 1|2 [--keep] [--budget BYTES] [--every K] THEME_DIR
//   bench_icontheme [--every K] --count THEME_DIR   (how many files a run requests)
//   bench_icontheme --per-image NAME THEME_DIR       (memory per cached image)
// ours: WID_IconManager::addBlendedIcon(name relative to THEME_DIR, added as
//       a search directory), then icon.pixmap(logical size).
// qt:   QIcon(path).pixmap(logical size), QIcon's own engines and QPixmapCache.
// --keep holds every returned icon to the end, as a host whose windows show
// them all would. The logical size is the size folder's (16 for scalable).
// The screens' device pixel ratio is set with QT_SCALE_FACTOR before the
// application starts. See run-icontheme.sh.

#include "icons/wid_iconmanager.h"
#include "../vw_callgrind.h"

#include <QApplication>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QIcon>
#include <QLoggingCategory>
#include <QRegularExpression>
#include <QTextStream>

#include <ctime>
#include <functional>

#include <sys/resource.h>

namespace {

struct Request
{
    QString name; // relative to the theme folder
    QString path;
    QSize size;
};

double cpuSeconds()
{
    timespec now {};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
}

double peakMegabytes()
{
    rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_maxrss) / 1024.0;
}

double currentMegabytes()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return 0.0;
    const qint64 pages = statm.readAll().split(' ').value(1).toLongLong();
    return double(pages) * 4096.0 / (1024.0 * 1024.0);
}

#ifndef VW_BENCH_WITHOUT_BUDGET
// --per-image NAME: one file of the theme asked for through iconImage() at
// 200 ratios (1.00 to 2.99), 128 x 128 logical pixels, every image kept (no
// budget): the resident memory gained against the pixel bytes the cache holds.
int perImage(const QString& theme, const QString& name, QTextStream& out)
{
    WID_IconManager* manager = WID_IconManager::instance();
    manager->addSearchDirectory(theme);
    manager->setCacheBudget(0);
    const QSize size(128, 128);
    // The loaders' first-use costs (image plugins, the SVG module) are not the images'.
    if (manager->iconImage(name, 1.0, size).isNull()) {
        out << "cannot read " << name << "\n";
        return 1;
    }
    manager->clearCaches();
    const double before = currentMegabytes();
    for (int i = 0; i < 200; ++i)
        manager->iconImage(name, 1.0 + i / 100.0, size);
    const double gained = currentMegabytes() - before;
    const double held = double(manager->cacheCost()) / (1024.0 * 1024.0);
    out << QString::asprintf("  %-52s %6.1f MB resident gained for %6.1f MB of pixels held = %.2f x "
                             "(200 images)\n",
        qPrintable(name), gained, held, gained / held);
    return 0;
}
#endif

} // namespace

int main(int argc, char* argv[])
{
    QString side = QStringLiteral("ours");
    QString ratio = QStringLiteral("1");
    QString theme;
    bool keep = false;
    bool countOnly = false;
    QString perImageName;
    qint64 budget = -1;
    int every = 1;
    for (int i = 1; i < argc; ++i) {
        const QString arg = QString::fromLocal8Bit(argv[i]);
        if (arg == QLatin1String("--side") && i + 1 < argc)
            side = QString::fromLocal8Bit(argv[++i]);
        else if (arg == QLatin1String("--ratio") && i + 1 < argc)
            ratio = QString::fromLocal8Bit(argv[++i]);
        else if (arg == QLatin1String("--budget") && i + 1 < argc)
            budget = QString::fromLocal8Bit(argv[++i]).toLongLong();
        else if (arg == QLatin1String("--every") && i + 1 < argc)
            every = qMax(1, QString::fromLocal8Bit(argv[++i]).toInt());
        else if (arg == QLatin1String("--keep"))
            keep = true;
        else if (arg == QLatin1String("--count"))
            countOnly = true;
        else if (arg == QLatin1String("--per-image") && i + 1 < argc)
            perImageName = QString::fromLocal8Bit(argv[++i]);
        else
            theme = arg;
    }
    if (theme.isEmpty()) {
        QTextStream(stderr) << "usage: bench_icontheme --side ours|qt --ratio 1|2 [--keep] [--budget BYTES] "
                               "THEME_DIR\n";
        return 2;
    }
    qputenv("QT_SCALE_FACTOR", ratio.toLatin1());
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTextStream out(stdout);
    // The missing names are reported on every request; keep them off the
    // output (they are still made and handed to the message handler).
    QLoggingCategory::setFilterRules(QStringLiteral("vorlane.messages=false"));
#ifndef VW_BENCH_WITHOUT_BUDGET
    if (!perImageName.isEmpty())
        return perImage(theme, perImageName, out);
#endif

    QList<Request> requests;
    const QRegularExpression sizeFolder(QStringLiteral("^(\\d+)x\\d+/"));
    QDirIterator files(theme, { QStringLiteral("*.png"), QStringLiteral("*.svg") }, QDir::Files,
        QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString path = files.next();
        const QString name = path.mid(theme.size() + 1);
        if (name.startsWith(QLatin1String("cursors/")))
            continue;
        const QRegularExpressionMatch match = sizeFolder.match(name);
        const int edge = match.hasMatch() ? match.captured(1).toInt() : 16;
        requests.append({ name, path, QSize(edge, edge) });
    }
    std::sort(
        requests.begin(), requests.end(), [](const Request& a, const Request& b) { return a.name < b.name; });
    // --every K: every K-th file only, for slow runs under callgrind.
    if (every > 1) {
        QList<Request> sample;
        for (qsizetype i = 0; i < requests.size(); i += every)
            sample.append(requests.at(i));
        requests = sample;
    }
    if (countOnly) {
        out << requests.size() << "\n";
        return 0;
    }
    if (requests.isEmpty()) {
        out << "no PNG or SVG files below " << theme << "\n";
        return 1;
    }

    const double baseline = currentMegabytes();
    QList<QIcon> kept;
    WID_IconManager* manager = nullptr;
    std::function<QIcon(const Request&)> request;
    // Set-up counts as part of the first pass.
    // Under callgrind each pass is dumped as a part of its own (set-up in the
    // first), with the instructions of every thread.
    CALLGRIND_ZERO_STATS;
    const double setupStart = cpuSeconds();
    if (side == QLatin1String("ours")) {
        manager = WID_IconManager::instance();
        manager->addSearchDirectory(theme);
#ifndef VW_BENCH_WITHOUT_BUDGET
        if (budget >= 0)
            manager->setCacheBudget(budget);
#endif
        request = [manager](const Request& r) { return manager->addBlendedIcon(r.name); };
    } else {
        request = [](const Request& r) { return QIcon(r.path); };
    }
    const double setup = cpuSeconds() - setupStart;

    const auto pass = [&](const QList<Request>& list, bool hold, qint64* nullCount) {
        QElapsedTimer wall;
        wall.start();
        const double start = cpuSeconds();
        for (const Request& r : list) {
            const QIcon icon = request(r);
            const QPixmap pixmap = icon.pixmap(r.size);
            if (pixmap.isNull())
                ++*nullCount;
            if (hold)
                kept.append(icon);
        }
        return std::make_pair(cpuSeconds() - start, double(wall.nsecsElapsed()) / 1e9);
    };

    qint64 nulls = 0;
    const auto first = pass(requests, keep, &nulls);
    CALLGRIND_DUMP_STATS_AT("first");
    const double firstPeak = peakMegabytes();
    const double afterFirst = currentMegabytes();
    qint64 againNulls = 0;
    CALLGRIND_ZERO_STATS;
    const auto again = pass(requests, false, &againNulls);
    CALLGRIND_DUMP_STATS_AT("again");

    QList<Request> missing;
    for (int i = 0; i < 1000; ++i) {
        const QString name = QStringLiteral("actions/missing-%1.png").arg(i % 100);
        missing.append({ name, theme + QLatin1Char('/') + name, QSize(16, 16) });
    }
    qint64 missingNulls = 0;
    CALLGRIND_ZERO_STATS;
    const auto misses = pass(missing, false, &missingNulls);
    CALLGRIND_DUMP_STATS_AT("missing");

    const double n = double(requests.size());
    out << QString::asprintf("side %s, ratio %s%s, %lld files (%s)\n", qPrintable(side), qPrintable(ratio),
        keep ? ", every icon kept" : "", qlonglong(requests.size()), qPrintable(theme));
    out << QString::asprintf("  set-up                 %10.1f us CPU (once)\n", setup * 1e6);
    out << QString::asprintf("  first request          %10.1f us CPU per file, %8.1f us wall per file "
                             "(total / %lld files); %lld null pixmaps\n",
        (first.first + setup) / n * 1e6, first.second / n * 1e6, qlonglong(requests.size()),
        qlonglong(nulls));
    out << QString::asprintf("  second request         %10.1f us CPU per file (total / %lld files)\n",
        again.first / n * 1e6, qlonglong(requests.size()));
    out << QString::asprintf("  missing name           %10.1f us CPU per request (total / 1000 requests of "
                             "100 names)\n",
        misses.first / 1000.0 * 1e6);
    out << QString::asprintf(
        "  peak memory            %10.1f MB resident (peak of the process; %.1f MB before "
        "the first request)\n",
        firstPeak, baseline);
    out << QString::asprintf("  after the first pass   %10.1f MB resident\n", afterFirst);
#ifndef VW_BENCH_WITHOUT_BUDGET
    if (manager) {
        out << QString::asprintf("  cache                  %10.1f MB of pixels held (budget %s)\n",
            double(manager->cacheCost()) / (1024.0 * 1024.0),
            manager->cacheBudget() ? qPrintable(
                QString::asprintf("%.0f MiB", double(manager->cacheBudget()) / (1024.0 * 1024.0)))
                                   : "unbounded");
    }
#endif
    Q_UNUSED(budget);
    return 0;
}
