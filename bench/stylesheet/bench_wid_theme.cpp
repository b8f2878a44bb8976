// SPDX-License-Identifier: MIT
// A full appearance switch through WID_Theme (expanding the default theme,
// the application style sheet, the palette, the icon manager's appearance
// and caches, repainting themed icons) next to Qt applying the same
// expanded style sheet alone, on the same shown window of 500 widgets, in
// one run. Each iteration switches twice (to dark and back to light), for
// both.
//
//   bench_wid_theme                 wall time per function
//   bench_wid_theme -callgrind      instructions per function (valgrind)

#include "host/vorlanebasecore.h"
#include "icons/wid_themedicon.h"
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

std::unique_ptr<QWidget> window()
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

} // namespace

class bench_WID_Theme : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void themeSwitch();
    void qtSetStyleSheet();

private:
    std::unique_ptr<QWidget> m_window;
};

void bench_WID_Theme::initTestCase()
{
    VorlaneBaseCore::setResourceRoot(QStringLiteral(VW_SOURCE_RESOURCES));
    m_window = window();
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    qInfo("window: %lld widgets", qlonglong(m_window->findChildren<QWidget*>().size() + 1));
    WID_Theme::instance()->setAppearance(WID_Theme::Light);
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
