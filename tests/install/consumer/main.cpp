// SPDX-License-Identifier: MIT
// A host as a user would write it: the module header, the prefixed and the
// short header spellings, one imported target and no configuration at all.
#include <VorlaneWidgets/icons/wid_iconmanager.h>
#include <VorlaneWidgets/stylesheet/wid_constantmacro.h>
#include <VorlaneWidgets/stylesheet/wid_expressionparser.h>
#include <VorlaneWidgets>

#include "host/vorlanebasecore.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>

#include <cstdio>

namespace {

// Prints one diagnostic line, prefixed with the program name, to standard error and hands back the
// code, so each check below can report and exit in a single return. Every check uses its own exit
// status from 1 to 7, which tells which one failed.
int fail(int code, const char* what, const QString& detail)
{
    std::fprintf(stderr, "vorlane_consumer: %s: %s\n", what, qPrintable(detail));
    return code;
}

} // namespace

int main(int argc, char** argv)
{
    // The application object has to exist before applicationDirPath and the icon manager singleton
    // are used below.
    QApplication app(argc, argv);

    WID_ExpressionParser::MacroMap macros;
    const auto macro
        = std::make_shared<const WID_ConstantMacro>(QStringLiteral("BG"), QStringLiteral("#202020"));
    macros[macro->name()] = macro;
    // The map holds only the BG macro. The expected text shows $[BG] replaced by its value and the
    // comment removed, while the spaces on either side of the comment stay, which leaves two
    // spaces before the closing brace.
    WID_ExpressionParser parser(QStringLiteral("QWidget { background: $[BG]; /* gone */ }"), macros, true);
    const QString out = parser.convert();
    std::printf("%s\n", qPrintable(out));
    if (out != QStringLiteral("QWidget { background: #202020;  }"))
        return fail(1, "unexpected expansion", out);

    // No <application directory>/resources here: the library finds the
    // artwork installed beside it.
    const QString installed = QFileInfo(QStringLiteral(VORLANE_RESOURCE_DIR)).canonicalFilePath();
    // canonicalFilePath is empty for a path that does not exist, so an empty result means the
    // installed resource folder is absent.
    if (installed.isEmpty())
        return fail(2, "package resource folder missing", QStringLiteral(VORLANE_RESOURCE_DIR));
    // If there were resources beside the executable, the library could find its artwork without
    // the installed folder, and the checks that follow would prove nothing.
    if (QFileInfo(QCoreApplication::applicationDirPath() + QStringLiteral("/resources")).exists())
        return fail(3, "test set-up: resources beside the consumer", QCoreApplication::applicationDirPath());
    // Both sides are compared in canonical form, so a symbolic link or a relative spelling of the
    // same folder does not count as a mismatch.
    if (QFileInfo(VorlaneBaseCore::resourceRoot()).canonicalFilePath() != installed)
        return fail(4, "default resource root", VorlaneBaseCore::resourceRoot());
    const QString icon
        = WID_IconManager::instance()->iconFileName(QStringLiteral("multibutton_arrow.png"), false);
    // Comparing prefixes of canonical paths requires the icon to resolve inside the installed
    // folder, not merely to exist somewhere.
    if (icon.isEmpty() || !QFileInfo(icon).canonicalFilePath().startsWith(installed))
        return fail(5, "icon not found in the installed artwork", icon);
    const QString translations = QFileInfo(QStringLiteral(VORLANE_TRANSLATIONS_DIR)).canonicalFilePath();
    if (QFileInfo(VorlaneBaseCore::translationsDirectory()).canonicalFilePath() != translations)
        return fail(6, "translations folder", VorlaneBaseCore::translationsDirectory());

    // A configured root still wins.
    VorlaneBaseCore::setResourceRoot(QDir::tempPath());
    // The configured root is compared exactly as it was set, without canonicalising, so it must
    // come back unchanged.
    if (VorlaneBaseCore::resourceRoot() != QDir::tempPath())
        return fail(7, "configured resource root", VorlaneBaseCore::resourceRoot());
    std::printf("resources: %s\ntranslations: %s\n", qPrintable(installed), qPrintable(translations));
    return 0;
}
