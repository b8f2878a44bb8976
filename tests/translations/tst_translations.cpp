// SPDX-License-Identifier: MIT
#include "controls/wid_okcancelbuttons.h"
#include "icons/wid_iconmanager.h"
#include "search/wid_searchlineeditwithpopup.h"
#include "host/vorlanebasecore.h"
#include "voice/wid_voicemappingtable.h"
#include "voice/wid_voiceselectiontable.h"

#include "vw_messagerecorder.h"

#include <QApplication>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QTranslator>

// The shipped German catalogue compiles, loads, and reaches the captions and
// messages in the contexts the library looks them up in.
class tst_Translations : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void captions();
    void voiceTableHeaders();
    void iconMessages();
    void searchCaptions();

private:
    // Installed for the whole test case and removed in cleanupTestCase.
    QTranslator m_translator;
};

void tst_Translations::initTestCase()
{
    // VW_QM_FILE is a string macro holding the catalogue's path; it doubles as the failure
    // message.
    QVERIFY2(m_translator.load(QStringLiteral(VW_QM_FILE)), VW_QM_FILE);
    QVERIFY(QCoreApplication::installTranslator(&m_translator));
}

void tst_Translations::cleanupTestCase()
{
    QCoreApplication::removeTranslator(&m_translator);
    // Also resets the core defaults, since iconMessages changed the resource root.
    VorlaneBaseCore::resetToDefaults();
}

void tst_Translations::captions()
{
    QCOMPARE(
        WID_OKCancelButtons::getText(WID_OKCancelButtons::BUTTONTEXT_CANCEL), QStringLiteral("Abbrechen"));
    // The non-ASCII expected text is spelled as UTF-8 escapes and converted with fromUtf8.
    QCOMPARE(WID_OKCancelButtons::getText(WID_OKCancelButtons::BUTTONTEXT_APPLY),
        QString::fromUtf8("&\xc3\x9c"
                          "bernehmen"));
    // Translated captions still map back to their codes.
    QCOMPARE(
        WID_OKCancelButtons::getCode(QStringLiteral("Abbrechen")), WID_OKCancelButtons::BUTTONTEXT_CANCEL);
}

void tst_Translations::iconMessages()
{
    QTemporaryDir root;
    // An empty temporary root makes the icon lookup below fail.
    VorlaneBaseCore::setResourceRoot(root.path());
    MessageRecorder recorder;
    // A missing icon gives a null result and exactly one message, expected in German with the
    // icon's name.
    QVERIFY(WID_IconManager::instance()->addBlendedIcon(QStringLiteral("nowhere/none.png")).isNull());
    QCOMPARE(recorder.texts(), QStringList { QStringLiteral("Symbol nicht gefunden: nowhere/none.png.") });
}

void tst_Translations::searchCaptions()
{
    WID_SearchLineEditWithPopup search;
    QCOMPARE(search.placeholderText(), QStringLiteral("Suchen"));
    QCOMPARE(search.accessibleName(), QStringLiteral("Suchen"));
    // Typing text makes the field's button the clear button, whose translated tooltip is checked.
    search.setText(QStringLiteral("x"));
    QCOMPARE(search.findChild<QToolButton*>()->toolTip(), QString::fromUtf8("Suche l\xc3\xb6schen"));
}

// The voice tables translate their column headers in the context QObject.
void tst_Translations::voiceTableHeaders()
{
    WID_VoiceMappingTable mapping;
    // Both headers are read right after construction, so the translation is applied when the
    // tables are built.
    QCOMPARE(
        mapping.horizontalHeaderItem(WID_VoiceMappingTable::voiceIdx)->text(), QStringLiteral("KI-Stimme"));
    WID_VoiceSelectionTable selection;
    QCOMPARE(selection.horizontalHeaderItem(WID_VoiceSelectionTable::descriptionIdx)->text(),
        QStringLiteral("Beschreibung"));
}

QTEST_MAIN(tst_Translations)
#include "tst_translations.moc"
