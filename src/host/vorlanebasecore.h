// SPDX-License-Identifier: MIT
#pragma once

#include "vorlanebasecore_export.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

#include <functional>

/// \brief One message reported through MSG_Scope: who reports it (an identifier or module name),
/// the text, the action the reporter asks for and an error code.
///
/// \since 0.1
struct VORLANEBASECORE_EXPORT MSG_Message
{
    QString identifier; ///< the reporter, such as "WID_IconManager"
    QString text; ///< the message, translated
    int action = 0; ///< an MSG_Scope::Action
    int errorCode = 0; ///< an ErrorCode::Type
};

/// \brief Configuration of the base services, for hosts and tests.
///
/// Everything has a default, read once from the environment on first use:
/// \code
/// VORLANE_UI_SCALE        interface scale, a positive number (default 1)
/// VORLANE_APP_DIR         application directory (default: the executable's folder,
///                         or the working directory without an application object)
/// VORLANE_RESOURCE_ROOT   resource root (default: <application directory>/resources,
///                         or the resources installed with the library, see resourceRoot())
/// VORLANE_REMAP           path remapping rules "from=to" separated by ';'
/// VORLANE_LUMORA_THEME    1 turns the alternative theme on (default 0)
/// VORLANE_VECTOR_PRESET_GREY  1 turns the flag on (default 0)
/// VORLANE_KEYWORDS        edition keywords separated by ','
/// \endcode
/// A setter overrides the environment; resetToDefaults() goes back to it.
/// All functions are meant for the GUI thread.
namespace VorlaneBaseCore {

/// Receives every reported message; see setMessageHandler().
using MessageHandler = std::function<void(const MSG_Message&)>;

///@{
/// Interface scale used by UT_DPI and UT_Screen::scaleFactor(); values <= 0,
/// infinities and NaN are ignored (also in VORLANE_UI_SCALE).
VORLANEBASECORE_EXPORT void setInterfaceScale(double scale);
VORLANEBASECORE_EXPORT double interfaceScale();
///@}

///@{
/// Application directory, stored without a trailing separator.
VORLANEBASECORE_EXPORT void setApplicationDirectory(const QString& directory);
VORLANEBASECORE_EXPORT QString applicationDirectory();
///@}

///@{
/// Folder below which oswUtil::USAResources() resolves names. A configured
/// root (this setter or VORLANE_RESOURCE_ROOT) always wins. An empty value
/// falls back to `<application directory>/resources` when that folder exists,
/// else to the artwork installed with the library (share/VorlaneWidgets/resources
/// of the prefix the library was loaded from) when that exists, else to
/// `<application directory>/resources` all the same.
VORLANEBASECORE_EXPORT void setResourceRoot(const QString& directory);
VORLANEBASECORE_EXPORT QString resourceRoot();
///@}

/// The compiled translation catalogues installed with the library
/// (share/VorlaneWidgets/translations of the prefix it was loaded from, holding
/// vorlanewidgets_<language>.qm), or an empty string when the library does not
/// run from an installation.
VORLANEBASECORE_EXPORT QString translationsDirectory();

///@{
/// Prefix rules for oswRemapPath::RemapPath2: the first rule whose "from" is a
/// prefix of the path (compared case-sensitively, at a path-component boundary)
/// replaces that prefix by "to". No rules means identity.
VORLANEBASECORE_EXPORT void setRemapRules(const QList<QPair<QString, QString>>& rules);
VORLANEBASECORE_EXPORT QList<QPair<QString, QString>> remapRules();
///@}

/// Turns the alternative theme on or off (WHO_Features::hasLumoraTheme()).
VORLANEBASECORE_EXPORT void setLumoraTheme(bool on);
/// Sets WHO_Features::hasVectorPresetGrey().
VORLANEBASECORE_EXPORT void setVectorPresetGrey(bool on);
/// The edition keywords (WHO_Features::keywords()), which conditions test.
VORLANEBASECORE_EXPORT void setKeywords(const QStringList& keywords);

/// Installs the handler that receives every MSG_Scope report and returns the
/// previous one. An empty handler restores the default, which logs to the
/// "vorlane.messages" logging category (warnings for action 5, info otherwise).
VORLANEBASECORE_EXPORT MessageHandler setMessageHandler(MessageHandler handler);

/// Drops every setter's value and reads the environment again (the message
/// handler is kept).
VORLANEBASECORE_EXPORT void resetToDefaults();

} // namespace VorlaneBaseCore
