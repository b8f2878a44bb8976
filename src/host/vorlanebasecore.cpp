// SPDX-License-Identifier: MIT
#include "host/vorlanebasecore.h"
#include "host/basecore_p.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLoggingCategory>

#include <dlfcn.h>

#include <cmath>

// Without an installed handler, messages land in this category, so the usual Qt logging rules can
// filter them.
Q_LOGGING_CATEGORY(lcVorlaneMessages, "vorlane.messages")

namespace VorlaneBaseCore {
namespace {

bool envFlag(const char* name)
{
    // Case and surrounding blanks are ignored, so " Yes " and "ON" are true; anything else,
    // including an unset variable, is false.
    const QByteArray value = qgetenv(name).trimmed().toLower();
    return value == "1" || value == "true" || value == "yes" || value == "on";
}

// "inf" and "nan" read as numbers; an infinite scale would turn every
// length of zero into NaN and then into an undefined integer.
bool isUsableScale(double scale)
{
    return std::isfinite(scale) && scale > 0.0;
}

detail::Settings settingsFromEnvironment()
{
    detail::Settings s;
    bool ok = false;
    // An unset variable or text that is not a number leaves ok false, which keeps the default of
    // 1.
    const double scale = qEnvironmentVariable("VORLANE_UI_SCALE").toDouble(&ok);
    if (ok && isUsableScale(scale))
        s.interfaceScale = scale;
    s.applicationDirectory = QDir::fromNativeSeparators(qEnvironmentVariable("VORLANE_APP_DIR"));
    s.resourceRoot = QDir::fromNativeSeparators(qEnvironmentVariable("VORLANE_RESOURCE_ROOT"));
    // For example, "/mnt/a=/home/a;/x=/y" gives two rules, kept in order.
    const QStringList rules
        = qEnvironmentVariable("VORLANE_REMAP").split(QLatin1Char(';'), Qt::SkipEmptyParts);
    for (const QString& rule : rules) {
        // eq > 0 drops entries with no '=' or with an empty "from". Only the first '=' splits, so
        // "a=b=c" maps "a" to "b=c", and an empty "to" is kept.
        const int eq = rule.indexOf(QLatin1Char('='));
        if (eq > 0)
            s.remapRules.append({ rule.left(eq), rule.mid(eq + 1) });
    }
    s.lumoraTheme = envFlag("VORLANE_LUMORA_THEME");
    s.vectorPresetGrey = envFlag("VORLANE_VECTOR_PRESET_GREY");
    const QStringList keywords
        = qEnvironmentVariable("VORLANE_KEYWORDS").split(QLatin1Char(','), Qt::SkipEmptyParts);
    // " pro, lite " gives "pro" and "lite". An entry made only of blanks survives SkipEmptyParts
    // and becomes an empty keyword.
    for (const QString& keyword : keywords)
        s.keywords.append(keyword.trimmed());
    return s;
}

QString withoutTrailingSeparator(QString path)
{
    path = QDir::fromNativeSeparators(path);
    // The loop keeps a lone "/" intact; "/opt/app//" becomes "/opt/app".
    while (path.size() > 1 && path.endsWith(QLatin1Char('/')))
        path.chop(1);
    return path;
}

// The folder of the installed data, found from where this library was
// loaded: an installed application needs no configuration to find the
// artwork and catalogues installed with the library, whatever the prefix.
// The library does not move while it is loaded, so the answer is worked out
// once (the resource root is asked for on every icon request).
QString installedDataDirectory()
{
    // The lambda runs once, through static initialisation. cleanPath resolves "." and ".."
    // segments of the joined path.
    static const QString directory = [] {
        Dl_info info {};
        // Any address inside this library identifies its file; when dladdr cannot place it, the
        // directory stays empty.
        if (dladdr(reinterpret_cast<const void*>(&installedDataDirectory), &info) == 0 || !info.dli_fname)
            return QString();
        const QString libraryDirectory = QFileInfo(QFile::decodeName(info.dli_fname)).absolutePath();
        return QDir::cleanPath(libraryDirectory + QLatin1Char('/') + QLatin1String(VW_DATADIR_FROM_LIBDIR));
    }();
    return directory;
}

MessageHandler& handlerSlot()
{
    // Starts empty, so report() uses defaultHandler until setMessageHandler installs one.
    static MessageHandler handler;
    return handler;
}

void defaultHandler(const MSG_Message& m)
{
    // Only action 5 (Warning) logs as a warning; Inform and Log both log as info.
    if (m.action == 5)
        qCWarning(lcVorlaneMessages).noquote() << m.identifier << ":" << m.text;
    else
        qCInfo(lcVorlaneMessages).noquote() << m.identifier << ":" << m.text;
}

} // namespace

namespace detail {

Settings& settings()
{
    // The environment is read once, on the first call. Later changes to it are seen only through
    // resetToDefaults().
    static Settings s = settingsFromEnvironment();
    return s;
}

void report(const MSG_Message& message)
{
    // Copy first: a handler may install another handler while it runs.
    const MessageHandler handler = handlerSlot();
    if (handler)
        handler(message);
    else
        defaultHandler(message);
}

} // namespace detail

void setInterfaceScale(double scale)
{
    // Unusable values are dropped silently, keeping the previous scale.
    if (isUsableScale(scale))
        detail::settings().interfaceScale = scale;
}

double interfaceScale()
{
    return detail::settings().interfaceScale;
}

void setApplicationDirectory(const QString& directory)
{
    // An empty value stays empty, which brings the fallbacks in applicationDirectory() back into
    // play.
    detail::settings().applicationDirectory = withoutTrailingSeparator(directory);
}

QString applicationDirectory()
{
    const QString& configured = detail::settings().applicationDirectory;
    // Stripped again because a value from VORLANE_APP_DIR had its separators converted but was
    // never stripped.
    if (!configured.isEmpty())
        return withoutTrailingSeparator(configured);
    if (QCoreApplication::instance())
        return withoutTrailingSeparator(QCoreApplication::applicationDirPath());
    return withoutTrailingSeparator(QDir::currentPath());
}

void setResourceRoot(const QString& directory)
{
    detail::settings().resourceRoot = withoutTrailingSeparator(directory);
}

QString resourceRoot()
{
    const QString& configured = detail::settings().resourceRoot;
    if (!configured.isEmpty())
        return withoutTrailingSeparator(configured);
    // With the application in /opt/app, /opt/app/resources is tried first, then the installed data
    // folder.
    const QString besideApplication = applicationDirectory() + QLatin1String("/resources");
    if (QFileInfo(besideApplication).isDir())
        return besideApplication;
    const QString installed = installedDataDirectory() + QLatin1String("/resources");
    if (QFileInfo(installed).isDir())
        return installed;
    // When neither folder exists, the path beside the application is still returned, so callers
    // always get a non-empty path.
    return besideApplication;
}

QString translationsDirectory()
{
    const QString installed = installedDataDirectory() + QLatin1String("/translations");
    return QFileInfo(installed).isDir() ? installed : QString();
}

void setRemapRules(const QList<QPair<QString, QString>>& rules)
{
    // Order matters: RemapPath2 applies only the first rule that matches.
    detail::settings().remapRules = rules;
}

QList<QPair<QString, QString>> remapRules()
{
    return detail::settings().remapRules;
}

void setLumoraTheme(bool on)
{
    detail::settings().lumoraTheme = on;
}

void setVectorPresetGrey(bool on)
{
    detail::settings().vectorPresetGrey = on;
}

void setKeywords(const QStringList& keywords)
{
    detail::settings().keywords = keywords;
}

MessageHandler setMessageHandler(MessageHandler handler)
{
    // Moving out of the slot and then assigning leaves exactly one handler installed. The returned
    // previous handler is empty if the default was active.
    MessageHandler previous = std::move(handlerSlot());
    handlerSlot() = std::move(handler);
    return previous;
}

void resetToDefaults()
{
    // Replaces every setting, including values from setters. The handler lives in its own slot and
    // is not touched.
    detail::settings() = settingsFromEnvironment();
}

} // namespace VorlaneBaseCore
