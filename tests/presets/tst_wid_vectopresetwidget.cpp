// SPDX-License-Identifier: MIT
// The preset list widget over real tree widgets and buttons, driven by clicks
// and typing.

#include "controls/wid_plusminusbuttons.h"
#include "host/vorlanebasecore.h"
#include "icons/wid_iconmanager.h"
#include "presets/wid_vectopresetwidget.h"
#include "presets/wid_vectopresetwidgetitem.h"
#include "presets/wid_vectopresetwidgetitemdelegate.h"
#include "presettestutils.h"
#include "vw_messagerecorder.h"

#include <QApplication>
#include <QDomDocument>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// A window with the tree, the plus/minus pair and the edit button, and a
// list without factory presets unless asked for.
struct Scene
{
    // With factory set, the one-argument constructor is used, and the tests expect it to put a
    // "Black and White" preset first. Otherwise the list starts from an empty "presets" element
    // and holds only the presets added here. Each name gets the settings "-" plus the name, so "B"
    // carries "-B", which renameInPlace() checks is kept after a rename.
    explicit Scene(const QStringList& presetNames, bool factory = false)
        : list(factory
                ? new WID_VectoPresetList(nullptr)
                : new WID_VectoPresetList(QDomDocument().createElement(QStringLiteral("presets")), nullptr))
    {
        for (const QString& name : presetNames) {
            WID_VectoPreset preset = makePreset(name, QStringLiteral("-") + name);
            list->modifyPreset(preset);
        }
        // The widgets are built and laid out here, but the controller is not created until
        // create(). Tests can therefore change the list first (save(), modifyPreset()) and have
        // the controller see that state when it is built.
        auto* layout = new QVBoxLayout(&window);
        tree = new QTreeWidget(&window);
        tree->setHeaderHidden(true);
        buttons = new WID_PlusMinusButtons(&window);
        edit = new QToolButton(&window);
        edit->setText(QStringLiteral("Edit"));
        layout->addWidget(tree);
        layout->addWidget(buttons);
        layout->addWidget(edit);
        window.resize(300, 300);
    }

    void create()
    {
        // The controller is a child of the window, so it is deleted with it. Because list is
        // declared before window, the window and controller are destroyed while the list still
        // exists.
        controller = new WID_VectoPresetWidget(list.get(), tree, buttons, edit, &window);
        window.show();
        // Clicks are sent to viewport positions of items, and those only hit the items once the
        // window is really on screen.
        QVERIFY(QTest::qWaitForWindowExposed(&window));
    }

    // The tests take the first direct tool-button child of the pair as plus and the second as
    // minus. value() gives nullptr if there are fewer children.
    QToolButton* plus() const
    {
        return buttons->findChildren<QToolButton*>(Qt::FindDirectChildrenOnly).value(0);
    }
    QToolButton* minus() const
    {
        return buttons->findChildren<QToolButton*>(Qt::FindDirectChildrenOnly).value(1);
    }

    // dynamic_cast gives nullptr for a top-level item of any other class, so callers must check
    // the result; keys() does this for every row.
    WID_VectoPresetWidgetItem* item(int row) const
    {
        return dynamic_cast<WID_VectoPresetWidgetItem*>(tree->topLevelItem(row));
    }

    QStringList texts() const
    {
        QStringList result;
        for (int i = 0; i < tree->topLevelItemCount(); ++i)
            result.append(tree->topLevelItem(i)->text(0));
        return result;
    }

    // Comparing keys() with texts() checks that each item's preset name stays in step with the
    // text it shows after renames and removals.
    QStringList keys() const
    {
        QStringList result;
        for (int i = 0; i < tree->topLevelItemCount(); ++i)
            result.append(item(i) ? item(i)->presetName() : QStringLiteral("<not a preset item>"));
        return result;
    }

    // Gives an empty string when the tree has no current item, so comparisons against a name fail
    // cleanly instead of crashing.
    QString current() const { return tree->currentItem() ? tree->currentItem()->text(0) : QString(); }

    void clickItem(int row)
    {
        QTreeWidgetItem* target = tree->topLevelItem(row);
        // visualItemRect() is in viewport coordinates, so the click goes to the viewport, not to
        // the tree. The rect is only valid once the tree is shown.
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(target).center());
    }

    // Clicks the selected item of row and types a new name into the editor.
    bool renameInPlace(int row, const QString& text)
    {
        // The first click selects the row. The tree only starts editing when an already selected
        // item is clicked, so a second click is needed later.
        if (!tree->topLevelItem(row)->isSelected())
            clickItem(row);
        // If the click did not make this row current, the helper stops and returns false, so
        // nothing is typed into another item.
        if (tree->currentItem() != tree->topLevelItem(row))
            return false;
        // This second click starts editing only because the item is now selected.
        clickItem(row); // a click on the selected item starts renaming
        QLineEdit* editor = nullptr;
        // The editor need not exist right after the click, so the helper polls for a visible one
        // and gives up with false when qWaitFor times out.
        if (!QTest::qWaitFor([&] { return (editor = openEditor()) != nullptr; }))
            return false;
        // The style sheet is saved now, because the editor is closed and deleted by the end of the
        // helper; renameInPlace checks this value.
        editorStyleSheet = editor->styleSheet();
        // Select all and Delete remove the old name, so the typed text replaces it. An empty text
        // leaves the field empty, which is the "empty" row of refusedRename.
        editor->selectAll();
        QTest::keyClick(editor, Qt::Key_Delete);
        QTest::keyClicks(editor, text);
        // Return commits the edit, so the rename happens, or is refused, before the helper
        // returns.
        QTest::keyClick(editor, Qt::Key_Return);
        // The closed editor is deleted later; until then a click on the item
        // would not start another rename.
        return QTest::qWaitFor([&] { return tree->viewport()->findChildren<QLineEdit*>().isEmpty(); });
    }

    // The visible in-place editor; closed ones linger until deleted later.
    QLineEdit* openEditor() const
    {
        // findChildren() searches recursively and also returns hidden editors left over from
        // earlier renames, so only a visible one counts as open.
        const QList<QLineEdit*> editors = tree->viewport()->findChildren<QLineEdit*>();
        for (QLineEdit* editor : editors) {
            if (editor->isVisible())
                return editor;
        }
        return nullptr;
    }

    // Members are destroyed in reverse order, so the list, declared first, outlives the window and
    // the controller inside it.
    std::unique_ptr<WID_VectoPresetList> list;
    QWidget window;
    QTreeWidget* tree = nullptr;
    WID_PlusMinusButtons* buttons = nullptr;
    QToolButton* edit = nullptr;
    // Stays null until create() runs.
    WID_VectoPresetWidget* controller = nullptr;
    // Set by renameInPlace() from the last editor it opened.
    QString editorStyleSheet;
};

} // namespace

class tst_WID_VectoPresetWidget : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanupTestCase();

    void construction();
    void constructionOverEmptyList();
    void translatedNamesBecomeNames();
    void selectionEnablesMinus();
    void minusRemovesCustomPreset();
    void minusKeepsLastPreset();
    void minusRefusesFactoryPreset_data();
    void minusRefusesFactoryPreset();
    void plusAddsAndSelects();
    void renameInPlace();
    void refusedRename_data();
    void refusedRename();
    void listChangesReachTheTree();
    void setCurrentPreset();
    void editButton();
    void editReceiverRenames_data();
    void editReceiverRenames();
    void widgetsDestroyedFirst();
};

// Resources are taken from VW_TEST_SOURCE_DIR, so the test depends on that variable being set.
void tst_WID_VectoPresetWidget::initTestCase()
{
    VorlaneBaseCore::setResourceRoot(
        qEnvironmentVariable("VW_TEST_SOURCE_DIR") + QStringLiteral("/resources"));
}

void tst_WID_VectoPresetWidget::init()
{
    // Runs before every test, so a grey setting left on by one test does not reach the next.
    VorlaneBaseCore::setVectorPresetGrey(false);
}

void tst_WID_VectoPresetWidget::cleanupTestCase()
{
    // Restores the global settings after the last test.
    VorlaneBaseCore::resetToDefaults();
}

void tst_WID_VectoPresetWidget::construction()
{
    Scene scene({ QStringLiteral("Mine"), QStringLiteral("Yours") }, true);
    // Saving before create() clears the dirty flag, so the dirty check at the end can only be true
    // because of what the controller did while showing the presets.
    scene.list->save(QDomDocument().createElement(QStringLiteral("x")));
    scene.create();

    // The factory preset comes first, then the custom presets in the order they were added.
    QCOMPARE(scene.texts(),
        (QStringList { QStringLiteral("Black and White"), QStringLiteral("Mine"), QStringLiteral("Yours") }));
    QCOMPARE(scene.keys(), scene.texts());
    QVERIFY(!scene.item(0)->isCustom());
    QVERIFY(scene.item(1)->isCustom());
    for (int i = 0; i < 3; ++i) {
        QVERIFY(scene.tree->topLevelItem(i)->flags() & Qt::ItemIsEditable);
        QVERIFY(scene.tree->topLevelItem(i)->flags() & Qt::ItemIsSelectable);
        // A type of 0 is QTreeWidgetItem::Type, the default item type, even though item() can cast
        // the rows to the preset item class.
        QCOMPARE(scene.tree->topLevelItem(i)->type(), 0);
    }
    QCOMPARE(scene.current(), QStringLiteral("Black and White"));
    QCOMPARE(scene.controller->currentPreset(), scene.list->firstPreset());
    // Minus is enabled on a factory preset too; minusRefusesFactoryPreset shows that removing it
    // is refused with a message instead.
    QVERIFY(scene.minus()->isEnabled());
    // SelectedClicked as the only trigger means editing starts only by clicking an already
    // selected item, which renameInPlace() relies on.
    QCOMPARE(scene.tree->editTriggers(), QAbstractItemView::EditTriggers(QAbstractItemView::SelectedClicked));
    auto* delegate = qobject_cast<WID_VectoPresetWidgetItemDelegate*>(scene.tree->itemDelegate());
    QVERIFY(delegate);
    QCOMPARE(delegate->parent(), scene.tree);
    // Showing a preset renames it to its display name: translatable no more.
    QVERIFY(!scene.list->firstPreset()->isTranslatable());
    QVERIFY(scene.list->dirty());
}

void tst_WID_VectoPresetWidget::constructionOverEmptyList()
{
    // With no presets the tree is empty, nothing is current, minus stays disabled and the list is
    // never marked dirty.
    Scene scene({});
    scene.create();
    QCOMPARE(scene.tree->topLevelItemCount(), 0);
    QVERIFY(!scene.tree->currentItem());
    QVERIFY(!scene.controller->currentPreset());
    QVERIFY(!scene.minus()->isEnabled());
    QVERIFY(!scene.list->dirty());

    // Edit and minus do nothing without a current item.
    QSignalSpy edit(scene.controller, SIGNAL(editPreset()));
    QVERIFY(edit.isValid());
    QTest::mouseClick(scene.edit, Qt::LeftButton);
    QVERIFY(edit.isEmpty());
    // invokeMethod() works only because removeCurrentPreset is a meta-method that can be called by
    // name; with no current item the list stays unchanged.
    QVERIFY(QMetaObject::invokeMethod(scene.controller, "removeCurrentPreset"));
    QVERIFY(!scene.list->dirty());
}

void tst_WID_VectoPresetWidget::translatedNamesBecomeNames()
{
    // The translation applies in the "WID_VectoPresetList" context, so only the preset's shown
    // name is translated.
    TextTranslator translator(
        "WID_VectoPresetList", { { QStringLiteral("Grey tones"), QStringLiteral("Grautöne") } });
    QCoreApplication::installTranslator(&translator);
    // The scope guard removes the translator even when a QCOMPARE fails and returns early, so it
    // cannot leak into later tests.
    const auto removeTranslator
        = qScopeGuard([&translator] { QCoreApplication::removeTranslator(&translator); });

    Scene scene({ QStringLiteral("Mine") });
    WID_VectoPreset tones
        = makePreset(QStringLiteral("Grey tones"), QStringLiteral("-g"), QString(), false, true);
    scene.list->modifyPreset(tones);
    // The spy is connected before create(), because the rename to the translated name happens
    // while the controller is being built.
    QSignalSpy renamed(scene.list.get(), SIGNAL(presetRenamed(const QString&, const QString&)));
    QVERIFY(renamed.isValid());
    scene.create();

    QCOMPARE(scene.texts(), (QStringList { QStringLiteral("Mine"), QStringLiteral("Grautöne") }));
    QCOMPARE(scene.keys(), scene.texts());
    QCOMPARE(names(*scene.list), scene.texts());
    QVERIFY(!scene.list->findPreset(QStringLiteral("Grautöne"))->isTranslatable());
    // The list, the item text and the key all end up with "Grautöne", and presetRenamed reports
    // the change from the source name.
    QVERIFY(renamed.contains(QVariantList { QStringLiteral("Grey tones"), QStringLiteral("Grautöne") }));
}

void tst_WID_VectoPresetWidget::selectionEnablesMinus()
{
    Scene scene({ QStringLiteral("A"), QStringLiteral("B") });
    scene.create();
    QSignalSpy selection(scene.controller, SIGNAL(selectionChanged()));
    QVERIFY(selection.isValid());
    scene.clickItem(1);
    QCOMPARE(scene.current(), QStringLiteral("B"));
    // Exactly one selectionChanged for one click on another row.
    QCOMPARE(selection.size(), 1);
    QVERIFY(scene.minus()->isEnabled());
    // Clearing the current item can change selection more than once, hence the "at least two"
    // check.
    scene.tree->setCurrentItem(nullptr);
    QVERIFY(selection.size() >= 2);
    QVERIFY(!scene.minus()->isEnabled());
}

void tst_WID_VectoPresetWidget::minusRemovesCustomPreset()
{
    Scene scene({ QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C") });
    scene.create();
    QSignalSpy removed(scene.list.get(), SIGNAL(presetRemoved(const QString&)));
    QVERIFY(removed.isValid());
    // The recorder collects messages the code shows; an empty list proves removing a custom preset
    // asks nothing.
    MessageRecorder messages;
    scene.clickItem(1);
    QTest::mouseClick(scene.minus(), Qt::LeftButton);
    QCOMPARE(removed.size(), 1);
    QCOMPARE(removed.at(0).at(0).toString(), QStringLiteral("B"));
    QCOMPARE(scene.texts(), (QStringList { QStringLiteral("A"), QStringLiteral("C") }));
    QCOMPARE(names(*scene.list), scene.texts());
    QVERIFY(messages.texts().isEmpty());
    // After the removal a neighbouring item is current again, so the next minus click removes
    // another preset without a new click on the tree.
    QVERIFY(scene.tree->currentItem());
    QTest::mouseClick(scene.minus(), Qt::LeftButton);
    QCOMPARE(scene.tree->topLevelItemCount(), 1);
    // Once one preset is left, minus is disabled.
    QVERIFY(!scene.minus()->isEnabled());
}

void tst_WID_VectoPresetWidget::minusKeepsLastPreset()
{
    Scene scene({ QStringLiteral("Only") });
    scene.create();
    QCOMPARE(scene.current(), QStringLiteral("Only"));
    QVERIFY(!scene.minus()->isEnabled());
    // The click on the disabled minus button does nothing, and calling removeCurrentPreset
    // directly keeps the last preset as well.
    QTest::mouseClick(scene.minus(), Qt::LeftButton);
    QVERIFY(QMetaObject::invokeMethod(scene.controller, "removeCurrentPreset"));
    QCOMPARE(names(*scene.list), QStringList { QStringLiteral("Only") });
    QCOMPARE(scene.texts(), QStringList { QStringLiteral("Only") });
}

void tst_WID_VectoPresetWidget::minusRefusesFactoryPreset_data()
{
    QTest::addColumn<QString>("translation");
    QTest::addColumn<QString>("text");
    // A null translation means the row installs no translator, so the English text shows.
    QTest::newRow("untranslated") << QString() << QStringLiteral("Default presets cannot be deleted");
    QTest::newRow("translated") << QStringLiteral("Vorgaben ab Werk bleiben")
                                << QStringLiteral("Vorgaben ab Werk bleiben");
}

// The message is identified by its untranslated text and shows the
// translation of the controller's own context.
void tst_WID_VectoPresetWidget::minusRefusesFactoryPreset()
{
    QFETCH(QString, translation);
    QFETCH(QString, text);
    TextTranslator translator(
        "WID_VectoPresetWidget", { { QStringLiteral("Default presets cannot be deleted"), translation } });
    // The translator is installed only for the translated row; the scope guard removes it either
    // way.
    if (!translation.isNull())
        QCoreApplication::installTranslator(&translator);
    const auto removeTranslator
        = qScopeGuard([&translator] { QCoreApplication::removeTranslator(&translator); });

    Scene scene({ QStringLiteral("Mine") }, true);
    scene.create();
    QCOMPARE(scene.current(), QStringLiteral("Black and White"));
    // The factory preset is current after construction and minus is enabled, so the click reaches
    // the refusal.
    QVERIFY(scene.minus()->isEnabled());
    MessageRecorder messages;
    QTest::mouseClick(scene.minus(), Qt::LeftButton);
    QCOMPARE(messages.messages().size(), 1);
    const MSG_Message& message = messages.messages().at(0);
    // The identifier stays the untranslated source text whatever language shows, and action 0 is
    // what the recorded message carries.
    QCOMPARE(message.identifier, QStringLiteral("Default presets cannot be deleted"));
    QCOMPARE(message.text, text);
    QCOMPARE(message.action, 0);
    QCOMPARE(scene.texts(), (QStringList { QStringLiteral("Black and White"), QStringLiteral("Mine") }));
    QVERIFY(scene.list->findPreset(QStringLiteral("Black and White")));
}

void tst_WID_VectoPresetWidget::plusAddsAndSelects()
{
    Scene scene({ QStringLiteral("Mine") }, true);
    scene.create();
    // The first new preset is named "New Preset"; when that name is taken, the next one gets " 1"
    // appended.
    QTest::mouseClick(scene.plus(), Qt::LeftButton);
    QCOMPARE(scene.current(), QStringLiteral("New Preset"));
    QTest::mouseClick(scene.plus(), Qt::LeftButton);
    QCOMPARE(scene.current(), QStringLiteral("New Preset 1"));
    // Only the newly added item is selected, and new presets are appended after the existing rows.
    QCOMPARE(scene.tree->selectedItems().size(), 1);
    QCOMPARE(scene.texts(),
        (QStringList { QStringLiteral("Black and White"), QStringLiteral("Mine"),
            QStringLiteral("New Preset"), QStringLiteral("New Preset 1") }));
    QCOMPARE(names(*scene.list), scene.texts());
    const WID_VectoPreset* added = scene.controller->currentPreset();
    QVERIFY(added);
    QCOMPARE(describe(*added), QStringLiteral("New Preset 1|custom|plain||"));
    // Items made by the plus button are custom, unlike the factory row 0.
    QVERIFY(scene.item(3)->isCustom());
}

void tst_WID_VectoPresetWidget::renameInPlace()
{
    Scene scene({ QStringLiteral("A"), QStringLiteral("B") });
    scene.create();
    QSignalSpy renamed(scene.list.get(), SIGNAL(presetRenamed(const QString&, const QString&)));
    QVERIFY(renamed.isValid());
    MessageRecorder messages;
    // Renaming keeps the preset's settings ("-B"), emits exactly one presetRenamed(old, new), and
    // gives the in-place editor the style sheet "padding: 0px;".
    QVERIFY(scene.renameInPlace(1, QStringLiteral("Better")));
    QCOMPARE(renamed.size(), 1);
    QCOMPARE(renamed.at(0), (QVariantList { QStringLiteral("B"), QStringLiteral("Better") }));
    QCOMPARE(scene.texts(), (QStringList { QStringLiteral("A"), QStringLiteral("Better") }));
    QCOMPARE(scene.keys(), scene.texts());
    QCOMPARE(names(*scene.list), scene.texts());
    QCOMPARE(scene.list->findPreset(QStringLiteral("Better"))->currentSettings(), QStringLiteral("-B"));
    QCOMPARE(scene.editorStyleSheet, QStringLiteral("padding: 0px;"));
    QVERIFY(messages.texts().isEmpty());
}

void tst_WID_VectoPresetWidget::refusedRename_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("identifier");
    QTest::addColumn<QString>("message");
    // The identifier is the message format with %1, and the text is that format filled with the
    // refused name; a factory name is refused just like a custom one.
    QTest::newRow("name in use") << QStringLiteral("A")
                                 << QStringLiteral("A preset named \"%1\" already exists.")
                                 << QStringLiteral("A preset named \"A\" already exists.");
    QTest::newRow("factory name in use")
        << QStringLiteral("Black and White") << QStringLiteral("A preset named \"%1\" already exists.")
        << QStringLiteral("A preset named \"Black and White\" already exists.");
    QTest::newRow("empty") << QString() << QStringLiteral("A preset needs a name.")
                           << QStringLiteral("A preset needs a name.");
    // A name of only spaces is refused like an empty one.
    QTest::newRow("blank") << QStringLiteral("   ") << QStringLiteral("A preset needs a name.")
                           << QStringLiteral("A preset needs a name.");
}

// Two presets of one name would be saved with one "id" and one of them lost
// at the next load: such a rename is refused and the item shows the old name.
void tst_WID_VectoPresetWidget::refusedRename()
{
    QFETCH(QString, text);
    QFETCH(QString, identifier);
    QFETCH(QString, message);
    // With factory presets the rows are "Black and White", "A" and "B", so row 2 is "B".
    Scene scene({ QStringLiteral("A"), QStringLiteral("B") }, true);
    scene.create();
    // Saving after create() clears the dirty flag set during construction, so a clean list
    // afterwards proves the refused rename changed nothing.
    scene.list->save(QDomDocument().createElement(QStringLiteral("x")));
    QSignalSpy renamed(scene.list.get(), SIGNAL(presetRenamed(const QString&, const QString&)));
    QVERIFY(renamed.isValid());
    MessageRecorder messages;

    // renameInPlace() still returns true, because the editor opened and closed; the refusal shows
    // only in the signal, the list and the message.
    QVERIFY(scene.renameInPlace(2, text));
    QVERIFY(renamed.isEmpty());
    QVERIFY(!scene.list->dirty());
    QCOMPARE(scene.texts(),
        (QStringList { QStringLiteral("Black and White"), QStringLiteral("A"), QStringLiteral("B") }));
    QCOMPARE(scene.keys(), scene.texts());
    QCOMPARE(names(*scene.list), scene.texts());
    QCOMPARE(messages.messages().size(), 1);
    QCOMPARE(messages.messages().at(0).identifier, identifier);
    QCOMPARE(messages.messages().at(0).text, message);
    QCOMPARE(messages.messages().at(0).action, 0);

    // Typing the same name again is no rename at all.
    messages.clear();
    // Retyping "A" on row 1 sends no signal and shows no message.
    QVERIFY(scene.renameInPlace(1, QStringLiteral("A")));
    QVERIFY(messages.texts().isEmpty());
    QVERIFY(renamed.isEmpty());
    QCOMPARE(scene.texts().at(1), QStringLiteral("A"));
}

void tst_WID_VectoPresetWidget::listChangesReachTheTree()
{
    Scene scene({ QStringLiteral("A"), QStringLiteral("B") });
    scene.create();
    WID_VectoPreset c = makePreset(QStringLiteral("C"));
    // modifyPreset() with a new name adds an item at the end; with a name already present it
    // changes that preset without a new item.
    scene.list->modifyPreset(c);
    QCOMPARE(scene.texts(), (QStringList { QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C") }));
    c.setCurrentSettings(QStringLiteral("changed")); // modified: no new item
    scene.list->modifyPreset(c);
    QCOMPARE(scene.tree->topLevelItemCount(), 3);

    // renamePreset() on the list updates both the text and the key of the item.
    QVERIFY(scene.list->renamePreset(QStringLiteral("A"), QStringLiteral("Z")));
    QCOMPARE(scene.texts(), (QStringList { QStringLiteral("Z"), QStringLiteral("B"), QStringLiteral("C") }));
    QCOMPARE(scene.keys(), scene.texts());
    // The list itself allows a name in use; both items then carry it.
    QVERIFY(scene.list->renamePreset(QStringLiteral("C"), QStringLiteral("B")));
    QCOMPARE(scene.keys(), (QStringList { QStringLiteral("Z"), QStringLiteral("B"), QStringLiteral("B") }));

    // Removing "B" takes away just one of the two items with that name, and removing an unknown
    // name changes nothing.
    scene.list->removePreset(QStringLiteral("B"));
    QCOMPARE(scene.keys(), (QStringList { QStringLiteral("Z"), QStringLiteral("B") }));
    scene.list->removePreset(QStringLiteral("nothing"));
    QCOMPARE(scene.tree->topLevelItemCount(), 2);
}

void tst_WID_VectoPresetWidget::setCurrentPreset()
{
    Scene scene({ QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C") });
    scene.create();
    // setCurrentPreset() selects and makes current only the matching row and returns true.
    QVERIFY(scene.controller->setCurrentPreset(QStringLiteral("C")));
    QCOMPARE(scene.current(), QStringLiteral("C"));
    QCOMPARE(scene.tree->selectedItems(), QList<QTreeWidgetItem*> { scene.tree->topLevelItem(2) });
    QCOMPARE(scene.controller->currentPreset(), scene.list->findPreset(QStringLiteral("C")));
    // Names are matched by case, so "c" is not found; the call returns false and leaves the
    // current item alone.
    QVERIFY(!scene.controller->setCurrentPreset(QStringLiteral("c")));
    QCOMPARE(scene.current(), QStringLiteral("C"));
}

void tst_WID_VectoPresetWidget::editButton()
{
    Scene scene({ QStringLiteral("A"), QStringLiteral("B") });
    scene.create();
    QSignalSpy edit(scene.controller, SIGNAL(editPreset()));
    QVERIFY(edit.isValid());
    WID_VectoPreset* seen = nullptr;
    // The receiver runs inside the click. It reads the current preset and writes changed settings
    // back through the list.
    connect(scene.controller, &WID_VectoPresetWidget::editPreset, this, [&] {
        seen = scene.controller->currentPreset();
        WID_VectoPreset changed = *seen;
        changed.setCurrentSettings(QStringLiteral("-edited"));
        scene.list->modifyPreset(changed);
    });
    scene.clickItem(1);
    QTest::mouseClick(scene.edit, Qt::LeftButton);
    QCOMPARE(edit.size(), 1);
    // The pointer taken in the receiver still matches findPreset("B") and shows the new settings,
    // so modifyPreset() changed that preset in place.
    QCOMPARE(seen, scene.list->findPreset(QStringLiteral("B")));
    QCOMPARE(seen->currentSettings(), QStringLiteral("-edited"));
    // Changing only the settings leaves the item texts alone.
    QCOMPARE(scene.texts(), (QStringList { QStringLiteral("A"), QStringLiteral("B") }));
}

void tst_WID_VectoPresetWidget::editReceiverRenames_data()
{
    QTest::addColumn<QString>("newName");
    QTest::addColumn<QStringList>("expected");
    QTest::addColumn<QStringList>("messages");
    QTest::newRow("free name") << QStringLiteral("Renamed")
                               << QStringList { QStringLiteral("A"), QStringLiteral("Renamed") }
                               << QStringList();
    QTest::newRow("name in use") << QStringLiteral("A")
                                 << QStringList { QStringLiteral("A"), QStringLiteral("B") }
                                 << QStringList { QStringLiteral("A preset named \"A\" already exists.") };
    // A name in use or an empty name leaves "B", with the same message a refused in-place rename
    // shows.
    QTest::newRow("empty") << QString() << QStringList { QStringLiteral("A"), QStringLiteral("B") }
                           << QStringList { QStringLiteral("A preset needs a name.") };
}

// A receiver of editPreset() that renames the preset itself gets a proper
// rename of the list, by the rules of renaming in place.
void tst_WID_VectoPresetWidget::editReceiverRenames()
{
    QFETCH(QString, newName);
    QFETCH(QStringList, expected);
    QFETCH(QStringList, messages);
    Scene scene({ QStringLiteral("A"), QStringLiteral("B") });
    scene.create();
    connect(scene.controller, &WID_VectoPresetWidget::editPreset, this,
        [&] { scene.controller->currentPreset()->setName(newName); });
    MessageRecorder recorder;
    scene.clickItem(1);
    QTest::mouseClick(scene.edit, Qt::LeftButton);
    QCOMPARE(names(*scene.list), expected);
    QCOMPARE(scene.texts(), expected);
    QCOMPARE(scene.keys(), expected);
    QCOMPARE(recorder.texts(), messages);
    // The preset under the expected second name is found in the list, whether it was renamed or
    // kept.
    QVERIFY(scene.list->findPreset(expected.at(1)));
}

void tst_WID_VectoPresetWidget::widgetsDestroyedFirst()
{
    Scene scene({ QStringLiteral("A"), QStringLiteral("B") });
    scene.create();
    // This second controller has no parent, so only the delete below destroys it. The QPointer
    // lets the test see whether it is gone.
    QPointer<WID_VectoPresetWidget> controller
        = new WID_VectoPresetWidget(scene.list.get(), scene.tree, scene.buttons, scene.edit, nullptr);
    // Deleting the tree and buttons removes them from the window, so the scene does not delete
    // them again.
    delete scene.tree;
    delete scene.buttons;
    WID_VectoPreset c = makePreset(QStringLiteral("C"));
    // These list changes come after the widgets are gone and must not reach them through either
    // controller.
    scene.list->modifyPreset(c);
    scene.list->renamePreset(QStringLiteral("A"), QStringLiteral("Z"));
    scene.list->removePreset(QStringLiteral("B"));
    // Without a tree there is no current preset, and setCurrentPreset() fails even for an existing
    // name.
    QVERIFY(!controller->currentPreset());
    QVERIFY(!controller->setCurrentPreset(QStringLiteral("Z")));
    QTest::mouseClick(scene.edit, Qt::LeftButton);
    delete controller;
    // The list itself still took every change: "C" added, "A" renamed to "Z", "B" removed.
    QCOMPARE(names(*scene.list), (QStringList { QStringLiteral("Z"), QStringLiteral("C") }));
}

QTEST_MAIN(tst_WID_VectoPresetWidget)
#include "tst_wid_vectopresetwidget.moc"
