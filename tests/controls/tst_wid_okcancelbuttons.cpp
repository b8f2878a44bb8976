// SPDX-License-Identifier: MIT
#include "controls/wid_hboxlayout.h"
#include "controls/wid_okcancelapplybuttons.h"
#include "controls/wid_okcancelbuttons.h"

#include <QApplication>
#include <QBoxLayout>
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTranslator>

using Bar = WID_OKCancelButtons;

// Counts the calls to each slot, so the addBar tests can tell which of a bar's buttons reached
// which slot and how often.
class Receiver : public QObject
{
    Q_OBJECT

public:
    int oks = 0;
    int cancels = 0;

public Q_SLOTS:
    void ok() { ++oks; }
    void cancel() { ++cancels; }
};

// Translates the bar's captions to German, in the bar's own context only.
class GermanCaptions : public QTranslator
{
public:
    // The translator answers from the table below rather than from a loaded file, so it declares
    // itself non-empty.
    bool isEmpty() const override { return false; }
    QString translate(const char* context, const char* source, const char*, int) const override
    {
        // An empty result means no translation here, so every context other than the bar's keeps
        // its source text.
        if (qstrcmp(context, "WID_OKCancelButtons") != 0)
            return QString();
        // There is no entry for "&Save", so that caption stays English while the translator is
        // installed.
        static const QHash<QString, QString> german = { { "OK", "Übernehmen" }, { "Cancel", "Abbrechen" },
            { "&Apply", "&Anwenden" }, { "&Close", "&Schließen" } };
        return german.value(QString::fromUtf8(source));
    }
};

// QTest runs the private slots in the order they are declared, not the order they are defined
// below.
class tst_WID_OKCancelButtons : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Declared first so that it runs before any other test touches the enum's metatype.
    void typeKnownByName();
    void getText_data();
    void getText();
    void getCode_data();
    void getCode();
    void translatedCaptions();
    void construction();
    void captionsAndCodes();
    void properties();
    void clicksAreReEmitted();
    void defaultButton();
    void addBar();
    void addBarWithoutSlots();
    void applyBarRowAndDefaults();
    void applyBarPropertiesAndSignal();
    void tabOrder();
    void tabKeyMovesFocus();
};

// The captions table is indexed by code, so row N pairs code N with the Nth caption; codes 0 to 15
// cover the table.
void tst_WID_OKCancelButtons::getText_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("caption");
    const char* const captions[] = { "OK", "Cancel", "&Apply", "&Open", "&Close", "&Login", "&Create",
        "&Delete", "&Save", "&Load", "&Unload", "&Export", "&Import", "&Accept", "&Reject", "&Scan" };
    for (int code = 0; code < 16; ++code)
        QTest::addRow("%d", code) << code << QString::fromLatin1(captions[code]);
    // Codes outside 0..15 on either side fall back to the OK caption instead of reading past the
    // table.
    QTest::newRow("past the end") << 16 << "OK";
    QTest::newRow("negative") << -1 << "OK";
}

void tst_WID_OKCancelButtons::getText()
{
    QFETCH(int, code);
    QFETCH(QString, caption);
    // The int is cast straight to the enum, so the out-of-range rows reach getText as enum values
    // outside 0..15.
    QCOMPARE(Bar::getText(Bar::ButtonText(code)), caption);
}

// getCode is only a partial inverse of getText: it recognises just the OK, Cancel and Apply
// captions.
void tst_WID_OKCancelButtons::getCode_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("code");
    QTest::newRow("ok") << "OK" << int(Bar::BUTTONTEXT_OK);
    QTest::newRow("cancel") << "Cancel" << int(Bar::BUTTONTEXT_CANCEL);
    QTest::newRow("apply") << "&Apply" << int(Bar::BUTTONTEXT_APPLY);
    // Only the three captions above map back; everything else reads as OK.
    QTest::newRow("save") << Bar::getText(Bar::BUTTONTEXT_SAVE) << int(Bar::BUTTONTEXT_OK);
    QTest::newRow("close") << "&Close" << int(Bar::BUTTONTEXT_OK);
    // Matching is exact, mnemonic ampersand included, so "Apply" without "&" is not recognised and
    // reads as OK.
    QTest::newRow("apply without mnemonic") << "Apply" << int(Bar::BUTTONTEXT_OK);
    QTest::newRow("empty") << "" << int(Bar::BUTTONTEXT_OK);
}

void tst_WID_OKCancelButtons::getCode()
{
    QFETCH(QString, text);
    QFETCH(int, code);
    QCOMPARE(int(Bar::getCode(text)), code);
}

// With the translator installed, the bar shows translated captions, and getCode matches against
// the translated captions instead of the English ones.
void tst_WID_OKCancelButtons::translatedCaptions()
{
    GermanCaptions translator;
    QVERIFY(QCoreApplication::installTranslator(&translator));
    // Created after the install, so its captions are translated from construction on.
    Bar bar;
    QCOMPARE(bar.okText(), QStringLiteral("Übernehmen"));
    QCOMPARE(bar.cancelText(), QStringLiteral("Abbrechen"));
    QCOMPARE(bar.cancelCode(), Bar::BUTTONTEXT_CANCEL);
    // "&Anwenden" is the translated "&Apply", so it maps back to the Apply code.
    QCOMPARE(Bar::getCode(QStringLiteral("&Anwenden")), Bar::BUTTONTEXT_APPLY);
    // The untranslated caption is no longer recognised.
    QCOMPARE(Bar::getCode(QStringLiteral("Cancel")), Bar::BUTTONTEXT_OK);
    // setCloseText also goes through translation and yields the German close caption.
    bar.setCloseText();
    QCOMPARE(bar.cancelText(), QStringLiteral("&Schließen"));
    QCOMPARE(Bar::getText(Bar::BUTTONTEXT_SAVE), QStringLiteral("&Save"));
    // After removal, getText returns English again, so it translates on every call rather than
    // keeping earlier results.
    QCoreApplication::removeTranslator(&translator);
    QCOMPARE(Bar::getText(Bar::BUTTONTEXT_CANCEL), QStringLiteral("Cancel"));
}

void tst_WID_OKCancelButtons::construction()
{
    QWidget parent;
    Bar bar(&parent, "buttons");
    QCOMPARE(bar.objectName(), QStringLiteral("buttons"));
    QCOMPARE(bar.parentWidget(), &parent);
    QCOMPARE(bar.okText(), QStringLiteral("OK"));
    QCOMPARE(bar.cancelText(), QStringLiteral("Cancel"));
    QCOMPARE(bar.getOKButton()->parentWidget(), &bar);
    QCOMPARE(bar.getCancelButton()->parentWidget(), &bar);

    QBoxLayout* layout = bar.layout();
    QVERIFY(layout);
    // The bar's own row has zero margins, so it lines up with the surrounding layout.
    QCOMPARE(layout->contentsMargins(), QMargins(0, 0, 0, 0));
    // Exactly two items, OK on the left and Cancel on the right.
    QCOMPARE(layout->count(), 2);
    QCOMPARE(layout->itemAt(0)->widget(), bar.getOKButton());
    QCOMPARE(layout->itemAt(1)->widget(), bar.getCancelButton());

    Bar unnamed;
    QVERIFY(unnamed.objectName().isEmpty());

    // Codes instead of captions: the OK code first, then the Cancel code, then the object name.
    Bar custom(nullptr, Bar::BUTTONTEXT_SAVE, Bar::BUTTONTEXT_CLOSE, nullptr);
    QCOMPARE(custom.okText(), QStringLiteral("&Save"));
    QCOMPARE(custom.cancelText(), QStringLiteral("&Close"));
}

// Each code is derived from its button's caption through getCode, so setting a caption can change
// the code.
void tst_WID_OKCancelButtons::captionsAndCodes()
{
    Bar bar;
    bar.setOKCode(Bar::BUTTONTEXT_APPLY);
    QCOMPARE(bar.okText(), QStringLiteral("&Apply"));
    QCOMPARE(bar.okCode(), Bar::BUTTONTEXT_APPLY);

    bar.setCloseText();
    QCOMPARE(bar.cancelText(), QStringLiteral("&Close"));
    // "&Close" is not one of the three recognised captions, so the Cancel button's code reads as
    // OK.
    QCOMPARE(bar.cancelCode(), Bar::BUTTONTEXT_OK);

    bar.setCancelText(QStringLiteral("Cancel"));
    QCOMPARE(bar.cancelCode(), Bar::BUTTONTEXT_CANCEL);
    // An arbitrary caption such as "Go" is shown unchanged and its code reads as OK.
    bar.setOKText(QStringLiteral("Go"));
    QCOMPARE(bar.getOKButton()->text(), QStringLiteral("Go"));
    QCOMPARE(bar.okCode(), Bar::BUTTONTEXT_OK);
}

void tst_WID_OKCancelButtons::typeKnownByName()
{
    // Runs first: nothing has used the type yet.
    const QMetaType byName = QMetaType::fromName("WID_OKCancelButtons::ButtonText");
    // The type is registered under its qualified name without needing fromType first.
    QVERIFY(byName.isValid());
    QCOMPARE(byName, QMetaType::fromType<Bar::ButtonText>());
}

// The enabled flags, captions and codes are Qt properties, so each one is reachable through
// setProperty and property.
void tst_WID_OKCancelButtons::properties()
{
    QCOMPARE(QMetaType::fromType<Bar::ButtonText>().name(), "WID_OKCancelButtons::ButtonText");
    Bar bar;
    QVERIFY(bar.setProperty("okEnabled", false));
    QVERIFY(!bar.getOKButton()->isEnabled());
    QCOMPARE(bar.property("okEnabled").toBool(), false);
    QVERIFY(bar.setProperty("cancelEnabled", false));
    QVERIFY(!bar.isCancelEnabled());

    // Setting a code property replaces the caption: Apply on the Cancel button shows "&Apply".
    QVERIFY(bar.setProperty("cancelCode", QVariant::fromValue(Bar::BUTTONTEXT_APPLY)));
    QCOMPARE(bar.cancelText(), QStringLiteral("&Apply"));
    QCOMPARE(bar.property("cancelCode").value<Bar::ButtonText>(), Bar::BUTTONTEXT_APPLY);
    // Setting a text property recomputes the code: the caption "Cancel" on the OK button gives the
    // Cancel code.
    QVERIFY(bar.setProperty("okText", QStringLiteral("Cancel")));
    QCOMPARE(bar.property("okCode").value<Bar::ButtonText>(), Bar::BUTTONTEXT_CANCEL);
    QCOMPARE(bar.property("cancelText").toString(), QStringLiteral("&Apply"));

    bar.enableOK(true);
    QVERIFY(bar.isOKEnabled());
}

// The bar forwards each inner button's click as its own signal, and each signal fires only for its
// own button.
void tst_WID_OKCancelButtons::clicksAreReEmitted()
{
    Bar bar;
    QSignalSpy ok(&bar, SIGNAL(clickedOK()));
    QSignalSpy cancel(&bar, SIGNAL(clickedCancel()));
    // With string-based SIGNAL macros, isValid is what confirms that both signals exist on the
    // bar.
    QVERIFY(ok.isValid());
    QVERIFY(cancel.isValid());

    bar.getOKButton()->click();
    QCOMPARE(ok.count(), 1);
    QCOMPARE(cancel.count(), 0);
    bar.getCancelButton()->click();
    QCOMPARE(ok.count(), 1);
    QCOMPARE(cancel.count(), 1);

    // A disabled button emits nothing.
    bar.enableCancel(false);
    // click() on a disabled button does nothing, so clickedCancel is not emitted either.
    bar.getCancelButton()->click();
    QCOMPARE(cancel.count(), 1);
}

void tst_WID_OKCancelButtons::defaultButton()
{
    Bar bar;
    // Only OK is default and autoDefault, so Enter in a dialog triggers OK and never Cancel.
    QVERIFY(bar.getOKButton()->isDefault());
    QVERIFY(bar.getOKButton()->autoDefault());
    QVERIFY(!bar.getCancelButton()->autoDefault());
    QVERIFY(!bar.getCancelButton()->isDefault());

    // Turning the default off clears both isDefault and autoDefault on OK.
    bar.setOKDefault(false);
    QVERIFY(!bar.getOKButton()->isDefault());
    QVERIFY(!bar.getOKButton()->autoDefault());
}

void tst_WID_OKCancelButtons::addBar()
{
    QDialog dialog;
    auto* layout = new QVBoxLayout(&dialog);
    layout->addWidget(new QLabel(QStringLiteral("content")));
    Receiver receiver;

    // The arguments are the target layout, the receiver and its two slots, then the OK and Cancel
    // codes.
    Bar* bar = Bar::addBar(
        layout, &receiver, SLOT(ok()), SLOT(cancel()), Bar::BUTTONTEXT_SAVE, Bar::BUTTONTEXT_CANCEL);
    QVERIFY(bar);
    // The bar ends up parented to the widget that owns the layout.
    QCOMPARE(bar->parentWidget(), &dialog);
    QVERIFY(bar->objectName().isEmpty());
    QCOMPARE(bar->okText(), QStringLiteral("&Save"));

    // A row below the content: stretch, then the bar, 10 pixels down.
    QCOMPARE(layout->count(), 2);
    auto* row = qobject_cast<WID_HBoxLayout*>(layout->itemAt(1)->layout());
    QVERIFY(row);
    QCOMPARE(row->parent(), layout);
    // The row's top margin of 10 puts the gap between the content and the bar.
    QCOMPARE(row->contentsMargins(), QMargins(0, 10, 0, 0));
    QCOMPARE(row->count(), 2);
    // The expanding spacer comes before the bar and pushes it to the right edge.
    QVERIFY(row->itemAt(0)->spacerItem());
    QVERIFY(row->itemAt(0)->expandingDirections() & Qt::Horizontal);
    QCOMPARE(row->itemAt(1)->widget(), bar);

    bar->getOKButton()->click();
    bar->getCancelButton()->click();
    bar->getCancelButton()->click();
    // Each click reaches its slot once, counted separately per button.
    QCOMPARE(receiver.oks, 1);
    QCOMPARE(receiver.cancels, 2);

    // Without a layout, addBar creates nothing and returns null.
    QCOMPARE(Bar::addBar(nullptr, &receiver, SLOT(ok()), SLOT(cancel())), nullptr);
}

void tst_WID_OKCancelButtons::addBarWithoutSlots()
{
    QDialog dialog;
    auto* layout = new QVBoxLayout(&dialog);
    Receiver receiver;
    // A null slot leaves that button unconnected, so clicking Cancel here changes no counter.
    Bar* bar = Bar::addBar(layout, &receiver, SLOT(ok()), nullptr);
    bar->getOKButton()->click();
    bar->getCancelButton()->click();
    QCOMPARE(receiver.oks, 1);
    QCOMPARE(receiver.cancels, 0);

    Bar* second = Bar::addBar(layout, &receiver, nullptr, SLOT(cancel()));
    second->getOKButton()->click();
    second->getCancelButton()->click();
    QCOMPARE(receiver.oks, 1);
    QCOMPARE(receiver.cancels, 1);

    // Connected to the dialog's own slots, OK accepts it.
    Bar* third = Bar::addBar(layout, &dialog, SLOT(accept()), SLOT(reject()));
    // The result is forced to Rejected first, so reading Accepted afterwards proves that OK called
    // accept().
    dialog.setResult(QDialog::Rejected);
    third->getOKButton()->click();
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
}

void tst_WID_OKCancelButtons::applyBarRowAndDefaults()
{
    WID_OKCancelApplyButtons bar(nullptr, "apply bar");
    QCOMPARE(bar.objectName(), QStringLiteral("apply bar"));
    QCOMPARE(bar.applyText(), QStringLiteral("&Apply"));
    QCOMPARE(bar.applyCode(), Bar::BUTTONTEXT_APPLY);

    QBoxLayout* layout = bar.layout();
    // Apply sits between OK and Cancel in the row.
    QCOMPARE(layout->count(), 3);
    QCOMPARE(layout->itemAt(0)->widget(), bar.getOKButton());
    QCOMPARE(layout->itemAt(1)->widget(), bar.getApplyButton());
    QCOMPARE(layout->itemAt(2)->widget(), bar.getCancelButton());

    QVERIFY(bar.getOKButton()->isDefault());
    QVERIFY(!bar.getApplyButton()->autoDefault());
    QVERIFY(!bar.getCancelButton()->autoDefault());

    // Making Apply the default takes both isDefault and autoDefault away from OK.
    bar.setApplyDefault(true);
    QVERIFY(!bar.getOKButton()->isDefault());
    QVERIFY(!bar.getOKButton()->autoDefault());
    QVERIFY(bar.getApplyButton()->isDefault());
    QVERIFY(bar.getApplyButton()->autoDefault());
    // Switching Apply off clears it without giving the default back to OK.
    bar.setApplyDefault(false);
    QVERIFY(!bar.getApplyButton()->isDefault());
    QVERIFY(!bar.getOKButton()->isDefault());

    // The three codes come in the order OK, Cancel, Apply, followed by the name.
    WID_OKCancelApplyButtons custom(
        nullptr, Bar::BUTTONTEXT_ACCEPT, Bar::BUTTONTEXT_REJECT, Bar::BUTTONTEXT_SAVE, nullptr);
    QCOMPARE(custom.okText(), QStringLiteral("&Accept"));
    QCOMPARE(custom.cancelText(), QStringLiteral("&Reject"));
    QCOMPARE(custom.applyText(), QStringLiteral("&Save"));
    // "&Save" is not one of the three recognised captions, so the Apply button's code reads as OK.
    QCOMPARE(custom.applyCode(), Bar::BUTTONTEXT_OK);
}

void tst_WID_OKCancelButtons::applyBarPropertiesAndSignal()
{
    WID_OKCancelApplyButtons bar;
    QSignalSpy apply(&bar, SIGNAL(clickedApply()));
    QSignalSpy ok(&bar, SIGNAL(clickedOK()));
    QVERIFY(apply.isValid());
    bar.getApplyButton()->click();
    // Clicking Apply emits only clickedApply and not clickedOK.
    QCOMPARE(apply.count(), 1);
    QCOMPARE(ok.count(), 0);

    QVERIFY(bar.setProperty("applyEnabled", false));
    QVERIFY(!bar.isApplyEnabled());
    bar.enableApply();
    QVERIFY(bar.getApplyButton()->isEnabled());
    // The Apply button follows the same code-to-caption and caption-to-code rules as OK and
    // Cancel.
    QVERIFY(bar.setProperty("applyCode", QVariant::fromValue(Bar::BUTTONTEXT_CANCEL)));
    QCOMPARE(bar.property("applyText").toString(), QStringLiteral("Cancel"));
    bar.setApplyText(QStringLiteral("&Apply"));
    QCOMPARE(bar.property("applyCode").value<Bar::ButtonText>(), Bar::BUTTONTEXT_APPLY);
}

// The focus chain: OK, Cancel, then Apply, although Apply sits in the middle.
void tst_WID_OKCancelButtons::tabOrder()
{
    QDialog dialog;
    auto* layout = new QVBoxLayout(&dialog);
    auto* bar = new WID_OKCancelApplyButtons(&dialog);
    layout->addWidget(bar);
    // Although Apply sits in the middle of the row, Tab goes from OK to Cancel and only then to
    // Apply.
    QCOMPARE(bar->getOKButton()->nextInFocusChain(), bar->getCancelButton());
    QCOMPARE(bar->getCancelButton()->nextInFocusChain(), bar->getApplyButton());

    Bar plain;
    QCOMPARE(plain.getOKButton()->nextInFocusChain(), plain.getCancelButton());
}

// Drives the focus chain with real Tab key events on a shown and active dialog.
void tst_WID_OKCancelButtons::tabKeyMovesFocus()
{
    QDialog dialog;
    auto* layout = new QVBoxLayout(&dialog);
    auto* bar = new WID_OKCancelApplyButtons(&dialog);
    layout->addWidget(bar);
    // Each button gets StrongFocus so Tab can land on it whatever focus policy the style would
    // give it.
    for (QPushButton* button : { bar->getOKButton(), bar->getCancelButton(), bar->getApplyButton() })
        button->setFocusPolicy(Qt::StrongFocus);
    dialog.show();
    dialog.activateWindow();
    // Where the window never becomes active, key focus cannot be tested, so the test is skipped
    // instead of failing.
    if (!QTest::qWaitForWindowActive(&dialog))
        QSKIP("The platform does not activate windows");

    bar->getOKButton()->setFocus();
    // Focus changes arrive through events, so the comparison is retried until it holds or times
    // out.
    QTRY_COMPARE(QApplication::focusWidget(), bar->getOKButton());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QTRY_COMPARE(QApplication::focusWidget(), bar->getCancelButton());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QTRY_COMPARE(QApplication::focusWidget(), bar->getApplyButton());
}

// The moc include is needed because the Q_OBJECT classes are declared in this .cpp file.
QTEST_MAIN(tst_WID_OKCancelButtons)
#include "tst_wid_okcancelbuttons.moc"
