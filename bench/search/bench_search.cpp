// SPDX-License-Identifier: MIT
// What a host pays for searchable preferences.
//
// 1. "init": WID_WidgetHighlighter::init over a paged dialog of 100, 1,000
//    and 10,000 controls (10 pages of group boxes holding check boxes, radio
//    buttons and labels, next to as many spin boxes that are not collected).
//    Building the dialog is timed separately: it is the host's own cost and
//    puts the walk's share in proportion. "reach" visits every widget of the
//    pages and reads its class and visibility, collecting nothing: the
//    dialog's own part of any walk (its widgets spread over memory as the
//    host made them), run after init so that init does not find the dialog
//    warmed by it; "ours" is init minus reach. "re-init" walks the same
//    dialog a second time. Figures per dialog and per control.
//
// 2. "keystroke": refiltering 10,000 entries as "grid size 4" is typed, one
//    keystroke at a time. Ours: the popup field's refilter (words anywhere,
//    any order, without regard to case) into its string-list model. Peer: a
//    QSortFilterProxyModel over a QStringListModel of the same entries, with
//    filterAcceptsRow() testing the same predicate, invalidated per
//    keystroke. Both sides end with the offered row count read, as a popup
//    would. Figures per keystroke (median of the runs) and per entry.
//
// Under callgrind, bench/search/run-callgrind.sh gives the instructions (and
// simulated cache misses) per control of reach, init and re-init instead.
//
// Runs on any platform plugin; set QT_QPA_PLATFORM=offscreen without a
// display. Release builds give the figures that matter.

#include "host/vorlanebasecore.h"
#include "search/wid_searchlineeditwithpopup.h"
#include "search/wid_widgethighlighter.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QCheckBox>
#include <QCompleter>
#include <QElapsedTimer>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QRadioButton>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSortFilterProxyModel>
#include <QSpinBox>
#include <QStackedWidget>
#include <QStringListModel>
#include <QVBoxLayout>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

#include <sys/resource.h>

#include "../vw_callgrind.h"

namespace {

const QStringList vocabulary = { QStringLiteral("grid"), QStringLiteral("size"), QStringLiteral("snap"),
    QStringLiteral("show"), QStringLiteral("rulers"), QStringLiteral("guides"), QStringLiteral("colour"),
    QStringLiteral("width"), QStringLiteral("height"), QStringLiteral("auto"), QStringLiteral("indent"),
    QStringLiteral("tabs"), QStringLiteral("wrap"), QStringLiteral("lines"), QStringLiteral("font"),
    QStringLiteral("Scale"), QStringLiteral("Preview"), QStringLiteral("Export"), QStringLiteral("Import"),
    QStringLiteral("Units"), QStringLiteral("Margins"), QStringLiteral("Border"), QStringLiteral("Shadow"),
    QStringLiteral("Opacity"), QStringLiteral("Spacing"), QStringLiteral("Default"),
    QStringLiteral("Custom") };

QString caption(QRandomGenerator& random, int number)
{
    QString text;
    for (int i = 0; i < 3; ++i)
        text += vocabulary.at(int(random.bounded(vocabulary.size()))) + QLatin1Char(' ');
    return text + QString::number(number);
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.at(values.size() / 2);
}

// A preferences dialog's pages: 10 pages, group boxes of 10 controls each.
struct Dialog
{
    explicit Dialog(int controls)
    {
        QRandomGenerator random(42);
        const int pages = 10;
        for (int p = 0; p < pages; ++p) {
            list.addItem(QStringLiteral("Page %1").arg(p));
            auto* page = new QWidget;
            auto* pageLayout = new QVBoxLayout(page);
            const int onPage = controls / pages;
            for (int g = 0; g * 10 < onPage; ++g) {
                auto* group = new QGroupBox(QStringLiteral("Group %1").arg(g), page);
                auto* groupLayout = new QVBoxLayout(group);
                for (int c = g * 10; c < std::min(onPage, g * 10 + 10); ++c) {
                    const QString text = caption(random, p * onPage + c);
                    QWidget* control = nullptr;
                    switch (c % 3) {
                    case 0:
                        control = new QCheckBox(text, group);
                        break;
                    case 1:
                        control = new QRadioButton(text, group);
                        break;
                    default:
                        control = new QLabel(text, group);
                        break;
                    }
                    groupLayout->addWidget(control);
                    groupLayout->addWidget(new QSpinBox(group));
                }
                pageLayout->addWidget(group);
            }
            stack.addWidget(page);
        }
        QObject::connect(&list, SIGNAL(currentRowChanged(int)), &stack, SLOT(setCurrentIndex(int)));
    }

    QListWidget list;
    QStackedWidget stack;
};

// The proxy model peer: the popup's predicate in filterAcceptsRow().
class WordsProxy : public QSortFilterProxyModel
{
public:
    void setText(const QString& text)
    {
        static const QRegularExpression whiteSpace(QStringLiteral("\\s+"));
        words = text.split(whiteSpace, Qt::SkipEmptyParts);
        invalidateFilter();
    }

protected:
    bool filterAcceptsRow(int row, const QModelIndex& parent) const override
    {
        const QString entry = sourceModel()->index(row, 0, parent).data().toString();
        return std::all_of(words.cbegin(), words.cend(),
            [&entry](const QString& word) { return entry.indexOf(word, 0, Qt::CaseInsensitive) != -1; });
    }

private:
    QStringList words;
};

// Gives the benchmark the popup field's refilter, as a user's edit would.
class Field : public WID_SearchLineEditWithPopup
{
public:
    using WID_SearchLineEditWithPopup::updateSearchList;
};

// The dialog's own part of any walk over it: reaching every widget below
// every page, depth first, and reading what a walk must read of each (its
// class and whether it is hidden). No text, no entries.
int reachWidgets(const QStackedWidget& stack)
{
    int reached = 0;
    std::vector<const QWidget*> pending;
    auto pushChildren = [&pending](const QWidget* parent) {
        for (const QObject* child : parent->children()) {
            if (child->isWidgetType())
                pending.push_back(static_cast<const QWidget*>(child));
        }
    };
    for (int i = 0; i < stack.count(); ++i) {
        pushChildren(stack.widget(i));
        while (!pending.empty()) {
            const QWidget* widget = pending.back();
            pending.pop_back();
            if (!widget->isHidden() && widget->metaObject() != &QStackedWidget::staticMetaObject)
                ++reached;
            pushChildren(widget);
        }
    }
    return reached;
}

long pageFaults()
{
    rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_minflt + usage.ru_majflt;
}

void benchInit()
{
    std::printf("init: WID_WidgetHighlighter::init over 10 pages (median of the runs)\n"
                "  reach: visiting every widget of the pages without collecting anything, the dialog's\n"
                "  own part of any walk; ours: init minus reach. Page faults are minor faults per init.\n");
    std::printf("  %8s %5s %10s %9s %9s %10s %7s %11s %11s %11s\n", "controls", "runs", "build ms",
        "reach ms", "init ms", "re-init ms", "faults", "reach us/c", "init us/c", "ours us/c");
    for (const int controls : { 100, 1000, 10000 }) {
        const int runs = controls >= 10000 ? 5 : controls >= 1000 ? 15 : 51;
        std::vector<double> build;
        std::vector<double> reach;
        std::vector<double> walk;
        std::vector<double> again;
        std::vector<double> faults;
        int entries = 0;
        int reached = 0;
        for (int run = 0; run < runs; ++run) {
            QElapsedTimer timer;
            timer.start();
            Dialog dialog(controls);
            build.push_back(timer.nsecsElapsed() / 1e6);

            Field field;
            WID_WidgetHighlighter highlighter(nullptr);
            const long faultsBefore = pageFaults();
            timer.restart();
            highlighter.init(&field, &dialog.list, &dialog.stack);
            walk.push_back(timer.nsecsElapsed() / 1e6);
            faults.push_back(double(pageFaults() - faultsBefore));
            entries = field.completer()->model()->rowCount();

            // After init, so that init does not find the dialog warmed by it.
            timer.restart();
            reached = reachWidgets(dialog.stack);
            reach.push_back(timer.nsecsElapsed() / 1e6);

            // The same walk again, the dialog now warm in the caches.
            WID_WidgetHighlighter second(nullptr);
            timer.restart();
            second.init(&field, &dialog.list, &dialog.stack);
            again.push_back(timer.nsecsElapsed() / 1e6);
        }
        if (entries != controls)
            std::printf("  (collected %d entries, expected %d)\n", entries, controls);
        if (reached <= controls)
            std::printf("  (reached %d widgets, fewer than the controls)\n", reached);
        const double b = median(build);
        const double r = median(reach);
        const double w = median(walk);
        std::printf("  %8d %5d %10.3f %9.3f %9.3f %10.3f %7.0f %11.3f %11.3f %11.3f\n", controls, runs, b, r,
            w, median(again), median(faults), r * 1000 / controls, w * 1000 / controls,
            (w - r) * 1000 / controls);
    }
}

QByteArray label(const char* what, int controls)
{
    return QByteArray(what) + ' ' + QByteArray::number(controls) + " controls";
}

// Under callgrind (see run-callgrind.sh): one profile part per measurement,
// the dialog built uninstrumented (10,000 controls under full instrumentation
// take many minutes).
void profileInit()
{
    for (const int controls : { 100, 1000, 10000 }) {
        Dialog dialog(controls);
        Field field;
        WID_WidgetHighlighter highlighter(nullptr);
        WID_WidgetHighlighter second(nullptr);
        CALLGRIND_START_INSTRUMENTATION;
        CALLGRIND_ZERO_STATS;
        CALLGRIND_TOGGLE_COLLECT;
        highlighter.init(&field, &dialog.list, &dialog.stack);
        CALLGRIND_TOGGLE_COLLECT;
        CALLGRIND_DUMP_STATS_AT(label("init", controls).constData());
        CALLGRIND_ZERO_STATS;
        CALLGRIND_TOGGLE_COLLECT;
        const int reached = reachWidgets(dialog.stack);
        CALLGRIND_TOGGLE_COLLECT;
        CALLGRIND_DUMP_STATS_AT(label("reach", controls).constData());
        CALLGRIND_ZERO_STATS;
        CALLGRIND_TOGGLE_COLLECT;
        second.init(&field, &dialog.list, &dialog.stack);
        CALLGRIND_TOGGLE_COLLECT;
        CALLGRIND_DUMP_STATS_AT(label("re-init", controls).constData());
        CALLGRIND_STOP_INSTRUMENTATION;
        if (reached <= controls)
            std::printf("reached %d widgets, fewer than the controls\n", reached);
    }
}

void benchKeystrokes()
{
    const int count = 10000;
    QRandomGenerator random(7);
    QStringList entries;
    entries.reserve(count);
    for (int i = 0; i < count; ++i)
        entries << caption(random, i) + QStringLiteral(" - Page %1 [Group %2]").arg(i % 10).arg(i % 17);

    const QString typed = QStringLiteral("grid size 4");
    QStringList texts;
    for (int i = 1; i <= typed.size(); ++i)
        texts << typed.left(i);
    const int runs = 21;

    Field field;
    QElapsedTimer listTimer;
    listTimer.start();
    field.initSearchList(entries);
    const double listMs = listTimer.nsecsElapsed() / 1e6;
    if (!RUNNING_ON_VALGRIND)
        std::printf("\ninitSearchList: %d entries into a new field: %.3f ms\n", count, listMs);
    QAbstractItemModel* ourModel = field.completer()->model();

    QStringListModel source(entries);
    WordsProxy proxy;
    proxy.setSourceModel(&source);
    proxy.rowCount();

    // The same rows on both sides, keystroke by keystroke.
    QList<int> ourRows;
    QList<int> peerRows;
    for (const QString& text : texts) {
        field.updateSearchList(text);
        ourRows << ourModel->rowCount();
        proxy.setText(text);
        peerRows << proxy.rowCount();
    }
    if (ourRows != peerRows)
        std::printf("keystroke: the two sides disagree on the rows offered\n");

    if (RUNNING_ON_VALGRIND) {
        // One profile part per side, the whole typed text each.
        const QByteArray keystrokes = QByteArray::number(texts.size()) + " keystrokes";
        long long sink = 0;
        CALLGRIND_START_INSTRUMENTATION;
        CALLGRIND_ZERO_STATS;
        CALLGRIND_TOGGLE_COLLECT;
        for (const QString& text : texts) {
            field.updateSearchList(text);
            sink += ourModel->rowCount();
        }
        CALLGRIND_TOGGLE_COLLECT;
        CALLGRIND_DUMP_STATS_AT(QByteArray("keystroke-ours " + keystrokes).constData());
        CALLGRIND_ZERO_STATS;
        CALLGRIND_TOGGLE_COLLECT;
        for (const QString& text : texts) {
            proxy.setText(text);
            sink += proxy.rowCount();
        }
        CALLGRIND_TOGGLE_COLLECT;
        CALLGRIND_DUMP_STATS_AT(QByteArray("keystroke-proxy " + keystrokes).constData());
        CALLGRIND_STOP_INSTRUMENTATION;
        if (sink < 0)
            std::printf("?");
        return;
    }

    auto timeTyping = [&](const std::function<int(const QString&)>& keystroke) {
        std::vector<double> perKeystroke;
        for (int run = 0; run < runs; ++run) {
            long long sink = 0;
            QElapsedTimer timer;
            timer.start();
            for (const QString& text : texts)
                sink += keystroke(text);
            perKeystroke.push_back(timer.nsecsElapsed() / 1e3 / texts.size());
            if (sink < 0)
                std::printf("?");
        }
        return median(perKeystroke);
    };
    const double ours = timeTyping([&](const QString& text) {
        field.updateSearchList(text);
        return ourModel->rowCount();
    });
    const double peer = timeTyping([&](const QString& text) {
        proxy.setText(text);
        return proxy.rowCount();
    });

    std::printf("\nkeystroke: refilter %d entries while \"%s\" is typed (%d keystrokes, median of %d runs)\n",
        count, qPrintable(typed), int(texts.size()), runs);
    QStringList offered;
    for (int rows : ourRows)
        offered << QString::number(rows);
    std::printf("  rows offered after each keystroke: %s\n", qPrintable(offered.join(QLatin1Char(' '))));
    std::printf("  %-36s %12.1f us/keystroke %10.1f ns/entry\n", "WID_SearchLineEditWithPopup", ours,
        ours * 1000 / count);
    std::printf("  %-36s %12.1f us/keystroke %10.1f ns/entry\n", "QSortFilterProxyModel (same test)", peer,
        peer * 1000 / count);
    std::printf("  ratio ours / proxy: %.2f\n", ours / peer);
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    // The shipped artwork, for the search field's icons.
    VorlaneBaseCore::setResourceRoot(QStringLiteral(VW_SOURCE_RESOURCES));
    if (RUNNING_ON_VALGRIND) {
        profileInit();
        benchKeystrokes();
        return 0;
    }
    benchInit();
    benchKeystrokes();
    return 0;
}
