// SPDX-License-Identifier: MIT
// Builds forms of 50, 200 and 1000 rows (label + radio button, check box, or
// label + line edit, in turn) two ways in one run:
//   ours  the XML description parsed into a QDomDocument and built by the
//         gallery's GalleryXmlEditor (WID_XmlEditor): rows, radio groups,
//         label alignment and the first synchronisation from an edited object
//   Qt    QUiLoader loading a .ui text of the same widgets, layouts and groups,
//         with the values of the edited object as properties (line edit texts,
//         checked boxes and radios), so that both forms end in the same state
// Both include parsing their text, and both forms are laid out as show() does
// before it makes a window: every widget polished and the top-level layout
// activated, which asks every widget for its size hint. Building our form
// already does part of that (the page is shown inside its hidden editor widget
// and its labels are aligned by their size hints); a form that nobody lays out
// is not what a host builds. Neither side includes deleting the form. The
// QUiLoader object is made once, outside the measurement. Before measuring,
// the two forms are compared (widgets by kind, texts, checked states, button
// groups); the run stops when they differ.
//
// Note for reading the figures: QUiLoader checks a radio button before it puts
// it into its button group, so Qt's own exclusivity search looks through every
// sibling of the button; that cost grows with the square of the rows and is
// part of the Qt figure. run-callgrind.sh prints it separately.
//
//   bench_xmleditor [repetitions]   median wall-clock and thread CPU time of a
//                                   build, per row, and the ratios
// Under callgrind (run-callgrind.sh) each side builds every form once with
// collection switched on around the build, and each build is dumped as its own
// part labelled "<ours|qt> x<rows>".

#include "galleryxmleditor.h"

#include <QApplication>
#include <QBuffer>
#include <QButtonGroup>
#include <QCheckBox>
#include <QDomDocument>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTextStream>
#include <QUiLoader>
#include <QVBoxLayout>
#include <QWidget>

#include <algorithm>
#include <ctime>
#include <memory>
#include <vector>

#include "../vw_callgrind.h"

namespace {

// Radios come in groups of four.
QString groupOf(int row)
{
    return QStringLiteral("g%1").arg(row / 12);
}

QByteArray description(int rows)
{
    QString xml = QStringLiteral("<editor title='Bench'>");
    for (int row = 0; row < rows; ++row) {
        const QString name = QStringLiteral("r%1").arg(row);
        switch (row % 3) {
        case 0:
            xml += QStringLiteral(
                "<radio name='%1' title='Row %2' group='%3'>"
                "<perform when='synchronise' do='radio' name='choice%3' value='%1'/></radio>")
                       .arg(name)
                       .arg(row)
                       .arg(groupOf(row));
            break;
        case 1:
            xml += QStringLiteral(
                "<attr type='check' name='%1' title='Row %2'><perform when='synchronise' do='sync'/></attr>")
                       .arg(name)
                       .arg(row);
            break;
        default:
            xml += QStringLiteral(
                "<attr type='text' name='%1' title='Row %2'><perform when='synchronise' do='sync'/></attr>")
                       .arg(name)
                       .arg(row);
        }
    }
    return (xml + QStringLiteral("</editor>")).toUtf8();
}

// The edited object: every row has a value to load.
QMap<QString, QString> objectValues(int rows)
{
    QMap<QString, QString> values;
    for (int row = 0; row < rows; ++row) {
        const QString name = QStringLiteral("r%1").arg(row);
        if (row % 3 == 0)
            values[QStringLiteral("choice") + groupOf(row)] = name;
        else
            values[name] = row % 3 == 1 ? QStringLiteral("Y") : QStringLiteral("text %1").arg(row);
    }
    return values;
}

QByteArray uiText(int rows, const QMap<QString, QString>& values)
{
    QString items;
    QStringList groups;
    for (int row = 0; row < rows; ++row) {
        const QString label
            = QStringLiteral("<widget class='QLabel' name='l%1'><property name='text'><string>Row "
                             "%1</string></property></widget>")
                  .arg(row);
        QString widgets;
        switch (row % 3) {
        case 0: {
            const bool chosen
                = values.value(QStringLiteral("choice") + groupOf(row)) == QStringLiteral("r%1").arg(row);
            widgets
                = QStringLiteral(
                    "<item>%1</item><item><widget class='QRadioButton' name='r%2'>%4<attribute "
                    "name='buttonGroup'><string notr='true'>%3</string></attribute></widget></item>")
                      .arg(label)
                      .arg(row)
                      .arg(groupOf(row))
                      .arg(chosen ? QStringLiteral("<property name='checked'><bool>true</bool></property>")
                                  : QString());
            if (!groups.contains(groupOf(row)))
                groups << groupOf(row);
            break;
        }
        case 1:
            widgets = QStringLiteral(
                "<item><widget class='QCheckBox' name='r%1'><property name='text'><string>Row "
                "%1</string></property><property name='checked'><bool>%2</bool></property></widget></item>")
                          .arg(row)
                          .arg(values.value(QStringLiteral("r%1").arg(row)) == QLatin1String("Y")
                                  ? QStringLiteral("true")
                                  : QStringLiteral("false"));
            break;
        default:
            widgets = QStringLiteral("<item>%1</item><item><widget class='QLineEdit' name='r%2'><property "
                                     "name='text'><string>%3</string></property></widget></item>")
                          .arg(label)
                          .arg(row)
                          .arg(values.value(QStringLiteral("r%1").arg(row)).toHtmlEscaped());
        }
        items += QStringLiteral("<item><layout class='QHBoxLayout' name='row%1'>%2</layout></item>")
                     .arg(row)
                     .arg(widgets);
    }
    QString buttonGroups;
    for (const QString& group : qAsConst(groups))
        buttonGroups += QStringLiteral("<buttongroup name='%1'/>").arg(group);
    return QStringLiteral(
        "<?xml version='1.0' encoding='UTF-8'?><ui version='4.0'><class>Form</class>"
        "<widget class='QWidget' name='Form'><layout class='QVBoxLayout' name='page'>%1</layout>"
        "</widget><buttongroups>%2</buttongroups></ui>")
        .arg(items, buttonGroups)
        .toUtf8();
}

// What show() does to a form before it makes a window.
void layOut(QWidget* top)
{
    top->ensurePolished();
    if (QLayout* layout = top->layout())
        layout->activate();
}

struct Ours
{
    std::unique_ptr<QWidget> widget;
    std::unique_ptr<GalleryShape> shape;
    std::unique_ptr<QDomDocument> document;
    std::unique_ptr<GalleryXmlEditor> editor;
};

Ours buildOurs(const QByteArray& text, const QMap<QString, QString>& values)
{
    Ours built;
    built.document = std::make_unique<QDomDocument>();
    built.document->setContent(text);
    built.widget = std::make_unique<QWidget>();
    new QVBoxLayout(built.widget.get());
    built.shape = std::make_unique<GalleryShape>();
    built.shape->reset(values);
    built.editor = std::make_unique<GalleryXmlEditor>(built.widget.get(), built.shape.get());
    QDomElement root = built.document->documentElement();
    built.editor->create(root, false);
    layOut(built.widget.get());
    return built;
}

std::unique_ptr<QWidget> buildQt(QUiLoader& loader, const QByteArray& text)
{
    QBuffer buffer;
    buffer.setData(text);
    buffer.open(QIODevice::ReadOnly);
    std::unique_ptr<QWidget> form(loader.load(&buffer));
    if (form)
        layOut(form.get());
    return form;
}

// What a form holds: widgets by kind, and the values they show.
QStringList formState(const QWidget* form)
{
    QStringList state;
    state << QStringLiteral("labels %1").arg(form->findChildren<QLabel*>().size());
    int checkedRadios = 0;
    const QList<QRadioButton*> radios = form->findChildren<QRadioButton*>();
    for (const QRadioButton* radio : radios)
        checkedRadios += radio->isChecked() ? 1 : 0;
    state << QStringLiteral("radios %1, %2 checked").arg(radios.size()).arg(checkedRadios);
    const QList<QCheckBox*> boxes = form->findChildren<QCheckBox*>();
    for (const QCheckBox* box : boxes)
        state << box->text() + (box->isChecked() ? QStringLiteral(" checked") : QString());
    const QList<QLineEdit*> edits = form->findChildren<QLineEdit*>();
    for (const QLineEdit* edit : edits)
        state << edit->objectName() + QStringLiteral(" = ") + edit->text();
    state << QStringLiteral("button groups %1").arg(form->findChildren<QButtonGroup*>().size());
    state.sort();
    return state;
}

// CPU time of this thread in milliseconds: unlike the wall clock it leaves out
// the time that other processes of a busy machine take.
double threadCpuMs()
{
    timespec now {};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return now.tv_sec * 1e3 + now.tv_nsec / 1e6;
}

struct Times
{
    std::vector<double> wall;
    std::vector<double> cpu;
};

// Times one build; the form is deleted after the clocks have stopped.
template <typename Build> void timeOnce(Times& times, Build build)
{
    QElapsedTimer clock;
    const double cpuStart = threadCpuMs();
    clock.start();
    const auto built = build();
    times.wall.push_back(clock.nsecsElapsed() / 1e6);
    times.cpu.push_back(threadCpuMs() - cpuStart);
}

double median(std::vector<double> times)
{
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const int repetitions = argc > 1 ? qMax(1, QByteArray(argv[1]).toInt()) : 5;
    QTextStream out(stdout);
    QUiLoader loader;
    const bool underCallgrind = RUNNING_ON_VALGRIND;

    // Warm up both: styles, fonts and plug-ins load on first use.
    {
        const Ours warm = buildOurs(description(30), objectValues(30));
        const auto warmQt = buildQt(loader, uiText(30, objectValues(30)));
        if (!warm.editor->getContentWidget() || !warmQt) {
            out << "bench_xmleditor: a form could not be built" << Qt::endl;
            return 1;
        }
        if (formState(warm.widget.get()) != formState(warmQt.get())) {
            out << "bench_xmleditor: the two forms differ:\n  "
                << formState(warm.widget.get()).join(QStringLiteral("; ")) << "\n  "
                << formState(warmQt.get()).join(QStringLiteral("; ")) << Qt::endl;
            return 1;
        }
    }

    if (!underCallgrind) {
        out << "median time of one build and layout (" << repetitions
            << " builds each, ours and Qt alternating), deletion excluded;\n"
               "wall = wall-clock time, cpu = CPU time of the building thread\n";
        out << QStringLiteral("%1 %2 %3 %4 %5 %6 %7 %8\n")
                   .arg(QStringLiteral("rows"), 6)
                   .arg(QStringLiteral("ours wall ms"), 13)
                   .arg(QStringLiteral("Qt wall ms"), 11)
                   .arg(QStringLiteral("ours wall us/row"), 17)
                   .arg(QStringLiteral("Qt wall us/row"), 15)
                   .arg(QStringLiteral("wall ours/Qt"), 13)
                   .arg(QStringLiteral("cpu us/row ours, Qt"), 20)
                   .arg(QStringLiteral("cpu ours/Qt"), 12);
    }
    for (const int rows : { 50, 200, 1000 }) {
        const QByteArray xml = description(rows);
        const QMap<QString, QString> values = objectValues(rows);
        const QByteArray ui = uiText(rows, values);
        if (underCallgrind) {
            {
                CALLGRIND_TOGGLE_COLLECT;
                const Ours built = buildOurs(xml, values);
                CALLGRIND_TOGGLE_COLLECT;
                CALLGRIND_DUMP_STATS_AT(QByteArray("ours x" + QByteArray::number(rows)).constData());
            }
            {
                CALLGRIND_TOGGLE_COLLECT;
                const auto built = buildQt(loader, ui);
                CALLGRIND_TOGGLE_COLLECT;
                CALLGRIND_DUMP_STATS_AT(QByteArray("qt x" + QByteArray::number(rows)).constData());
            }
            continue;
        }
        // Alternating, so that both sides see the same load on a shared machine.
        Times oursTimes;
        Times qtTimes;
        for (int i = 0; i < repetitions; ++i) {
            timeOnce(oursTimes, [&] { return buildOurs(xml, values); });
            timeOnce(qtTimes, [&] { return buildQt(loader, ui); });
        }
        const double ours = median(oursTimes.wall);
        const double qt = median(qtTimes.wall);
        const double oursCpu = median(oursTimes.cpu);
        const double qtCpu = median(qtTimes.cpu);
        out << QStringLiteral("%1 %2 %3 %4 %5 %6 %7 %8\n")
                   .arg(rows, 6)
                   .arg(ours, 13, 'f', 2)
                   .arg(qt, 11, 'f', 2)
                   .arg(ours * 1000 / rows, 17, 'f', 1)
                   .arg(qt * 1000 / rows, 15, 'f', 1)
                   .arg(ours / qt, 13, 'f', 2)
                   .arg(QStringLiteral("%1, %2")
                            .arg(oursCpu * 1000 / rows, 0, 'f', 1)
                            .arg(qtCpu * 1000 / rows, 0, 'f', 1),
                       20)
                   .arg(oursCpu / qtCpu, 12, 'f', 2);
        out.flush();
    }
    return 0;
}
