// SPDX-License-Identifier: MIT
#include "host/vorlanebasecore.h"
#include "icons/wid_iconmanager.h"
#include "icons/wid_loadpixmap.h"

#include "vw_iconfixture.h"

#include <QApplication>
#include <QLoggingCategory>
#include <QTemporaryDir>
#include <QTest>

#include <atomic>
#include <thread>
#include <vector>

using namespace IconTest;

// The parts of the icon manager documented as usable from any thread, used
// from several at once while the GUI thread builds icons: a bounded stress
// run (a few seconds), meant for the thread sanitizer as well:
//   cmake -B build/tsan -DCMAKE_CXX_FLAGS=-fsanitize=thread ... && ctest -R threads
class tst_WID_IconManagerThreads : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void imageSideFromManyThreads();

private:
    // Holds the generated icons under resources/icons for the whole run, and must outlive every
    // worker thread.
    QTemporaryDir m_dir;
    // Colour of icon i at index i; it is written only in initTestCase, then read by the workers
    // and the GUI thread without locking.
    QList<QColor> m_colors;
};

namespace {

constexpr int iconCount = 8;
constexpr int workerCount = 4;
constexpr int rounds = 1000;

QString nameOf(int i)
{
    // Every icon is asked for by a ".png" name, though the odd-numbered ones exist only as SVG, so
    // the lookup has to fall back from the name given.
    return QStringLiteral("set/icon%1.png").arg(i);
}

// The name of the file that is really there.
QString fileNameOf(int i)
{
    return QStringLiteral("set/icon%1.%2").arg(i).arg(i % 2 ? QStringLiteral("svg") : QStringLiteral("png"));
}

QRgb centre(const QImage& image)
{
    // Converted to straight ARGB32 so the value compares directly with QColor::rgb() of an opaque
    // colour.
    return image.convertToFormat(QImage::Format_ARGB32).pixel(image.width() / 2, image.height() / 2);
}

} // namespace

void tst_WID_IconManagerThreads::initTestCase()
{
    QVERIFY(m_dir.isValid());
    // Half PNG, half SVG, each of its own colour.
    for (int i = 0; i < iconCount; ++i) {
        // The hues are spread in steps of 360 / 8 = 45 degrees, so each icon has a distinct centre
        // colour.
        const QColor color = QColor::fromHsv(i * 360 / iconCount, 255, 255);
        m_colors.append(color);
        const QString base = m_dir.path() + QStringLiteral("/resources/icons/set/icon%1").arg(i);
        QVERIFY(i % 2 ? writeSvg(base + ".svg", QSize(16, 16), color)
                      : writePng(base + ".png", QSize(16, 16), color));
    }
    VorlaneBaseCore::setResourceRoot(m_dir.path() + QStringLiteral("/resources"));
    // "Icon not found" for the missing name, many times over.
    QLoggingCategory::setFilterRules(QStringLiteral("vorlane.messages=false"));
}

void tst_WID_IconManagerThreads::cleanupTestCase()
{
    VorlaneBaseCore::resetToDefaults();
}

void tst_WID_IconManagerThreads::imageSideFromManyThreads()
{
    WID_IconManager* shared = WID_IconManager::instance();
    // Workers only count failures; the single check on this total comes after the join.
    std::atomic<int> wrong { 0 };
    // Set to the worker count before any thread starts, so the GUI loop below cannot see zero
    // before the workers have run.
    std::atomic<int> running { workerCount };

    const auto work = [&](int seed) {
        // Each worker also has a manager of its own.
        WID_IconManager own;
        // Each worker gets its own start state, so the four call sequences differ from one another
        // yet repeat identically on every run.
        quint32 state = quint32(seed) * 2654435761u + 1;
        const auto next = [&state](int bound) {
            state = state * 1664525u + 1013904223u;
            // A linear congruential step; the low 8 bits are dropped because their cycles in such
            // a generator are short.
            return int((state >> 8) % quint32(bound));
        };
        for (int round = 0; round < rounds; ++round) {
            const int i = next(iconCount);
            const double ratio = next(2) ? 2.0 : 1.0;
            const QSize size = next(2) ? QSize(16, 16) : QSize();
            // Three rounds in four use the shared instance and the rest use the worker's own one,
            // so both the contended caches and the private caches are exercised.
            WID_IconManager* manager = next(4) ? shared : &own;
            const QImage image = manager->iconImage(nameOf(i), ratio, size);
            // Whether 16x16 or no size is passed, the files are 16 pixels wide, so the width must
            // be 16 times the ratio: 16 at 1.0, 32 at 2.0.
            if (image.isNull() || image.width() != int(16 * ratio) || centre(image) != m_colors.at(i).rgb())
                ++wrong;
            switch (next(16)) {
            case 0:
                manager->clearCaches();
                break;
            case 1:
                // A budget of 0 or 4096 bytes forces evictions while other threads are reading the
                // same cache.
                manager->setCacheBudget(next(2) ? 4096 : 0);
                break;
            case 2:
                if (!manager->iconImage(QStringLiteral("set/none.png"), 1.0, QSize()).isNull())
                    ++wrong;
                break;
            case 3:
                if (manager->iconImageMonochrome(nameOf(i), ratio, size).isNull())
                    ++wrong;
                break;
            case 4:
                if (!manager->iconFileName(fileNameOf(i), false).endsWith(fileNameOf(i)))
                    ++wrong;
                // Nothing here changes the extension, so the manager stays in dark mode and the
                // candidates are just the SVG name and the PNG name.
                if (manager->allIconNames(nameOf(i)).size() != 2 || !manager->isDarkMode())
                    ++wrong;
                break;
            case 5:
                // Directories s0 to s2 are never created; adding them only changes the search list
                // that other threads are walking.
                manager->addSearchDirectory(m_dir.path() + QStringLiteral("/s%1").arg(next(3)));
                manager->clearCachedIcon(nameOf(i));
                break;
            case 6:
                // The file loader is called straight from a worker thread, on the path the manager
                // resolved.
                if (centre(WID_LoadImageFromFile(manager->iconFileName(fileNameOf(i), false), ratio))
                    != m_colors.at(i).rgb())
                    ++wrong;
                break;
            default:
                break;
            }
        }
        --running;
    };

    std::vector<std::thread> workers;
    for (int t = 0; t < workerCount; ++t)
        workers.emplace_back(work, t);
    // Meanwhile the GUI thread builds icons through the same caches.
    int built = 0;
    // The GUI thread keeps building icons until the last worker finishes, so its work overlaps
    // theirs for the whole run.
    while (running.load() > 0) {
        const int i = built % iconCount;
        const QIcon icon = shared->addBlendedIcon(nameOf(i));
        if (icon.isNull() || centre(icon.pixmap(QSize(16, 16), 1.0).toImage()) != m_colors.at(i).rgb())
            ++wrong;
        // Every fifth icon is dropped again, so later rounds rebuild it while workers may be
        // filling the same entry.
        if (built % 5 == 0)
            shared->clearCachedIcon(nameOf(i));
        ++built;
    }
    for (std::thread& worker : workers)
        worker.join();
    // Workers may have left the shared singleton with a budget of 0 or 4096; it is set to 32 MiB
    // so it does not stay that way for the rest of the process.
    shared->setCacheBudget(32 * 1024 * 1024);

    QCOMPARE(wrong.load(), 0);
    // Confirms the GUI side ran at least once alongside the workers.
    QVERIFY(built > 0);
}

QTEST_MAIN(tst_WID_IconManagerThreads)
#include "tst_wid_iconmanager_threads.moc"
