// SPDX-License-Identifier: MIT
// What a host pays to theme a dialog, next to what Qt then pays to apply the
// result, in one run:
//
//   construct      a preparser for the sheet (its macro map included)
//   convert        expanding the sheet with a preparser made beforehand
//   hostPrepare    both, as a host does it: construct, then convert()
//   firstConvert   construct + convert() right after the interface scale
//                  changed, which drops the expanded variable texts that
//                  conversions share: what the first conversion in a
//                  process costs (less building the style's macro map, once
//                  per process)
//   firstConvertAlone
//                  convert() alone, once, right after a scale change, with
//                  the preparser made beforehand
//   qtApply        Qt applying the expanded sheet: QApplication::setStyleSheet,
//                  then polishing an ordinary 40-widget dialog built for it
//   qtDialogOnly   building and polishing the same dialog without a sheet,
//                  subtracted from qtApply by run-bench.sh
//
// Two sheets, each in the light and the dark style: the library's default
// theme, and a generated sheet of about 1 MB that uses every one of the 487
// style variables many times, with DPI_SCALE and ICON_PATH references among
// them, under distinct selectors.
//
//   bench_wid_stylesheet                 wall time per function
//   bench_wid_stylesheet -callgrind      instructions per function (valgrind)
//   run-bench.sh <build dir>             both, with the ratios

#include "host/vorlanebasecore.h"
#include "stylesheet/wid_qstylesheetpreparser.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDoubleSpinBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QVBoxLayout>

namespace {

QString defaultTheme()
{
    QFile file(QStringLiteral(VW_SOURCE_RESOURCES "/styles/default.qss"));
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromUtf8(file.readAll());
}

// About 1 MB: one rule per style variable and property kind, repeated under
// distinct object names, so that every variable is referenced many times.
QString generatedSheet(const QStringList& variables)
{
    static const char* const properties[]
        = { "color", "background-color", "border-color", "padding", "min-height", "image" };
    QString sheet;
    for (int block = 0; sheet.size() < 1024 * 1024; ++block) {
        for (int i = 0; i < variables.size(); ++i) {
            const QString& name = variables.at(i);
            sheet += QStringLiteral("#panel%1 QWidget#w%2 {\n").arg(block).arg(i);
            sheet += QLatin1String("    ") + QLatin1String(properties[i % 6]) + QLatin1String(": $[") + name
                + QLatin1String("];\n");
            if (i % 5 == 0)
                sheet += QStringLiteral("    margin: $[DPI_SCALE(%1)]px;\n").arg(i % 7);
            if (i % 40 == 0)
                sheet += QStringLiteral("    image: url($[ICON_PATH(UI/check.svg)]);\n");
            sheet += QLatin1String("}\n");
        }
    }
    return sheet;
}

// An ordinary preferences dialog: 40 widgets, counting the dialog and the
// widgets Qt makes inside spin boxes, tabs and tables.
std::unique_ptr<QDialog> dialog()
{
    auto dialog = std::make_unique<QDialog>();
    auto* layout = new QVBoxLayout(dialog.get());
    auto* tabs = new QTabWidget;
    layout->addWidget(tabs);
    auto* page = new QWidget;
    auto* pageLayout = new QVBoxLayout(page);
    for (int g = 0; g < 1; ++g) {
        auto* group = new QGroupBox(QStringLiteral("Group %1").arg(g));
        auto* groupLayout = new QVBoxLayout(group);
        groupLayout->addWidget(new QLabel(QStringLiteral("Name")));
        groupLayout->addWidget(new QLineEdit);
        groupLayout->addWidget(new QSpinBox);
        groupLayout->addWidget(new QDoubleSpinBox);
        groupLayout->addWidget(new QComboBox);
        groupLayout->addWidget(new QCheckBox(QStringLiteral("Check")));
        groupLayout->addWidget(new QRadioButton(QStringLiteral("Radio")));
        pageLayout->addWidget(group);
    }
    pageLayout->addWidget(new QSlider(Qt::Horizontal));
    pageLayout->addWidget(new QLabel(QStringLiteral("Notes")));
    tabs->addTab(page, QStringLiteral("General"));
    tabs->addTab(new QTableWidget(4, 3), QStringLiteral("Table"));
    layout->addWidget(new QPushButton(QStringLiteral("OK")));
    layout->addWidget(new QPushButton(QStringLiteral("Cancel")));
    return dialog;
}

// A scale no earlier round used, also when a function runs twice (a warm-up
// run under callgrind): each round expands the sheet at a scale a little
// above the last, which is the same work.
void useNewScale()
{
    static int round = 0;
    VorlaneBaseCore::setInterfaceScale(1.5 + ++round * 1e-6);
}

void polishAll(QWidget* root)
{
    root->ensurePolished();
    for (QWidget* child : root->findChildren<QWidget*>())
        child->ensurePolished();
}

} // namespace

class bench_WID_StyleSheet : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void construct_data();
    void construct();
    void convert_data();
    void convert();
    void hostPrepare_data();
    void hostPrepare();
    void firstConvert_data();
    void firstConvert();
    void firstConvertAlone_data();
    void firstConvertAlone();
    void qtApply_data();
    void qtApply();
    void qtDialogOnly();

private:
    void addRows();

    QString m_theme;
    QString m_generated;
};

void bench_WID_StyleSheet::initTestCase()
{
    VorlaneBaseCore::setResourceRoot(QStringLiteral(VW_SOURCE_RESOURCES));
    VorlaneBaseCore::setInterfaceScale(1.5);
    m_theme = defaultTheme();
    QVERIFY(!m_theme.isNull());

    QStringList variables;
    const WID_QStyleSheetPreparser names(QString(), false);
    for (const auto& entry : *names.getMacroList()) {
        if (entry.first != QLatin1String("DPI_SCALE") && entry.first != QLatin1String("ICON_PATH"))
            variables.append(entry.first);
    }
    QCOMPARE(variables.size(), 487);
    m_generated = generatedSheet(variables);

    const std::unique_ptr<QDialog> sample = dialog();
    qInfo("dialog: %lld widgets", qlonglong(sample->findChildren<QWidget*>().size() + 1));
    for (const QString& sheet : { m_theme, m_generated }) {
        qInfo("sheet: %s, %lld bytes (UTF-8), %lld references",
            sheet.size() == m_theme.size() ? "theme" : "generated", qlonglong(sheet.toUtf8().size()),
            qlonglong(sheet.count(QLatin1String("$["))));
    }
}

void bench_WID_StyleSheet::addRows()
{
    QTest::addColumn<QString>("sheet");
    QTest::addColumn<bool>("dark");
    QTest::newRow("theme:light") << m_theme << false;
    QTest::newRow("theme:dark") << m_theme << true;
    QTest::newRow("generated:light") << m_generated << false;
    QTest::newRow("generated:dark") << m_generated << true;
}

void bench_WID_StyleSheet::construct_data()
{
    addRows();
}

void bench_WID_StyleSheet::construct()
{
    QFETCH(QString, sheet);
    QFETCH(bool, dark);
    QBENCHMARK
    {
        const WID_QStyleSheetPreparser preparser(sheet, dark);
        Q_UNUSED(preparser);
    }
}

void bench_WID_StyleSheet::convert_data()
{
    addRows();
}

void bench_WID_StyleSheet::convert()
{
    QFETCH(QString, sheet);
    QFETCH(bool, dark);
    WID_QStyleSheetPreparser preparser(sheet, dark);
    qsizetype size = 0;
    QBENCHMARK
    {
        size = preparser.convert().size();
    }
    QVERIFY(size > 0);
}

void bench_WID_StyleSheet::hostPrepare_data()
{
    addRows();
}

void bench_WID_StyleSheet::hostPrepare()
{
    QFETCH(QString, sheet);
    QFETCH(bool, dark);
    qsizetype size = 0;
    QBENCHMARK
    {
        WID_QStyleSheetPreparser preparser(sheet, dark);
        size = preparser.convert().size();
    }
    QVERIFY(size > 0);
}

void bench_WID_StyleSheet::firstConvert_data()
{
    addRows();
}

void bench_WID_StyleSheet::firstConvert()
{
    QFETCH(QString, sheet);
    QFETCH(bool, dark);
    qsizetype size = 0;
    QBENCHMARK
    {
        useNewScale();
        WID_QStyleSheetPreparser preparser(sheet, dark);
        size = preparser.convert().size();
    }
    VorlaneBaseCore::setInterfaceScale(1.5);
    QVERIFY(size > 0);
}

void bench_WID_StyleSheet::firstConvertAlone_data()
{
    addRows();
}

void bench_WID_StyleSheet::firstConvertAlone()
{
    QFETCH(QString, sheet);
    QFETCH(bool, dark);
    qsizetype size = 0;
    useNewScale();
    WID_QStyleSheetPreparser preparser(sheet, dark);
    // Once: a second conversion would find the texts filled.
    QBENCHMARK_ONCE
    {
        size = preparser.convert().size();
    }
    VorlaneBaseCore::setInterfaceScale(1.5);
    QVERIFY(size > 0);
}

void bench_WID_StyleSheet::qtApply_data()
{
    addRows();
}

void bench_WID_StyleSheet::qtApply()
{
    QFETCH(QString, sheet);
    QFETCH(bool, dark);
    const QString expanded = WID_QStyleSheetPreparser(sheet, dark).convert();
    QBENCHMARK
    {
        {
            const std::unique_ptr<QDialog> target = dialog();
            qApp->setStyleSheet(expanded);
            polishAll(target.get());
        }
        // With no widget left this only drops the sheet for the next round.
        qApp->setStyleSheet(QString());
    }
}

void bench_WID_StyleSheet::qtDialogOnly()
{
    QBENCHMARK
    {
        const std::unique_ptr<QDialog> target = dialog();
        polishAll(target.get());
    }
}

QTEST_MAIN(bench_WID_StyleSheet)
#include "bench_wid_stylesheet.moc"
