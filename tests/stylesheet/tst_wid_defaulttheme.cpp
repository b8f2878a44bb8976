// SPDX-License-Identifier: MIT
// The default theme must pass Qt's own style-sheet parser in both styles at
// the interface scales hosts use.

#include "host/vorlanebasecore.h"
#include "icons/wid_iconmanager.h"
#include "icons/wid_styleextension.h"
#include "stylesheet/wid_qstylesheetpreparser.h"
#include "vw_messagerecorder.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDockWidget>
#include <QDoubleSpinBox>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QSlider>
#include <QSpinBox>
#include <QSplitter>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QTextEdit>
#include <QToolBar>
#include <QToolButton>
#include <QToolTip>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// Qt reports style-sheet trouble only through its message handler.
QStringList styleWarnings;
QtMessageHandler previousHandler = nullptr;

void collectStyleWarnings(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (message.contains(QLatin1String("Could not parse"), Qt::CaseInsensitive)
        || message.contains(QLatin1String("stylesheet"), Qt::CaseInsensitive)
        || message.contains(QLatin1String("style sheet"), Qt::CaseInsensitive)) {
        styleWarnings.append(message);
        return;
    }
    if (previousHandler)
        previousHandler(type, context, message);
}

// One of each widget the theme styles, in a main window with a tool bar,
// a menu bar and a dock widget.
std::unique_ptr<QMainWindow> widgetTree()
{
    auto window = std::make_unique<QMainWindow>();
    QMenu* menu = window->menuBar()->addMenu(QStringLiteral("File"));
    QAction* checkable = menu->addAction(QStringLiteral("Checkable"));
    checkable->setCheckable(true);
    checkable->setChecked(true);
    menu->addSeparator();
    menu->addAction(QStringLiteral("Disabled"))->setEnabled(false);

    QToolBar* toolBar = window->addToolBar(QStringLiteral("Tools"));
    toolBar->addAction(QStringLiteral("One"))->setCheckable(true);
    toolBar->addSeparator();
    auto* menuButton = new QToolButton;
    menuButton->setPopupMode(QToolButton::MenuButtonPopup);
    menuButton->setMenu(menu);
    toolBar->addWidget(menuButton);

    auto* dock = new QDockWidget(QStringLiteral("Dock"), window.get());
    dock->setWidget(new QListWidget);
    window->addDockWidget(Qt::LeftDockWidgetArea, dock);

    auto* central = new QSplitter;
    window->setCentralWidget(central);
    auto* tabs = new QTabWidget;
    central->addWidget(tabs);

    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    auto* combo = new QComboBox;
    combo->addItems({ QStringLiteral("a"), QStringLiteral("b") });
    layout->addWidget(combo);
    auto* disabledCombo = new QComboBox;
    disabledCombo->setEnabled(false);
    layout->addWidget(disabledCombo);
    layout->addWidget(new QLineEdit(QStringLiteral("text")));
    auto* readOnly = new QLineEdit(QStringLiteral("read only"));
    readOnly->setReadOnly(true);
    layout->addWidget(readOnly);
    layout->addWidget(new QSpinBox);
    layout->addWidget(new QDoubleSpinBox);
    layout->addWidget(new QPushButton(QStringLiteral("Push")));
    layout->addWidget(new QCheckBox(QStringLiteral("Check")));
    layout->addWidget(new QRadioButton(QStringLiteral("Radio")));
    auto* progress = new QProgressBar;
    progress->setValue(40);
    layout->addWidget(progress);
    layout->addWidget(new QSlider(Qt::Horizontal));
    layout->addWidget(new QSlider(Qt::Vertical));
    auto* group = new QGroupBox(QStringLiteral("Group"));
    group->setCheckable(true);
    auto* groupLayout = new QVBoxLayout(group);
    groupLayout->addWidget(new QTextEdit);
    groupLayout->addWidget(new QPlainTextEdit);
    layout->addWidget(group);
    tabs->addTab(page, QStringLiteral("Controls"));

    auto* table = new QTableWidget(40, 12);
    tabs->addTab(table, QStringLiteral("Table"));
    auto* tree = new QTreeWidget;
    tree->setAlternatingRowColors(true);
    for (int i = 0; i < 30; ++i) {
        auto* item = new QTreeWidgetItem(tree, { QStringLiteral("item %1").arg(i) });
        new QTreeWidgetItem(item, { QStringLiteral("child") });
        item->setExpanded(i % 2 == 0);
    }
    tabs->addTab(tree, QStringLiteral("Tree"));
    window->resize(400, 300);
    return window;
}

QString readTheme()
{
    QFile file(qEnvironmentVariable("VW_TEST_SOURCE_DIR") + QLatin1String("/resources/styles/default.qss"));
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromUtf8(file.readAll());
}

// Every built-in style variable twice, after a DPI_SCALE and an ICON_PATH
// reference: all of them go through the parser, first and again.
QString allVariablesSheet()
{
    QString sheet;
    for (const QString& name : WID_QStyleSheetPreparser::styleVariableNames()) {
        sheet += QStringLiteral(
            "#%1 { a: $[DPI_SCALE(2)]px; b: url($[ICON_PATH(UI/check.svg)]) $[%1]; c: $[%1] }\n")
                     .arg(name);
    }
    return sheet;
}

// A plain recursive expansion of well-formed text, written for this test
// without any of the parser's machinery: comments are removed (in the sheet,
// not in macro values), each reference is replaced by its macro's text with
// the references in its arguments and in its text expanded in turn, blanks
// after a reference without arguments are dropped, and in a macro's text the
// character right after a reference is copied unexamined.
QString referenceExpansion(const WID_ExpressionParser& parser, QStringView text, bool sheet)
{
    QString out;
    qsizetype i = 0;
    const auto at = [&text](qsizetype k) { return k < text.size() ? text[k] : QChar(); };
    while (i < text.size()) {
        if (sheet && at(i) == u'/' && at(i + 1) == u'*') {
            const qsizetype close = text.indexOf(u"*/", i + 1);
            i = close < 0 ? text.size() : close + 2;
            continue;
        }
        if (at(i) != u'$' || at(i + 1) != u'[') {
            out += text[i++];
            continue;
        }
        i += 2;
        while (at(i).isSpace())
            ++i;
        const qsizetype nameStart = i;
        while (at(i).isLetterOrNumber() || at(i) == u'_')
            ++i;
        const auto macro = parser.findMacro(text.mid(nameStart, i - nameStart).toString());
        if (!macro)
            return out + QStringLiteral("<undefined>");
        while (at(i).isSpace())
            ++i;
        QString result;
        if (at(i) == u'(') {
            const qsizetype close = text.indexOf(u')', i);
            macro->expand(referenceExpansion(parser, text.mid(i + 1, close - i - 1), sheet), result);
            out += referenceExpansion(parser, result, false);
            i = text.indexOf(u']', close) + 1;
        } else {
            macro->expand(QString(), result);
            out += referenceExpansion(parser, result, false);
            ++i;
            while (at(i).isSpace())
                ++i;
            if (!sheet && i < text.size())
                out += text[i++];
        }
    }
    return out;
}

} // namespace

class tst_WID_DefaultTheme : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    void brokenSheetIsCaught();
    void themeParses_data();
    void themeParses();
    void expansionMatchesReference_data();
    void expansionMatchesReference();
};

void tst_WID_DefaultTheme::initTestCase()
{
    if (qEnvironmentVariableIsEmpty("VW_TEST_SOURCE_DIR"))
        QSKIP("VW_TEST_SOURCE_DIR is not set");
    previousHandler = qInstallMessageHandler(collectStyleWarnings);
}

void tst_WID_DefaultTheme::cleanupTestCase()
{
    qInstallMessageHandler(previousHandler);
}

void tst_WID_DefaultTheme::init()
{
    styleWarnings.clear();
    VorlaneBaseCore::setResourceRoot(
        qEnvironmentVariable("VW_TEST_SOURCE_DIR") + QLatin1String("/resources"));
}

void tst_WID_DefaultTheme::cleanup()
{
    qApp->setStyleSheet(QString());
    VorlaneBaseCore::resetToDefaults();
}

void tst_WID_DefaultTheme::brokenSheetIsCaught()
{
    // The detection itself: an unbalanced rule must be reported.
    const auto window = widgetTree();
    window->setStyleSheet(QStringLiteral("QComboBox { color: red; "));
    window->show();
    QCoreApplication::processEvents();
    QVERIFY(!styleWarnings.isEmpty());
}

void tst_WID_DefaultTheme::themeParses_data()
{
    QTest::addColumn<bool>("dark");
    QTest::addColumn<double>("scale");

    for (bool dark : { false, true })
        for (double scale : { 1.0, 1.5, 2.0 })
            QTest::addRow("%s %g", dark ? "dark" : "light", scale) << dark << scale;
}

void tst_WID_DefaultTheme::themeParses()
{
    QFETCH(bool, dark);
    QFETCH(double, scale);

    const QString theme = readTheme();
    QVERIFY(!theme.isEmpty());
    VorlaneBaseCore::setInterfaceScale(scale);

    MessageRecorder recorder;
    WID_QStyleSheetPreparser preparser(theme, dark);
    const QString sheet = preparser.convert();
    QCOMPARE(recorder.texts(), QStringList());
    QVERIFY(!sheet.contains(QLatin1String("$[")));
    QVERIFY(!sheet.contains(QLatin1String("/*")));

    // Icons resolve to files of the library's artwork.
    const QRegularExpression url(QStringLiteral("url\\(([^)]*)\\)"));
    for (QRegularExpressionMatchIterator it = url.globalMatch(sheet); it.hasNext();) {
        const QString file = it.next().captured(1);
        QVERIFY2(QFileInfo(file).isFile(), qPrintable(file));
        QVERIFY2(!file.endsWith(QLatin1String("genericicon.png")), qPrintable(file));
    }

    // As an application style sheet, and once more on a window of its own.
    qApp->setStyleSheet(sheet);
    const auto window = widgetTree();
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    window->grab();
    for (QMenu* menu : window->findChildren<QMenu*>()) {
        menu->ensurePolished();
        menu->grab();
    }
    const auto other = widgetTree();
    other->setStyleSheet(sheet);
    other->ensurePolished();
    other->grab();
    QToolTip::showText(QPoint(10, 10), QStringLiteral("tip"), window.get());
    QCoreApplication::processEvents();
    QToolTip::hideText();
    QCOMPARE(styleWarnings, QStringList());

    // The sheet carries the icon appearance.
    WID_StyleExtension extension;
    extension.ensurePolished();
    QCOMPARE(extension.extension(), dark ? QString() : QStringLiteral("@light"));
}

void tst_WID_DefaultTheme::expansionMatchesReference_data()
{
    QTest::addColumn<bool>("dark");
    QTest::addColumn<double>("scale");
    QTest::addColumn<QString>("sheet");

    // The same style at several scales in one process: texts that
    // conversions share must follow the scale.
    const QString theme = readTheme();
    const QString variables = allVariablesSheet();
    for (bool dark : { false, true }) {
        const char* style = dark ? "dark" : "light";
        for (double scale : { 1.0, 1.5, 2.0 }) {
            QTest::addRow("theme %s %g", style, scale) << dark << scale << theme;
            QTest::addRow("variables %s %g", style, scale) << dark << scale << variables;
        }
        QTest::addRow("theme %s 1 again", style) << dark << 1.0 << theme;
    }
}

void tst_WID_DefaultTheme::expansionMatchesReference()
{
    QFETCH(bool, dark);
    QFETCH(double, scale);
    QFETCH(QString, sheet);
    QVERIFY(!sheet.isEmpty());
    VorlaneBaseCore::setInterfaceScale(scale);

    MessageRecorder recorder;
    WID_QStyleSheetPreparser preparser(sheet, dark);
    const QString expected = referenceExpansion(preparser, sheet, true);
    QVERIFY(!expected.contains(QLatin1String("<undefined>")));
    QCOMPARE(preparser.convert(), expected);
    // Again, and in another preparser of the same style: now from the texts
    // the first conversion left for later ones.
    QCOMPARE(preparser.convert(), expected);
    QCOMPARE(WID_QStyleSheetPreparser(sheet, dark).convert(), expected);
    // A preparser with a macro of the host's works on a map of its own.
    WID_QStyleSheetPreparser own(sheet, dark);
    own.addMacro(preparser.findMacro(QStringLiteral("QCB_BC")));
    QCOMPARE(own.convert(), expected);
    QCOMPARE(recorder.texts(), QStringList());
}

QTEST_MAIN(tst_WID_DefaultTheme)
#include "tst_wid_defaulttheme.moc"
