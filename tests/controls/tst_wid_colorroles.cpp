// SPDX-License-Identifier: MIT
#include "controls/wid_util.h"
#include "vw_iconfixture.h"
#include "vw_maptranslator.h"
#include "vw_messagerecorder.h"

#include <QTest>
#include <QToolButton>

// The colour-role and button-style helpers of WID_Util, in the light and the
// dark style (the icon manager's light extension set or empty).
class tst_WID_ColorRoles : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Runs after every test function, so a light extension, cached icons or a changed resource
    // root never reach the next one.
    void cleanup();

    void colorForRole_data();
    void colorForRole();
    void multiButtonStyleSheet_data();
    void multiButtonStyleSheet();
    void lockRatioButton();
    void lockRatioButtonWithoutArtwork();
};

void tst_WID_ColorRoles::cleanup()
{
    // An empty extension selects the dark style.
    WID_IconManager::instance()->setIconsExtension(QString());
    WID_IconManager::instance()->clearCaches();
    VorlaneBaseCore::resetToDefaults();
}

void tst_WID_ColorRoles::colorForRole_data()
{
    QTest::addColumn<int>("role");
    QTest::addColumn<int>("type");
    QTest::addColumn<QColor>("light");
    QTest::addColumn<QColor>("dark");

    // A default QColor is invalid; rows expect it for every role and type that has no colour.
    const QColor invalid;
    QTest::newRow("window text") << 0 << 0 << QColor(Qt::black) << QColor(187, 187, 187);
    QTest::newRow("window border") << 1 << 0 << QColor(203, 203, 203) << QColor(47, 47, 47);
    QTest::newRow("window background") << 2 << 0 << QColor(240, 240, 240) << QColor(69, 69, 69);
    QTest::newRow("window button background") << 3 << 0 << QColor(240, 240, 240) << QColor(69, 69, 69);
    // Roles outside 0..3 and role 0 of fields give no colour.
    QTest::newRow("window role 4") << 4 << 0 << invalid << invalid;
    QTest::newRow("window role -1") << -1 << 0 << invalid << invalid;
    QTest::newRow("field background") << 2 << 1 << QColor(255, 255, 255) << QColor(23, 23, 23);
    QTest::newRow("field text") << 0 << 1 << invalid << invalid;
    QTest::newRow("field role 3") << 3 << 1 << invalid << invalid;
    // Types 2, 3 and 100 give no colour for any of the four roles: 12 rows.
    for (int type : { 2, 3, 100 }) {
        for (int role = 0; role < 4; ++role)
            QTest::addRow("type %d role %d", type, role) << role << type << invalid << invalid;
    }
}

void tst_WID_ColorRoles::colorForRole()
{
    QFETCH(int, role);
    QFETCH(int, type);
    QFETCH(QColor, light);
    QFETCH(QColor, dark);

    // Casting plain ints lets rows probe values outside the named enumerators, such as -1 and 100.
    const auto r = WID_Util::WID_ColorRole(role);
    const auto t = WID_Util::WidgetType(type);
    // The "@light" extension selects the light palette; the same role and type are then checked in
    // the dark one.
    WID_IconManager::instance()->setIconsExtension(QStringLiteral("@light"));
    QCOMPARE(WID_Util::getColorForRole(r, t), light);
    WID_IconManager::instance()->setIconsExtension(QString());
    QCOMPARE(WID_Util::getColorForRole(r, t), dark);
    // Every valid dark colour must be fully opaque.
    if (dark.isValid())
        QCOMPARE(dark.alpha(), 255);
}

void tst_WID_ColorRoles::multiButtonStyleSheet_data()
{
    // A float column, because the 1.1 row depends on single precision.
    QTest::addColumn<float>("scale");
    QTest::addColumn<bool>("light");
    QTest::addColumn<QString>("expected");

    // Height and width are 5 × scale (2 gives 10px, 1.5 gives 7.5px); the path is the application
    // directory plus resources/icons, with "@light" before ".png" in the light style.
    QTest::newRow("dark 2") << 2.0f << false
                            << "QToolButton::menu-indicator { image: url(/opt/vorlane app/resources/icons/"
                               "multibutton_arrow.png); height:10px; width:10px;}";
    QTest::newRow("light 1") << 1.0f << true
                             << "QToolButton::menu-indicator { image: url(/opt/vorlane app/resources/icons/"
                                "multibutton_arrow@light.png); height:5px; width:5px;}";
    QTest::newRow("dark 1.5") << 1.5f << false
                              << "QToolButton::menu-indicator { image: url(/opt/vorlane app/resources/icons/"
                                 "multibutton_arrow.png); height:7.5px; width:7.5px;}";
    // The single-precision 1.1 widened to double shows in six digits as 5.5.
    QTest::newRow("light 1.1") << 1.1f << true
                               << "QToolButton::menu-indicator { image: url(/opt/vorlane app/resources/icons/"
                                  "multibutton_arrow@light.png); height:5.5px; width:5.5px;}";
}

void tst_WID_ColorRoles::multiButtonStyleSheet()
{
    QFETCH(float, scale);
    QFETCH(bool, light);
    QFETCH(QString, expected);

    // A directory with a space shows that the path goes into url() unquoted and unescaped.
    VorlaneBaseCore::setApplicationDirectory(QStringLiteral("/opt/vorlane app"));
    WID_IconManager::instance()->setIconsExtension(light ? QStringLiteral("@light") : QString());
    QCOMPARE(WID_Util::getMultiButtonStyleSheet(scale), expected);
}

void tst_WID_ColorRoles::lockRatioButton()
{
    IconFixture icons;
    QVERIFY(icons.addIcon(QStringLiteral("toolproperties/lockratio.png"), QColor(200, 0, 0)));
    QVERIFY(icons.addIcon(QStringLiteral("toolproperties/unlockrat.png"), QColor(0, 200, 0)));
    icons.install();

    QToolButton button;
    // The 80×80 size is overridden by the fixed 16×48 that setupLockRatioButton imposes.
    button.resize(80, 80);
    WID_Util::setupLockRatioButton(&button);
    QCOMPARE(button.minimumSize(), QSize(16, 48));
    QCOMPARE(button.maximumSize(), QSize(16, 48));
    QVERIFY(button.isCheckable());
    QVERIFY(!button.isChecked());
    QCOMPARE(button.iconSize(), QSize(16, 16));

    const QIcon icon = button.icon();
    // Checked (On) shows lockratio and unchecked (Off) shows unlockrat.
    QCOMPARE(iconColor(icon, QIcon::Normal, QIcon::On), QColor(200, 0, 0));
    QCOMPARE(iconColor(icon, QIcon::Normal, QIcon::Off), QColor(0, 200, 0));
    QVERIFY(icon.availableSizes(QIcon::Normal, QIcon::On).contains(QSize(16, 16)));

    // A null button must be accepted without crashing.
    WID_Util::setupLockRatioButton(nullptr);
}

// Without artwork the button still becomes a checkable toggle, with an empty icon.
void tst_WID_ColorRoles::lockRatioButtonWithoutArtwork()
{
    QTemporaryDir empty;
    VorlaneBaseCore::setResourceRoot(empty.path());
    WID_IconManager::instance()->clearCaches();
    MessageRecorder recorder;

    QToolButton button;
    WID_Util::setupLockRatioButton(&button);
    QVERIFY(button.icon().isNull());
    QVERIFY(button.isCheckable());
    QCOMPARE(button.minimumSize(), QSize(16, 48));
    // One warning per missing file, lockratio looked up before unlockrat.
    QCOMPARE(recorder.texts(),
        (QStringList { QStringLiteral("Icon not found: toolproperties/lockratio.png."),
            QStringLiteral("Icon not found: toolproperties/unlockrat.png.") }));
}

QTEST_MAIN(tst_WID_ColorRoles)
#include "tst_wid_colorroles.moc"
