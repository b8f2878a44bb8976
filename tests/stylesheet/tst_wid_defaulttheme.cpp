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

QTEST_MAIN(tst_WID_DefaultTheme)
#include "tst_wid_defaulttheme.moc"
