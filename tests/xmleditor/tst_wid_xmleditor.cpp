// SPDX-License-Identifier: MIT
// Building forms from XML descriptions, conditions, label alignment, the
// perform cycle, synchronisation and the editor's meta-object interface.

#include "host/vorlanebasecore.h"
#include "vw_messagerecorder.h"
#include "xmleditortestsupport.h"

#include <QButtonGroup>
#include <QFontMetrics>
#include <QMetaMethod>
#include <QScrollArea>
#include <QSignalSpy>
#include <QTest>
#include <QTranslator>

namespace {

// Answers every lookup with "<context>|<source>" and remembers the lookups.
class EchoTranslator : public QTranslator
{
public:
    // Each lookup's "<context>|<source>" text, in the order the lookups happened, so a test can
    // see which context every title was looked up in.
    QStringList lookups;
    // The disambiguation and plural count are ignored, so every lookup of the same context and
    // source gives the same text.
    QString translate(const char* context, const char* source, const char*, int) const override
    {
        const QString text = QString::fromUtf8(context) + QLatin1Char('|') + QString::fromUtf8(source);
        // translate() is const but must record the lookup, hence the const_cast on this object.
        const_cast<EchoTranslator*>(this)->lookups << text;
        return text;
    }
    // A QTranslator with no loaded file reports itself empty; this one claims content so that it
    // is consulted like a loaded translation.
    bool isEmpty() const override { return false; }
};

// A label class that declares the alignment exemption as a property of its own.
class DeclaredExemptLabel : public QLabel
{
    Q_OBJECT
    Q_PROPERTY(bool Label_Do_Not_Resize_no_really READ exempt)

public:
    using QLabel::QLabel;
    // Always exempt; the property has the same name as WID_XmlEditor::m_DontResizeLabelProperty,
    // which staticSizes checks.
    bool exempt() const { return true; }
};

// The vertical layout that holds the built form, whether create() was asked for a scroll area or
// not.
QVBoxLayout* pageLayout(RecordingEditor& editor)
{
    QWidget* content = editor.getContentWidget();
    // With a scrollable page the content widget is the QScrollArea, and the form sits on the
    // widget it scrolls.
    if (auto* area = qobject_cast<QScrollArea*>(content))
        content = area->widget();
    return qobject_cast<QVBoxLayout*>(content->layout());
}

} // namespace

// Qt Test runs the private slots as test functions in declared order; init() is not run as a test
// but before each of them.
class tst_WID_XmlEditor : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void conditionsFilledOnce();
    void init();
    void layoutOfDescription_data();
    void layoutOfDescription();
    void malformedConditionIsFalse();
    void scrollableAndPlainPages();
    void rootBecomesTabbedOnlyForDirectTabs();
    void preferredSize_data();
    void preferredSize();
    void titlesAreTranslatedInTheEditorsContext();
    void nonAsciiTitlesKeepTheirText();
    void radioGroupsAndNames();
    void radioJoinsAGroupMadeByAHook();
    void labelAlignment();
    void alignLabelsFreeFunction();
    void subtreeActionOrder();
    void performRunsOnlyDirectActions();
    void mustExistNeedsAnEditor();
    void triggersAfterBuilding();
    void attrChildrenAreNotSynchronised();
    void editedAndWatchedRadios();
    void synchroniseBothDirections();
    void editorModifiedWithoutSender();
    void setLabel();
    void contextByName();
    void metaObjectInterface();
    void staticSizes();
    void childElementHelpers();
    void deepDescriptionIsCut();
    void widgetWithoutVerticalLayout();
    void nullDescription();
    void badDescriptions_data();
    void badDescriptions();
};

// The editor constructor fills the static condition set from the host's keywords only while that
// set is empty: a second editor built under other keywords leaves {"pro", "beta"} in place.
void tst_WID_XmlEditor::conditionsFilledOnce()
{
    // init() has already filled the set; clearing it lets the first constructor below fill it.
    WID_XmlEditor::m_conditions.clear();
    VorlaneBaseCore::setKeywords({ QStringLiteral("pro"), QStringLiteral("beta") });
    auto widget = makeEditorWidget();
    {
        // Scoped so that each editor is gone before the next one is made on the same widget.
        RecordingEditor editor(widget.get());
    }
    QCOMPARE(WID_XmlEditor::m_conditions, (std::set<std::string> { "pro", "beta" }));
    VorlaneBaseCore::setKeywords({ QStringLiteral("other") });
    {
        RecordingEditor editor(widget.get());
    }
    QCOMPARE(WID_XmlEditor::m_conditions, (std::set<std::string> { "pro", "beta" }));
    // Keywords are global to the host core; restoring the defaults keeps them from leaking into
    // later tests.
    VorlaneBaseCore::resetToDefaults();
}

// Every test starts with "pro" and "beta" as true conditions; the visible='…' rows below rely on
// that, while "lite" stays false.
void tst_WID_XmlEditor::init()
{
    WID_XmlEditor::m_conditions = { "pro", "beta" };
}

// "expected" is the describeLayout text of the built page, one token per layout item in order; an
// empty string means the page has no items at all.
void tst_WID_XmlEditor::layoutOfDescription_data()
{
    QTest::addColumn<QString>("xml");
    QTest::addColumn<QString>("expected");

    QTest::newRow("empty page ends in a stretch") << "<e/>"
                                                  << "stretch0";
    // Any expand value other than "false" leaves out the trailing stretch that an empty page
    // otherwise ends in.
    QTest::newRow("expand true") << "<e expand='true'/>"
                                 << "";
    QTest::newRow("expand other than false") << "<e expand='yes'/>"
                                             << "";
    // Consecutive titled sections in one layout get a spacing of 4 between them, so "B:One s4
    // B:Two".
    QTest::newRow("two sections 4 apart") << "<e><section title='One'/><section title='Two'/></e>"
                                          << "B:One s4 B:Two stretch0";
    // After a separator the next section is treated as the first again: no s4 between the
    // separator and "Two", but one between "Two" and "Three".
    QTest::newRow("separator restarts section count")
        << "<e><section title='One'/><separator/><section title='Two'/><section title='Three'/></e>"
        << "B:One sep(6,6) B:Two s4 B:Three stretch0";
    // An untitled section adds its spacer straight into the page layout; a section titled "?"
    // shows no heading here either, yet still gets the 4-pixel gap before its own spacer, giving
    // "s3 s4 s4".
    QTest::newRow("untitled section keeps children in the same layout")
        << "<e><section><spacer size='3'/></section><section title='?'><spacer size='4'/></section></e>"
        << "s3 s4 s4 stretch0";
    // Sections inside section A count among themselves, so B follows A with no gap and C follows B
    // with s4.
    QTest::newRow("nested section counts on its own")
        << "<e><section title='A'><section title='B'/><section title='C'/></section></e>"
        << "B:A B:B s4 B:C stretch0";
    QTest::newRow("spacer default 12") << "<e><spacer/></e>"
                                       << "s12 stretch0";
    QTest::newRow("spacer size") << "<e><spacer size='5'/></e>"
                                 << "s5 stretch0";
    // A non-empty winSize takes the place of size: size 5 with winSize 9 gives s9, while an empty
    // winSize leaves s5.
    QTest::newRow("spacer winSize wins") << "<e><spacer size='5' winSize='9'/></e>"
                                         << "s9 stretch0";
    QTest::newRow("spacer empty winSize") << "<e><spacer size='5' winSize=''/></e>"
                                          << "s5 stretch0";
    // A size that is not a number reads as 0 rather than the default 12.
    QTest::newRow("spacer not a number") << "<e><spacer size='big'/></e>"
                                         << "s0 stretch0";
    // Each radio comes as a spacing of 1 followed by a row of label, radio button and a stretch of
    // 10.
    QTest::newRow("radios are rows 1 pixel apart")
        << "<e><radio name='a' title='A'/><radio name='b' title='B'/></e>"
        << "s1 row[L:A R stretch10] s1 row[L:B R stretch10] stretch0";
    QTest::newRow("attribute hook") << "<e><attr name='size' title='Size'/></e>"
                                    << "s1 row[L:Size s8 E] stretch0";
    QTest::newRow("condition holds") << "<e><spacer visible='pro' size='1'/></e>"
                                     << "s1 stretch0";
    QTest::newRow("condition fails") << "<e><spacer visible='lite' size='1'/></e>"
                                     << "stretch0";
    // With pro and beta true, "pro && !beta" is false and "lite || beta" is true, so only the
    // spacer of size 2 is built.
    QTest::newRow("condition expression")
        << "<e><spacer visible='pro &amp;&amp; !beta' size='1'/><spacer visible='lite || beta' size='2'/></e>"
        << "s2 stretch0";
    // A false condition on a section leaves out the section and all its children, heading
    // included.
    QTest::newRow("condition on a section hides its children")
        << "<e><section title='S' visible='lite'><spacer/></section></e>"
        << "stretch0";
    QTest::newRow("condition inside a section")
        << "<e><section title='S'><spacer visible='lite'/><spacer size='2' visible='beta'/></section></e>"
        << "B:S s2 stretch0";
    // Inside an hLayout the radio and the separator build nothing; the spacer and the label still
    // go into the row.
    QTest::newRow("radio and separator need a vertical layout")
        << "<e><hLayout><radio name='r'/><separator/><spacer size='3'/><label text='x'/></hLayout></e>"
        << "row[s3 L:x] stretch0";
    // Element names are case-sensitive: "Section" builds nothing, and a perform element is an
    // action, not a widget.
    QTest::newRow("unknown elements and actions build nothing")
        << "<e><unknown/><perform when='synchronise'/><Section title='X'/></e>"
        << "stretch0";
    QTest::newRow("text and comments are skipped") << "<e>text<!-- note --><spacer size='2'/></e>"
                                                   << "s2 stretch0";
}

// create() with false builds a plain page without a scroll area, so pageLayout finds the layout on
// the content widget itself.
void tst_WID_XmlEditor::layoutOfDescription()
{
    QFETCH(QString, xml);
    QFETCH(QString, expected);
    Description description(xml);
    auto widget = makeEditorWidget();
    RecordingEditor editor(widget.get());
    editor.create(description.root, false);
    QCOMPARE(describeLayout(pageLayout(editor)), expected);
}

void tst_WID_XmlEditor::malformedConditionIsFalse()
{
    // The recorder is made before the form is built so that it catches the condition report.
    MessageRecorder messages;
    Description description(QStringLiteral("<e><spacer visible='' size='1'/><spacer visible='pro &amp;&amp;' "
                                           "size='2'/><spacer size='3'/></e>"));
    auto widget = makeEditorWidget();
    RecordingEditor editor(widget.get());
    editor.create(description.root, false);
    // An empty condition restricts nothing; a malformed one is false and reported.
    QCOMPARE(describeLayout(pageLayout(editor)), QStringLiteral("s1 s3 stretch0"));
    QCOMPARE(messages.texts(), QStringList { QStringLiteral("Malformed condition: pro &&") });
}

// The same description built once as a scrollable page and once as a plain one, checking how the
// editor widget's root layout is filled in each case.
void tst_WID_XmlEditor::scrollableAndPlainPages()
{
    Description description(QStringLiteral("<e><section title='S'><spacer size='40'/></section></e>"));
    {
        auto widget = makeEditorWidget();
        RecordingEditor editor(widget.get());
        editor.create(description.root, true);
        auto* area = qobject_cast<QScrollArea*>(editor.getContentWidget());
        QVERIFY(area);
        QCOMPARE(area->objectName(), QStringLiteral("WID_SCROLLAREAXMLWIDGET"));
        QCOMPARE(area->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
        QVERIFY(area->widgetResizable());
        // A scrollable page gets no header separator at all, neither through the getter nor as a
        // child widget.
        QVERIFY(!editor.getHeaderSeparator());
        QVERIFY(!widget->findChild<WID_Separator*>());
        auto* root = qobject_cast<QVBoxLayout*>(widget->layout());
        QCOMPARE(root->count(), 1);
        QCOMPARE(root->itemAt(0)->widget(), area);
        QWidget* page = area->widget();
        QCOMPARE(page->layout()->contentsMargins(), QMargins(5, 5, 5, 5));
        QCOMPARE(page->layout()->spacing(), 2);
        QCOMPARE(page->layout()->sizeConstraint(), QLayout::SetMinAndMaxSize);
        const QSize hint = page->sizeHint();
        QCOMPARE(page->size(), hint);
        // The editor widget is sized to the page's hint plus the slider width across and the
        // maximum initial editor height down.
        QCOMPARE(widget->size(),
            QSize(hint.width() + WID_XmlEditor::getWidthOfSlider(),
                hint.height() + WID_XmlEditor::getMaxInitialEditorHeight()));
        QCOMPARE(editor.getPageCreated(), QList<bool> { true });
    }
    {
        auto widget = makeEditorWidget();
        RecordingEditor editor(widget.get());
        editor.create(description.root, false);
        WID_Separator* separator = editor.getHeaderSeparator();
        QVERIFY(separator);
        // A plain page gets a header separator with top margin 2, bottom 6 and left 0, placed in
        // the root layout before the content widget.
        QCOMPARE(separator->getMarginTop(), 2);
        QCOMPARE(separator->getMarginBottom(), 6);
        QCOMPARE(separator->getMarginLeft(), 0);
        auto* root = qobject_cast<QVBoxLayout*>(widget->layout());
        QCOMPARE(root->count(), 2);
        QCOMPARE(root->itemAt(0)->widget(), separator);
        QCOMPARE(root->itemAt(1)->widget(), editor.getContentWidget());
        QVERIFY(!qobject_cast<QScrollArea*>(editor.getContentWidget()));
        QVERIFY(!editor.getContentWidget()->isHidden());
    }
}

// hasTabs looks only at the root's direct children: a tab inside a section does not make the root
// tabbed.
void tst_WID_XmlEditor::rootBecomesTabbedOnlyForDirectTabs()
{
    Description tabbed(QStringLiteral("<e><spacer/><tab title='A'/><section/></e>"));
    Description deep(QStringLiteral("<e><section><tab title='A'/></section></e>"));
    auto widget = makeEditorWidget();
    RecordingEditor editor(widget.get());
    QVERIFY(editor.hasTabs(tabbed.root));
    QVERIFY(!editor.hasTabs(deep.root));
    // Even when asked for a scroll area, a tabbed root makes the tab set the content widget; the
    // one tab element gives one tab, and the spacer and section siblings add none.
    editor.create(tabbed.root, true);
    QVERIFY(editor.getTabSet());
    QCOMPARE(editor.getContentWidget(), editor.getTabSet());
    QCOMPARE(editor.getTabSet()->count(), 1);
    QVERIFY(!widget->findChild<QScrollArea*>());

    auto other = makeEditorWidget();
    RecordingEditor plain(other.get());
    plain.create(deep.root, false);
    QVERIFY(!plain.getTabSet());
}

// winPreferred is read as "<width>x<height>"; a missing or empty value leaves an invalid QSize.
void tst_WID_XmlEditor::preferredSize_data()
{
    QTest::addColumn<QString>("xml");
    QTest::addColumn<QSize>("expected");
    QTest::newRow("none") << "<e/>" << QSize();
    QTest::newRow("empty") << "<e winPreferred=''/>" << QSize();
    QTest::newRow("420x300") << "<e winPreferred='420x300'/>" << QSize(420, 300);
    // A missing height reads as 0: "640x" gives 640x0.
    QTest::newRow("640x") << "<e winPreferred='640x'/>" << QSize(640, 0);
    // A missing width makes the whole size 0x0, not just its width.
    QTest::newRow("x200") << "<e winPreferred='x200'/>" << QSize(0, 0);
    QTest::newRow("tabbed") << "<e winPreferred='10x20'><tab/></e>" << QSize(10, 20);
    // Blanks around the numbers and a leading plus sign are accepted: " +420x 300" gives 420x300.
    QTest::newRow("blanks and sign") << "<e winPreferred=' +420x 300'/>" << QSize(420, 300);
    // 4294967295 fits an unsigned int and turns into -1 as an int width, so the size is -1x7.
    QTest::newRow("largest unsigned wraps") << "<e winPreferred='4294967295x7'/>" << QSize(-1, 7);
    // A width beyond the unsigned range zeroes both sides, while a height beyond it zeroes only
    // the height: 7x(too big) gives 7x0.
    QTest::newRow("width beyond unsigned") << "<e winPreferred='4294967296x7'/>" << QSize(0, 0);
    QTest::newRow("height beyond unsigned") << "<e winPreferred='7x99999999999999999999999'/>" << QSize(7, 0);
    QTest::newRow("binary") << "<e winPreferred='&#xFFFD;x&#x7F;'/>" << QSize(0, 0);
}

void tst_WID_XmlEditor::preferredSize()
{
    QFETCH(QString, xml);
    QFETCH(QSize, expected);
    Description description(xml);
    auto widget = makeEditorWidget();
    RecordingEditor editor(widget.get());
    // Before create() no preferred size is known.
    QVERIFY(!editor.getPreferredSize().isValid());
    editor.create(description.root, false);
    QCOMPARE(editor.getPreferredSize(), expected);
}

// Titles are looked up with the translation context "Editors > " plus the root's title; the echo
// translator returns "<context>|<source>", so the labels show which context was used.
void tst_WID_XmlEditor::titlesAreTranslatedInTheEditorsContext()
{
    EchoTranslator translator;
    QCoreApplication::installTranslator(&translator);
    Description description(QStringLiteral("<e title='Blur'><section title='Shape'/><radio name='r' "
                                           "title='Round'/><section/></e>"));
    auto widget = makeEditorWidget();
    RecordingEditor editor(widget.get());
    // Before create() the title path and the translation context are both just the prefix "Editors
    // > ".
    QCOMPARE(editor.getTitlePath(), QStringLiteral("Editors > "));
    QCOMPARE(editor.getTranslationContext(), QStringLiteral("Editors > "));
    editor.create(description.root, false);
    // The translator is removed before the checks: the labels keep the text they were given while
    // it was installed.
    QCoreApplication::removeTranslator(&translator);
    QCOMPARE(editor.getTitlePath(), QStringLiteral("Editors > Blur"));
    QCOMPARE(editor.getTranslationContext(), QStringLiteral("Editors > Blur"));
    // The root title feeds the context but is not itself placed on the page; the untitled section
    // adds only its 4-pixel gap after the radio row.
    QCOMPARE(describeLayout(pageLayout(editor)),
        QStringLiteral("B:Editors > Blur|Shape s1 row[L:Editors > Blur|Round R stretch10] s4 stretch0"));
}

// Without a translator, non-ASCII titles in the description reach the labels unchanged.
void tst_WID_XmlEditor::nonAsciiTitlesKeepTheirText()
{
    Description description(
        QStringLiteral("<e title='Größe'><section title='Höhe'/><radio name='r' title='Weiß'/></e>"));
    auto widget = makeEditorWidget();
    RecordingEditor editor(widget.get());
    editor.create(description.root, false);
    QCOMPARE(
        describeLayout(pageLayout(editor)), QStringLiteral("B:Höhe s1 row[L:Weiß R stretch10] stretch0"));
}

// Radios with a group attribute join a QButtonGroup of that name made on the page; radios with the
// same name share one entry in the editor's name map.
void tst_WID_XmlEditor::radioGroupsAndNames()
{
    Description description(
        QStringLiteral("<e>"
                       "<radio name='a' group='g' title='A'><perform when='edited' id='a1'/></radio>"
                       "<radio name='b' group='g' title='B'/>"
                       "<radio name='c' group='h' title='C'/>"
                       "<radio name='a' title='A2'><perform when='edited' id='a2'/></radio>"
                       "<radio name='d' title='D'/>"
                       "</e>"));
    auto widget = makeEditorWidget();
    RecordingEditor editor(widget.get());
    editor.create(description.root, false);
    QWidget* page = editor.getContentWidget();
    const QList<QRadioButton*> buttons = page->findChildren<QRadioButton*>();
    QCOMPARE(buttons.size(), 5);

    auto* g = page->findChild<QButtonGroup*>(QStringLiteral("g"));
    auto* h = page->findChild<QButtonGroup*>(QStringLiteral("h"));
    QVERIFY(g && h);
    QCOMPARE(g->parent(), page);
    QCOMPARE(g->buttons(), (QList<QAbstractButton*> { buttons[0], buttons[1] }));
    QCOMPARE(h->buttons(), QList<QAbstractButton*> { buttons[2] });
    // Only the two named groups exist; radios without a group make none.
    QCOMPARE(page->findChildren<QButtonGroup*>().size(), 2);
    QVERIFY(g->exclusive());
    QCOMPARE(g->id(buttons[0]), -2); // id -1 asks the group for one

    // The second "a" replaces the first in the map; both still report edits.
    auto* second = qobject_cast<WID_XmlEditorRadio*>(editor.getAttributeEditor(QStringLiteral("a")));
    QVERIFY(second);
    QCOMPARE(second->getButton(), buttons[3]);
    QCOMPARE(second->objectName(), QStringLiteral("a"));
    QCOMPARE(editor.getEditorComponents().size(), size_t(4));

    // The page is shown so that the mouse clicks reach the buttons.
    page->show();
    QTest::mouseClick(buttons[0], Qt::LeftButton);
    QVERIFY(buttons[0]->isChecked());
    QTest::mouseClick(buttons[1], Qt::LeftButton);
    // Group g is exclusive, so checking B unchecks A; that unchecking logs no second "edited:a1".
    QVERIFY(!buttons[0]->isChecked());
    // Radios without a group are exclusive only by Qt's per-parent rule for
    // buttons outside groups: "a" (second) and "d" share the page.
    QTest::mouseClick(buttons[3], Qt::LeftButton);
    QVERIFY(buttons[1]->isChecked());
    // Only clicks on radios that carry an edited action are logged: A logs a1, the second "a" logs
    // a2, B logs nothing.
    QCOMPARE(editor.log, (QStringList { QStringLiteral("edited:a1"), QStringLiteral("edited:a2") }));
}

// A deriving editor that makes button groups of its own.
class GroupMakingEditor : public RecordingEditor
{
public:
    using RecordingEditor::RecordingEditor;
    // The groups the hook made, in the order it made them.
    QList<QButtonGroup*> made;
    // Called for each customWidget element; here it only makes a button group named after the
    // element's group attribute.
    void createCustom(QWidget* parent, QLayout*, QDomElement& element) override
    {
        // Directly on the page, or on a widget of its own.
        QObject* owner = parent;
        // With nested='true' the group belongs to a fresh child widget of the page instead of the
        // page itself.
        if (element.attribute(QStringLiteral("nested")) == QLatin1String("true"))
            owner = new QWidget(parent);
        auto* group = new QButtonGroup(owner);
        group->setObjectName(element.attribute(QStringLiteral("group")));
        made << group;
    }
};

// A radio joins a group of its name made earlier by a hook, even one owned by a nested widget,
// instead of making a second one; only group x, which no hook made, is made by the editor.
void tst_WID_XmlEditor::radioJoinsAGroupMadeByAHook()
{
    Description description(
        QStringLiteral("<e><radio name='a' group='x'/><radio name='a2' group='x'/>"
                       "<customWidget group='g'/><radio name='b' group='g'/>"
                       "<customWidget group='h' nested='true'/><radio name='c' group='h'/>"
                       "<radio name='d' group='g'/></e>"));
    auto widget = makeEditorWidget();
    GroupMakingEditor editor(widget.get());
    editor.create(description.root, false);
    // The two customWidget elements give two hook calls.
    QCOMPARE(editor.made.size(), 2);
    auto button = [&editor](const char* name) {
        return qobject_cast<WID_XmlEditorRadio*>(editor.getAttributeEditor(QString::fromLatin1(name)))
            ->getButton();
    };
    // "d" comes two elements after the customWidget that made g and still joins the same group.
    QCOMPARE(editor.made[0]->buttons(), (QList<QAbstractButton*> { button("b"), button("d") }));
    QCOMPARE(editor.made[1]->buttons(), QList<QAbstractButton*> { button("c") });
    // findChildren searches recursively, so the nested group h counts: x, g and h make 3, with no
    // duplicate g.
    QCOMPARE(editor.getContentWidget()->findChildren<QButtonGroup*>().size(), 3);
}

// With alignment on (the default), every label not marked nonAligned, inside an hLayout or a
// section heading too, gets the widest such label's width as fixed width and its own hint height
// as maximum height.
void tst_WID_XmlEditor::labelAlignment()
{
    // %1 takes the root's extra attributes: none for the default case, align='false' for the
    // second case.
    const QString xml
        = QStringLiteral("<e%1><label name='short' text='A'/>"
                         "<label name='free' text='A label that is not aligned at all' nonAligned='true'/>"
                         "<hLayout><label name='nested' text='Longer text here'/></hLayout>"
                         "<section title='Section title'/></e>");
    {
        Description description(xml.arg(QString()));
        auto widget = makeEditorWidget();
        RecordingEditor editor(widget.get());
        editor.create(description.root, false);
        QWidget* page = editor.getContentWidget();
        auto* shortLabel = page->findChild<QLabel*>(QStringLiteral("short"));
        auto* nested = page->findChild<QLabel*>(QStringLiteral("nested"));
        auto* free = page->findChild<QLabel*>(QStringLiteral("free"));
        QLabel* title = nullptr;
        for (QLabel* label : page->findChildren<QLabel*>()) {
            if (label->text() == QLatin1String("Section title"))
                title = label;
        }
        QVERIFY(title);
        const int widest = qMax(nested->sizeHint().width(), title->sizeHint().width());
        // The short label's own hint is narrower, so matching the widest shows it was widened.
        QVERIFY(widest > shortLabel->sizeHint().width());
        for (QLabel* label : { shortLabel, nested, title }) {
            QCOMPARE(label->minimumWidth(), widest);
            QCOMPARE(label->maximumWidth(), widest);
            QCOMPARE(label->maximumHeight(), label->sizeHint().height());
        }
        // The nonAligned label keeps its free width and is marked with the exemption property
        // instead.
        QCOMPARE(free->minimumWidth(), 0);
        QCOMPARE(free->maximumWidth(), QWIDGETSIZE_MAX);
        QVERIFY(free->property("Label_Do_Not_Resize_no_really").toBool());
    }
    {
        // With align='false' no label is given a fixed width, the section heading included.
        Description description(xml.arg(QStringLiteral(" align='false'")));
        auto widget = makeEditorWidget();
        RecordingEditor editor(widget.get());
        editor.create(description.root, false);
        for (QLabel* label : editor.getContentWidget()->findChildren<QLabel*>()) {
            QCOMPARE(label->minimumWidth(), 0);
            QCOMPARE(label->maximumWidth(), QWIDGETSIZE_MAX);
        }
    }
}

// WID_AlignLabels walks the widgets under the root, nested containers included, and gives every
// label not exempt the width of the widest one; the longest caption here, in b, sets that width.
void tst_WID_XmlEditor::alignLabelsFreeFunction()
{
    QWidget root;
    auto* a = new QLabel(QStringLiteral("a"), &root);
    auto* box = new QWidget(&root);
    auto* b = new QLabel(QStringLiteral("a rather long caption"), box);
    // A label's own children are not visited.
    auto* inner = new QLabel(QStringLiteral("an even longer caption inside a label"), a);
    auto* marked = new QLabel(QStringLiteral("marked"), box);
    // Marks the label with the exemption property, so neither its width nor its size counts.
    WID_MakeLabelNonAligned(marked);
    WID_AlignLabels(&root, true);
    const int width = b->sizeHint().width();
    // After the call with true, label a is also resized to the shared width and its hint height.
    QCOMPARE(a->size(), QSize(width, a->sizeHint().height()));
    QCOMPARE(b->minimumSize(), QSize(width, b->sizeHint().height()));
    QCOMPARE(inner->maximumWidth(), QWIDGETSIZE_MAX);
    QCOMPARE(marked->maximumWidth(), QWIDGETSIZE_MAX);

    // A declared property exempts as the dynamic one does; taking the dynamic
    // one away makes the label take part again.
    auto* declared = new DeclaredExemptLabel(QStringLiteral("a caption longer than all the others"), box);
    marked->setProperty("Label_Do_Not_Resize_no_really", QVariant());
    // The declared label is the longest yet stays out of the count: the shared width is still b's,
    // and the marked label, no longer exempt, is fixed to it.
    WID_AlignLabels(&root, false);
    QCOMPARE(declared->maximumWidth(), QWIDGETSIZE_MAX);
    QCOMPARE(marked->maximumSize(), QSize(width, marked->sizeHint().height()));
    QCOMPARE(a->maximumWidth(), width);

    // A label given as the root is aligned with itself only.
    WID_AlignLabels(inner, false);
    QCOMPARE(inner->maximumWidth(), inner->sizeHint().width());
    // A null root does nothing.
    WID_AlignLabels(nullptr, false);
}

// "after create" actions run children first: the spacer's, then the section's, then the page's own
// in document order; the synchronise action runs after all of them, in the first synchronisation.
void tst_WID_XmlEditor::subtreeActionOrder()
{
    Description description(
        QStringLiteral("<e><perform when='after create' id='page'/>"
                       "<section title='S'><perform when='after create' id='section'/>"
                       "<spacer><perform when='after create' id='spacer'/></spacer>"
                       "<spacer><perform when='synchronise' id='other'/></spacer></section>"
                       "<perform when='after create' id='page2'/></e>"));
    auto widget = makeEditorWidget();
    RecordingEditor editor(widget.get());
    editor.create(description.root, false);
    QCOMPARE(editor.log,
        (QStringList { QStringLiteral("after create:spacer"), QStringLiteral("after create:section"),
            QStringLiteral("after create:page"), QStringLiteral("after create:page2"),
            QStringLiteral("synchronise:other") }));
    // Every context the editor made during create() has been released again.
    QCOMPARE(editor.contextsAlive, 0);
}

// perform() with a context runs only the root's direct perform children whose when matches, in
// document order, and returns the result of the last one run, here the one with id "3".
void tst_WID_XmlEditor::performRunsOnlyDirectActions()
{
    Description description(
        QStringLiteral("<e><perform when='x' id='1'><perform when='x' id='nested'/></perform>"
                       "<perform when='y' id='2'/><perform when='x' id='3'/>"
                       "<spacer><perform when='x' id='child'/></spacer></e>"));
    auto widget = makeEditorWidget();
    RecordingEditor editor(widget.get());
    WID_XmlEditorContext context(&editor);
    // The action nested in the first perform and the one inside the spacer are not run by this
    // overload.
    QCOMPARE(editor.perform(description.root, &context, QStringLiteral("x")), QVariant(QStringLiteral("3")));
    QCOMPARE(editor.log, (QStringList { QStringLiteral("x:1"), QStringLiteral("x:3") }));
    editor.log.clear();
    // No matching action gives an invalid QVariant and logs nothing.
    QVERIFY(!editor.perform(description.root, &context, QStringLiteral("none")).isValid());
    QVERIFY(editor.log.isEmpty());

    // Over a subtree, a "perform" of a "perform" runs when its parent is visited.
    editor.perform(description.root, QStringLiteral("x"));
    // The two-argument perform walks the whole subtree, children before their parent, so the
    // nested action runs before "1" and the spacer's before "3".
    QCOMPARE(editor.log,
        (QStringList { QStringLiteral("x:nested"), QStringLiteral("x:child"), QStringLiteral("x:1"),
            QStringLiteral("x:3") }));
}

// mustexist='true', spelt exactly so, skips an action when the context has no editor; "TRUE" is
// not taken as true and never skips.
void tst_WID_XmlEditor::mustExistNeedsAnEditor()
{
    Description description(
        QStringLiteral("<e><perform when='x' id='always'/><perform when='x' id='must' "
                       "mustexist='true'/><perform when='x' id='notmust' mustexist='TRUE'/></e>"));
    auto widget = makeEditorWidget();
    RecordingEditor editor(widget.get());
    editor.perform(description.root, QStringLiteral("x"));
    QCOMPARE(editor.log,
        (QStringList { QStringLiteral("x:always"), QStringLiteral("x:must"), QStringLiteral("x:notmust") }));
    editor.log.clear();
    editor.contextsWithoutEditor = true;
    editor.perform(description.root, QStringLiteral("x"));
    // With contexts that lack an editor, the "must" action is skipped and the others still run.
    QCOMPARE(editor.log, (QStringList { QStringLiteral("x:always"), QStringLiteral("x:notmust") }));

    // No context at all is a context without editor, whether passed in or
    // handed out by createContext().
    editor.log.clear();
    QCOMPARE(
        editor.perform(description.root, nullptr, QStringLiteral("x")), QVariant(QStringLiteral("notmust")));
    QCOMPARE(editor.log, (QStringList { QStringLiteral("x:always"), QStringLiteral("x:notmust") }));
    editor.log.clear();
    // With createContext() handing out no context, perform treats that like a context without
    // editor.
    editor.noContexts = true;
    editor.perform(description.root, QStringLiteral("x"));
    QCOMPARE(editor.log, (QStringList { QStringLiteral("x:always"), QStringLiteral("x:notmust") }));
    // This run happens with noContexts still set, and the actions still run.
    Description synchronised(QStringLiteral("<e><spacer><perform when='synchronise' id='s'/></spacer>"
                                            "<attr><perform when='synchronise' id='a'/></attr></e>"));
    editor.log.clear();
    // Synchronising the subtree runs the spacer's action and also the attr's own action, in
    // document order.
    editor.synchronise(synchronised.root, 0, true);
    QCOMPARE(editor.log, (QStringList { QStringLiteral("synchronise:s"), QStringLiteral("synchronise:a") }));
}

// In detail mode each log entry adds the context's fromEditedObject flag, its tab index, the name
// of the component that sent the edit, and whether the editor's signals were blocked.
void tst_WID_XmlEditor::triggersAfterBuilding()
{
    Description description(QStringLiteral("<e><spacer><perform when='after create' id='ac'/>"
                                           "<perform when='synchronise' id='sync'/></spacer></e>"));
    auto widget = makeEditorWidget();
    RecordingEditor editor(widget.get());
    editor.detail = true;
    editor.create(description.root, false);
    // Signals blocked for "after create" only; the first synchronisation loads
    // the form with the page's tab index -1, later ones use its index 0.
    QCOMPARE(editor.log,
        (QStringList { QStringLiteral("after create:ac/from=0/tab=0/by=/blocked=1"),
            QStringLiteral("synchronise:sync/from=1/tab=-1/by=/blocked=0") }));
    // The blocking set up for "after create" is lifted by the end of create().
    QVERIFY(!editor.signalsBlocked());
    editor.log.clear();
    editor.synchronise();
    editor.synchroniseFromEditor();
    // synchronise() and synchronise(true) both read from the edited object (from=1);
    // synchroniseFromEditor() reads from the form (from=0).
    editor.synchronise(true);
    QCOMPARE(editor.log,
        (QStringList { QStringLiteral("synchronise:sync/from=1/tab=0/by=/blocked=0"),
            QStringLiteral("synchronise:sync/from=0/tab=0/by=/blocked=0"),
            QStringLiteral("synchronise:sync/from=1/tab=0/by=/blocked=0") }));
}

// An attr's own synchronise actions run, but those of elements nested inside it do not; the page's
// action still runs after it.
void tst_WID_XmlEditor::attrChildrenAreNotSynchronised()
{
    Description description(QStringLiteral("<e><attr name='x'><perform when='synchronise' id='own'/>"
                                           "<spacer><perform when='synchronise' id='inside'/></spacer></attr>"
                                           "<perform when='synchronise' id='page'/></e>"));
    auto widget = makeEditorWidget();
    RecordingEditor editor(widget.get());
    editor.create(description.root, false);
    QCOMPARE(
        editor.log, (QStringList { QStringLiteral("synchronise:own"), QStringLiteral("synchronise:page") }));
}

void tst_WID_XmlEditor::editedAndWatchedRadios()
{
    Description description(
        QStringLiteral("<e>"
                       "<radio name='plain' group='g'><perform when='edited' id='plain'/></radio>"
                       "<radio name='watched' group='g' watched='true'><perform when='edited' "
                       "id='watched'/><perform when='synchronise' copy='watched' id='sw'/></radio>"
                       "<perform when='synchronise' id='page'/></e>"));
    auto widget = makeEditorWidget();
    RecordingEditor editor(widget.get());
    editor.create(description.root, false);
    // Detail mode is switched on only after create(), and the log cleared, so only the clicks are
    // recorded.
    editor.detail = true;
    editor.log.clear();
    widget->show();
    auto* plain = qobject_cast<WID_XmlEditorRadio*>(editor.getAttributeEditor(QStringLiteral("plain")));
    auto* watched = qobject_cast<WID_XmlEditorRadio*>(editor.getAttributeEditor(QStringLiteral("watched")));
    // A radio that is not watched logs only its edited action, with itself as sender.
    QTest::mouseClick(plain->getButton(), Qt::LeftButton);
    QCOMPARE(editor.log, QStringList { QStringLiteral("edited:plain/from=0/tab=0/by=plain/blocked=0") });
    editor.log.clear();
    QTest::mouseClick(watched->getButton(), Qt::LeftButton);
    // The edit's actions first, then the walk from the form, which sees the new state.
    QCOMPARE(editor.log,
        (QStringList { QStringLiteral("edited:watched/from=0/tab=0/by=watched/blocked=0"),
            QStringLiteral("synchronise:sw/from=0/tab=0/by=/blocked=0"),
            QStringLiteral("synchronise:page/from=0/tab=0/by=/blocked=0") }));
    // The watched radio's synchronise action copied its new checked state into the edited object
    // as "Y".
    QCOMPARE(editor.values.value(QStringLiteral("watched")), QStringLiteral("Y"));
    // Focus can only be checked when the window is active, which a test platform need not make it.
    QVERIFY(watched->getButton()->hasFocus() || !widget->isActiveWindow());
}

// Values go from the edited object into the form on create() and synchronise(), and from the form
// back into it on synchroniseFromEditor(); a radio's value is "Y" when checked and "N" when not.
void tst_WID_XmlEditor::synchroniseBothDirections()
{
    Description description(QStringLiteral(
        "<e><attr name='width' title='Width'>"
        "<perform when='synchronise' copy='width' id='w'/>"
        "<perform when='edited' id='edit'/></attr>"
        "<radio name='on' title='On'><perform when='synchronise' copy='on' id='r'/></radio></e>"));
    auto widget = makeEditorWidget();
    RecordingEditor editor(widget.get());
    // Set before create() so that the first synchronisation has values to load.
    editor.values = { { QStringLiteral("width"), QStringLiteral("42") },
        { QStringLiteral("on"), QStringLiteral("Y") } };
    editor.create(description.root, false);
    auto* width = qobject_cast<LineComponent*>(editor.getAttributeEditor(QStringLiteral("width")));
    auto* on = qobject_cast<WID_XmlEditorRadio*>(editor.getAttributeEditor(QStringLiteral("on")));
    QVERIFY(width && on);
    // The first synchronisation filled the form from the edited object.
    QCOMPARE(width->textValue(), QStringLiteral("42"));
    QVERIFY(on->isChecked());

    // The form is the source after a user edit.
    widget->show();
    // Focused with the text selected, so the typed "7" replaces "42" instead of being appended.
    width->lineEdit()->setFocus();
    width->lineEdit()->selectAll();
    QTest::keyClicks(width->lineEdit(), QStringLiteral("7"));
    QVERIFY(editor.log.contains(QStringLiteral("edited:edit")));
    // Unchecked in code, without an edit signal; the next call still copies "N" back.
    on->setChecked(false);
    editor.synchroniseFromEditor();
    QCOMPARE(editor.values.value(QStringLiteral("width")), QStringLiteral("7"));
    QCOMPARE(editor.values.value(QStringLiteral("on")), QStringLiteral("N"));

    // And the edited object is the source again on synchronise().
    editor.values[QStringLiteral("width")] = QStringLiteral("9");
    editor.values[QStringLiteral("on")] = QStringLiteral("Y");
    editor.synchronise();
    QCOMPARE(width->textValue(), QStringLiteral("9"));
    QVERIFY(on->isChecked());
}

// editorModified() with no sender, or with a sender the editor did not build, runs no action; only
// a built component's edit runs the actions of its element.
void tst_WID_XmlEditor::editorModifiedWithoutSender()
{
    Description description(QStringLiteral("<e><radio name='r'><perform when='edited' id='e'/></radio></e>"));
    auto widget = makeEditorWidget();
    RecordingEditor editor(widget.get());
    editor.create(description.root, false);
    editor.editorModified();
    // Also shows that editorModified can be invoked by name, as a slot.
    QVERIFY(QMetaObject::invokeMethod(&editor, "editorModified"));
    // A component that the editor did not build has no element.
    WID_XmlEditorComponent stranger;
    connect(&stranger, SIGNAL(edited()), &editor, SLOT(editorModified()));
    Q_EMIT stranger.edited();
    QVERIFY(editor.log.isEmpty());
    Q_EMIT editor.getAttributeEditor(QStringLiteral("r"))->edited();
    QCOMPARE(editor.log, QStringList { QStringLiteral("edited:e") });
}

// setLabel changes the text of the first label with that name and fixes its minimum width to the
// new text's horizontal advance; before create() or for an unknown or empty name it changes
// nothing.
void tst_WID_XmlEditor::setLabel()
{
    Description description(QStringLiteral("<e><label name='twin' text='first'/><hLayout><label name='twin' "
                                           "text='second'/></hLayout></e>"));
    auto widget = makeEditorWidget();
    RecordingEditor editor(widget.get());
    editor.setLabel(QStringLiteral("twin"), QStringLiteral("before the form"));
    editor.create(description.root, false);
    const QList<QLabel*> twins = editor.getContentWidget()->findChildren<QLabel*>(QStringLiteral("twin"));
    QCOMPARE(twins.size(), 2);
    const QString text = QStringLiteral("a much longer text than before");
    editor.setLabel(QStringLiteral("twin"), text);
    QCOMPARE(twins[0]->text(), text);
    QCOMPARE(twins[0]->minimumWidth(), QFontMetrics(twins[0]->font()).horizontalAdvance(text));
    // The second label named "twin", inside the hLayout, keeps its text.
    QCOMPARE(twins[1]->text(), QStringLiteral("second"));
    editor.setLabel(QStringLiteral("nobody"), text);
    editor.setLabel(QString(), text);
    QCOMPARE(twins[1]->text(), QStringLiteral("second"));
}

// Records every call of the three-argument setLabel as "name/id/formats" instead of setting any
// text.
class LabelHookEditor : public RecordingEditor
{
public:
    using RecordingEditor::RecordingEditor;
    QStringList calls;
    void setLabel(const QString& name, unsigned int id, QList<QString> formats) override
    {
        calls << name + QLatin1Char('/') + QString::number(id) + QLatin1Char('/')
                + formats.join(QLatin1Char(','));
    }
    using RecordingEditor::setLabel;
};

// A context from createContext() has no parent, so the caller owns it, and it lets its editor be
// reached by name through the meta-object system.
void tst_WID_XmlEditor::contextByName()
{
    Description description(QStringLiteral("<e><label name='caption' text='x'/><radio name='r'/></e>"));
    auto widget = makeEditorWidget();
    LabelHookEditor editor(widget.get());
    editor.create(description.root, false);
    std::unique_ptr<WID_XmlEditorContext> context(editor.createContext(&editor));
    QCOMPARE(context->objectName(), QStringLiteral("context"));
    QVERIFY(!context->parent());
    QCOMPARE(context->property("fromEditedObject"), QVariant(false));
    context->fromEditedObject = true;
    QCOMPARE(context->property("fromEditedObject"), QVariant(true));
    // fromEditedObject is a read-only property, so setting it through the meta-object system
    // fails.
    QVERIFY(!context->setProperty("fromEditedObject", false));

    WID_XmlEditorComponent* found = nullptr;
    QVERIFY(QMetaObject::invokeMethod(context.get(), "getAttributeEditor",
        Q_RETURN_ARG(WID_XmlEditorComponent*, found), Q_ARG(QString, QStringLiteral("r"))));
    QCOMPARE(found, editor.getAttributeEditor(QStringLiteral("r")));
    // Without a name the context returns its own attribute editor, none yet here.
    QVERIFY(QMetaObject::invokeMethod(
        context.get(), "getAttributeEditor", Q_RETURN_ARG(WID_XmlEditorComponent*, found)));
    QVERIFY(!found);
    QVERIFY(QMetaObject::invokeMethod(context.get(), "setLabel", Q_ARG(QString, QStringLiteral("caption")),
        Q_ARG(QString, QStringLiteral("new"))));
    QCOMPARE(editor.getContentWidget()->findChild<QLabel*>(QStringLiteral("caption"))->text(),
        QStringLiteral("new"));
    const QStringList formats { QStringLiteral("a"), QStringLiteral("b") };
    // The three-argument setLabel goes on to the editor's virtual one, here the recording hook.
    QVERIFY(QMetaObject::invokeMethod(context.get(), "setLabel", Q_ARG(QString, QStringLiteral("caption")),
        Q_ARG(uint, 7u), Q_ARG(QStringList, formats)));
    QCOMPARE(editor.calls, QStringList { QStringLiteral("caption/7/a,b") });
    // Starts non-null so that the check below shows the call wrote a null tab widget for this
    // untabbed page.
    QWidget* tab = widget.get();
    QVERIFY(QMetaObject::invokeMethod(context.get(), "getTabWidget", Q_RETURN_ARG(QWidget*, tab)));
    QVERIFY(!tab);

    // A copy keeps the fields, not the parent.
    context->setTabIndex(3);
    context->setAttributeEditor(found);
    QObject owner;
    context->setParent(&owner);
    // Copied while the context has a parent: the copy keeps name, tab index, flag and editor, but
    // not the parent.
    WID_XmlEditorContext copy(*context);
    context->setParent(nullptr);
    QVERIFY(!copy.parent());
    QCOMPARE(copy.objectName(), QStringLiteral("context"));
    QCOMPARE(copy.getTabIndex(), 3);
    QVERIFY(copy.getFromEditedObject());
    QCOMPARE(copy.getEditor(), &editor);

    // A context without editor answers null and ignores setLabel; the label keeps the text "new".
    WID_XmlEditorContext orphan(nullptr);
    QVERIFY(!orphan.getAttributeEditor(QStringLiteral("r")));
    QVERIFY(!orphan.getTabWidget());
    orphan.setLabel(QStringLiteral("caption"), QStringLiteral("ignored"));
    QCOMPARE(editor.getContentWidget()->findChild<QLabel*>(QStringLiteral("caption"))->text(),
        QStringLiteral("new"));
}

// Checks the public slots and the properties each class declares itself, leaving out everything
// inherited.
void tst_WID_XmlEditor::metaObjectInterface()
{
    // Names the public slots from methodOffset on, so methods of base classes are left out.
    auto slotsOf = [](const QMetaObject* meta) {
        QStringList names;
        for (int i = meta->methodOffset(); i < meta->methodCount(); ++i) {
            const QMetaMethod method = meta->method(i);
            if (method.methodType() == QMetaMethod::Slot && method.access() == QMetaMethod::Public)
                names << QString::fromLatin1(method.methodSignature());
        }
        return names;
    };
    // Writes each own property as "<type> <name> r|rw", adding " hidden" unless it is designable,
    // scriptable and stored, and " notify" if it has a notify signal.
    auto propertiesOf = [](const QMetaObject* meta) {
        QStringList names;
        for (int i = meta->propertyOffset(); i < meta->propertyCount(); ++i) {
            const QMetaProperty property = meta->property(i);
            names << QString::fromLatin1(property.typeName()) + QLatin1Char(' ')
                    + QString::fromLatin1(property.name())
                    + (property.isWritable() ? QStringLiteral(" rw") : QStringLiteral(" r"))
                    + (property.isDesignable() && property.isScriptable() && property.isStored()
                            ? QString()
                            : QStringLiteral(" hidden"))
                    + (property.hasNotifySignal() ? QStringLiteral(" notify") : QString());
        }
        return names;
    };

    const QMetaObject& editor = WID_XmlEditor::staticMetaObject;
    QCOMPARE(slotsOf(&editor),
        (QStringList { QStringLiteral("currentTabChanged(int)"), QStringLiteral("synchronise()"),
            QStringLiteral("synchroniseFromEditor()"), QStringLiteral("synchronise(bool)"),
            QStringLiteral("editorModified()") }));
    // Five own methods in all, every one a listed slot, so WID_XmlEditor declares no signals or
    // invokables of its own.
    QCOMPARE(editor.methodCount() - editor.methodOffset(), 5);
    QCOMPARE(editor.propertyCount() - editor.propertyOffset(), 0);

    const QMetaObject& component = WID_XmlEditorComponent::staticMetaObject;
    QCOMPARE(slotsOf(&component),
        (QStringList { QStringLiteral("localValueEditor()"), QStringLiteral("setEnabled(bool)"),
            QStringLiteral("isEnabled()"), QStringLiteral("editorPolish()"), QStringLiteral("hide()"),
            QStringLiteral("show()"), QStringLiteral("setVisible(bool)"),
            QStringLiteral("setHidden(bool)") }));
    // The component's first own method is its edited() signal, which the slot list above leaves
    // out.
    QCOMPARE(component.method(component.methodOffset()).methodSignature(), QByteArray("edited()"));
    QCOMPARE(propertiesOf(&component),
        (QStringList { QStringLiteral("QString textValue r"), QStringLiteral("QString value r"),
            QStringLiteral("QString tooltip rw") }));

    const QMetaObject& radio = WID_XmlEditorRadio::staticMetaObject;
    // The radio adds no methods of its own, only properties.
    QCOMPARE(radio.methodCount() - radio.methodOffset(), 0);
    QCOMPARE(propertiesOf(&radio),
        (QStringList { QStringLiteral("bool value rw"), QStringLiteral("bool checked rw") }));

    const QMetaObject& context = WID_XmlEditorContext::staticMetaObject;
    QCOMPARE(slotsOf(&context),
        (QStringList { QStringLiteral("getAttributeEditor()"), QStringLiteral("getAttributeEditor(QString)"),
            QStringLiteral("getTabWidget()"), QStringLiteral("setLabel(QString,QString)"),
            QStringLiteral("setLabel(QString,uint,QStringList)") }));
    QCOMPARE(propertiesOf(&context), QStringList { QStringLiteral("bool fromEditedObject r") });
}

// The editor's fixed sizes at interface scale 1.0 and 1.5; at 1.5 the version line height is 45,
// 1.5 times its 30 at scale 1.0.
void tst_WID_XmlEditor::staticSizes()
{
    VorlaneBaseCore::setInterfaceScale(1.0);
    QCOMPARE(WID_XmlEditor::getMaxInitialEditorHeight(), 167);
    QCOMPARE(WID_XmlEditor::getVersionLineHeight(), 30);
    QCOMPARE(WID_XmlEditor::getWidthOfSlider(), 57);
    VorlaneBaseCore::setInterfaceScale(1.5);
    QCOMPARE(WID_XmlEditor::getMaxInitialEditorHeight(), 296 - 45);
    QCOMPARE(WID_XmlEditor::getVersionLineHeight(), 45);
    QCOMPARE(WID_XmlEditor::getWidthOfSlider(), 50 + 36);
    // The scale is global to the host core and is restored before further tests.
    VorlaneBaseCore::resetToDefaults();
    QCOMPARE(WID_XmlEditor::m_DontResizeLabelProperty, QStringLiteral("Label_Do_Not_Resize_no_really"));
}

// getChildElements appends the matching element children to the list it is given: starting from
// the root, the perform filter adds only the two performs, giving 3.
void tst_WID_XmlEditor::childElementHelpers()
{
    Description description(QStringLiteral("<e><perform id='1'/><spacer/><perform id='2'/>x<attr/></e>"));
    auto widget = makeEditorWidget();
    RecordingEditor editor(widget.get());
    QList<QDomElement> list { description.root };
    editor.getChildElements(description.root, list, RecordingEditor::performFilter);
    QCOMPARE(list.size(), 3);
    QCOMPARE(list[1].attribute(QStringLiteral("id")), QStringLiteral("1"));
    QCOMPARE(list[2].attribute(QStringLiteral("id")), QStringLiteral("2"));
    list.clear();
    editor.getChildElements(description.root, list, nullptr);
    // With no filter every element child is taken, 4 of them; the text "x" is not an element.
    QCOMPARE(list.size(), 4);
    QVERIFY(editor.hasElement(description.root, QStringLiteral("attr")));
    // Element names match case-sensitively.
    QVERIFY(!editor.hasElement(description.root, QStringLiteral("Attr")));
}

// Sections nested 20 levels past the editor's maximum depth: the build is cut at that depth and
// reported, and only actions above the cut run.
void tst_WID_XmlEditor::deepDescriptionIsCut()
{
    const int depth = WID_XmlEditor::maxElementDepth() + 20;
    QString xml = QStringLiteral("<e>");
    for (int i = 0; i < depth; ++i)
        xml += QStringLiteral("<section><perform when='after create' id='%1'/>").arg(i);
    for (int i = 0; i < depth; ++i)
        xml += QStringLiteral("</section>");
    xml += QStringLiteral("</e>");
    Description description(xml);
    MessageRecorder messages;
    auto widget = makeEditorWidget();
    RecordingEditor editor(widget.get());
    editor.create(description.root, false);
    // The report may come more than once, but every text is the same depth message.
    QVERIFY(!messages.texts().isEmpty());
    for (const QString& text : messages.texts())
        QCOMPARE(text,
            QStringLiteral(
                "The editor description is nested deeper than 64 levels; the deeper elements are left out."));
    QVERIFY(!editor.log.isEmpty());
    // The deepest section's action never ran.
    QVERIFY(!editor.log.contains(QStringLiteral("after create:%1").arg(depth - 1)));
}

// Without a vertical box layout on the editor widget no form is built and the reason is reported.
void tst_WID_XmlEditor::widgetWithoutVerticalLayout()
{
    MessageRecorder messages;
    QWidget widget;
    new QHBoxLayout(&widget);
    RecordingEditor editor(&widget);
    Description description(QStringLiteral("<e><spacer/></e>"));
    editor.create(description.root, false);
    QVERIFY(!editor.getContentWidget());
    QCOMPARE(messages.texts(),
        QStringList {
            QStringLiteral("The editor widget has no vertical box layout; the form is not built.") });
}

// A null root builds nothing: no content widget, nothing in the widget's layout, no page elements.
void tst_WID_XmlEditor::nullDescription()
{
    auto widget = makeEditorWidget();
    RecordingEditor editor(widget.get());
    QDomElement none;
    editor.create(none, true);
    QVERIFY(!editor.getContentWidget());
    QCOMPARE(widget->layout()->count(), 0);
    QVERIFY(editor.getPageElements().isEmpty());
}

// "expected" is a describeLayout text, "-" when the text does not parse, or "*" when the layout is
// not compared; "messages" are the distinct reports the build must give.
void tst_WID_XmlEditor::badDescriptions_data()
{
    QTest::addColumn<QByteArray>("xml");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<QStringList>("messages");

    // The caller parses; a careful caller passes a null root for a text that
    // does not parse, which builds nothing ("-").
    const QStringList none;
    const QString tooDeep = QStringLiteral(
        "The editor description is nested deeper than 64 levels; the deeper elements are left out.");
    QTest::newRow("empty") << QByteArray() << "-" << none;
    QTest::newRow("binary") << QByteArray("\x01\x02\xff<e/>", 6) << "-" << none;
    QTest::newRow("truncated") << QByteArray("<e><section title='S'><spa") << "-" << none;
    QTest::newRow("unclosed") << QByteArray("<e><section title='S'></e>") << "-" << none;
    QTest::newRow("root only") << QByteArray("<e/>") << "stretch0" << none;
    // Wrong types are read leniently: -5 is kept, "1e3" and a winSize past int range read as 0, a
    // separator ignores its size, a radio without name still gets a row, and expand='7' drops the
    // final stretch.
    QTest::newRow("wrong types") << QByteArray(
        "<e expand='7' align='maybe'><spacer size='-5'/><spacer size='1e3'/>"
        "<spacer winSize='99999999999'/><separator size='x'/><radio/>"
        "<perform when='never'/><section title=''/></e>")
                                 << "s-5 s0 s0 sep(6,6) s1 row[L: R stretch10] B:" << none;
    // Each spacer keeps its size of 2000000000 though the two together pass the int range.
    QTest::newRow("huge spacing") << QByteArray(
        "<e><spacer size='2000000000'/><spacer size='2000000000'/></e>")
                                  << "s2000000000 s2000000000 stretch0" << none;
    // The replacement character, DEL and a four-byte UTF-8 character reach the heading unchanged.
    QTest::newRow("odd characters kept")
        << QByteArray("<e><section title='&#xFFFD;&#x7F;\xf0\x9f\x98\x80'/></e>")
        << QStringLiteral("B:") + QString::fromUtf8("\xef\xbf\xbd\x7f\xf0\x9f\x98\x80")
            + QStringLiteral(" stretch0")
        << none;
    QByteArray many = "<e>";
    QStringList manyExpected;
    // Sizes cycle 0 to 6, so every spacer's expected token can be worked out from its index.
    for (int i = 0; i < 20000; ++i) {
        many += "<spacer size='" + QByteArray::number(i % 7) + "'/>";
        manyExpected << QStringLiteral("s%1").arg(i % 7);
    }
    many += "</e>";
    manyExpected << QStringLiteral("stretch0");
    QTest::newRow("20,000 elements") << many << manyExpected.join(QLatin1Char(' ')) << none;
    // Rows are built down to the depth limit: 63 rows holding a spacer and a row, then an
    // innermost empty row, 64 in all, and the depth is reported.
    QTest::newRow("layouts nested 5,000 deep")
        << "<e>" + QByteArray("<hLayout><spacer size='1'/>").repeated(5000)
            + QByteArray("</hLayout>").repeated(5000) + "</e>"
        << QStringLiteral("row[s1 ").repeated(63) + QStringLiteral("row[]") + QStringLiteral("]").repeated(63)
            + QStringLiteral(" stretch0")
        << QStringList { tooDeep };
    // Nesting tab sets 200 deep is cut and reported too; the layout text is not compared.
    QTest::newRow("tab sets nested 200 deep")
        << "<e>" + QByteArray("<tabWidget><tab title='T'>").repeated(200)
            + QByteArray("</tab></tabWidget>").repeated(200) + "</e>"
        << "*" << QStringList { tooDeep };
}

// A description that cannot be used builds nothing or what it can, reports
// only its depth, and never crashes; the form built from it can be laid out
// and synchronised.
void tst_WID_XmlEditor::badDescriptions()
{
    QFETCH(QByteArray, xml);
    QFETCH(QString, expected);
    QFETCH(QStringList, messages);

    QDomDocument document;
    // setContent's result is turned into bool, so its success alone decides which path is taken.
    const bool parsed = bool(document.setContent(xml));
    QCOMPARE(parsed, expected != QLatin1String("-"));
    // As a careful host would, only a parsed document's root is passed on.
    QDomElement root = parsed ? document.documentElement() : QDomElement();
    MessageRecorder recorder;
    auto widget = makeEditorWidget();
    RecordingEditor editor(widget.get());
    editor.create(root, false);
    if (!parsed) {
        QVERIFY(!editor.getContentWidget());
        QCOMPARE(widget->layout()->count(), 0);
        // Qt keeps what it read before the error: a host that passes that
        // part on gets the part built.
        QDomElement partial = document.documentElement();
        auto partialWidget = makeEditorWidget();
        RecordingEditor partialEditor(partialWidget.get());
        partialEditor.create(partial, true);
        partialEditor.synchronise(true);
        // A content widget is built exactly when Qt kept a root element from the broken text.
        QCOMPARE(bool(partialEditor.getContentWidget()), !partial.isNull());
    } else if (expected != QLatin1String("*")) {
        QCOMPARE(describeLayout(pageLayout(editor)), expected);
    }
    // Run on every row, an empty form included, to show that synchronising and laying out still
    // work.
    editor.synchronise(true);
    widget->adjustSize();
    QVERIFY(widget->sizeHint().isValid() || !parsed);
    QStringList reported = recorder.texts();
    // Deep descriptions may report the same text several times; only distinct texts are compared,
    // in the order first seen.
    reported.removeDuplicates();
    QCOMPARE(reported, messages);
}

// Generates main() with the application object the widget tests need; the moc include that follows
// provides the meta-objects of the Q_OBJECT classes defined here.
QTEST_MAIN(tst_WID_XmlEditor)
#include "tst_wid_xmleditor.moc"
