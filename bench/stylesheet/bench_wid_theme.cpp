// SPDX-License-Identifier: MIT
// A full appearance switch through WID_Theme (expanding the default theme,
// the application style sheet, the palette, the icon manager's appearance
// and caches, repainting themed icons) next to Qt applying the same
// expanded style sheet alone, on the same shown window of 505 widgets, in
// one run. Each iteration switches twice (to dark and back to light), for
// both. Two windows: Qt's widgets with WID_ThemedIcon icons, and the
// library's own controls (search fields, plus/minus, collapse and lock
// buttons), which make their icons again on each switch.
//
//   bench_wid_theme                 wall time per function
//   bench_wid_theme -callgrind      instructions per function (valgrind)

#include "controls/wid_collapsebutton.h"
#include "controls/wid_plusminusbuttons.h"
#include "controls/wid_util.h"
#include "host/vorlanebasecore.h"
#include "icons/wid_themedicon.h"
#include "search/wid_searchlineedit.h"
#include "stylesheet/wid_theme.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QTest>
#include <QToolButton>

namespace {

std::unique_ptr<QWidget> qtWindow()
{
    auto window = std::make_unique<QWidget>();
    auto* grid = new QGridLayout(window.get());
    const QStringList icons = { QStringLiteral("toolbar/add"), QStringLiteral("toolbar/delete"),
        QStringLiteral("UI/check"), QStringLiteral("misc/search") };
    // 72 rows of six widgets and the spin box's inner line edit, and the
    // window: 505 widgets.
    for (int row = 0; row < 72; ++row) {
        grid->addWidget(new QLabel(QStringLiteral("Setting %1").arg(row)), row, 0);
        grid->addWidget(new QLineEdit(QStringLiteral("value")), row, 1);
        grid->addWidget(new QSpinBox, row, 2);
        grid->addWidget(new QCheckBox(QStringLiteral("On")), row, 3);
        auto* combo = new QComboBox;
        combo->addItems({ QStringLiteral("One"), QStringLiteral("Two") });
        grid->addWidget(combo, row, 4);
        auto* button = new QToolButton;
        button->setIcon(WID_ThemedIcon(icons.at(row % icons.size())));
        grid->addWidget(button, row, 5);
    }
    return window;
}

std::unique_ptr<QWidget> libraryWindow()
{
    auto window = std::make_unique<QWidget>();
    auto* grid = new QGridLayout(window.get());
    // 63 rows of a label, a search field (and its button), plus/minus
    // buttons (a widget and two buttons), a collapse and a lock button,
    // and the window: 505 widgets.
    for (int row = 0; row < 63; ++row) {
        grid->addWidget(new QLabel(QStringLiteral("Setting %1").arg(row)), row, 0);
        grid->addWidget(new WID_SearchLineEdit, row, 1);
        grid->addWidget(new WID_PlusMinusButtons, row, 2);
        auto* collapse = new WID_CollapseButton(row % 2 == 0);
        collapse->setParent(window.get());
        grid->addWidget(collapse->create(window.get()), row, 3);
        collapse->update();
        auto* lock = new QToolButton;
        WID_Util::setupLockRatioButton(lock);
        grid->addWidget(lock, row, 4);
    }
    return window;
}

} // namespace

class bench_WID_Theme : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void themeSwitch_data();
    void themeSwitch();
    void qtSetStyleSheet_data();
    void qtSetStyleSheet();

private:
    std::unique_ptr<QWidget> m_window;
};

void bench_WID_Theme::initTestCase()
{
    VorlaneBaseCore::setResourceRoot(QStringLiteral(VW_SOURCE_RESOURCES));
    WID_Theme::instance()->setAppearance(WID_Theme::Light);
}

// The window of the row, built and shown outside the measurement.
void bench_WID_Theme::init()
{
    QFETCH(bool, library);
    WID_Theme::instance()->setAppearance(WID_Theme::Light);
    m_window = library ? libraryWindow() : qtWindow();
    // Counted with the widgets Qt adds itself: under an application style
    // sheet each combo box has built its popup (nine widgets) already.
    qInfo("window: %lld widgets", qlonglong(m_window->findChildren<QWidget*>().size() + 1));
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
}

void bench_WID_Theme::cleanup()
{
    m_window.reset();
}

void bench_WID_Theme::themeSwitch_data()
{
    QTest::addColumn<bool>("library");
    QTest::newRow("Qt widgets") << false;
    QTest::newRow("library widgets") << true;
}

void bench_WID_Theme::qtSetStyleSheet_data()
{
    themeSwitch_data();
}

void bench_WID_Theme::themeSwitch()
{
    WID_Theme* theme = WID_Theme::instance();
    QBENCHMARK
    {
        theme->setAppearance(WID_Theme::Dark);
        m_window->repaint();
        theme->setAppearance(WID_Theme::Light);
        m_window->repaint();
    }
}

void bench_WID_Theme::qtSetStyleSheet()
{
    const QString dark = WID_Theme::instance()->styleSheet(true);
    const QString light = WID_Theme::instance()->styleSheet(false);
    QBENCHMARK
    {
        qApp->setStyleSheet(dark);
        m_window->repaint();
        qApp->setStyleSheet(light);
        m_window->repaint();
    }
}

QTEST_MAIN(bench_WID_Theme)
#include "bench_wid_theme.moc"
