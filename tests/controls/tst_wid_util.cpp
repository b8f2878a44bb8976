// SPDX-License-Identifier: MIT
#include "controls/wid_separator.h"
#include "controls/wid_tabwidget.h"
#include "controls/wid_util.h"
#include "host/vorlanebasecore.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QSlider>
#include <QSpinBox>
#include <QSplitter>
#include <QStandardItemModel>
#include <QTableView>
#include <QTableWidget>
#include <QTest>
#include <QTextEdit>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>
#include <functional>

// Stand-ins for the host applications' classes that the walk knows by name.
class CUT_ColorButtonQt : public QPushButton
{
    Q_OBJECT
};
// Like its neighbours, this class adds no behaviour; Q_OBJECT only gives it its own class name,
// which the rule table in widgetRules_data looks up.
class TUDoubleEditor : public QLineEdit
{
    Q_OBJECT
};
class UI_DoubleEditor : public QWidget
{
    Q_OBJECT
};
class UI_SpinBox : public QSpinBox
{
    Q_OBJECT
};
class ColorTableView : public QTableWidget
{
    Q_OBJECT
};
class GUT_EJSEBrowserQt : public QWidget
{
    Q_OBJECT
};
class SliderSpinBoxCombo : public QWidget
{
    Q_OBJECT
};
class AC_ShortcutEditorWidget : public QWidget
{
    Q_OBJECT
};
// Subclasses with class names of their own.
class HostPushButton : public QPushButton
{
    Q_OBJECT
};
// HostPushButton, a QPushButton subclass, is expected to get the plain-widget Recurse rather than
// QPushButton's Size. HostCheckBox still gets QCheckBox's None. The button rule therefore needs
// the exact class name, while the check box rule also covers subclasses.
class HostCheckBox : public QCheckBox
{
    Q_OBJECT
};

namespace {

// std::round rounds halves away from zero, so 34.5 gives 35 and 16.5 gives 17. Every expected
// value below is derived this way.
int s(int value, double scale)
{
    // UT_DPI rounds halves away from zero.
    return int(std::round(value * scale));
}

// Scales width and height separately, each rounded on its own: (51, 19) at 1.5 gives (77, 29).
QSize s(QSize size, double scale)
{
    return QSize(s(size.width(), scale), s(size.height(), scale));
}

// Scales the four margins separately: (2, 3, 4, 5) at 1.5 gives (3, 5, 6, 8).
QMargins s(QMargins m, double scale)
{
    return QMargins(s(m.left(), scale), s(m.top(), scale), s(m.right(), scale), s(m.bottom(), scale));
}

// What the walk should do to a widget of one class.
enum Effect {
    // Bit flags combined with | in the rule table. When building expectations, Size wins over
    // Width, and GroupSpacing wins over Nested for the inner spacing.
    None = 0,
    Size = 1, // minimum size and maximum width/height scaled
    Width = 2, // minimum and maximum width scaled, heights kept
    Recurse = 4, // the widget's own layout is walked
    Clear = 8, // the holding layout loses its margins
    Nested = 16, // the widget's own layout has its margins and spacing scaled
    GroupSpacing = 32 // the widget's layout gets the walk's spacing, scaled
};

// The table must list every name used in the rule table. For a missing name QHash::value returns
// an empty std::function, and calling that throws std::bad_function_call.
QWidget* createWidget(const QString& className)
{
    static const QHash<QString, std::function<QWidget*()>> factories = {
        { "QLabel", [] { return new QLabel; } },
        { "QRadioButton", [] { return new QRadioButton; } },
        { "QPushButton", [] { return new QPushButton; } },
        { "QCheckBox", [] { return new QCheckBox; } },
        { "HostCheckBox", [] { return new HostCheckBox; } },
        { "QToolButton", [] { return new QToolButton; } },
        { "CUT_ColorButtonQt", [] { return new CUT_ColorButtonQt; } },
        { "QListWidget", [] { return new QListWidget; } },
        { "QTextEdit", [] { return new QTextEdit; } },
        { "QGroupBox", [] { return new QGroupBox; } },
        { "QLineEdit", [] { return new QLineEdit; } },
        { "QComboBox", [] { return new QComboBox; } },
        { "TUDoubleEditor", [] { return new TUDoubleEditor; } },
        { "QSlider", [] { return new QSlider; } },
        { "QSpinBox", [] { return new QSpinBox; } },
        { "UI_DoubleEditor", [] { return new UI_DoubleEditor; } },
        { "UI_SpinBox", [] { return new UI_SpinBox; } },
        { "GUT_EJSEBrowserQt", [] { return new GUT_EJSEBrowserQt; } },
        { "WID_Separator", [] { return new WID_Separator; } },
        { "SliderSpinBoxCombo", [] { return new SliderSpinBoxCombo; } },
        { "AC_ShortcutEditorWidget", [] { return new AC_ShortcutEditorWidget; } },
        { "HostPushButton", [] { return new HostPushButton; } },
        { "QWidget", [] { return new QWidget; } },
    };
    return factories.value(className)();
}

// At 1.5 the odd values land on halves and test the rounding: 11 gives 16.5 then 17, 41 gives 62,
// and 13 gives 20. holderMargins belong to the layout holding the widget. innerMinimum,
// innerMargins and innerSpacing belong to the widget's own layout and its button. walkSpacing is
// the spacing handed to the walk.
const QSize minimum(20, 11);
const QSize maximum(100, 41);
const QMargins holderMargins(5, 5, 5, 5);
const QSize innerMinimum(30, 13);
const QMargins innerMargins(2, 3, 4, 5);
const int innerSpacing = 3;
const int walkSpacing = 9;

// Only the minimum is set, because that is what the walk scales and the tests read back.
QPushButton* fixedButton(QSize minimumSize)
{
    auto* button = new QPushButton;
    button->setMinimumSize(minimumSize);
    return button;
}

} // namespace

class tst_WID_Util : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void cleanup();

    void widgetRules_data();
    void widgetRules();
    void topLayoutKeepsItsOwnMetrics();
    void nestedLayoutSpacing_data();
    void nestedLayoutSpacing();
    void spacers_data();
    void spacers();
    void containersAndDepth();
    void scrollArea();
    void tableWidget_data();
    void tableWidget();
    void tableWidgetHeaderWithoutSizeHint();
    void tableWidgetVerticalHeaderMaximumCapped();
    void tableView();
    void tableSectionSizes_data();
    void tableSectionSizes();
    void nestedInheritedSpacing_data();
    void nestedInheritedSpacing();
    void groupBoxSpacingScaledOnce();
    void splitterChildren_data();
    void splitterChildren();
    void dialogWithoutOwnSize_data();
    void dialogWithoutOwnSize();
    void scaleWidgetSize_data();
    void scaleWidgetSize();
    void scaleWidgetFixedSize();
    void dialogSizeStep_data();
    void dialogSizeStep();
    void adjustDlgLayoutDialog();
    void adjustDlgLayoutDialogExplicit();
    void adjustDlgExpanding();
    void adjustTopWidgetLayout();
    void adjustWindowLayout();
    void nullArguments();
};

void tst_WID_Util::cleanup()
{
    // Resets the interface scale and theme after every test, since nearly every test sets its own
    // scale.
    VorlaneBaseCore::resetToDefaults();
}

void tst_WID_Util::widgetRules_data()
{
    QTest::addColumn<QString>("className");
    QTest::addColumn<double>("scale");
    QTest::addColumn<bool>("compact");
    QTest::addColumn<QSize>("expectedMinimum");
    QTest::addColumn<QSize>("expectedMaximum");
    QTest::addColumn<QMargins>("expectedHolderMargins");
    QTest::addColumn<QSize>("expectedInnerMinimum");
    QTest::addColumn<QMargins>("expectedInnerMargins");
    QTest::addColumn<int>("expectedInnerSpacing");

    // The expected effects of the walk for one class, separately for normal and compact mode.
    struct ClassRule
    {
        const char* className;
        int normal; // effects with compact false
        int compact; // effects with compact true
    };
    const ClassRule rules[] = {
        { "QLabel", None, None },
        { "QRadioButton", None, None },
        { "QPushButton", Size, Size },
        { "QCheckBox", None, None },
        { "HostCheckBox", None, None },
        { "QToolButton", Size, Size },
        { "CUT_ColorButtonQt", Size, Size },
        { "QListWidget", Size, Size },
        { "QTextEdit", Size, Size },
        { "QGroupBox", Size | Recurse, Size | Recurse | GroupSpacing },
        { "QLineEdit", Width, Width | Clear },
        { "QComboBox", Width, Width | Clear },
        { "TUDoubleEditor", Width, Width | Clear },
        { "QSlider", Size, Size },
        { "QSpinBox", Size, Clear },
        { "UI_DoubleEditor", None, Clear },
        { "UI_SpinBox", Recurse, Clear },
        { "GUT_EJSEBrowserQt", Size | Recurse, Size | Recurse },
        { "WID_Separator", None, None },
        { "SliderSpinBoxCombo", Recurse, Recurse },
        { "AC_ShortcutEditorWidget", Size | Recurse | Nested, Size | Recurse | Nested },
        { "HostPushButton", Recurse, Recurse },
        { "QWidget", Recurse, Recurse },
    };

    // 3 scales x 2 modes x 23 classes give 138 rows.
    for (double scale : { 1.0, 1.5, 2.0 }) {
        for (bool compact : { false, true }) {
            for (const ClassRule& rule : rules) {
                const int effects = compact ? rule.compact : rule.normal;
                QSize min = minimum;
                QSize max = maximum;
                // For QPushButton at 1.5 (Size), the minimum becomes (30, 17) and the maximum
                // (150, 62). For QLineEdit (Width), it is (30, 11) and (150, 41), with the heights
                // unchanged.
                if (effects & Size) {
                    min = s(minimum, scale);
                    max = s(maximum, scale);
                } else if (effects & Width) {
                    min.setWidth(s(minimum.width(), scale));
                    max.setWidth(s(maximum.width(), scale));
                }
                // At 1.5, GroupSpacing gives s(9) = 14 and Nested gives s(3) = 5. Otherwise the
                // inner layout keeps 3.
                int spacing = innerSpacing;
                if (effects & GroupSpacing)
                    spacing = s(walkSpacing, scale);
                else if (effects & Nested)
                    spacing = s(innerSpacing, scale);
                // The holding layout loses its margins only with Clear. The inner button's minimum
                // is scaled only with Recurse. The inner margins are scaled only with Nested, for
                // example (2, 3, 4, 5) at 2.0 becomes (4, 6, 8, 10).
                QTest::addRow("%s %.1f%s", rule.className, scale, compact ? " compact" : "")
                    << QString::fromLatin1(rule.className) << scale << compact << min << max
                    << ((effects & Clear) ? QMargins() : holderMargins)
                    << ((effects & Recurse) ? s(innerMinimum, scale) : innerMinimum)
                    << ((effects & Nested) ? s(innerMargins, scale) : innerMargins) << spacing;
            }
        }
    }
}

// One widget of each class in a real dialog, with a fixed minimum and maximum
// size and a layout of its own holding a button, walked as a dialog's layout.
void tst_WID_Util::widgetRules()
{
    // Each row builds a fresh dialog, so the effects of one class cannot leak into another row.
    QFETCH(QString, className);
    QFETCH(double, scale);
    QFETCH(bool, compact);
    QFETCH(QSize, expectedMinimum);
    QFETCH(QSize, expectedMaximum);
    QFETCH(QMargins, expectedHolderMargins);
    QFETCH(QSize, expectedInnerMinimum);
    QFETCH(QMargins, expectedInnerMargins);
    QFETCH(int, expectedInnerSpacing);

    VorlaneBaseCore::setInterfaceScale(scale);
    QDialog dialog;
    auto* top = new QVBoxLayout(&dialog);
    auto* holder = new QHBoxLayout;
    top->addLayout(holder);
    holder->setContentsMargins(holderMargins);
    const QMargins topMargins = top->contentsMargins();

    QWidget* widget = createWidget(className);
    // Guards the factory: the widget must really carry the class name under test.
    QCOMPARE(QString::fromLatin1(widget->metaObject()->className()), className);
    holder->addWidget(widget);
    widget->setMinimumSize(minimum);
    widget->setMaximumSize(maximum);
    auto* inner = new QVBoxLayout(widget);
    inner->setContentsMargins(innerMargins);
    inner->setSpacing(innerSpacing);
    QPushButton* innerButton = fixedButton(innerMinimum);
    inner->addWidget(innerButton);

    // Margins 10 and spacing 9, no nested scaling, compact mode from the data, starting at depth
    // 0.
    WID_Util::adjustDlgLayout(top, QMargins(10, 10, 10, 10), walkSpacing, false, compact, 0);

    QCOMPARE(widget->minimumSize(), expectedMinimum);
    QCOMPARE(widget->maximumSize(), expectedMaximum);
    QCOMPARE(holder->contentsMargins(), expectedHolderMargins);
    QCOMPARE(innerButton->minimumSize(), expectedInnerMinimum);
    QCOMPARE(inner->contentsMargins(), expectedInnerMargins);
    QCOMPARE(inner->spacing(), expectedInnerSpacing);
    QCOMPARE(top->contentsMargins(), topMargins);
}

void tst_WID_Util::topLayoutKeepsItsOwnMetrics()
{
    // With nested scaling on and depth 0, the starting layout keeps 3 and 4. Its children are
    // doubled: (1, 2, 3, 4) becomes (2, 4, 6, 8) with spacing 5 to 10, and (1, 1, 1, 1) becomes
    // (2, 2, 2, 2) with spacing 2 to 4.
    VorlaneBaseCore::setInterfaceScale(2.0);
    QWidget window;
    auto* top = new QVBoxLayout(&window);
    top->setContentsMargins(3, 3, 3, 3);
    top->setSpacing(4);
    auto* nested = new QHBoxLayout;
    nested->setContentsMargins(1, 2, 3, 4);
    nested->setSpacing(5);
    top->addLayout(nested);
    auto* deeper = new QVBoxLayout;
    deeper->setContentsMargins(1, 1, 1, 1);
    deeper->setSpacing(2);
    nested->addLayout(deeper);

    WID_Util::adjustDlgLayout(top, QMargins(10, 10, 10, 10), 9, true, false, 0);
    QCOMPARE(top->contentsMargins(), QMargins(3, 3, 3, 3));
    QCOMPARE(top->spacing(), 4);
    QCOMPARE(nested->contentsMargins(), QMargins(2, 4, 6, 8));
    QCOMPARE(nested->spacing(), 10);
    QCOMPARE(deeper->contentsMargins(), QMargins(2, 2, 2, 2));
    QCOMPARE(deeper->spacing(), 4);

    // Without scaleNested no layout's own metrics change.
    VorlaneBaseCore::setInterfaceScale(1.5);
    // With nested scaling off, the values from the first walk stay. At 1.5 they would otherwise
    // have become (3, 6, 9, 12) and 15.
    WID_Util::adjustDlgLayout(top, QMargins(10, 10, 10, 10), 9, false, false, 0);
    QCOMPARE(nested->contentsMargins(), QMargins(2, 4, 6, 8));
    QCOMPARE(nested->spacing(), 10);
}

void tst_WID_Util::nestedLayoutSpacing_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("compact");
    QTest::addColumn<int>("horizontal");
    QTest::addColumn<int>("vertical");
    QTest::addColumn<int>("expectedHorizontal");
    QTest::addColumn<int>("expectedVertical");

    // Scale 1.5 throughout.
    QTest::newRow("box") << "box" << false << 6 << 6 << 9 << 9;
    // Compact mode still scales a box layout's single spacing, 6 to 9. A spacing of 0 stays 0.
    QTest::newRow("box compact") << "box" << true << 6 << 6 << 9 << 9;
    QTest::newRow("box zero compact") << "box" << true << 0 << 0 << 0 << 0;
    QTest::newRow("grid even") << "grid" << false << 4 << 4 << 6 << 6;
    // A grid with two spacings has no single spacing and no properties for the two.
    QTest::newRow("grid uneven") << "grid" << false << 4 << 6 << 4 << 6;
    // A form's two spacings are scaled independently in normal mode, 4 to 6 and 6 to 9. In compact
    // mode they are left as set.
    QTest::newRow("form uneven") << "form" << false << 4 << 6 << 6 << 9;
    QTest::newRow("form uneven compact") << "form" << true << 4 << 6 << 4 << 6;
}

void tst_WID_Util::nestedLayoutSpacing()
{
    QFETCH(QString, kind);
    QFETCH(bool, compact);
    QFETCH(int, horizontal);
    QFETCH(int, vertical);
    QFETCH(int, expectedHorizontal);
    QFETCH(int, expectedVertical);

    VorlaneBaseCore::setInterfaceScale(1.5);
    QWidget window;
    auto* top = new QVBoxLayout(&window);
    // The readers capture the layout the row built, so the checks after the walk need not know its
    // kind. For a box, both directions read its single spacing.
    std::function<int()> readHorizontal;
    std::function<int()> readVertical;
    if (kind == "box") {
        auto* box = new QHBoxLayout;
        box->setSpacing(horizontal);
        readHorizontal = readVertical = [box] { return box->spacing(); };
        top->addLayout(box);
    } else if (kind == "grid") {
        auto* grid = new QGridLayout;
        grid->setHorizontalSpacing(horizontal);
        grid->setVerticalSpacing(vertical);
        readHorizontal = [grid] { return grid->horizontalSpacing(); };
        readVertical = [grid] { return grid->verticalSpacing(); };
        top->addLayout(grid);
    } else {
        auto* form = new QFormLayout;
        form->setHorizontalSpacing(horizontal);
        form->setVerticalSpacing(vertical);
        readHorizontal = [form] { return form->horizontalSpacing(); };
        readVertical = [form] { return form->verticalSpacing(); };
        top->addLayout(form);
    }

    // Nested scaling is on, so a layout one level below the start has its spacing scaled.
    WID_Util::adjustDlgLayout(top, QMargins(10, 10, 10, 10), 9, true, compact, 0);
    QCOMPARE(readHorizontal(), expectedHorizontal);
    QCOMPARE(readVertical(), expectedVertical);
}

void tst_WID_Util::spacers_data()
{
    QTest::addColumn<int>("horizontalPolicy");
    QTest::addColumn<int>("verticalPolicy");
    QTest::addColumn<QSize>("expectedSize");
    QTest::addColumn<int>("expectedHorizontalPolicy");
    QTest::addColumn<int>("expectedVerticalPolicy");

    // A 10 x 21 spacer at scale 2.
    const int E = QSizePolicy::Expanding;
    // A direction that is not expanding is scaled and becomes Fixed; an expanding direction keeps
    // its size. "horizontal" keeps width 10, doubles the height to 42 and makes it Fixed.
    // "neither" gives 20 x 42, both Fixed.
    const int F = QSizePolicy::Fixed;
    QTest::newRow("horizontal") << E << int(QSizePolicy::Minimum) << QSize(10, 42) << E << F;
    QTest::newRow("vertical") << int(QSizePolicy::Preferred) << E << QSize(20, 21) << F << E;
    QTest::newRow("both ways") << E << E << QSize(10, 21) << E << E;
    QTest::newRow("neither") << F << F << QSize(20, 42) << F << F;
    // MinimumExpanding is reported back as plain Expanding, and its width stays 10.
    QTest::newRow("minimum-expanding counts as expanding")
        << int(QSizePolicy::MinimumExpanding) << F << QSize(10, 42) << E << F;
}

void tst_WID_Util::spacers()
{
    QFETCH(int, horizontalPolicy);
    QFETCH(int, verticalPolicy);
    QFETCH(QSize, expectedSize);
    QFETCH(int, expectedHorizontalPolicy);
    QFETCH(int, expectedVerticalPolicy);

    VorlaneBaseCore::setInterfaceScale(2.0);
    QDialog dialog;
    auto* top = new QVBoxLayout(&dialog);
    auto* nested = new QHBoxLayout;
    top->addLayout(nested);
    // The spacer sits in a nested layout, so the walk must descend to reach it.
    auto* spacer
        = new QSpacerItem(10, 21, QSizePolicy::Policy(horizontalPolicy), QSizePolicy::Policy(verticalPolicy));
    nested->addItem(spacer);

    // With default arguments the spacer is still reached and scaled.
    WID_Util::adjustDlgLayout(top);
    QCOMPARE(spacer->sizeHint(), expectedSize);
    QCOMPARE(int(spacer->sizePolicy().horizontalPolicy()), expectedHorizontalPolicy);
    QCOMPARE(int(spacer->sizePolicy().verticalPolicy()), expectedVerticalPolicy);
}

// Tab pages and splitter children are walked two levels down, group boxes,
// nested layouts and plain widgets one level. Started at depth -1, only what
// is two levels down reaches depth 1 and has its own metrics scaled.
void tst_WID_Util::containersAndDepth()
{
    // Every page layout has margins 1 and a button with a 10 x 10 minimum.
    VorlaneBaseCore::setInterfaceScale(2.0);
    QDialog dialog;
    auto* top = new QVBoxLayout(&dialog);

    auto addPage = [](QWidget* page) {
        auto* layout = new QVBoxLayout(page);
        layout->setContentsMargins(1, 1, 1, 1);
        layout->addWidget(fixedButton(QSize(10, 10)));
        return layout;
    };

    auto* tabs = new QTabWidget;
    auto* firstPage = new QWidget;
    auto* secondPage = new QWidget;
    QVBoxLayout* firstLayout = addPage(firstPage);
    QVBoxLayout* secondLayout = addPage(secondPage);
    tabs->addTab(firstPage, "one");
    tabs->addTab(secondPage, "two");
    top->addWidget(tabs);

    // The own tab widget subclass must be walked like a QTabWidget.
    auto* ownTabs = new WID_TabWidget;
    auto* ownPage = new QWidget;
    QVBoxLayout* ownLayout = addPage(ownPage);
    ownTabs->addTab(ownPage, "own");
    top->addWidget(ownTabs);

    auto* splitter = new QSplitter;
    auto* left = new QWidget;
    QVBoxLayout* leftLayout = addPage(left);
    splitter->addWidget(left);
    // A splitter child without a layout is passed over.
    splitter->addWidget(new QLabel("no layout"));
    top->addWidget(splitter);

    auto* group = new QGroupBox;
    QVBoxLayout* groupLayout = addPage(group);
    top->addWidget(group);

    auto* plain = new QWidget;
    QVBoxLayout* plainLayout = addPage(plain);
    top->addWidget(plain);

    // Nested scaling is on and the walk starts at depth -1, so only layouts two levels down get
    // depth 1.
    WID_Util::adjustDlgLayout(top, QMargins(10, 10, 10, 10), 9, true, false, -1);

    // Tab pages and splitter children reach depth 1: margins 1 become 2. The button minimums
    // double to 20 x 20 at every depth.
    for (QVBoxLayout* layout : { firstLayout, secondLayout, ownLayout, leftLayout }) {
        QCOMPARE(layout->contentsMargins(), QMargins(2, 2, 2, 2));
        QCOMPARE(layout->itemAt(0)->widget()->minimumSize(), QSize(20, 20));
    }
    // Group box and plain widget layouts stay at depth 0 and keep margins 1, but their buttons are
    // still scaled.
    for (QVBoxLayout* layout : { groupLayout, plainLayout }) {
        QCOMPARE(layout->contentsMargins(), QMargins(1, 1, 1, 1));
        QCOMPARE(layout->itemAt(0)->widget()->minimumSize(), QSize(20, 20));
    }
}

void tst_WID_Util::scrollArea()
{
    // The margins handed to the walk go onto the scroll area's content widget, scaled: (2, 4, 6,
    // 8) at 1.5 becomes (3, 6, 9, 12). The content layout is walked, so the button becomes 30 x
    // 30.
    VorlaneBaseCore::setInterfaceScale(1.5);
    QDialog dialog;
    auto* top = new QVBoxLayout(&dialog);
    auto* area = new QScrollArea;
    auto* content = new QWidget;
    auto* contentLayout = new QVBoxLayout(content);
    QPushButton* button = fixedButton(QSize(20, 20));
    contentLayout->addWidget(button);
    area->setWidget(content);
    top->addWidget(area);
    // A scroll area with no widget must be passed over without error.
    top->addWidget(new QScrollArea); // without content: nothing to do

    WID_Util::adjustDlgLayout(top, QMargins(2, 4, 6, 8), 9, false, false, 0);
    QCOMPARE(content->contentsMargins(), QMargins(3, 6, 9, 12));
    QCOMPARE(button->minimumSize(), QSize(30, 30));
}

void tst_WID_Util::tableWidget_data()
{
    QTest::addColumn<QString>("className");
    QTest::addColumn<double>("scale");
    // 2 classes x 3 scales give 6 rows.
    for (const char* name : { "QTableWidget", "ColorTableView" }) {
        for (double scale : { 1.0, 1.5, 2.0 })
            QTest::addRow("%s %.1f", name, scale) << QString::fromLatin1(name) << scale;
    }
}

void tst_WID_Util::tableWidget()
{
    QFETCH(QString, className);
    QFETCH(double, scale);

    VorlaneBaseCore::setInterfaceScale(scale);
    QDialog dialog;
    auto* top = new QVBoxLayout(&dialog);
    QTableWidget* table = className == "ColorTableView" ? new ColorTableView : new QTableWidget;
    table->setRowCount(3);
    table->setColumnCount(2);
    // Minimum section sizes of 5 stay below every scaled height here, so Qt's minimum cannot clamp
    // them.
    table->verticalHeader()->setMinimumSectionSize(5);
    table->horizontalHeader()->setMinimumSectionSize(5);
    table->verticalHeader()->setDefaultSectionSize(23);
    table->horizontalHeader()->setDefaultSectionSize(81);
    // Rows of their own height keep it, scaled (a new default resizes every section).
    table->setRowHeight(0, 21);
    // Three rows with their own heights. They must survive the default section size being scaled,
    // because Qt resizes sections to a new default.
    table->setRowHeight(1, 25);
    table->setRowHeight(2, 31);
    table->verticalHeader()->setMinimumWidth(13);
    table->verticalHeader()->setMaximumWidth(41);
    auto* headerItem = new QTableWidgetItem("first");
    headerItem->setSizeHint(QSize(51, 19));
    table->setHorizontalHeaderItem(0, headerItem);
    top->addWidget(table);

    WID_Util::adjustDlgLayout(top);
    // At 1.5: 21 becomes 31.5, rounded to 32; 25 gives 38 and 31 gives 47. The default 23 gives
    // 35, 81 gives 122, header widths 13 and 41 give 20 and 62, and the header hint (51, 19)
    // becomes (77, 29).
    QCOMPARE(table->rowHeight(0), s(21, scale));
    QCOMPARE(table->rowHeight(1), s(25, scale));
    QCOMPARE(table->rowHeight(2), s(31, scale));
    QCOMPARE(table->verticalHeader()->defaultSectionSize(), s(23, scale));
    QCOMPARE(table->horizontalHeader()->defaultSectionSize(), s(81, scale));
    QCOMPARE(table->verticalHeader()->minimumWidth(), s(13, scale));
    QCOMPARE(table->verticalHeader()->maximumWidth(), s(41, scale));
    QCOMPARE(table->horizontalHeaderItem(0)->sizeHint(), s(QSize(51, 19), scale));
}

// Scaling the "no size hint" of a header item would store (-1, -1) as its
// hint, and the header would report that as its own height.
void tst_WID_Util::tableWidgetHeaderWithoutSizeHint()
{
    // At scale 1.0 a correct walk must leave the header height exactly as it was.
    VorlaneBaseCore::setInterfaceScale(1.0);
    QDialog dialog;
    auto* top = new QVBoxLayout(&dialog);
    auto* table = new QTableWidget(2, 1);
    table->setHorizontalHeaderItem(0, new QTableWidgetItem("only column"));
    top->addWidget(table);
    const int headerHeight = table->horizontalHeader()->sizeHint().height();
    QVERIFY(headerHeight > 0);

    WID_Util::adjustDlgLayout(top);
    // The walk must not store any size hint on an item that had none.
    QVERIFY(!table->horizontalHeaderItem(0)->data(Qt::SizeHintRole).isValid());
    QCOMPARE(table->horizontalHeader()->sizeHint().height(), headerHeight);
}

void tst_WID_Util::tableWidgetVerticalHeaderMaximumCapped()
{
    VorlaneBaseCore::setInterfaceScale(1.5);
    QDialog dialog;
    auto* top = new QVBoxLayout(&dialog);
    auto* table = new QTableWidget(1, 1);
    // 12000000 x 1.5 = 18000000 is above QWIDGETSIZE_MAX (16777215).
    table->verticalHeader()->setMaximumWidth(12000000);
    top->addWidget(table);

    // Like every other maximum, the scaled 18000000 is capped before Qt sees it.
    QTest::failOnWarning(QRegularExpression(QStringLiteral(".*")));
    // Any warning during the walk now fails the test, so the walk itself must cap the value before
    // calling setMaximumWidth.
    WID_Util::adjustDlgLayout(top);
    QCOMPARE(table->verticalHeader()->maximumWidth(), QWIDGETSIZE_MAX);
}

void tst_WID_Util::tableView()
{
    VorlaneBaseCore::setInterfaceScale(1.5);
    QDialog dialog;
    auto* top = new QVBoxLayout(&dialog);
    QStandardItemModel model(2, 2);
    auto* view = new QTableView;
    view->setModel(&model);
    view->horizontalHeader()->setMinimumSectionSize(10);
    view->horizontalHeader()->setDefaultSectionSize(60);
    view->verticalHeader()->setMinimumSectionSize(8);
    view->verticalHeader()->setDefaultSectionSize(21);
    top->addWidget(view);

    WID_Util::adjustDlgLayout(top);
    // At 1.5 the column default 60 gives 90 and the minimum 10 gives 15. The row default 21 gives
    // 31.5, rounded to 32, and the minimum 8 gives 12.
    QCOMPARE(view->horizontalHeader()->defaultSectionSize(), 90);
    QCOMPARE(view->horizontalHeader()->minimumSectionSize(), 15);
    QCOMPARE(view->verticalHeader()->defaultSectionSize(), 32);
    QCOMPARE(view->verticalHeader()->minimumSectionSize(), 12);
    view->setModel(nullptr);
}

void tst_WID_Util::tableSectionSizes_data()
{
    QTest::addColumn<QString>("className");
    QTest::addColumn<double>("scale");
    for (const char* name : { "QTableView", "QTableWidget", "ColorTableView" }) {
        // 3 classes x 2 scales give 6 rows.
        for (double scale : { 1.0, 1.5 })
            QTest::addRow("%s %.1f", name, scale) << QString::fromLatin1(name) << scale;
    }
}

// Columns and rows sized by the host or the user keep their size, scaled; a
// new default section size must not reset them (Qt resizes every visible
// section to a new default). Hidden sections are scaled for when they show.
void tst_WID_Util::tableSectionSizes()
{
    // At 1.5: the default column width 100 gives 150 and the row height 30 gives 45. Set sizes
    // 250, 70, 50 and 41 give 375, 105, 75 and 62. Column 1 and rows 0 and 2 were never sized, so
    // they follow the new defaults.
    QFETCH(QString, className);
    QFETCH(double, scale);

    VorlaneBaseCore::setInterfaceScale(scale);
    QDialog dialog;
    auto* top = new QVBoxLayout(&dialog);
    QStandardItemModel model(4, 4);
    QTableView* view = nullptr;
    if (className == "QTableView") {
        view = new QTableView;
        view->setModel(&model);
    } else {
        auto* table = className == "ColorTableView" ? new ColorTableView : new QTableWidget;
        table->setRowCount(4);
        table->setColumnCount(4);
        view = table;
    }
    // QTableWidget derives from QTableView, so one pointer covers all three classes; this checks
    // the one built.
    QCOMPARE(QString::fromLatin1(view->metaObject()->className()), className);
    QHeaderView* columns = view->horizontalHeader();
    QHeaderView* rows = view->verticalHeader();
    columns->setMinimumSectionSize(10);
    rows->setMinimumSectionSize(10);
    columns->setDefaultSectionSize(100);
    rows->setDefaultSectionSize(30);
    view->setColumnWidth(0, 250);
    view->setColumnWidth(2, 70);
    view->setColumnHidden(2, true);
    view->setRowHeight(1, 50);
    view->setRowHeight(3, 41);
    view->setRowHidden(3, true);
    // Qt computes the size of stretched sections: not touched.
    columns->setSectionResizeMode(3, QHeaderView::Stretch);
    // Column 0 is sized and visible, column 2 sized and hidden, row 1 sized and visible, row 3
    // sized and hidden.
    top->addWidget(view);

    WID_Util::adjustDlgLayout(top);

    QCOMPARE(columns->defaultSectionSize(), s(100, scale));
    QCOMPARE(rows->defaultSectionSize(), s(30, scale));
    QCOMPARE(view->columnWidth(0), s(250, scale));
    QCOMPARE(view->columnWidth(1), s(100, scale));
    QCOMPARE(view->rowHeight(0), s(30, scale));
    QCOMPARE(view->rowHeight(1), s(50, scale));
    QCOMPARE(view->rowHeight(2), s(30, scale));
    QVERIFY(view->isColumnHidden(2));
    QVERIFY(view->isRowHidden(3));
    // The hidden sections stay hidden. Once shown, they report their scaled sizes, 70 becoming 105
    // and 41 becoming 62 at 1.5.
    view->setColumnHidden(2, false);
    view->setRowHidden(3, false);
    QCOMPARE(view->columnWidth(2), s(70, scale));
    QCOMPARE(view->rowHeight(3), s(41, scale));
    QCOMPARE(columns->sectionResizeMode(3), QHeaderView::Stretch);
    view->setModel(nullptr);
}

void tst_WID_Util::nestedInheritedSpacing_data()
{
    QTest::addColumn<QString>("form");
    QTest::addColumn<double>("scale");
    QTest::addColumn<bool>("compact");
    QTest::addColumn<int>("expectedTop");
    QTest::addColumn<int>("expectedInherited");
    QTest::addColumn<int>("expectedOwn");

    // The top layout has spacing 6; three nested layouts below it (a box, a
    // grid, a form) have none of their own, so they report the top's. Below
    // them a layout with its own spacing 4, and one more without.
    for (double scale : { 1.5, 2.0 }) {
        // adjustDlgLayout(&dialog) with its defaults sets spacing 9 on the dialog's layout, scaled
        // to 14 at 1.5 and 18 at 2.0. The inheriting layouts follow it. The own 4 is not scaled,
        // because nested scaling is off by default.
        QTest::addRow("dialog %.1f", scale) << "dialog" << scale << false << s(9, scale) << s(9, scale) << 4;
        for (bool compact : { false, true }) {
            const char* mode = compact ? " compact" : "";
            const int top = s(6, scale);
            const int own = s(4, scale);
            QTest::addRow("dialog nested %.1f%s", scale, mode)
                << "dialog nested" << scale << compact << top << top << own;
            // The walk's top layout (depth 0) keeps its own spacing; what the
            // nested layouts report from it is scaled, once.
            QTest::addRow("layout nested %.1f%s", scale, mode)
                << "layout nested" << scale << compact << 6 << top << own;
            QTest::addRow("layout nested depth 1 %.1f%s", scale, mode)
                << "layout nested depth 1" << scale << compact << top << top << own;
            QTest::addRow("expanding %.1f%s", scale, mode)
                << "expanding" << scale << compact << top << top << own;
            QTest::addRow("top widget %.1f%s", scale, mode)
                << "top widget" << scale << compact << top << top << own;
            QTest::addRow("window %.1f%s", scale, mode) << "window" << scale << compact << top << top << own;
        }
    }
}

// Every spacing is scaled exactly once however deep the nesting: a nested
// layout that reports its parent's spacing follows the parent, which the walk
// has already scaled.
void tst_WID_Util::nestedInheritedSpacing()
{
    QFETCH(QString, form);
    QFETCH(double, scale);
    QFETCH(bool, compact);
    QFETCH(int, expectedTop);
    QFETCH(int, expectedInherited);
    QFETCH(int, expectedOwn);

    VorlaneBaseCore::setInterfaceScale(scale);
    QDialog dialog;
    dialog.resize(300, 200);
    auto* top = new QVBoxLayout(&dialog);
    top->setSpacing(6);
    top->addWidget(new QLabel("top"));
    auto* box = new QHBoxLayout;
    top->addLayout(box);
    box->addWidget(new QLabel("box"));
    auto* grid = new QGridLayout;
    box->addLayout(grid);
    grid->addWidget(new QLabel("grid"), 0, 0);
    auto* formLayout = new QFormLayout;
    grid->addLayout(formLayout, 1, 0);
    formLayout->addRow("form", new QLineEdit);
    auto* own = new QVBoxLayout;
    own->setSpacing(4);
    formLayout->addRow(own);
    own->addWidget(new QLabel("own"));
    auto* below = new QHBoxLayout;
    own->addLayout(below);
    below->addWidget(new QLabel("below"));
    // Before the walk, the nested layouts report the spacing of the nearest ancestor that has one:
    // the form shows the top's 6 and below shows own's 4.
    QCOMPARE(formLayout->spacing(), 6);
    QCOMPARE(below->spacing(), 4);

    const QMargins margins(10, 10, 10, 10);
    // Each row takes one entry point. The given spacing is 6 or 9, yet "expanding" and "top
    // widget" expect the top's own 6 scaled, not 9.
    if (form == "dialog")
        WID_Util::adjustDlgLayout(&dialog);
    else if (form == "dialog nested")
        WID_Util::adjustDlgLayout(&dialog, margins, 6, true, compact, 0);
    else if (form == "layout nested")
        WID_Util::adjustDlgLayout(top, margins, 9, true, compact, 0);
    else if (form == "layout nested depth 1")
        WID_Util::adjustDlgLayout(top, margins, 9, true, compact, 1);
    else if (form == "expanding")
        WID_Util::adjustDlgExpanding(&dialog, margins, 9, true, compact, 0);
    else if (form == "top widget")
        WID_Util::adjustTopWidgetLayout(&dialog, margins, 9, true, compact, 0);
    else if (form == "window")
        WID_Util::adjustWindowLayout(top, margins, 6, true, compact, 1);
    else
        QFAIL("unknown form");

    // For "layout nested" at 1.5: top stays 6, the inheriting box, grid and form read 9 from it,
    // and own and below read 6, since s(4) = 6.
    QCOMPARE(top->spacing(), expectedTop);
    QCOMPARE(box->spacing(), expectedInherited);
    QCOMPARE(grid->horizontalSpacing(), expectedInherited);
    QCOMPARE(grid->verticalSpacing(), expectedInherited);
    QCOMPARE(formLayout->horizontalSpacing(), expectedInherited);
    QCOMPARE(formLayout->verticalSpacing(), expectedInherited);
    QCOMPARE(own->spacing(), expectedOwn);
    QCOMPARE(below->spacing(), expectedOwn);
}

// In compact mode a group box's layout gets the walk's spacing, scaled; with
// nested scaling on as well it must not be scaled a second time, nor what its
// nested layouts report from it. Its margins are scaled once.
void tst_WID_Util::groupBoxSpacingScaledOnce()
{
    // Compact and nested scaling are both on. The group box's layout gets the walk's spacing 9
    // scaled once, 14, not 2 x 1.5 and not 14 x 1.5. Its margins 4 become 6.
    VorlaneBaseCore::setInterfaceScale(1.5);
    QDialog dialog;
    auto* top = new QVBoxLayout(&dialog);
    auto* group = new QGroupBox;
    top->addWidget(group);
    auto* inner = new QVBoxLayout(group);
    inner->setContentsMargins(4, 4, 4, 4);
    inner->setSpacing(2);
    auto* nested = new QHBoxLayout;
    inner->addLayout(nested);
    nested->addWidget(new QLabel("nested"));
    auto* own = new QHBoxLayout;
    own->setSpacing(4);
    inner->addLayout(own);

    WID_Util::adjustDlgLayout(top, QMargins(10, 10, 10, 10), 9, true, true, 0);
    QCOMPARE(inner->spacing(), 14);
    QCOMPARE(inner->contentsMargins(), QMargins(6, 6, 6, 6));
    // nested has no spacing of its own and reports 14 from inner; own's 4 is scaled once to 6.
    QCOMPARE(nested->spacing(), 14);
    QCOMPARE(own->spacing(), 6);
}

void tst_WID_Util::splitterChildren_data()
{
    QTest::addColumn<bool>("compact");
    QTest::newRow("normal") << false;
    QTest::newRow("compact") << true;
}

// Widgets placed directly in a splitter get the rule table like widgets in a
// layout; having no layout of their own around them, nothing loses margins.
void tst_WID_Util::splitterChildren()
{
    // The same expectations hold in both modes.
    QFETCH(bool, compact);

    VorlaneBaseCore::setInterfaceScale(1.5);
    QDialog dialog;
    auto* top = new QVBoxLayout(&dialog);
    auto* holder = new QHBoxLayout;
    holder->setContentsMargins(5, 5, 5, 5);
    top->addLayout(holder);
    auto* splitter = new QSplitter;
    holder->addWidget(splitter);

    auto* table = new QTableWidget(2, 2);
    table->horizontalHeader()->setDefaultSectionSize(80);
    table->setColumnWidth(1, 120);
    table->verticalHeader()->setMaximumWidth(40);
    splitter->addWidget(table);
    auto* edit = new QLineEdit;
    edit->setMinimumWidth(60);
    edit->setMaximumWidth(200);
    splitter->addWidget(edit);
    auto* label = new QLabel("label");
    label->setMinimumSize(20, 10);
    splitter->addWidget(label);
    auto* inner = new QSplitter(Qt::Vertical);
    auto* button = fixedButton(QSize(10, 12));
    inner->addWidget(button);
    splitter->addWidget(inner);

    WID_Util::adjustDlgLayout(top, QMargins(10, 10, 10, 10), 9, false, compact, 0);
    // At 1.5: the table default 80 gives 120, which column 0 follows; column 1 goes from 120 to
    // 180, and the header maximum from 40 to 60. The line edit's width range 60 to 200 becomes 90
    // to 300. The QLabel keeps its minimum.
    QCOMPARE(table->horizontalHeader()->defaultSectionSize(), 120);
    QCOMPARE(table->columnWidth(0), 120);
    QCOMPARE(table->columnWidth(1), 180);
    QCOMPARE(table->verticalHeader()->maximumWidth(), 60);
    QCOMPARE(edit->minimumWidth(), 90);
    QCOMPARE(edit->maximumWidth(), 300);
    QCOMPARE(label->minimumSize(), QSize(20, 10));
    // A splitter inside a splitter is walked too: 10 x 12 becomes 15 x 18.
    QCOMPARE(button->minimumSize(), QSize(15, 18));
    // Even in compact mode, where a QLineEdit clears its holding layout's margins, these stay 5,
    // because the line edit's holder is the splitter.
    QCOMPARE(holder->contentsMargins(), QMargins(5, 5, 5, 5));
}

void tst_WID_Util::dialogWithoutOwnSize_data()
{
    QTest::addColumn<QString>("form");
    QTest::addColumn<bool>("fixed");
    for (const char* form : { "dialog", "dialog nested", "expanding" }) {
        // 3 entry points, each with a resizable and a fixed dialog, give 6 rows.
        QTest::addRow("%s", form) << QString::fromLatin1(form) << false;
        QTest::addRow("%s fixed", form) << QString::fromLatin1(form) << true;
    }
}

// A dialog that was never resized nor shown reports Qt's placeholder size
// 640 x 480; scaling that would make it 960 x 720 at 1.5 whatever its content
// needs. It is sized by its scaled layout instead, like a dialog shown
// without the call; a Fixed one is fixed at that size by the adjustDlgLayout forms.
void tst_WID_Util::dialogWithoutOwnSize()
{
    // The dialog is never resized before the call.
    QFETCH(QString, form);
    QFETCH(bool, fixed);

    VorlaneBaseCore::setInterfaceScale(1.5);
    QDialog dialog;
    if (fixed)
        dialog.setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    auto* top = new QVBoxLayout(&dialog);
    top->setContentsMargins(10, 10, 10, 10);
    top->setSpacing(9);
    auto* list = new QListWidget;
    list->setFixedSize(200, 100);
    top->addWidget(list);
    // Before the call, the dialog still reports the 640 x 480 placeholder.
    QCOMPARE(dialog.size(), QSize(640, 480));

    if (form == "dialog")
        WID_Util::adjustDlgLayout(&dialog);
    else if (form == "dialog nested")
        WID_Util::adjustDlgLayout(&dialog, QMargins(10, 10, 10, 10), 9, true, false, 0);
    else
        WID_Util::adjustDlgExpanding(&dialog, QMargins(10, 10, 10, 10), 9, true, false, 0);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));

    // The list at 300 x 150 with margins of 15 around it.
    const QSize expected(330, 180);
    // The fixed list 200 x 100 becomes 300 x 150. The margins 10 become 15 on each side: 300 + 30
    // = 330 and 150 + 30 = 180. With a single item, spacing adds nothing.
    QCOMPARE(dialog.sizeHint(), expected);
    QCOMPARE(dialog.size(), expected);
    // adjustDlgExpanding has no fixed branch: it only resizes.
    if (fixed && form != "expanding") {
        // For the adjustDlgLayout forms, a Fixed dialog is fixed at that size through equal
        // minimum and maximum.
        QCOMPARE(dialog.minimumSize(), expected);
        QCOMPARE(dialog.maximumSize(), expected);
    }
}

void tst_WID_Util::scaleWidgetSize_data()
{
    QTest::addColumn<double>("scale");
    QTest::addColumn<QSize>("minimum");
    QTest::addColumn<QSize>("maximum");
    QTest::addColumn<QSize>("expectedMinimum");
    QTest::addColumn<QSize>("expectedMaximum");

    // QWIDGETSIZE_MAX means "no maximum" and is kept as it is, not doubled.
    const int big = QWIDGETSIZE_MAX;
    // 11 x 1.5 = 16.5 gives 17, 21 gives 32, 101 gives 152 and 201 gives 302, all rounded half
    // away from zero.
    QTest::newRow("1.5") << 1.5 << QSize(11, 21) << QSize(101, 201) << QSize(17, 32) << QSize(152, 302);
    QTest::newRow("no maximum") << 2.0 << QSize(5, 6) << QSize(big, big) << QSize(10, 12) << QSize(big, big);
    // A zero minimum stays zero. Only the finite maximum width 50 doubles to 100.
    QTest::newRow("width only") << 2.0 << QSize(0, 0) << QSize(50, big) << QSize(0, 0) << QSize(100, big);
    QTest::newRow("capped") << 2.0 << QSize(0, 0) << QSize(10000000, 9000000) << QSize(0, 0)
                            << QSize(big, big);
}

void tst_WID_Util::scaleWidgetSize()
{
    QFETCH(double, scale);
    QFETCH(QSize, minimum);
    QFETCH(QSize, maximum);
    QFETCH(QSize, expectedMinimum);
    QFETCH(QSize, expectedMaximum);

    VorlaneBaseCore::setInterfaceScale(scale);
    QWidget widget;
    widget.setMinimumSize(minimum);
    widget.setMaximumSize(maximum);
    // A maximum above Qt's limit would only be clamped by Qt, with a warning.
    QTest::failOnWarning(QRegularExpression(".*"));
    // Both doubled maximums exceed QWIDGETSIZE_MAX and must come back as exactly that value, with
    // no Qt warning.
    WID_Util::scaleWidgetSize(&widget);
    QCOMPARE(widget.minimumSize(), expectedMinimum);
    QCOMPARE(widget.maximumSize(), expectedMaximum);
}

void tst_WID_Util::scaleWidgetFixedSize()
{
    VorlaneBaseCore::setInterfaceScale(1.5);
    QWidget widget;
    widget.resize(40, 31);
    // The current size is the basis: 40 x 31 at 1.5 gives 60 x 46.5, rounded to 47. Minimum,
    // maximum and size are all set to it.
    WID_Util::scaleWidgetFixedSize(&widget);
    QCOMPARE(widget.minimumSize(), QSize(60, 47));
    QCOMPARE(widget.maximumSize(), QSize(60, 47));
    QCOMPARE(widget.size(), QSize(60, 47));
}

void tst_WID_Util::dialogSizeStep_data()
{
    QTest::addColumn<int>("horizontalPolicy");
    QTest::addColumn<int>("verticalPolicy");
    QTest::addColumn<QSize>("expectedSize");
    QTest::addColumn<QSize>("expectedMinimum");
    QTest::addColumn<QSize>("expectedMaximum");

    // A 200 x 101 dialog at scale 1.5.
    const int F = QSizePolicy::Fixed;
    // A Fixed direction is scaled and pinned, with minimum equal to maximum. If only one direction
    // is Fixed, the other keeps its size and gets a free range: "fixed width" stays 101 high. Only
    // when neither is Fixed are both scaled: 200 x 101 becomes 300 x 152.
    const int P = QSizePolicy::Preferred;
    const int big = QWIDGETSIZE_MAX;
    QTest::newRow("fixed") << F << F << QSize(300, 152) << QSize(300, 152) << QSize(300, 152);
    QTest::newRow("fixed width") << F << P << QSize(300, 101) << QSize(300, 0) << QSize(300, big);
    QTest::newRow("fixed height") << P << F << QSize(200, 152) << QSize(0, 152) << QSize(big, 152);
    QTest::newRow("resizable") << P << P << QSize(300, 152) << QSize(0, 0) << QSize(big, big);
}

void tst_WID_Util::dialogSizeStep()
{
    QFETCH(int, horizontalPolicy);
    QFETCH(int, verticalPolicy);
    QFETCH(QSize, expectedSize);
    QFETCH(QSize, expectedMinimum);
    QFETCH(QSize, expectedMaximum);

    VorlaneBaseCore::setInterfaceScale(1.5);
    // The short form and the explicit form with empty margins and zero spacing must give the same
    // sizes. The dialog has no layout, so only the size step applies.
    for (int variant = 0; variant < 2; ++variant) {
        QDialog dialog;
        dialog.setSizePolicy(QSizePolicy::Policy(horizontalPolicy), QSizePolicy::Policy(verticalPolicy));
        dialog.resize(200, 101);
        if (variant == 0)
            WID_Util::adjustDlgLayout(&dialog);
        else
            WID_Util::adjustDlgLayout(&dialog, QMargins(), 0, false, false, 0);
        QCOMPARE(dialog.size(), expectedSize);
        QCOMPARE(dialog.minimumSize(), expectedMinimum);
        QCOMPARE(dialog.maximumSize(), expectedMaximum);
    }
}

void tst_WID_Util::adjustDlgLayoutDialog()
{
    VorlaneBaseCore::setInterfaceScale(1.5);
    QDialog dialog;
    auto* top = new QVBoxLayout(&dialog);
    auto* nested = new QHBoxLayout;
    nested->setContentsMargins(2, 2, 2, 2);
    top->addLayout(nested);
    QPushButton* button = fixedButton(QSize(10, 10));
    nested->addWidget(button);

    WID_Util::adjustDlgLayout(&dialog);
    // The result matches margins 10 and spacing 9 scaled by 1.5: 15 and 13.5, rounded to 14.
    // Nested scaling is off, so the nested layout keeps 2, while the button's minimum still
    // becomes 15 x 15.
    QCOMPARE(top->contentsMargins(), QMargins(15, 15, 15, 15));
    QCOMPARE(top->spacing(), 14);
    QCOMPARE(nested->contentsMargins(), QMargins(2, 2, 2, 2));
    QCOMPARE(button->minimumSize(), QSize(15, 15));
}

void tst_WID_Util::adjustDlgLayoutDialogExplicit()
{
    VorlaneBaseCore::setInterfaceScale(2.0);
    QDialog dialog;
    auto* top = new QVBoxLayout(&dialog);
    auto* nested = new QHBoxLayout;
    nested->setContentsMargins(2, 2, 2, 2);
    nested->setSpacing(3);
    top->addLayout(nested);

    // The dialog's own layout takes the values as given; the walk starts one
    // level down, so with scaleNested the top layout itself is scaled too.
    WID_Util::adjustDlgLayout(&dialog, QMargins(4, 5, 6, 7), 8, true, false, 0);
    // At 2.0: (4, 5, 6, 7) becomes (8, 10, 12, 14) and 8 becomes 16. The nested layout's 2 and 3
    // become 4 and 6.
    QCOMPARE(top->contentsMargins(), QMargins(8, 10, 12, 14));
    QCOMPARE(top->spacing(), 16);
    QCOMPARE(nested->contentsMargins(), QMargins(4, 4, 4, 4));
    QCOMPARE(nested->spacing(), 6);

    QDialog plain;
    auto* plainTop = new QVBoxLayout(&plain);
    // Without nested scaling, the given margins and spacing arrive unscaled.
    WID_Util::adjustDlgLayout(&plain, QMargins(4, 5, 6, 7), 8, false, false, 0);
    QCOMPARE(plainTop->contentsMargins(), QMargins(4, 5, 6, 7));
    QCOMPARE(plainTop->spacing(), 8);
}

void tst_WID_Util::adjustDlgExpanding()
{
    VorlaneBaseCore::setInterfaceScale(1.5);
    QDialog dialog;
    auto* top = new QVBoxLayout(&dialog);
    top->setContentsMargins(2, 2, 2, 2);
    top->setSpacing(4);
    QPushButton* button = fixedButton(QSize(10, 10));
    top->addWidget(button);
    dialog.setContentsMargins(1, 2, 3, 4);
    dialog.setMinimumSize(100, 50);
    dialog.setMaximumSize(400, QWIDGETSIZE_MAX);
    dialog.resize(200, 101);

    // At 1.5: the minimum 100 x 50 becomes 150 x 75, and the maximum width 400 becomes 600 while
    // the unlimited height stays so. The size 200 x 101 becomes 300 x 152. The dialog's own
    // margins (1, 2, 3, 4) become (2, 3, 5, 6), since 1.5 rounds to 2 and 4.5 to 5.
    WID_Util::adjustDlgExpanding(&dialog, QMargins(1, 1, 1, 1), 4, true, false, 0);
    QCOMPARE(dialog.minimumSize(), QSize(150, 75));
    QCOMPARE(dialog.maximumSize(), QSize(600, QWIDGETSIZE_MAX));
    QCOMPARE(dialog.size(), QSize(300, 152));
    QCOMPARE(dialog.contentsMargins(), QMargins(2, 3, 5, 6));
    // The top layout's own margins 2 are scaled to 3, not replaced by the given 1. Its spacing 4
    // becomes 6.
    QCOMPARE(top->contentsMargins(), QMargins(3, 3, 3, 3));
    QCOMPARE(top->spacing(), 6);
    QCOMPARE(button->minimumSize(), QSize(15, 15));
}

void tst_WID_Util::adjustTopWidgetLayout()
{
    VorlaneBaseCore::setInterfaceScale(1.5);
    {
        QWidget widget;
        auto* top = new QVBoxLayout(&widget);
        top->setContentsMargins(2, 2, 2, 2);
        QPushButton* button = fixedButton(QSize(10, 10));
        top->addWidget(button);
        // The default margins go onto the widget itself, 10 becoming 15 at 1.5. The layout keeps
        // its 2 because nested scaling is off, and the button is still scaled.
        WID_Util::adjustTopWidgetLayout(&widget);
        QCOMPARE(widget.contentsMargins(), QMargins(15, 15, 15, 15));
        QCOMPARE(top->contentsMargins(), QMargins(2, 2, 2, 2));
        QCOMPARE(button->minimumSize(), QSize(15, 15));
    }
    {
        QWidget widget;
        auto* top = new QVBoxLayout(&widget);
        top->setContentsMargins(2, 2, 2, 2);
        // (0, 1, 4, 1) at 1.5 becomes (0, 2, 6, 2) on the widget; with nested scaling on, the
        // layout's 2 become 3.
        WID_Util::adjustTopWidgetLayout(&widget, QMargins(0, 1, 4, 1), 1, true, true, 0);
        QCOMPARE(widget.contentsMargins(), QMargins(0, 2, 6, 2));
        QCOMPARE(top->contentsMargins(), QMargins(3, 3, 3, 3));
    }
    // Without a layout only the widget's margins change.
    QWidget bare;
    // A widget without a layout gets its margins and nothing else.
    WID_Util::adjustTopWidgetLayout(&bare);
    QCOMPARE(bare.contentsMargins(), QMargins(15, 15, 15, 15));
}

void tst_WID_Util::adjustWindowLayout()
{
    VorlaneBaseCore::setInterfaceScale(2.0);
    QWidget window;
    auto* top = new QVBoxLayout(&window);
    auto* group = new QGroupBox;
    auto* groupLayout = new QVBoxLayout(group);
    top->addWidget(group);
    auto* area = new QScrollArea;
    auto* content = new QWidget;
    new QVBoxLayout(content);
    area->setWidget(content);
    top->addWidget(area);

    // The walk below runs with the narrow margins (0, 1, 4, 1) and spacing 2.
    WID_Util::adjustWindowLayout(top, QMargins(3, 4, 5, 6), 7, false, true, 0);
    // At 2.0 the window layout gets the given values scaled: (3, 4, 5, 6) becomes (6, 8, 10, 12)
    // and 7 becomes 14. In compact mode the group layout takes the walk's spacing 2, doubled to 4.
    // The scroll content gets the walk margins (0, 1, 4, 1), doubled to (0, 2, 8, 2).
    QCOMPARE(top->contentsMargins(), QMargins(6, 8, 10, 12));
    QCOMPARE(top->spacing(), 14);
    QCOMPARE(groupLayout->spacing(), 4);
    QCOMPARE(content->contentsMargins(), QMargins(0, 2, 8, 2));
}

void tst_WID_Util::nullArguments()
{
    VorlaneBaseCore::setInterfaceScale(2.0);
    // Null arguments to each entry point must return without touching anything.
    WID_Util::adjustDlgLayout(static_cast<QLayout*>(nullptr));
    WID_Util::adjustDlgLayout(static_cast<QDialog*>(nullptr));
    WID_Util::adjustWindowLayout(nullptr, QMargins(), 0, false, false, 0);
    WID_Util::scaleWidgetSize(nullptr);

    // Widgets without a layout of their own: the recursion finds nothing.
    QWidget holder;
    // A plain QWidget gets Recurse, not Size, so its 10 x 10 minimum is not scaled. An empty
    // splitter and an empty tab widget are walked without finding anything.
    auto* layout = new QVBoxLayout(&holder);
    auto* bare = new QWidget;
    bare->setMinimumSize(10, 10);
    layout->addWidget(bare);
    layout->addWidget(new QSplitter);
    layout->addWidget(new QTabWidget);
    layout->setContentsMargins(3, 3, 3, 3);
    // The layout the walk starts from keeps its margins 3 even with nested scaling on.
    WID_Util::adjustDlgLayout(layout, QMargins(1, 1, 1, 1), 1, true, true, 0);
    QCOMPARE(bare->minimumSize(), QSize(10, 10));
    QCOMPARE(layout->contentsMargins(), QMargins(3, 3, 3, 3));

    // A dialog without a layout still gets its size step.
    QDialog dialog;
    // With the default Preferred policies, both directions are scaled: 100 x 50 at 2.0 becomes 200
    // x 100.
    dialog.resize(100, 50);
    WID_Util::adjustDlgLayout(&dialog);
    QCOMPARE(dialog.size(), QSize(200, 100));
}

QTEST_MAIN(tst_WID_Util)
#include "tst_wid_util.moc"
