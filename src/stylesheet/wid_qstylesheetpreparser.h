// SPDX-License-Identifier: MIT
#pragma once

#include "stylesheet/wid_expressionparser.h"
#include "vorlanewidgets_export.h"

#include <QString>
#include <QStringList>

/// \brief Turns a host style sheet written with macro references into the text given to Qt.
///
/// It owns its macro map: the built-in macros DPI_SCALE(n) (a length at 100 % interface scale,
/// scaled without rounding) and ICON_PATH(name) (the icon file for the main screen's pixel ratio),
/// the 487 built-in style variables with the value of the style chosen at construction, and
/// whatever the host adds or merges from JSON macro files.
///
/// \code
/// WID_QStyleSheetPreparser preparser(text, dark);
/// preparser.mergeFromFile(themeOverrides);   // later files override earlier ones
/// preparser.addMacro(std::make_shared<MyMacro>("MY_COLOUR"));
/// widget->setStyleSheet(preparser.convert());
/// \endcode
///
/// The map is consulted only by convert(), so every merge and addition made
/// before it counts, and a preparser may convert again after further changes.
///
/// A JSON macro file is an object whose members name style variables; a value
/// is a string (the same text everywhere) or an object with the optional
/// members "win", "mac", "linux" (per platform) and "light", "dark" (per
/// style), for example {"QCB_BC": {"light": "white", "dark": "#171717"}}. The
/// texts of the platform the library is built for are used ("linux" on Linux
/// and other Unix systems, "mac" on macOS, "win" on Windows). A non-empty text
/// replaces that style's value of an existing variable and leaves the other
/// style's value alone; an empty text never clears one. A member that names a
/// macro that is not a style variable (DPI_SCALE, ICON_PATH, a host macro)
/// replaces it with a style variable. An unreadable file, malformed JSON or a
/// document that is not an object changes nothing and logs two warning lines
/// through qWarning(): "Error loading macros from" with the path, then " :"
/// with "Could not open file", "Could not parse file" or "Expected JSON object".
///
/// Every preparser consults its own map, also one constructed with
/// installDefaults false (whose map starts empty, so only the host's macros
/// and merged variables are known), and a copy consults its own copy of the
/// map: a copy never depends on the source's lifetime. Macro objects are
/// immutable and shared between copies.
///
/// Construction is cheap: the built-in map of each style is built once per
/// process and shared by every preparser of that style until one adds or
/// merges a macro, which then works on a copy of its own (copy on write).
/// Copies and assignments share the map in the same way. While a preparser
/// uses the shared map, its conversions find names through an index built
/// with the map and reuse the expanded texts of the style variables (see
/// WID_ExpressionParser); after an addition or a merge it works as before on
/// its own map. A preparser is used
/// by one thread at a time; different preparsers may be used on different
/// threads.
///
/// \since 0.1
class VORLANEWIDGETS_EXPORT WID_QStyleSheetPreparser : public WID_ExpressionParser
{
public:
    /// \param styleSheet the text convert() expands
    /// \param dark takes the dark value of every style variable
    /// \param installDefaults false starts with an empty map instead of the built-in macros
    explicit WID_QStyleSheetPreparser(
        const QString& styleSheet, bool dark = false, bool installDefaults = true);
    ///@{
    /// The copy shares the map until either side changes it.
    WID_QStyleSheetPreparser(const WID_QStyleSheetPreparser& other);
    WID_QStyleSheetPreparser& operator=(const WID_QStyleSheetPreparser& other);
    ///@}
    ~WID_QStyleSheetPreparser() override;

    ///@{
    /// Stores the macro under its own name, replacing an entry of that name.
    void addMacro(const std::shared_ptr<const WID_ExpressionParser::Macro>& macro);
    static void addMacro(MacroMap& map, const std::shared_ptr<const WID_ExpressionParser::Macro>& macro);
    ///@}

    /// Merges the style variables of a JSON macro file into the map (see above).
    void mergeFromFile(const QString& path);

    ///@{
    /// A new map with DPI_SCALE, ICON_PATH and the built-in style variables
    /// for this preparser's style (489 entries).
    MacroMap initDefaultMacros() const;
    MacroMap defaultMacros() const;
    ///@}

    /// The names of the built-in style variables, in the order of the default
    /// table (487 names; DPI_SCALE and ICON_PATH are not among them).
    static QStringList styleVariableNames();

    /// The platform whose texts mergeFromFile() takes: "win", "mac" or "linux".
    static QString platformName();

private:
    // The map this preparser may change, copied first when it is shared.
    MacroMap& ownMap();

    std::shared_ptr<MacroMap> m_macroMap;
};
