// SPDX-License-Identifier: MIT
// Tabbed editors: tabs built lazily, the remembered tab, scrollable tabs and
// the tab attribute.

#include "xmleditortestsupport.h"

#include <QScrollArea>
#include <QStackedWidget>
#include <QTest>
#include <QTranslator>

namespace {

// Four tabs, each with one attribute and actions that name the tab.
QString fourTabs(const QString& extra = QString())
{
    // The root title 'Blur' shows up in translation contexts such as "Editors > Blur > zero". The
    // extra text goes right after the opening tag, before the tabs. Each tab's attr name and both
    // perform ids repeat the tab's name, so log entries and attribute editors can be matched to
    // their tab.
    QString xml = QStringLiteral("<e title='Blur'>") + extra;
    for (const char* name : { "zero", "one", "two", "three" }) {
        const QString tab = QString::fromLatin1(name);
        xml += QStringLiteral(
            "<tab title='%1'><attr name='%1' title='%1'/>"
            "<perform when='after create' id='%1'/><perform when='synchronise' id='%1'/></tab>")
                   .arg(tab);
    }
    return xml + QStringLiteral("</e>");
}

} // namespace

// Each private slot is a separate test case, run on a fresh editor widget with the static tab
// memory reset by init.
class tst_WID_XmlEditorTabs : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void tabsAndConditions();
    void onlyTheFirstTabIsBuilt();
    void tabBuiltOnFirstSelection();
    void tabBuiltInItsOwnPage();
    void rememberedTab_data();
    void rememberedTab();
    void rememberedTabBeyondTheTabs();
    void deferredTabUsesItsOwnContext();
    void scrollableTabs_data();
    void scrollableTabs();
    void tabAttribute_data();
    void tabAttribute();
    void synchroniseReachesUnbuiltTabs();
    void contextTabWidget();
    void tabSetInsideAPage();
};

// Resets the static memory of the last tab and keyword, and the conditions, before each test. All
// editors share these, so a selection made in one test would otherwise change the tab that the
// next test's editor opens on. With "pro" set, tabs marked visible='pro' are shown and those
// marked visible='lite' are hidden.
void tst_WID_XmlEditorTabs::init()
{
    WID_XmlEditor::m_conditions = { "pro" };
    WID_XmlEditor::m_lastTab = 0;
    WID_XmlEditor::m_lastKeyword = QString();
}

void tst_WID_XmlEditorTabs::tabsAndConditions()
{
    // The spacer and the section are not tabs, and the 'lite' tab is dropped under the "pro"
    // condition. That leaves three tabs: A, an untitled one shown as "?", and D.
    Description description(QStringLiteral("<e><spacer/><tab title='A'/><tab title='B' visible='lite'/>"
                                           "<tab/><section title='S'/><tab title='D' visible='pro'/></e>"));
    auto widget = makeEditorWidget();
    RecordingEditor editor(widget.get());
    editor.create(description.root, false);
    WID_TabWidget* tabs = editor.getTabSet();
    QVERIFY(tabs);
    // The tab set is the only item in the editor widget's layout, so the spacer and section add
    // nothing beside it.
    QCOMPARE(tabs->parent(), widget.get());
    QCOMPARE(widget->layout()->itemAt(0)->widget(), tabs);
    QCOMPARE(widget->layout()->count(), 1);
    QCOMPARE(tabs->count(), 3);
    QCOMPARE(tabs->tabText(0), QStringLiteral("A"));
    QCOMPARE(tabs->tabText(1), QStringLiteral("?"));
    QCOMPARE(tabs->tabText(2), QStringLiteral("D"));
    QCOMPARE(editor.getPageElements().size(), 3);
    QCOMPARE(editor.getPageElements().at(2).attribute(QStringLiteral("title")), QStringLiteral("D"));
    QCOMPARE(editor.getTabWidget(2), tabs->widget(2));
    // Pages are children of the tab widget's inner QStackedWidget. Index 3 gives null because only
    // three tabs exist.
    QCOMPARE(editor.getTabWidget(2)->parent(), tabs->findChild<QStackedWidget*>());
    QVERIFY(!editor.getTabWidget(3));
}

void tst_WID_XmlEditorTabs::onlyTheFirstTabIsBuilt()
{
    // Marking tab three mustexist='true' makes it built at create together with the first tab, as
    // the page flags below expect.
    Description description(fourTabs().replace(
        QStringLiteral("<tab title='three'>"), QStringLiteral("<tab title='three' mustexist='true'>")));
    auto widget = makeEditorWidget();
    RecordingEditor editor(widget.get());
    editor.detail = true;
    editor.create(description.root, false);
    // In the expected log, each after-create action runs with signals blocked, from=0 and tab=0.
    // The synchronise actions run after both built tabs exist, with from=1, signals unblocked and
    // their own tab index.
    QCOMPARE(editor.getPageCreated(), (QList<bool> { true, false, false, true }));
    QCOMPARE(editor.getTabSet()->currentIndex(), 0);
    // The actions of the built tabs run once every tab exists.
    QCOMPARE(editor.log,
        (QStringList { QStringLiteral("after create:zero/from=0/tab=0/by=/blocked=1"),
            QStringLiteral("synchronise:zero/from=1/tab=0/by=/blocked=0"),
            QStringLiteral("after create:three/from=0/tab=0/by=/blocked=1"),
            QStringLiteral("synchronise:three/from=1/tab=3/by=/blocked=0") }));
    QVERIFY(editor.getAttributeEditor(QStringLiteral("zero")));
    QVERIFY(editor.getAttributeEditor(QStringLiteral("three")));
    QVERIFY(!editor.getAttributeEditor(QStringLiteral("one")));
    // Building the tab set recorded no tab selection.
    QCOMPARE(WID_XmlEditor::m_lastTab, 0);
    QVERIFY(WID_XmlEditor::m_lastKeyword.isNull());
}

void tst_WID_XmlEditorTabs::tabBuiltOnFirstSelection()
{
    Description description(fourTabs());
    auto widget = makeEditorWidget();
    RecordingEditor editor(widget.get());
    // The keyword is stored with the tab index whenever the user selects a tab.
    editor.keyword = QStringLiteral("blur");
    editor.detail = true;
    editor.create(description.root, false);
    // The log is cleared so that only the actions caused by the selection below are compared.
    editor.log.clear();

    editor.getTabSet()->setCurrentIndex(2);
    QCOMPARE(editor.getPageCreated(), (QList<bool> { true, false, true, false }));
    QCOMPARE(editor.log,
        (QStringList { QStringLiteral("after create:two/from=0/tab=0/by=/blocked=1"),
            QStringLiteral("synchronise:two/from=1/tab=2/by=/blocked=0") }));
    QWidget* page = editor.getTabWidget(2);
    QVERIFY(page->findChild<QLineEdit*>(QStringLiteral("two")));
    QVERIFY(editor.getAttributeEditor(QStringLiteral("two")));
    // The page's layout is brought to the interface scale with narrow margins.
    QCOMPARE(page->contentsMargins(), QMargins(0, 1, 4, 1));
    QCOMPARE(WID_XmlEditor::m_lastTab, 2);
    QCOMPARE(WID_XmlEditor::m_lastKeyword, QStringLiteral("blur"));

    // Going back builds nothing, but is remembered.
    editor.log.clear();
    // A foreign keyword is written here so the next selections must overwrite it with "blur" to
    // pass.
    WID_XmlEditor::m_lastKeyword = QStringLiteral("someone else");
    editor.getTabSet()->setCurrentIndex(0);
    editor.getTabSet()->setCurrentIndex(2);
    QVERIFY(editor.log.isEmpty());
    // Still one line edit on the page, so revisiting tab 2 did not build its form a second time.
    QCOMPARE(page->findChildren<QLineEdit*>().size(), 1);
    QCOMPARE(WID_XmlEditor::m_lastTab, 2);
    QCOMPARE(WID_XmlEditor::m_lastKeyword, QStringLiteral("blur"));
}

// A direct call names a tab other than the one shown: that tab's page gets the form.
void tst_WID_XmlEditorTabs::tabBuiltInItsOwnPage()
{
    Description description(fourTabs());
    auto widget = makeEditorWidget();
    RecordingEditor editor(widget.get());
    editor.create(description.root, false);
    QCOMPARE(editor.getTabSet()->currentIndex(), 0);

    // The index is passed directly while tab 0 stays shown, so the form must land in page 2, not
    // in the current page.
    editor.currentTabChanged(2);
    QCOMPARE(editor.getPageCreated(), (QList<bool> { true, false, true, false }));
    QVERIFY(editor.getTabWidget(2)->findChild<QLineEdit*>(QStringLiteral("two")));
    QCOMPARE(editor.getTabWidget(0)->findChildren<QLineEdit*>().size(), 1);
    QVERIFY(editor.getTabWidget(2)->layout());

    // No such tab: nothing is built.
    editor.currentTabChanged(7);
    // An index of 7, beyond the four tabs, leaves every page flag as it was.
    QCOMPARE(editor.getPageCreated(), (QList<bool> { true, false, true, false }));
}

// Tab 2 is reopened only when the editor's keyword equals the remembered one. A null and an empty
// string compare equal, so a null memory matches an empty keyword. A different keyword falls back
// to tab 0.
void tst_WID_XmlEditorTabs::rememberedTab_data()
{
    QTest::addColumn<QString>("lastKeyword");
    QTest::addColumn<QString>("keyword");
    QTest::addColumn<int>("expected");
    QTest::newRow("same keyword") << "blur"
                                  << "blur" << 2;
    QTest::newRow("both empty") << ""
                                << "" << 2;
    QTest::newRow("null and empty are equal") << QString() << "" << 2;
    QTest::newRow("other keyword") << "sharpen"
                                   << "blur" << 0;
}

void tst_WID_XmlEditorTabs::rememberedTab()
{
    QFETCH(QString, lastKeyword);
    QFETCH(QString, keyword);
    QFETCH(int, expected);
    // The memory is set before create, because create reads it to choose the opening tab.
    WID_XmlEditor::m_lastTab = 2;
    WID_XmlEditor::m_lastKeyword = lastKeyword;
    Description description(fourTabs());
    auto widget = makeEditorWidget();
    RecordingEditor editor(widget.get());
    editor.keyword = keyword;
    editor.create(description.root, false);
    QCOMPARE(editor.getTabSet()->currentIndex(), expected);
    // Only the opening tab is built. For example, expected 2 gives {false, false, true, false},
    // leaving tab 0 to be built on selection.
    QList<bool> built { false, false, false, false };
    built[expected] = true;
    QCOMPARE(editor.getPageCreated(), built);

    // Selecting the first tab builds it then.
    if (expected != 0) {
        editor.getTabSet()->setCurrentIndex(0);
        QVERIFY(editor.getPageCreated().at(0));
        QVERIFY(editor.getTabWidget(0)->findChild<QLineEdit*>(QStringLiteral("zero")));
    }
}

void tst_WID_XmlEditorTabs::rememberedTabBeyondTheTabs()
{
    // The last editor shown had more tabs than this one.
    WID_XmlEditor::m_lastTab = 5;
    WID_XmlEditor::m_lastKeyword = QStringLiteral("blur");
    Description description(fourTabs());
    auto widget = makeEditorWidget();
    RecordingEditor editor(widget.get());
    editor.keyword = QStringLiteral("blur");
    editor.create(description.root, false);
    QCOMPARE(editor.getTabSet()->currentIndex(), 0);
    QCOMPARE(editor.getPageCreated(), (QList<bool> { true, false, false, false }));
    QVERIFY(editor.getTabWidget(0)->findChild<QLineEdit*>(QStringLiteral("zero")));
    QVERIFY(editor.log.contains(QStringLiteral("synchronise:zero")));

    // A negative remembered index also falls back to building tab 0.
    WID_XmlEditor::m_lastTab = -1;
    auto other = makeEditorWidget();
    RecordingEditor second(other.get());
    second.keyword = QStringLiteral("blur");
    second.create(description.root, false);
    QCOMPARE(second.getPageCreated(), (QList<bool> { true, false, false, false }));
}

void tst_WID_XmlEditorTabs::deferredTabUsesItsOwnContext()
{
    Description description(fourTabs());
    auto widget = makeEditorWidget();
    RecordingEditor editor(widget.get());
    editor.create(description.root, false);
    // Each attribute records the translation context in force when it was built, which names its
    // own tab.
    QCOMPARE(editor.attributeContexts.value(QStringLiteral("zero")), QStringLiteral("Editors > Blur > zero"));
    // createTabs leaves the context of the last tab it went through.
    QCOMPARE(editor.getTranslationContext(), QStringLiteral("Editors > Blur > three"));
    // Building tab one later uses the context "one", yet afterwards the editor's context is
    // "three" again, as create left it.
    editor.getTabSet()->setCurrentIndex(1);
    QCOMPARE(editor.attributeContexts.value(QStringLiteral("one")), QStringLiteral("Editors > Blur > one"));
    QCOMPARE(editor.getTranslationContext(), QStringLiteral("Editors > Blur > three"));
}

void tst_WID_XmlEditorTabs::scrollableTabs_data()
{
    QTest::addColumn<bool>("supported");
    QTest::addColumn<int>("tab");
    // Rows cover a page built at create, a page built on selection, and an editor without scroll
    // support.
    QTest::newRow("supported, built at once") << true << 0;
    QTest::newRow("supported, built later") << true << 1;
    QTest::newRow("not supported") << false << 1;
}

void tst_WID_XmlEditorTabs::scrollableTabs()
{
    QFETCH(bool, supported);
    QFETCH(int, tab);
    Description description(QStringLiteral("<e><tab title='A' scrollable='true'><attr name='a'/></tab>"
                                           "<tab title='B' scrollable='true'><attr name='b'/></tab></e>"));
    auto widget = makeEditorWidget();
    RecordingEditor editor(widget.get());
    // tabScroll is what supportsTabScroll returns, so it decides whether scrollable='true' gets a
    // scroll area.
    editor.tabScroll = supported;
    editor.create(description.root, false);
    editor.getTabSet()->setCurrentIndex(tab);
    QWidget* page = editor.getTabWidget(tab);
    auto* edit = page->findChild<QLineEdit*>(QString::fromLatin1(tab == 0 ? "a" : "b"));
    QVERIFY(edit);
    auto* area = page->findChild<QScrollArea*>();
    // Without support the attribute is built straight into the page, with no scroll area.
    if (!supported) {
        QVERIFY(!area);
        QCOMPARE(edit->parent(), page);
        return;
    }
    QVERIFY(area);
    QCOMPARE(area->parent(), page);
    // The page layout has no margins or spacing, so the scroll area fills the page.
    QCOMPARE(page->layout()->contentsMargins(), QMargins());
    QCOMPARE(page->layout()->spacing(), 0);
    QCOMPARE(area->frameShape(), QFrame::NoFrame);
    QVERIFY(area->widgetResizable());
    // Only vertical scrolling is offered. The content keeps the page width because widgetResizable
    // is on.
    QCOMPARE(area->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    QCOMPARE(area->verticalScrollBarPolicy(), Qt::ScrollBarAsNeeded);
    QCOMPARE(area->sizePolicy().horizontalPolicy(), QSizePolicy::Expanding);
    QWidget* content = area->widget();
    QCOMPARE(content->sizePolicy().verticalPolicy(), QSizePolicy::Expanding);
    // Built into the scroll area's inner widget, whenever it is built.
    QCOMPARE(edit->parent(), content);
    QCOMPARE(content->layout()->contentsMargins(), QMargins(5, 5, 5, 5));
    // A page built later gets narrow margins of its own.
    QCOMPARE(content->contentsMargins(), tab == 0 ? QMargins() : QMargins(0, 1, 4, 1));
}

void tst_WID_XmlEditorTabs::tabAttribute_data()
{
    QTest::addColumn<QString>("xml");
    QTest::addColumn<QString>("expected");
    // A tab attribute is reported only when attrOnTab is the tab's first child and attr is
    // attrOnTab's first child, and only that first attr counts. The index counts shown tabs, so a
    // tab after a spacer and a hidden 'lite' tab still gets index 0. Unbuilt tabs are reported
    // too.
    QTest::newRow("first child") << "<e><tab><attrOnTab><attr name='x'/></attrOnTab></tab></e>"
                                 << "0:x";
    QTest::newRow("not the first child")
        << "<e><tab><spacer/><attrOnTab><attr name='x'/></attrOnTab></tab></e>"
        << "";
    QTest::newRow("attr not first in attrOnTab")
        << "<e><tab><attrOnTab><spacer/><attr name='x'/></attrOnTab></tab></e>"
        << "";
    QTest::newRow("only the first attr")
        << "<e><tab><attrOnTab><attr name='x'/><attr name='y'/></attrOnTab></tab></e>"
        << "0:x";
    QTest::newRow("tab index after skipped children")
        << "<e><spacer/><tab visible='lite'/><tab><attrOnTab><attr name='x'/></attrOnTab></tab></e>"
        << "0:x";
    QTest::newRow("every tab, built or not")
        << "<e><tab><attrOnTab><attr name='x'/></attrOnTab></tab><tab><attrOnTab><attr "
           "name='y'/></attrOnTab></tab></e>"
        << "0:x 1:y";
}

void tst_WID_XmlEditorTabs::tabAttribute()
{
    QFETCH(QString, xml);
    QFETCH(QString, expected);
    Description description(xml);
    auto widget = makeEditorWidget();
    RecordingEditor editor(widget.get());
    editor.create(description.root, false);
    QStringList seen;
    // Each recorded call must name the editor's tab set and the page at its own index.
    for (const RecordingEditor::TabAttribute& attribute : qAsConst(editor.tabAttributes)) {
        seen << QString::number(attribute.index) + QLatin1Char(':') + attribute.name;
        QCOMPARE(attribute.tabs, editor.getTabSet());
        QCOMPARE(attribute.page, editor.getTabWidget(attribute.index));
    }
    // Calls are joined in order, for example "0:x 1:y" for two tabs.
    QCOMPARE(seen.join(QLatin1Char(' ')), expected);
}

void tst_WID_XmlEditorTabs::synchroniseReachesUnbuiltTabs()
{
    Description description(fourTabs());
    auto widget = makeEditorWidget();
    RecordingEditor editor(widget.get());
    editor.create(description.root, false);
    // Detail is switched on after create, and the log is cleared so only synchroniseFromEditor's
    // entries remain. Those entries show from=0 and each tab's own index, unbuilt tabs included,
    // and no page gets built.
    editor.detail = true;
    editor.log.clear();
    editor.synchroniseFromEditor();
    QCOMPARE(editor.log,
        (QStringList { QStringLiteral("synchronise:zero/from=0/tab=0/by=/blocked=0"),
            QStringLiteral("synchronise:one/from=0/tab=1/by=/blocked=0"),
            QStringLiteral("synchronise:two/from=0/tab=2/by=/blocked=0"),
            QStringLiteral("synchronise:three/from=0/tab=3/by=/blocked=0") }));
    QCOMPARE(editor.getPageCreated(), (QList<bool> { true, false, false, false }));
}

// Records the page that the context hands out for each synchronised tab.
class TabPageEditor : public RecordingEditor
{
public:
    using RecordingEditor::RecordingEditor;
    QList<QWidget*> pages;
    // The page is fetched by calling getTabWidget by name through the meta-object. If the context
    // cannot answer, the action is neither recorded nor passed to the base editor and yields an
    // empty QVariant.
    QVariant performAction(QDomElement& action, WID_XmlEditorContext* context) override
    {
        QWidget* page = nullptr;
        if (!QMetaObject::invokeMethod(context, "getTabWidget", Q_RETURN_ARG(QWidget*, page)))
            return QVariant();
        pages << page;
        return RecordingEditor::performAction(action, context);
    }
};

void tst_WID_XmlEditorTabs::contextTabWidget()
{
    Description description(fourTabs());
    auto widget = makeEditorWidget();
    TabPageEditor editor(widget.get());
    editor.create(description.root, false);
    // Pages recorded during create are dropped, so only synchronise's calls are compared. Each
    // tab, built or not, must receive its own page.
    editor.pages.clear();
    editor.synchronise();
    QCOMPARE(editor.pages,
        (QList<QWidget*> { editor.getTabWidget(0), editor.getTabWidget(1), editor.getTabWidget(2),
            editor.getTabWidget(3) }));
}

void tst_WID_XmlEditorTabs::tabSetInsideAPage()
{
    // One tabWidget follows a spacer at the top level, and another sits inside an hLayout. The
    // test expects a single WID_TabWidget, so the nested one is not built.
    Description description(
        QStringLiteral("<e><spacer size='3'/><tabWidget><tab title='A'><attr name='a'/></tab>"
                       "<tab title='B'><attr name='b'/><perform when='synchronise' id='b'/></tab>"
                       "</tabWidget><hLayout><tabWidget><tab/></tabWidget></hLayout></e>"));
    auto widget = makeEditorWidget();
    RecordingEditor editor(widget.get());
    editor.create(description.root, false);
    WID_TabWidget* tabs = editor.getTabSet();
    QVERIFY(tabs);
    QCOMPARE(widget->findChildren<WID_TabWidget*>().size(), 1); // none in a horizontal layout
    QCOMPARE(editor.getPageCreated(), (QList<bool> { true, true, false }));
    editor.log.clear();
    // Selecting tab B turns the last page flag true and runs B's synchronise action.
    tabs->setCurrentIndex(1);
    QCOMPARE(editor.getPageCreated(), (QList<bool> { true, true, true }));
    QVERIFY(tabs->widget(1)->findChild<QLineEdit*>(QStringLiteral("b")));
    QVERIFY(editor.log.contains(QStringLiteral("synchronise:b")));
}

// QTEST_MAIN supplies main, which runs every private slot in turn and calls init before each one.
QTEST_MAIN(tst_WID_XmlEditorTabs)
#include "tst_wid_xmleditortabs.moc"
