// SPDX-License-Identifier: MIT
// Cost of WID_Util's dialog-scaling walk on a generated dialog of 100, 1,000
// and 10,000 rows. A row is a label, a line edit and a spin box in a row
// layout; ten rows share an inner group box, ten inner group boxes an outer
// one, so every widget sits three layouts deep.
//
// For each size the benchmark measures, on fresh dialogs:
//   "build"    what the host pays anyway: creating the widgets and layouts
//              (the reference the walk is set against);
//   "walk"     WID_Util::adjustDlgLayout(dialog), the plain form;
//   "nested"   WID_Util::adjustDlgExpanding(dialog, ..., scaleNested true),
//              the form WID_Dialog uses, which also scales every layout.
// Every figure is divided by the widgets the walk reaches (labels, line edits,
// spin boxes and group boxes; the dialog itself and Qt's internal children
// of the spin boxes are not counted). The interface scale is 1.5.
//
// Run plainly for nanoseconds per widget; under
//   valgrind --tool=callgrind --instr-atstart=no --collect-atstart=no bench_wid_util
// (see run-callgrind.sh) each measurement is dumped as its own profile part,
// named "<what> <rows> rows <widgets> widgets", for instruction counts.

#include "controls/wid_util.h"
#include "host/vorlanebasecore.h"

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QTextStream>
#include <QVBoxLayout>

#include <memory>

#include "../vw_callgrind.h"

namespace {

const int rowsPerGroup = 10;
const int groupsPerOuter = 10;

// A dialog of `rows` rows; `widgets` receives the number of widgets the walk reaches.
std::unique_ptr<QDialog> buildDialog(int rows, int* widgets)
{
    auto dialog = std::make_unique<QDialog>();
    auto* top = new QVBoxLayout(dialog.get());
    int count = 0;
    QVBoxLayout* outerLayout = nullptr;
    QVBoxLayout* innerLayout = nullptr;
    for (int row = 0; row < rows; ++row) {
        if (row % (rowsPerGroup * groupsPerOuter) == 0) {
            auto* outer = new QGroupBox(QStringLiteral("Section"));
            outerLayout = new QVBoxLayout(outer);
            top->addWidget(outer);
            ++count;
        }
        if (row % rowsPerGroup == 0) {
            auto* inner = new QGroupBox(QStringLiteral("Group"));
            innerLayout = new QVBoxLayout(inner);
            outerLayout->addWidget(inner);
            ++count;
        }
        auto* line = new QHBoxLayout;
        line->addWidget(new QLabel(QStringLiteral("Value")));
        auto* edit = new QLineEdit;
        edit->setMinimumWidth(80);
        line->addWidget(edit);
        auto* spin = new QSpinBox;
        spin->setMaximumWidth(60);
        line->addWidget(spin);
        innerLayout->addLayout(line);
        count += 3;
    }
    dialog->resize(400, 300);
    *widgets = count;
    return dialog;
}

enum class Form { Plain, Nested };

void walk(QDialog* dialog, Form form)
{
    if (form == Form::Plain)
        WID_Util::adjustDlgLayout(dialog);
    else
        WID_Util::adjustDlgExpanding(dialog, QMargins(10, 10, 10, 10), 9, true, false, 0);
}

QByteArray label(const char* what, int rows, int widgets)
{
    return QByteArray(what) + ' ' + QByteArray::number(rows) + " rows " + QByteArray::number(widgets)
        + " widgets";
}

// Under callgrind: one profile part for the build and one per walk form, each
// on a dialog of its own. Building 10,000 rows under full instrumentation takes
// many minutes, so that build runs uninstrumented and the build figure comes
// from the smaller dialogs (it is per widget all the same); deleting the
// dialogs is never instrumented.
void profile(int rows)
{
    int widgets = 0;
    const bool measureBuild = rows <= 1000;
    for (Form form : { Form::Plain, Form::Nested }) {
        if (measureBuild)
            CALLGRIND_START_INSTRUMENTATION;
        CALLGRIND_ZERO_STATS;
        CALLGRIND_TOGGLE_COLLECT;
        std::unique_ptr<QDialog> dialog = buildDialog(rows, &widgets);
        CALLGRIND_TOGGLE_COLLECT;
        if (form == Form::Plain && measureBuild)
            CALLGRIND_DUMP_STATS_AT(label("build", rows, widgets).constData());
        if (!measureBuild)
            CALLGRIND_START_INSTRUMENTATION;
        CALLGRIND_ZERO_STATS;
        CALLGRIND_TOGGLE_COLLECT;
        walk(dialog.get(), form);
        CALLGRIND_TOGGLE_COLLECT;
        CALLGRIND_DUMP_STATS_AT(label(form == Form::Plain ? "walk" : "nested", rows, widgets).constData());
        CALLGRIND_STOP_INSTRUMENTATION;
    }
}

// Nanoseconds per widget, the best of `repetitions` fresh dialogs.
void time(QTextStream& out, int rows, int repetitions)
{
    qint64 best[3] = { -1, -1, -1 };
    int widgets = 0;
    QElapsedTimer timer;
    for (int i = 0; i < repetitions; ++i) {
        for (Form form : { Form::Plain, Form::Nested }) {
            timer.start();
            std::unique_ptr<QDialog> dialog = buildDialog(rows, &widgets);
            const qint64 build = timer.nsecsElapsed();
            timer.start();
            walk(dialog.get(), form);
            const qint64 walked = timer.nsecsElapsed();
            const int slot = form == Form::Plain ? 1 : 2;
            if (best[0] < 0 || build < best[0])
                best[0] = build;
            if (best[slot] < 0 || walked < best[slot])
                best[slot] = walked;
        }
    }
    out << QString::asprintf(
        "%6d rows %6d widgets   build %8.0f ns/widget   walk %7.0f ns/widget   nested %7.0f "
        "ns/widget   walk/build %.3f\n",
        rows, widgets, double(best[0]) / widgets, double(best[1]) / widgets, double(best[2]) / widgets,
        double(best[1]) / double(best[0]));
}

} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    VorlaneBaseCore::setInterfaceScale(1.5);
    QTextStream out(stdout);
    const int sizes[] = { 100, 1000, 10000 };
    if (RUNNING_ON_VALGRIND) {
        for (int rows : sizes)
            profile(rows);
        return 0;
    }
    out << "wall clock, best of several fresh dialogs, interface scale 1.5\n";
    for (int rows : sizes)
        time(out, rows, rows >= 10000 ? 3 : 10);
    return 0;
}
