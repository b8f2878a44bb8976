// SPDX-License-Identifier: MIT
#include "controls/wid_collapsebutton.h"
#include "controls/wid_plusminusbuttons.h"
#include "controls/wid_util.h"
#include "host/vorlanebasecore.h"
#include "icons/wid_iconmanager.h"
#include "icons/wid_iconutils.h"
#include "icons/wid_themedicon.h"
#include "search/wid_searchlineedit.h"
#include "stylesheet/wid_theme.h"
#include "vw_messagerecorder.h"

#include <QAction>
#include <QApplication>
#include <QGroupBox>
#include <QStyleOptionGroupBox>
#include <QTabBar>
#include <QTabWidget>
#include <QPainter>
#include <QSignalSpy>
#include <QSvgRenderer>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>

namespace {

// Root of the test resources. qEnvironmentVariable returns an empty string when VW_TEST_SOURCE_DIR
// is unset, so the result is then "/resources".
QString resources()
{
    return qEnvironmentVariable("VW_TEST_SOURCE_DIR") + QLatin1String("/resources");
}

// WCAG 2.1 relative luminance and contrast ratio.
double luminance(const QColor& colour)
{
    // Linearises an sRGB channel given in 0..1. Values at or below 0.03928 are scaled linearly and
    // the rest go through the 2.4 power curve; for example, 0.5 gives about 0.214.
    const auto channel
        = [](double c) { return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); };
    // Weights the linear channels so that white gives 1.0 and black gives 0.0, with green counting
    // most.
    return 0.2126 * channel(colour.redF()) + 0.7152 * channel(colour.greenF())
        + 0.0722 * channel(colour.blueF());
}

// Divides the lighter luminance by the darker, each offset by 0.05. The result runs from 1 for
// equal colours to 21 for black on white (1.05 / 0.05), and the argument order does not matter.
double contrast(const QColor& a, const QColor& b)
{
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The artwork of a file drawn directly at a device size.
QImage reference(const QString& file, const QSize& deviceSize)
{
    // Uses the same premultiplied format that plain() converts to, so the two images can be
    // compared with QImage equality.
    QImage image(deviceSize, QImage::Format_ARGB32_Premultiplied);
    // Starts fully transparent, so that areas the SVG leaves unpainted match an icon's transparent
    // background.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    // Stretches the SVG to the whole device rectangle, whatever its own aspect.
    QSvgRenderer(file).render(&painter, QRectF(QPointF(0, 0), QSizeF(deviceSize)));
    return image;
}

// Turns an icon pixmap into an image that compares with reference() output.
QImage plain(const QPixmap& pixmap)
{
    QImage image = pixmap.toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    // Resets the ratio to 1 to match reference(), whose images keep the default ratio, so only
    // size, format and pixels are left to tell them apart.
    image.setDevicePixelRatio(1.0);
    return image;
}

} // namespace

// QTest runs these slots in declaration order. They share the WID_Theme and WID_IconManager
// singletons, so any appearance, host sheet or macro files a test leaves set carry into the tests
// after it.
class tst_WID_Theme : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void switchFollowsEverywhere();
    void libraryIconsFollowTheSwitch();
    void titlesAndTabsAlignAlike();
    void paletteContrast_data();
    void paletteContrast();
    void themedIconSizes_data();
    void themedIconSizes();
    void themedIconDisabled();
    void hostSheetAndMacroFiles();
    void unreadableThemeIsReported();
    void followSystem();
    void defaultThemeContrast_data();
    void defaultThemeContrast();
    void contrastCheckFindsBadOverrides();
};

// Sets the resource root once, before every test; all icon and theme lookups below read from it.
void tst_WID_Theme::initTestCase()
{
    VorlaneBaseCore::setResourceRoot(resources());
}

void tst_WID_Theme::switchFollowsEverywhere()
{
    WID_Theme* theme = WID_Theme::instance();
    // Records each appearanceChanged emission; the loop reads the first argument of the latest one
    // as the new darkness.
    QSignalSpy spy(theme, &WID_Theme::appearanceChanged);
    QVERIFY(spy.isValid());

    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* button = new QToolButton;
    // Assigns the icon once, before any switch; the loop checks that it redraws for each
    // appearance without being set again.
    auto* action = new QAction(WID_ThemedIcon(QStringLiteral("UI/check")), QStringLiteral("Check"), &window);
    button->setDefaultAction(action);
    layout->addWidget(button);
    window.show();

    const QString dir = resources() + QLatin1String("/icons/UI/");
    const QSize size(16, 16);
    // Going dark, light, then dark again checks both directions of the switch and a repeated
    // switch to dark.
    for (const bool dark : { true, false, true }) {
        theme->setAppearance(dark ? WID_Theme::Dark : WID_Theme::Light);
        QCOMPARE(theme->isDark(), dark);
        // takeLast() removes the emission it reads, so each pass checks its own switch; the test
        // needs each call to emit at least once, because takeLast() on an empty spy fails.
        QCOMPARE(spy.takeLast().at(0).toBool(), dark);
        QCOMPARE(WID_IconManager::instance()->isDarkMode(), dark);
        QVERIFY(!qApp->styleSheet().isEmpty());
        // "$[" opens a macro reference, as hostSheetAndMacroFiles shows; none may survive
        // unsubstituted in the applied sheet.
        QVERIFY(!qApp->styleSheet().contains(QLatin1String("$[")));
        QCOMPARE(
            QApplication::palette().color(QPalette::Window), theme->palette(dark).color(QPalette::Window));
        QCOMPARE(QApplication::palette().color(QPalette::Link), theme->palette(dark).color(QPalette::Link));

        // The icon the host set once shows this appearance's artwork.
        const QString file = dir + (dark ? QLatin1String("check.svg") : QLatin1String("check@light.svg"));
        QCOMPARE(plain(action->icon().pixmap(size)), reference(file, size));
        QCOMPARE(plain(button->icon().pixmap(size)), reference(file, size));
    }
    // Keeps the loop from passing vacuously: if both artworks were identical, the comparisons
    // could not tell the appearances apart.
    QVERIFY(reference(dir + QLatin1String("check.svg"), size)
        != reference(dir + QLatin1String("check@light.svg"), size));
}

// The icon manager's image of an icon in the appearance in force, and the
// pixels a button's icon shows for it.
struct IconProbe
{
    // The icon name passed to iconImage(), with its extension, relative to the icons folder.
    QString name;
    // The button whose current icon is sampled; a null pointer fails the test inside the loop.
    const QAbstractButton* button;
    QSize size; // invalid: the file's own size
    // The icon state sampled; the lock button is probed once for On and once for Off.
    QIcon::State state = QIcon::Off;
};

void tst_WID_Theme::libraryIconsFollowTheSwitch()
{
    WID_Theme* theme = WID_Theme::instance();
    // Starts light so that the first switch, to dark, is a real change.
    theme->setAppearance(WID_Theme::Light);
    WID_IconManager* icons = WID_IconManager::instance();

    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* plusMinus = new WID_PlusMinusButtons(&window);
    layout->addWidget(plusMinus);
    const QList<QToolButton*> plusAndMinus = plusMinus->findChildren<QToolButton*>();
    // The probes rely on this order: index 0 is checked against the add artwork and index 1
    // against the delete artwork.
    QCOMPARE(plusAndMinus.size(), 2);

    // Built with false and then given an icon through update(); the probes expect its button to
    // show collapseopen.
    auto* collapse = new WID_CollapseButton(false);
    collapse->setParent(&window);
    layout->addWidget(collapse->create(&window));
    collapse->update();
    // Not updated yet: it must not get an icon from a switch.
    auto* notUpdated = new WID_CollapseButton(true);
    notUpdated->setParent(&window);
    // Kept as a QToolButton; every pass checks that its icon is still null.
    auto* bare = qobject_cast<QToolButton*>(notUpdated->create(&window));
    layout->addWidget(bare);

    auto* lock = new QToolButton;
    // Probed in both states: lockratio for On and unlockrat for Off.
    WID_Util::setupLockRatioButton(lock);
    layout->addWidget(lock);

    auto* search = new WID_SearchLineEdit(&window);
    auto* typed = new WID_SearchLineEdit(&window);
    // Text in the field makes its button the clear button, so the probe expects clear.svg and the
    // tooltip "Clear search" instead of the search icon.
    typed->setText(QStringLiteral("grid"));
    // An icon of the host's own stays through every switch.
    auto* hostIcon = new WID_SearchLineEdit(&window);
    // Kept so that its cacheKey can later show that the field still holds this same icon after
    // every switch.
    const QIcon own = WID_ThemedIcon(QStringLiteral("UI/check"));
    hostIcon->setSearchIcon(own);
    for (QWidget* field : { search, typed, hostIcon })
        layout->addWidget(field);

    auto* toolBar = new QToolBar(&window);
    // The action's icon is later compared with the SVG drawn at this 24 x 24 size.
    toolBar->setIconSize(QSize(24, 24));
    QAction* action
        = toolBar->addAction(WID_ThemedIcon(QStringLiteral("toolbar/add")), QStringLiteral("Add"));
    layout->addWidget(toolBar);
    window.show();
    // Made now, shown only after the switches.
    WID_PlusMinusButtons later;

    // Takes the field's first QToolButton child as its search or clear button.
    const auto fieldButton = [](const WID_SearchLineEdit* field) { return field->findChild<QToolButton*>(); };
    const QList<IconProbe> probes = {
        { QStringLiteral("toolbar/add.png"), plusAndMinus.at(0), QSize(16, 16) },
        { QStringLiteral("toolbar/delete.png"), plusAndMinus.at(1), QSize(16, 16) },
        { QStringLiteral("toolbar/collapseopen.png"), qobject_cast<QToolButton*>(collapse->button()),
            QSize() },
        { QStringLiteral("toolproperties/lockratio.png"), lock, QSize(16, 16), QIcon::On },
        { QStringLiteral("toolproperties/unlockrat.png"), lock, QSize(16, 16), QIcon::Off },
        { QStringLiteral("misc/search.svg"), fieldButton(search), QSize() },
        { QStringLiteral("misc/clear.svg"), fieldButton(typed), QSize() },
    };

    // Stores each icon's image from the first dark pass, so that the light pass can prove its
    // artwork actually changed.
    QHash<QString, QImage> firstDark;
    for (const bool dark : { true, false, true }) {
        theme->setAppearance(dark ? WID_Theme::Dark : WID_Theme::Light);
        QCOMPARE(icons->isDarkMode(), dark);
        for (const IconProbe& probe : probes) {
            QVERIFY(probe.button);
            // Asks the manager for the image at ratio 1 in the current appearance. When probe.size
            // is invalid, the file's own size is used, and the pixmap below is requested at that
            // same size.
            const QImage expected = icons->iconImage(probe.name, 1.0, probe.size);
            QVERIFY2(!expected.isNull(), qPrintable(probe.name));
            const QImage shown
                = plain(probe.button->icon().pixmap(expected.size(), 1.0, QIcon::Normal, probe.state));
            QVERIFY2(shown == expected.convertToFormat(QImage::Format_ARGB32_Premultiplied),
                qPrintable(QStringLiteral("%1 after the switch to %2")
                               .arg(probe.name, dark ? QStringLiteral("dark") : QStringLiteral("light"))));
            // On the first dark pass each image is stored, and on the light pass it must differ.
            // On the second dark pass the name is already stored, so neither branch acts.
            if (dark && !firstDark.contains(probe.name))
                firstDark.insert(probe.name, expected);
            else if (!dark)
                QVERIFY2(firstDark.value(probe.name) != expected, qPrintable(probe.name));
        }
        const QString check = resources() + QLatin1String("/icons/toolbar/")
            + (dark ? QLatin1String("add.svg") : QLatin1String("add@light.svg"));
        // The toolbar action is compared with the raw SVG rather than with the manager's image.
        QCOMPARE(plain(action->icon().pixmap(QSize(24, 24), 1.0)), reference(check, QSize(24, 24)));
        // The button that was never updated must not pick up an icon from any switch.
        QVERIFY(bare->icon().isNull());
        // An equal cache key means the field still holds the host's own icon and has not replaced
        // it.
        QCOMPARE(fieldButton(hostIcon)->icon().cacheKey(), own.cacheKey());
        // The clear button's tooltip must survive each switch as well.
        QCOMPARE(fieldButton(typed)->toolTip(), QStringLiteral("Clear search"));
    }

    // A control that was hidden during the switches catches up when shown.
    later.show();
    // Only the plus button is checked. The last switch went to dark, so the expected image is the
    // dark artwork.
    const QToolButton* latePlus = later.findChildren<QToolButton*>().at(0);
    const QImage expected = icons->iconImage(QStringLiteral("toolbar/add.png"), 1.0, QSize(16, 16));
    QCOMPARE(plain(latePlus->icon().pixmap(QSize(16, 16), 1.0)),
        expected.convertToFormat(QImage::Format_ARGB32_Premultiplied));
    // Leaves the shared theme light for the tests that follow.
    theme->setAppearance(WID_Theme::Light);
}

// A switch moves neither the tabs nor the group titles sideways.
void tst_WID_Theme::titlesAndTabsAlignAlike()
{
    QWidget window;
    window.resize(400, 300);
    auto* layout = new QVBoxLayout(&window);
    auto* tabs = new QTabWidget;
    tabs->addTab(new QWidget, QStringLiteral("First"));
    tabs->addTab(new QWidget, QStringLiteral("Second"));
    auto* group = new QGroupBox(QStringLiteral("Group"));
    group->setLayout(new QVBoxLayout);
    group->layout()->addWidget(new QWidget);
    layout->addWidget(tabs);
    layout->addWidget(group);
    window.show();

    // Returns the tab bar's x, the first tab's x inside the bar, and the group title's x as the
    // style computes it for painting.
    const auto positions = [&] {
        QStyleOptionGroupBox option;
        option.initFrom(group);
        option.text = group->title();
        // Asks for both the label and the frame, so that the style lays the title out as the group
        // box does.
        option.subControls = QStyle::SC_GroupBoxLabel | QStyle::SC_GroupBoxFrame;
        const QRect title
            = group->style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, group);
        return QList<int> { tabs->tabBar()->geometry().x(), tabs->tabBar()->tabRect(0).x(), title.x() };
    };
    WID_Theme* theme = WID_Theme::instance();
    theme->setAppearance(WID_Theme::Light);
    // Waits for the widgets to be really shown, so the measured geometries are laid out and not
    // default values.
    QVERIFY(QTest::qWaitFor([&] { return tabs->tabBar()->isVisible(); }));
    // Activating the layout applies the sizes of the current sheet before measuring.
    window.layout()->activate();
    const QList<int> light = positions();
    theme->setAppearance(WID_Theme::Dark);
    window.layout()->activate();
    const QList<int> dark = positions();
    // Restores light before QCOMPARE, because a failing comparison returns from the function and
    // would otherwise leave the theme dark.
    theme->setAppearance(WID_Theme::Light);
    QCOMPARE(dark, light);
    // Left-aligned, as Qt places them without a style sheet.
    QVERIFY2(light.at(0) < tabs->width() / 4, qPrintable(QString::number(light.at(0))));
    QVERIFY2(light.at(2) < group->width() / 4, qPrintable(QString::number(light.at(2))));
}

void tst_WID_Theme::paletteContrast_data()
{
    QTest::addColumn<bool>("dark");
    QTest::newRow("light") << false;
    QTest::newRow("dark") << true;
}

void tst_WID_Theme::paletteContrast()
{
    QFETCH(bool, dark);
    // Reads palette(dark) directly, without switching the application's appearance.
    const QPalette palette = WID_Theme::instance()->palette(dark);
    // Each row names a group, a foreground role, a background role and the minimum ratio the pair
    // must reach: 4.5 for active text and 3.0 for disabled text.
    const struct
    {
        QPalette::ColorGroup group;
        QPalette::ColorRole foreground;
        QPalette::ColorRole background;
        double minimum;
    } pairs[] = {
        { QPalette::Active, QPalette::WindowText, QPalette::Window, 4.5 },
        { QPalette::Active, QPalette::Text, QPalette::Base, 4.5 },
        { QPalette::Active, QPalette::ButtonText, QPalette::Button, 4.5 },
        { QPalette::Active, QPalette::HighlightedText, QPalette::Highlight, 4.5 },
        { QPalette::Active, QPalette::Link, QPalette::Base, 4.5 },
        { QPalette::Active, QPalette::Link, QPalette::Window, 4.5 },
        { QPalette::Active, QPalette::LinkVisited, QPalette::Base, 4.5 },
        { QPalette::Active, QPalette::ToolTipText, QPalette::ToolTipBase, 4.5 },
        { QPalette::Active, QPalette::PlaceholderText, QPalette::Base, 4.5 },
        { QPalette::Disabled, QPalette::WindowText, QPalette::Window, 3.0 },
        { QPalette::Disabled, QPalette::Text, QPalette::Base, 3.0 },
        { QPalette::Disabled, QPalette::ButtonText, QPalette::Button, 3.0 },
    };
    for (const auto& pair : pairs) {
        const QColor foreground = palette.color(pair.group, pair.foreground);
        const QColor background = palette.color(pair.group, pair.background);
        const double ratio = contrast(foreground, background);
        // A failure reports both colours and the ratio to two places; for example, #777777 on
        // #ffffff gives "4.48:1".
        QVERIFY2(ratio >= pair.minimum,
            qPrintable(QStringLiteral("%1 on %2: %3:1")
                           .arg(foreground.name(), background.name())
                           .arg(ratio, 0, 'f', 2)));
    }
}

void tst_WID_Theme::themedIconSizes_data()
{
    QTest::addColumn<int>("side");
    QTest::addColumn<double>("ratio");
    for (const int side : { 16, 24, 32 }) {
        for (const double ratio : { 1.0, 1.5, 2.0 })
            QTest::addRow("%d@%g", side, ratio) << side << ratio;
    }
}

void tst_WID_Theme::themedIconSizes()
{
    QFETCH(int, side);
    QFETCH(double, ratio);
    WID_IconManager::instance()->setIconsExtension(QString());
    const QIcon icon = WID_ThemedIcon(QStringLiteral("toolbar/add"));
    const QPixmap pixmap = icon.pixmap(QSize(side, side), ratio);
    // The device size is the logical size times the ratio, rounded; 16 at 1.5 gives 24 x 24, and
    // 24 at 1.5 gives 36 x 36.
    const QSize device = (QSizeF(side, side) * ratio).toSize();
    QCOMPARE(pixmap.size(), device);
    // The pixmap must carry the requested ratio, so that it paints at the logical size.
    QCOMPARE(pixmap.devicePixelRatio(), ratio);
    // Drawn at the device size, not a smaller bitmap scaled up.
    QCOMPARE(plain(pixmap), reference(resources() + QLatin1String("/icons/toolbar/add.svg"), device));
}

void tst_WID_Theme::themedIconDisabled()
{
    WID_IconManager::instance()->setIconsExtension(QString());
    const QIcon icon = WID_ThemedIcon(QStringLiteral("toolbar/add"));
    // Builds the expected disabled image by passing the normal 24 x 24 pixmap through
    // makeDisabledVersion_Deprecated; the Disabled-mode pixmap must match it exactly.
    QImage expected = icon.pixmap(QSize(24, 24), 1.0).toImage();
    IconUtils::makeDisabledVersion_Deprecated(expected, 0, false);
    const QImage disabled = icon.pixmap(QSize(24, 24), 1.0, QIcon::Disabled).toImage();
    QCOMPARE(disabled, expected);
    // Also requires the disabled pixmap to differ from the normal one, so the check cannot pass
    // with one pixmap for both modes.
    QVERIFY(disabled != icon.pixmap(QSize(24, 24), 1.0).toImage());
    // An empty name must give a null icon.
    QVERIFY(WID_ThemedIcon(QString()).isNull());
}

void tst_WID_Theme::hostSheetAndMacroFiles()
{
    QTemporaryDir dir;
    const QString json = dir.filePath(QStringLiteral("overrides.json"));
    QFile file(json);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // QW_BC gets only a dark value and HOST_C a bare string; the test switches to dark, so both
    // should take effect.
    file.write(R"({"QW_BC": {"dark": "#202020"}, "HOST_C": "#123456"})");
    file.close();

    WID_Theme* theme = WID_Theme::instance();
    // The host sheet refers to HOST_C through "$[...]"; after the switch the test expects the
    // file's value in its place.
    theme->setHostStyleSheet(QStringLiteral("QLabel#host { color: $[HOST_C]; }"));
    theme->setMacroFiles({ json });
    theme->setAppearance(WID_Theme::Dark);
    QVERIFY(qApp->styleSheet().contains(QLatin1String("QLabel#host { color: #123456; }")));
    // The QW_BC override must reach the application palette's Window colour as well as the sheet.
    QCOMPARE(QApplication::palette().color(QPalette::Window), QColor(0x20, 0x20, 0x20));
    theme->setHostStyleSheet(QString());
    theme->setMacroFiles({});
    // reapply() renders again with the cleared host sheet and macro files; the theme stays dark.
    theme->reapply();
    QVERIFY(!qApp->styleSheet().contains(QLatin1String("QLabel#host")));
}

void tst_WID_Theme::unreadableThemeIsReported()
{
    // Captures every message raised until the function returns.
    MessageRecorder recorder;
    WID_Theme* theme = WID_Theme::instance();
    const QString missing = QStringLiteral("/nonexistent/theme.qss");
    // A path that does not exist makes the read of the default theme fail.
    theme->setDefaultThemeFile(missing);
    theme->setHostStyleSheet(QStringLiteral("QLabel { color: $[QW_SC]; }"));
    theme->setAppearance(WID_Theme::Light);
    // Clears the settings before the checks, but nothing reapplies them until reapply() at the
    // end, so the application sheet still holds what the failed load produced.
    theme->setDefaultThemeFile(QString());
    theme->setHostStyleSheet(QString());
    // Exactly one message is expected, naming the path in quotes.
    QCOMPARE(recorder.texts(),
        QStringList { QStringLiteral("Cannot read the default theme \"%1\".").arg(missing) });
    QCOMPARE(recorder.messages().constFirst().identifier, QStringLiteral("WID_Theme"));
    // With no readable default theme, the sheet is expected to be the host rule alone, with QW_SC
    // resolved to white.
    QCOMPARE(qApp->styleSheet().trimmed(), QStringLiteral("QLabel { color: white; }"));
    // Renders with the cleared settings, so later tests start from the default theme again.
    theme->reapply();
}

void tst_WID_Theme::followSystem()
{
    WID_Theme* theme = WID_Theme::instance();
    theme->setAppearance(WID_Theme::FollowSystem);
    // The offscreen platform's palette is light.
    QVERIFY(!theme->isDark());
    // appearance() reports the requested mode, while isDark() reports what it resolved to.
    QCOMPARE(theme->appearance(), WID_Theme::FollowSystem);
    theme->setAppearance(WID_Theme::Dark);
    QVERIFY(theme->isDark());
}

void tst_WID_Theme::defaultThemeContrast_data()
{
    QTest::addColumn<bool>("dark");
    QTest::newRow("light") << false;
    QTest::newRow("dark") << true;
}

void tst_WID_Theme::defaultThemeContrast()
{
    QFETCH(bool, dark);
    // Each finding is a selector and property whose colour pair falls below its minimum ratio in
    // the given appearance.
    const QList<WID_Theme::ContrastFinding> findings = WID_Theme::instance()->checkContrast(dark);
    QStringList lines;
    for (const WID_Theme::ContrastFinding& finding : findings) {
        lines << QStringLiteral("%1 { %2 }: %3 on %4 is %5:1, needs %6:1")
                     .arg(finding.selector, finding.property, finding.foreground.name(),
                         finding.background.name())
                     .arg(finding.ratio, 0, 'f', 2)
                     .arg(finding.minimum, 0, 'f', 1);
    }
    // Logs every finding before the single verdict, so one run lists every failing pair.
    for (const QString& line : std::as_const(lines))
        qInfo("%s", qPrintable(line));
    QVERIFY2(
        findings.isEmpty(), qPrintable(QStringLiteral("%1 colour pairs fall short").arg(findings.size())));
}

void tst_WID_Theme::contrastCheckFindsBadOverrides()
{
    QTemporaryDir dir;
    const QString json = dir.filePath(QStringLiteral("bad.json"));
    QFile file(json);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // Sets QTT_C and QTT_BC to two close greys in both appearances.
    file.write(
        R"({"QTT_C": {"dark": "#3a3a3a", "light": "#3a3a3a"}, "QTT_BC": {"dark": "#303030", "light": "#303030"}})");
    file.close();

    WID_Theme* theme = WID_Theme::instance();
    theme->setMacroFiles({ json });
    // Checks the dark appearance while the file is loaded, then clears the macro files before any
    // assertion can return early.
    const QList<WID_Theme::ContrastFinding> findings = theme->checkContrast(true);
    theme->setMacroFiles({});
    QVERIFY(!findings.isEmpty());
    const WID_Theme::ContrastFinding& finding = findings.constFirst();
    // The first finding is expected to be the tooltip text colour: 0x3a on 0x30 grey works out to
    // about 1.16:1.
    QCOMPARE(finding.selector, QStringLiteral("QToolTip"));
    QCOMPARE(finding.property, QStringLiteral("color"));
    QCOMPARE(finding.foreground, QColor(0x3a, 0x3a, 0x3a));
    QCOMPARE(finding.background, QColor(0x30, 0x30, 0x30));
    QVERIFY(finding.ratio < 1.2);
    QCOMPARE(finding.minimum, 4.5);
    // contrastRatio spans 21 for black on white down to 1 for a colour against itself.
    QCOMPARE(WID_Theme::contrastRatio(Qt::black, Qt::white), 21.0);
    QCOMPARE(WID_Theme::contrastRatio(Qt::white, Qt::white), 1.0);
}

QTEST_MAIN(tst_WID_Theme)
#include "tst_wid_theme.moc"
