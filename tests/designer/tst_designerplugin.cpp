// SPDX-License-Identifier: MIT
#include "controls/wid_axiswidgetparent.h"
#include "controls/wid_checkbox.h"
#include "controls/wid_okcancelapplybuttons.h"
#include "controls/wid_okcancelbuttons.h"
#include "controls/wid_plusminusbuttons.h"
#include "controls/wid_separator.h"
#include "controls/wid_squarewidgetparent.h"
#include "controls/wid_tabwidget.h"
#include "search/wid_searchlineeditwithpopup.h"
#include "voice/wid_voicemappingtable.h"

#include <QtUiPlugin/QDesignerCustomWidgetCollectionInterface>
#include <QtUiPlugin/QDesignerCustomWidgetInterface>

#include <QDomDocument>
#include <QFile>
#include <QFileInfo>
#include <QPluginLoader>
#include <QTest>
#include <QUiLoader>

class tst_DesignerPlugin : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void widget_data();
    void widget();
    void onlyTheTabWidgetIsAContainer();
    void formLoadsThroughUiLoader();

private:
    QDesignerCustomWidgetInterface* find(const QString& name) const;

    // The plugin path comes from the build as VW_DESIGNER_PLUGIN_FILE; nothing is loaded until
    // initTestCase.
    QPluginLoader m_loader { QStringLiteral(VW_DESIGNER_PLUGIN_FILE) };
    // Filled once in initTestCase and shared by every test; the interfaces come from the plugin
    // instance that m_loader holds.
    QList<QDesignerCustomWidgetInterface*> m_widgets;
};

void tst_DesignerPlugin::initTestCase()
{
    // QtTest skips every test if initTestCase fails, so a plugin that will not load stops the run
    // here, with the loader's error as the message.
    QVERIFY2(m_loader.load(), qPrintable(m_loader.errorString()));
    auto* collection = qobject_cast<QDesignerCustomWidgetCollectionInterface*>(m_loader.instance());
    QVERIFY(collection);
    m_widgets = collection->customWidgets();
}

// Linear search by name(); returns nullptr when the plugin does not offer the name.
QDesignerCustomWidgetInterface* tst_DesignerPlugin::find(const QString& name) const
{
    for (QDesignerCustomWidgetInterface* widget : m_widgets) {
        if (widget->name() == name)
            return widget;
    }
    return nullptr;
}

void tst_DesignerPlugin::widget_data()
{
    QTest::addColumn<QString>("name");
    // The class name the created widget's meta-object reports: the square
    // parent has no meta-object of its own.
    QTest::addColumn<QString>("metaClass");
    // For these classes the created widget's meta-object reports the class's own name, so both
    // columns hold the same string.
    const QStringList withMetaObject = { QStringLiteral("WID_Separator"),
        QStringLiteral("WID_PlusMinusButtons"), QStringLiteral("WID_TabWidget"),
        QStringLiteral("WID_OKCancelButtons"), QStringLiteral("WID_OKCancelApplyButtons"),
        QStringLiteral("WID_AxisWidgetParent"), QStringLiteral("WID_CheckBox") };
    for (const QString& name : withMetaObject)
        QTest::newRow(qPrintable(name)) << name << name;
    QTest::newRow("WID_SquareWidgetParent")
        << QStringLiteral("WID_SquareWidgetParent") << QStringLiteral("QWidget");
}

void tst_DesignerPlugin::widget()
{
    QFETCH(QString, name);
    QFETCH(QString, metaClass);

    QDesignerCustomWidgetInterface* entry = find(name);
    QVERIFY2(entry, qPrintable(name + QLatin1String(" is not offered")));
    QCOMPARE(entry->group(), QStringLiteral("Vorlane Widgets"));
    QVERIFY(!entry->toolTip().isEmpty());
    QVERIFY(!entry->whatsThis().isEmpty());
    QVERIFY(!entry->icon().isNull());
    // The icon must also produce a real 32 x 32 pixmap, not only be non-null.
    QVERIFY(!entry->icon().pixmap(32, 32).isNull());

    // The header uic includes exists under the name hosts use.
    const QString prefix = QStringLiteral("VorlaneWidgets/");
    QVERIFY(entry->includeFile().startsWith(prefix));
    // Drops the 15-character "VorlaneWidgets/" prefix and looks for the rest under
    // VW_TEST_SOURCE_DIR/src.
    const QString header = qEnvironmentVariable("VW_TEST_SOURCE_DIR") + QLatin1String("/src/")
        + entry->includeFile().mid(prefix.size());
    QVERIFY2(QFileInfo(header).isFile(), qPrintable(header));

    QDomDocument document;
    QString error;
    // domXml must parse as XML; the parser's error message is shown on failure.
    QVERIFY2(document.setContent(entry->domXml(), &error), qPrintable(error));
    // The first <widget> element must name the class, carry an object name, and give a positive
    // width and height in its first property's rect.
    const QDomElement widgetElement = document.documentElement().firstChildElement(QStringLiteral("widget"));
    QCOMPARE(widgetElement.attribute(QStringLiteral("class")), name);
    QVERIFY(!widgetElement.attribute(QStringLiteral("name")).isEmpty());
    const QDomElement rect = widgetElement.firstChildElement(QStringLiteral("property"))
                                 .firstChildElement(QStringLiteral("rect"));
    QVERIFY(rect.firstChildElement(QStringLiteral("width")).text().toInt() > 0);
    QVERIFY(rect.firstChildElement(QStringLiteral("height")).text().toInt() > 0);

    QWidget form;
    // The created widget is parented to form on the stack, which deletes it at the end of the
    // test.
    QWidget* created = entry->createWidget(&form);
    QVERIFY(created);
    QCOMPARE(created->parentWidget(), &form);
    QCOMPARE(QString::fromLatin1(created->metaObject()->className()), metaClass);
}

void tst_DesignerPlugin::onlyTheTabWidgetIsAContainer()
{
    // isContainer must be true for WID_TabWidget and false for every other entry.
    for (QDesignerCustomWidgetInterface* entry : qAsConst(m_widgets))
        QCOMPARE(entry->isContainer(), entry->name() == QLatin1String("WID_TabWidget"));
}

void tst_DesignerPlugin::formLoadsThroughUiLoader()
{
    // QUiLoader finds the plugin on its own search paths; every name the collection offers must
    // appear in availableWidgets().
    QUiLoader loader;
    const QStringList available = loader.availableWidgets();
    for (QDesignerCustomWidgetInterface* entry : qAsConst(m_widgets))
        QVERIFY2(available.contains(entry->name()), qPrintable(entry->name()));

    QFile file(QStringLiteral(VW_DESIGNER_FORM_FILE));
    QVERIFY(file.open(QIODevice::ReadOnly));
    // The loaded top-level form has no parent, so the unique_ptr owns and deletes it.
    std::unique_ptr<QWidget> form(loader.load(&file));
    QVERIFY2(form, qPrintable(loader.errorString()));

    QVERIFY(form->findChild<WID_Separator*>(QStringLiteral("separator")));
    QVERIFY(form->findChild<WID_PlusMinusButtons*>(QStringLiteral("plusMinusButtons")));
    // findChild casts through the class's meta-object, and the square parent has none of its own,
    // so it is found as a QWidget and checked with dynamic_cast.
    QVERIFY(dynamic_cast<WID_SquareWidgetParent*>(
        form->findChild<QWidget*>(QStringLiteral("squareWidgetParent"))));
    QVERIFY(form->findChild<WID_AxisWidgetParent*>(QStringLiteral("axisWidgetParent")));

    auto* search = form->findChild<WID_SearchLineEditWithPopup*>(QStringLiteral("search"));
    QVERIFY(search);
    QCOMPARE(search->placeholderText(), QStringLiteral("Find a setting"));
    auto* voices = form->findChild<WID_VoiceMappingTable*>(QStringLiteral("voiceMapping"));
    QVERIFY(voices);
    QCOMPARE(voices->columnCount(), 2);

    auto* tabs = form->findChild<WID_TabWidget*>(QStringLiteral("tabWidget"));
    QVERIFY(tabs);
    QCOMPARE(tabs->count(), 2);
    QCOMPARE(tabs->tabText(1), QStringLiteral("Second"));
    // The current index, tab titles and check state come from properties stored in the form file.
    QCOMPARE(tabs->currentIndex(), 1);

    auto* checkBox = form->findChild<WID_CheckBox*>(QStringLiteral("checkBox"));
    QVERIFY(checkBox);
    QCOMPARE(checkBox->text(), QStringLiteral("Remember"));
    QVERIFY(checkBox->isChecked());

    // Properties set in Designer reach the widgets.
    auto* okCancel = form->findChild<WID_OKCancelButtons*>(QStringLiteral("okCancelButtons"));
    QVERIFY(okCancel);
    // The OK and Apply states checked here are those that the form file sets in Designer, not the
    // widgets' defaults.
    QVERIFY(!okCancel->isOKEnabled());
    auto* okCancelApply = form->findChild<WID_OKCancelApplyButtons*>(QStringLiteral("okCancelApplyButtons"));
    QVERIFY(okCancelApply);
    QVERIFY(!okCancelApply->isApplyEnabled());
    QVERIFY(okCancelApply->isOKEnabled());
}

QTEST_MAIN(tst_DesignerPlugin)
#include "tst_designerplugin.moc"
