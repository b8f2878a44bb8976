// Costs of preparing a large style sheet: building the default macro map,
// expanding the text, a deep copy of the same text for scale, and what Qt
// then spends applying the expanded text to a widget tree.
//
// The sheet is the default theme repeated under distinct object-name
// selectors until it passes 1 MB: real variable names, thousands of
// references, values that nest DPI_SCALE and ICON_PATH references.
//
//   bench_wid_stylesheet                 wall time per function
//   bench_wid_stylesheet -callgrind      instructions per function (valgrind)
//   run-bench.sh <build dir>             both, with per-byte figures

#include "host/vorlanebasecore.h"
#include "stylesheet/wid_qstylesheetpreparser.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFile>
#include <QGroupBox>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSlider>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QTextEdit>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

const qsizetype minimumSize = 1024 * 1024;

// The library's default theme, or a null string when it cannot be read.
QString defaultTheme()
{
    QFile file(QStringLiteral(VW_SOURCE_RESOURCES "/styles/default.qss"));
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromUtf8(file.readAll());
}

QString generatedSheet(int* copies)
{
    const QString theme = defaultTheme();
    if (theme.isNull())
        return QString();
    QString sheet;
    *copies = 0;
    while (sheet.size() < minimumSize) {
        // Every selector line gets its own ancestor, so that Qt cannot fold the copies.
        QString copy = theme;
        copy.replace(QLatin1String("\nQ"), QStringLiteral("\n#panel%1 Q").arg(*copies));
        sheet += copy;
        ++*copies;
    }
    return sheet;
}

std::unique_ptr<QMainWindow> widgetTree()
{
    auto window = std::make_unique<QMainWindow>();
    window->menuBar()->addMenu(QStringLiteral("File"))->addAction(QStringLiteral("Open"));
    window->addToolBar(QStringLiteral("Tools"))->addAction(QStringLiteral("One"));
    auto* tabs = new QTabWidget;
    window->setCentralWidget(tabs);
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("panel3"));
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(new QComboBox);
    layout->addWidget(new QLineEdit);
    layout->addWidget(new QSpinBox);
    layout->addWidget(new QDoubleSpinBox);
    layout->addWidget(new QPushButton(QStringLiteral("Push")));
    layout->addWidget(new QCheckBox(QStringLiteral("Check")));
    layout->addWidget(new QRadioButton(QStringLiteral("Radio")));
    layout->addWidget(new QProgressBar);
    layout->addWidget(new QSlider(Qt::Horizontal));
    layout->addWidget(new QScrollBar(Qt::Horizontal));
    auto* group = new QGroupBox(QStringLiteral("Group"));
    (new QVBoxLayout(group))->addWidget(new QTextEdit);
    layout->addWidget(group);
    tabs->addTab(page, QStringLiteral("Controls"));
    tabs->addTab(new QTableWidget(10, 5), QStringLiteral("Table"));
    tabs->addTab(new QTreeWidget, QStringLiteral("Tree"));
    return window;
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

private slots:
    void initTestCase();
    void initDefaultMacros();
    void deepCopy();
    void expand_data();
    void expand();
    void expandOneTheme();
    void qtWidgetTreeWithoutSheet();
    void qtApplyExpanded();
    void qtApplyExpandedToOneWidget();

private:
    QString m_sheet;
    QString m_expanded;
};

void bench_WID_StyleSheet::initTestCase()
{
    int copies = 0;
    m_sheet = generatedSheet(&copies);
    QVERIFY(m_sheet.size() >= minimumSize);
    VorlaneBaseCore::setResourceRoot(QStringLiteral(VW_SOURCE_RESOURCES));
    VorlaneBaseCore::setInterfaceScale(1.5);
    WID_QStyleSheetPreparser preparser(m_sheet, true);
    m_expanded = preparser.convert();
    qInfo("sheet: %lld bytes (%d copies of the default theme), %lld references, expanded to %lld bytes",
          qlonglong(m_sheet.toUtf8().size()), copies, qlonglong(m_sheet.count(QLatin1String("$["))),
          qlonglong(m_expanded.toUtf8().size()));
}

void bench_WID_StyleSheet::initDefaultMacros()
{
    const WID_QStyleSheetPreparser preparser(QString(), true, false);
    WID_ExpressionParser::MacroMap map;
    QBENCHMARK {
        map = preparser.initDefaultMacros();
    }
    QCOMPARE(int(map.size()), 489);
}

void bench_WID_StyleSheet::deepCopy()
{
    QString copy;
    QBENCHMARK {
        copy = QString(m_sheet.constData(), m_sheet.size());
    }
    QCOMPARE(copy, m_sheet);
}

void bench_WID_StyleSheet::expand_data()
{
    QTest::addColumn<bool>("dark");
    QTest::newRow("light") << false;
    QTest::newRow("dark") << true;
}

void bench_WID_StyleSheet::expand()
{
    QFETCH(bool, dark);
    WID_QStyleSheetPreparser preparser(m_sheet, dark);
    qsizetype size = 0;
    QBENCHMARK {
        size = preparser.convert().size();
    }
    QVERIFY(size > 0);
}

// The default theme once: few repeated references, so little is reused.
void bench_WID_StyleSheet::expandOneTheme()
{
    const QString theme = defaultTheme();
    QVERIFY(!theme.isNull());
    qInfo("default theme: %lld bytes, %lld references", qlonglong(theme.toUtf8().size()),
          qlonglong(theme.count(QLatin1String("$["))));
    WID_QStyleSheetPreparser preparser(theme, true);
    qsizetype size = 0;
    QBENCHMARK {
        size = preparser.convert().size();
    }
    QVERIFY(size > 0);
}

void bench_WID_StyleSheet::qtWidgetTreeWithoutSheet()
{
    QBENCHMARK {
        const auto window = widgetTree();
        polishAll(window.get());
    }
}

void bench_WID_StyleSheet::qtApplyExpanded()
{
    QBENCHMARK {
        const auto window = widgetTree();
        window->setStyleSheet(m_expanded);
        polishAll(window.get());
    }
}

// Mostly Qt's parsing: one plain widget has few rules to match.
void bench_WID_StyleSheet::qtApplyExpandedToOneWidget()
{
    QBENCHMARK {
        QWidget widget;
        widget.setStyleSheet(m_expanded);
        widget.ensurePolished();
    }
}

QTEST_MAIN(bench_WID_StyleSheet)
#include "bench_wid_stylesheet.moc"
