// SPDX-License-Identifier: MIT
// Components, the radio component and the row builder they use.

#include "controls/wid_hboxlayout.h"
#include "controls/wid_separator.h"
#include "controls/wid_vboxlayout.h"
#include "xmleditor/wid_xmleditorcomponent.h"
#include "xmleditor/wid_xmleditorcomponentcreateparams.h"
#include "xmleditor/wid_xmleditorradio.h"
#include "xmleditortestsupport.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QPointer>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

#include <optional>

namespace {

// Overrides the two visibility virtuals so a test can see which one a by-name slot call reaches,
// without any real widget being shown or hidden.
class RecordingComponent : public WID_XmlEditorComponent
{
public:
    using WID_XmlEditorComponent::WID_XmlEditorComponent;
    // Names of the overrides reached, in call order; each test case expects exactly one entry.
    QStringList calls;
    void hide() override { calls << QStringLiteral("hide"); }
    void show() override { calls << QStringLiteral("show"); }
};

// Lets the tests reach the protected copy constructor.
class CopyableParams : public WID_XmlEditorComponentCreateParams
{
public:
    using WID_XmlEditorComponentCreateParams::WID_XmlEditorComponentCreateParams;
    // Taking the base type lets any plain params object be copied here; the copies test shows this
    // copy opens no line of its own, starts at line count zero and shares the source's current
    // line.
    CopyableParams(const WID_XmlEditorComponentCreateParams& other)
        : WID_XmlEditorComponentCreateParams(other)
    { }
};

} // namespace

// QtTest runs each private slot as a test in declaration order, and feeds a slot ending in _data
// to the test of the same name, once per row it adds.
class tst_WID_XmlEditorComponent : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void baseComponent();
    void visibilityDispatch_data();
    void visibilityDispatch();
    void radioRow();
    void radioState();
    void radioClick();
    void paramsConstruction();
    void rowSpacingAndNesting();
    void addOperations_data();
    void addOperations();
    void boldLabel();
    void separators();
    void nonBoxLayout();
    void nullLayoutUsesTheWidgetsLayout();
    void copies();
    void openLinesAreReleased();
    void sharedLinesOutliveOneHolder();
};

void tst_WID_XmlEditorComponent::baseComponent()
{
    WID_XmlEditorComponent plain;
    QVERIFY(!plain.parent());
    QVERIFY(plain.objectName().isEmpty());
    QVERIFY(plain.textValue().isEmpty());
    QCOMPARE(plain.localValueEditor(), &plain);
    QVERIFY(plain.isEnabled());
    // The base component ignores disabling: isEnabled stays true, unlike the radio, which forwards
    // the call to its button.
    plain.setEnabled(false);
    QVERIFY(plain.isEnabled());
    QVERIFY(plain.tooltip().isEmpty());
    // The tooltip is a writable Qt property, so setProperty and setTooltip are two routes to the
    // same value.
    QVERIFY(plain.setProperty("tooltip", QStringLiteral("Tip")));
    QCOMPARE(plain.tooltip(), QStringLiteral("Tip"));
    plain.setTooltip(QStringLiteral("Other"));
    QCOMPARE(plain.property("tooltip").toString(), QStringLiteral("Other"));
    QCOMPARE(plain.property("value").toString(), QString());
    // On the base class, writing the "value" property fails and reading it gives an empty string.
    QVERIFY(!plain.setProperty("value", QStringLiteral("x")));

    QWidget owner;
    QVBoxLayout layout(&owner);
    // Built through params, the component is parented to the params' owner widget, which deletes
    // it, and the given name becomes its objectName.
    WID_XmlEditorComponentCreateParams params(&owner, &layout);
    auto* built = new WID_XmlEditorComponent(params, QStringLiteral("size"));
    QCOMPARE(built->parent(), &owner);
    QCOMPARE(built->objectName(), QStringLiteral("size"));

    WID_XmlEditorComponent* local = nullptr;
    // Both getters must also be callable by name through the meta-object and return what a direct
    // call returns.
    QVERIFY(
        QMetaObject::invokeMethod(built, "localValueEditor", Q_RETURN_ARG(WID_XmlEditorComponent*, local)));
    QCOMPARE(local, built);
    bool enabled = false;
    QVERIFY(QMetaObject::invokeMethod(built, "isEnabled", Q_RETURN_ARG(bool, enabled)));
    QVERIFY(enabled);
}

// Each row pairs a slot and argument with the one override it must reach; setHidden(b) behaves as
// setVisible(!b).
void tst_WID_XmlEditorComponent::visibilityDispatch_data()
{
    QTest::addColumn<QString>("slot");
    QTest::addColumn<bool>("argument");
    QTest::addColumn<QString>("expected");
    QTest::newRow("setVisible(true)") << "setVisible" << true << "show";
    QTest::newRow("setVisible(false)") << "setVisible" << false << "hide";
    QTest::newRow("setHidden(true)") << "setHidden" << true << "hide";
    QTest::newRow("setHidden(false)") << "setHidden" << false << "show";
}

void tst_WID_XmlEditorComponent::visibilityDispatch()
{
    QFETCH(QString, slot);
    QFETCH(bool, argument);
    QFETCH(QString, expected);
    RecordingComponent component;
    // By name, as an action would call it.
    QVERIFY(QMetaObject::invokeMethod(&component, slot.toLatin1().constData(), Q_ARG(bool, argument)));
    // Exactly one entry, so a slot call reaches one override only, never both.
    QCOMPARE(component.calls, QStringList { expected });
}

void tst_WID_XmlEditorComponent::radioRow()
{
    QWidget page;
    auto* layout = new QVBoxLayout(&page);
    WID_XmlEditorComponentCreateParams params(&page, layout);
    // Opens a fresh line, suspending the one the params opened on construction, so the radio's
    // title and button share a row of their own.
    params.beginLine();
    WID_XmlEditorRadio radio(QStringLiteral("Round"), params, QStringLiteral("Editors > Test"), "round");
    params.endLine();
    QCOMPARE(radio.objectName(), QStringLiteral("round"));
    QCOMPARE(radio.parent(), &page);
    QCOMPARE(describeLayout(layout), QStringLiteral("s1 row[L:Round R stretch10]"));
    QRadioButton* button = radio.getButton();
    QCOMPARE(button->parent(), &page);
    // The button carries no text; the title lives in the separate label placed before it.
    QVERIFY(button->text().isEmpty());
    // The button is pinned to its size hint, so spare width goes to the row's stretch and not to
    // the button.
    QCOMPARE(button->minimumSize(), button->sizeHint());
    QCOMPARE(button->maximumSize(), button->sizeHint());
    // No gap of its own between the title and the button: the line inherits the
    // spacing of the page layout it joined.
    layout->setSpacing(7);
    // Resizing and activating the layout makes it compute real geometry, so positions can be
    // measured.
    page.resize(300, 100);
    layout->activate();
    const QLabel* label = page.findChild<QLabel*>();
    QVERIFY(label);
    // QRect::right() is left + width - 1, so the extra -1 turns the difference into the gap in
    // pixels; it must equal the page spacing of 7.
    QCOMPARE(button->geometry().left() - label->geometry().right() - 1, 7);
    radio.setParent(nullptr);
}

void tst_WID_XmlEditorComponent::radioState()
{
    QWidget page;
    auto* layout = new QVBoxLayout(&page);
    WID_XmlEditorComponentCreateParams params(&page, layout);
    auto* radio = new WID_XmlEditorRadio(QStringLiteral("A"), params, QString(), "a");
    // The text value is "N" while unchecked and "Y" once checked; "checked" and "value" are both
    // properties that read and write the button state.
    QCOMPARE(radio->textValue(), QStringLiteral("N"));
    QCOMPARE(radio->property("textValue").toString(), QStringLiteral("N"));
    QVERIFY(radio->setProperty("checked", true));
    QVERIFY(radio->getButton()->isChecked());
    QCOMPARE(radio->textValue(), QStringLiteral("Y"));
    QCOMPARE(radio->property("value"), QVariant(true));
    QVERIFY(radio->setProperty("value", false));
    QVERIFY(!radio->isChecked());
    QCOMPARE(radio->property("checked"), QVariant(false));

    // Enabling is forwarded to the button, and isEnabled reads the button's state back.
    radio->setEnabled(false);
    QVERIFY(!radio->getButton()->isEnabled());
    QVERIFY(!radio->isEnabled());
    QVERIFY(QMetaObject::invokeMethod(radio, "setEnabled", Q_ARG(bool, true)));
    QVERIFY(radio->getButton()->isEnabled());

    // The button belongs to the page; a component outliving it stays usable.
    delete radio->getButton();
    // With its button gone the component reads as unchecked and disabled, and setChecked must
    // still be callable.
    QCOMPARE(radio->textValue(), QStringLiteral("N"));
    QVERIFY(!radio->isEnabled());
    radio->setChecked(true);
}

void tst_WID_XmlEditorComponent::radioClick()
{
    QWidget page;
    auto* layout = new QVBoxLayout(&page);
    WID_XmlEditorComponentCreateParams params(&page, layout);
    auto* radio = new WID_XmlEditorRadio(QStringLiteral("A"), params, QString(), "a");
    // Ending the line puts the row into the page layout, so the button is laid out and can receive
    // the click.
    params.endLine();
    QSignalSpy edited(radio, SIGNAL(edited()));
    QVERIFY(edited.isValid());
    // The page must be shown for the synthesized mouse click to reach the button.
    page.show();
    QTest::mouseClick(radio->getButton(), Qt::LeftButton);
    // One user click emits edited exactly once and checks the radio.
    QCOMPARE(edited.count(), 1);
    QVERIFY(radio->isChecked());
    // The click also gives the button keyboard focus.
    QCOMPARE(page.focusWidget(), radio->getButton());
    // Changing the state from code does not emit edited; only user clicks count as edits.
    radio->setChecked(false);
    QCOMPARE(edited.count(), 1);
}

void tst_WID_XmlEditorComponent::paramsConstruction()
{
    QWidget page;
    auto* layout = new QVBoxLayout(&page);
    WID_XmlEditorComponentCreateParams params(&page, layout);
    // Without a separate widget the owner is also the widget, and a box layout is also reported as
    // superBoxLayout.
    QCOMPARE(params.getOwner(), &page);
    QCOMPARE(params.getWidget(), &page);
    QCOMPARE(params.getLayout(), layout);
    QCOMPARE(params.superBoxLayout(), layout);
    // Construction already opens a horizontal line of the project's own type; it counts as line
    // one but is not yet in the page layout.
    QVERIFY(params.getCurrentLine());
    QVERIFY(qobject_cast<WID_HBoxLayout*>(params.getCurrentLine()));
    // The option flag starts true and the default label text starts empty.
    QVERIFY(params.getOptionFlag());
    QVERIFY(params.getDefaultLabelText().isEmpty());
    QCOMPARE(params.getLineCount(), 1);
    QVERIFY(params.getLineStack().empty());
    // The first line adds no spacing.
    QCOMPARE(layout->count(), 0);
}

void tst_WID_XmlEditorComponent::rowSpacingAndNesting()
{
    QWidget page;
    auto* layout = new QVBoxLayout(&page);
    WID_XmlEditorComponentCreateParams params(&page, layout);
    QLayout* first = params.getCurrentLine();
    params.addLabel(QStringLiteral("outer"), false);
    QLayout* nested = params.beginLine();
    QCOMPARE(params.getLineCount(), 2);
    QCOMPARE(params.getLineStack(), std::vector<QLayout*> { first });
    params.addLabel(QStringLiteral("inner"), false);
    params.endLine();
    // The nested line joined the page, not the line it interrupted, which resumes.
    QCOMPARE(nested->parent(), layout);
    QCOMPARE(params.getCurrentLine(), first);
    QVERIFY(params.getLineStack().empty());
    params.addCheck();
    params.endLine();
    QVERIFY(!params.getCurrentLine());
    params.endLine(); // nothing open: nothing happens
    params.beginLine();
    params.addRadio();
    params.endLine();
    QCOMPARE(params.getLineCount(), 3);
    QCOMPARE(describeLayout(layout),
        QStringLiteral("s1 row[L:inner s8] row[L:outer s8 C stretch0] s1 row[R stretch0]"));
}

void tst_WID_XmlEditorComponent::addOperations_data()
{
    QTest::addColumn<QString>("operation");
    QTest::addColumn<QString>("row");
    QTest::addColumn<QString>("type");
    QTest::newRow("addLabel(text)") << "label"
                                    << "L:text s8"
                                    << "QLabel";
    QTest::newRow("addLabel()") << "defaultLabel"
                                << "L:default s8"
                                << "QLabel";
    QTest::newRow("addCheck") << "check"
                              << "C stretch0"
                              << "QCheckBox";
    QTest::newRow("addRadio") << "radio"
                              << "R stretch0"
                              << "QRadioButton";
    QTest::newRow("addRadioNoStretch") << "radioNoStretch"
                                       << "R"
                                       << "QRadioButton";
    QTest::newRow("addStretch") << "stretch"
                                << "stretch0"
                                << "";
}

void tst_WID_XmlEditorComponent::addOperations()
{
    QFETCH(QString, operation);
    QFETCH(QString, row);
    QFETCH(QString, type);
    // Each operation runs twice: into the open line, and after that line has been ended, so no
    // line is open.
    for (const bool withLine : { true, false }) {
        QWidget page;
        auto* layout = new QVBoxLayout(&page);
        WID_XmlEditorComponentCreateParams params(&page, layout);
        params.setDefaultLabelText(QStringLiteral("default"));
        QBoxLayout* line = params.getCurrentLine();
        // Ending the only open line leaves no current line for the next add to use.
        if (!withLine)
            params.endLine();
        // Counted after endLine, since ending the line itself adds it to the page.
        const int itemsBefore = layout->count();
        QWidget* widget = nullptr;
        if (operation == QLatin1String("label"))
            widget = params.addLabel(QStringLiteral("text"), false);
        else if (operation == QLatin1String("defaultLabel"))
            widget = params.addLabel();
        else if (operation == QLatin1String("check"))
            widget = params.addCheck();
        else if (operation == QLatin1String("radio"))
            widget = params.addRadio();
        else if (operation == QLatin1String("radioNoStretch"))
            widget = params.addRadioNoStretch();
        else
            params.addStretch();
        if (type.isEmpty()) {
            QVERIFY(!widget);
        } else {
            QVERIFY(widget);
            QCOMPARE(widget->metaObject()->className(), type.toLatin1());
            QCOMPARE(widget->parent(), &page);
            // Check and radio widgets are pinned to their size hint; labels are not checked for
            // this.
            if (type != QLatin1String("QLabel"))
                QCOMPARE(widget->maximumSize(), widget->sizeHint());
        }
        if (withLine) {
            // The row descriptions show that addCheck and addRadio append a stretch after the
            // widget, while addRadioNoStretch does not.
            QCOMPARE(describeLayout(line), row);
        } else {
            // Without a line the widget is made but not placed.
            QCOMPARE(layout->count(), itemsBefore);
            QCOMPARE(describeLayout(line), QString());
        }
    }
}

void tst_WID_XmlEditorComponent::boldLabel()
{
    QWidget page;
    auto* layout = new QVBoxLayout(&page);
    WID_XmlEditorComponentCreateParams params(&page, layout);
    // The bold flag sets a bold font, whether or not a line is open to take the label.
    QVERIFY(params.addLabel(QStringLiteral("a"), true)->font().bold());
    QVERIFY(!params.addLabel(QStringLiteral("b"), false)->font().bold());
    params.endLine();
    QLabel* unplaced = params.addLabel(QStringLiteral("c"), true);
    QVERIFY(unplaced->font().bold());
    // The weight is exactly QFont::Bold, not merely any weight that counts as bold.
    QCOMPARE(unplaced->font().weight(), QFont::Bold);
}

void tst_WID_XmlEditorComponent::separators()
{
    QWidget page;
    auto* layout = new QVBoxLayout(&page);
    WID_XmlEditorComponentCreateParams params(&page, layout);
    // The separator goes straight into the page layout, not into the open line, with the given top
    // and bottom margins and zero side margins.
    auto* separator = qobject_cast<WID_Separator*>(params.addSeparator(3, 7));
    QVERIFY(separator);
    QVERIFY(separator->objectName().isEmpty());
    QCOMPARE(separator->parent(), &page);
    QCOMPARE(QMargins(separator->getMarginLeft(), separator->getMarginTop(), separator->getMarginRight(),
                 separator->getMarginBottom()),
        QMargins(0, 3, 0, 7));
    QCOMPARE(describeLayout(layout), QStringLiteral("sep(3,7)"));

    // With neither widget nor layout there is nowhere to put a separator, so none is returned.
    WID_XmlEditorComponentCreateParams noLayout(nullptr, nullptr);
    QVERIFY(!noLayout.getLayout());
    QVERIFY(!noLayout.addSeparator(1, 1));
}

void tst_WID_XmlEditorComponent::nonBoxLayout()
{
    QWidget page;
    auto* grid = new QGridLayout(&page);
    WID_XmlEditorComponentCreateParams params(&page, grid);
    // A grid is not a box layout, so there is no superBoxLayout.
    QVERIFY(!params.superBoxLayout());
    QPointer<QLayout> line = params.beginLine();
    params.addLabel(QStringLiteral("x"), false);
    params.endLine();
    // No row spacing, and the line joined nothing.
    QCOMPARE(grid->count(), 0);
    QVERIFY(line);
    QVERIFY(!line->parent());
    QVERIFY(params.addSeparator(2, 2));
    QCOMPARE(grid->count(), 1);
}

void tst_WID_XmlEditorComponent::nullLayoutUsesTheWidgetsLayout()
{
    QWidget empty;
    {
        // A widget without a layout gets a new vertical layout of the project's type installed,
        // and it becomes the params layout.
        WID_XmlEditorComponentCreateParams params(&empty, nullptr);
        auto* installed = qobject_cast<WID_VBoxLayout*>(empty.layout());
        QVERIFY(installed);
        QCOMPARE(params.getLayout(), installed);
        params.addLabel(QStringLiteral("a"), false);
        params.endLine();
        // One row and no spacing item, since it is the first line.
        QCOMPARE(describeLayout(installed), QStringLiteral("row[L:a s8]"));
    }
    QWidget withLayout;
    auto* grid = new QGridLayout(&withLayout);
    WID_XmlEditorComponentCreateParams params(&withLayout, nullptr);
    // An existing layout is reused as it is, even one that is not a box layout.
    QCOMPARE(params.getLayout(), grid);
    QCOMPARE(withLayout.layout(), grid);
}

void tst_WID_XmlEditorComponent::copies()
{
    QWidget page;
    auto* layout = new QVBoxLayout(&page);
    WID_XmlEditorComponentCreateParams outer(&page, layout);
    outer.setDefaultLabelText(QStringLiteral("text"));
    outer.setOptionFlag(false);
    QBoxLayout* outerLine = outer.getCurrentLine();

    // The copy with a widget suspends the other's line and opens its own in
    // the widget and layout it is given.
    QWidget box;
    auto* boxLayout = new QVBoxLayout(&box);
    {
        // The copy keeps the other's owner, label text and option flag, but takes the widget and
        // layout it is given.
        WID_XmlEditorComponentCreateParams nested(outer, &box, boxLayout);
        QCOMPARE(nested.getOwner(), &page);
        QCOMPARE(nested.getWidget(), &box);
        QCOMPARE(nested.getLayout(), boxLayout);
        QCOMPARE(nested.getDefaultLabelText(), QStringLiteral("text"));
        QVERIFY(!nested.getOptionFlag());
        QCOMPARE(nested.getLineCount(), 1);
        QCOMPARE(nested.getLineStack(), std::vector<QLayout*> { outerLine });
        QVERIFY(nested.getCurrentLine() != outerLine);
        // Widgets made through the copy are parented to its widget, not to the shared owner.
        QCOMPARE(nested.addLabel()->parent(), &box);
        nested.endLine();
        // Ending the copy's line pops the other's line back as current.
        QCOMPARE(nested.getCurrentLine(), outerLine);
    }
    // The other's line survives the copy.
    QCOMPARE(outer.getCurrentLine(), outerLine);
    outer.addCheck();
    outer.endLine();
    // The other's line ends into its own page layout, not the copy's.
    QCOMPARE(outerLine->parent(), layout);

    // The protected copy opens no line; assignment copies everything.
    outer.beginLine();
    outer.beginLine();
    CopyableParams copy(outer);
    QCOMPARE(copy.getLineCount(), 0);
    QCOMPARE(copy.getCurrentLine(), outer.getCurrentLine());
    QVERIFY(copy.getLineStack().empty());
    WID_XmlEditorComponentCreateParams assigned(&box, boxLayout);
    // Assignment replaces the target's widget, layout and line state with the source's, so the
    // target's own widget and layout are gone.
    assigned = outer;
    QCOMPARE(assigned.getLineCount(), outer.getLineCount());
    QCOMPARE(assigned.getLineStack(), outer.getLineStack());
    QCOMPARE(assigned.getCurrentLine(), outer.getCurrentLine());
    QCOMPARE(assigned.getWidget(), &page);
    QCOMPARE(assigned.getDefaultLabelText(), QStringLiteral("text"));
}

void tst_WID_XmlEditorComponent::openLinesAreReleased()
{
    QWidget page;
    auto* layout = new QVBoxLayout(&page);
    QPointer<QLayout> open;
    QPointer<QLayout> suspended;
    QPointer<QLayout> ended;
    QPointer<QLayout> adopted;
    QPointer<QLabel> label;
    {
        // Trace: the first line is suspended by the last beginLine, so on destruction both the
        // open line and the one on the stack have no parent.
        WID_XmlEditorComponentCreateParams params(&page, layout);
        suspended = params.getCurrentLine();
        label = params.addLabel(QStringLiteral("in a line that never ends"), false);
        ended = params.beginLine();
        params.endLine();
        adopted = params.beginLine();
        params.endLine();
        // After being ended into the page, this line is also handed to a holder widget, so it has
        // an owner.
        auto* holder = new QWidget(&page);
        holder->setLayout(adopted);
        open = params.beginLine();
        QCOMPARE(params.getLineStack().size(), size_t(1));
    }
    // Destroying the params deleted the lines it still held with no parent.
    QVERIFY(!open);
    QVERIFY(!suspended);
    // Lines with an owner are left alone, and so are the widgets of released lines.
    QVERIFY(ended);
    QCOMPARE(ended->parent(), layout);
    QVERIFY(adopted);
    QVERIFY(label);
    QCOMPARE(label->parent(), &page);
}

void tst_WID_XmlEditorComponent::sharedLinesOutliveOneHolder()
{
    QWidget page;
    auto* layout = new QVBoxLayout(&page);
    std::optional<WID_XmlEditorComponentCreateParams> outer;
    outer.emplace(&page, layout);
    QPointer<QLayout> outerLine = outer->getCurrentLine();
    {
        // A protected copy, an assignment and a nested copy each take part of outer's line state
        // and are then destroyed.
        CopyableParams copy(*outer);
        WID_XmlEditorComponentCreateParams assigned(nullptr, nullptr);
        assigned = *outer;
        WID_XmlEditorComponentCreateParams nested(*outer, nullptr, nullptr);
    }
    // Still open in outer: none of the copies released it.
    QVERIFY(outerLine);
    QCOMPARE(outer->getCurrentLine(), outerLine.data());
    outer.reset();
    QVERIFY(!outerLine);

    // Assigning over a params object lets go of its own open line.
    WID_XmlEditorComponentCreateParams target(&page, layout);
    QPointer<QLayout> dropped = target.getCurrentLine();
    WID_XmlEditorComponentCreateParams source(&page, layout);
    // Before taking source's state, the target deletes the line it had open; both then point to
    // source's line.
    target = source;
    QVERIFY(!dropped);
    QCOMPARE(target.getCurrentLine(), source.getCurrentLine());
}

// Generates main(), which creates the application object and runs every test slot.
QTEST_MAIN(tst_WID_XmlEditorComponent)
#include "tst_wid_xmleditorcomponent.moc"
