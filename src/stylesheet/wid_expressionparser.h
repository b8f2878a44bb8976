// SPDX-License-Identifier: MIT
#pragma once

#include "vorlanewidgets_export.h"

#include <QString>

#include <map>
#include <memory>

/// \brief Expands macro references in a Qt style-sheet text before it goes to Qt.
///
/// A reference is "$[NAME]" or "$[NAME(arguments)]"; NAME is looked up in a
/// macro map and replaced by what the macro computes, which may hold further
/// references. Comments ("/* ... */") are removed on the way. Problems are
/// reported through MSG_Scope under "WID_QStyleSheetPreparser" and leave a
/// partial output; convert() never fails to the caller.
///
/// \code
/// WID_ExpressionParser::MacroMap macros = ...;
/// WID_ExpressionParser parser(text, macros, dark);
/// widget->setStyleSheet(parser.convert());
/// \endcode
///
/// The parser refers to the map without copying it: keep the map alive and
/// unchanged while the parser is used. Macros are immutable, so within one
/// convert() a reference without arguments is expanded once per macro and its
/// text reused (unless its expansion reported a message); so are DPI_SCALE and
/// ICON_PATH of the built-in map, once per argument text. Over the built-in
/// map of WID_QStyleSheetPreparser (no macro added or merged), what a style
/// variable expands to is kept for every later conversion in the process at
/// the same interface scale, except the variables that name icons: those are
/// looked up again in each conversion, as the icon folders may change.
/// Expansion stops with
/// a message, keeping the output produced so far, when macro values nest
/// deeper than maxNestingDepth levels (which is what a macro that refers to
/// itself, directly or through others, would otherwise do without end), and
/// when references nest deeper than maxNestingDepth levels inside the
/// arguments of other references ("$[A($[B($[C(...)])])]"): no text, however
/// deep, exhausts the stack.
///
/// \since 0.1
class VORLANEWIDGETS_EXPORT WID_ExpressionParser
{
public:
    /// \brief A named macro.
    ///
    /// Macros are created with std::make_shared, handled as std::shared_ptr<const Macro> and never
    /// changed once in a map.
    ///
    /// \since 0.1
    class VORLANEWIDGETS_EXPORT Macro : public std::enable_shared_from_this<Macro>
    {
    public:
        /// A macro without a name.
        Macro() = default;
        /// A macro looked up as \p name.
        explicit Macro(const QString& name);
        ///@{
        /// Copying copies the name only; the copy has its own shared-from-this link.
        Macro(const Macro& other);
        Macro& operator=(const Macro& other);
        ///@}
        virtual ~Macro();

        /// Writes the replacement text for the given \p arguments text (empty for a
        /// reference without parentheses) into \p result.
        /// \return false on failure, after reporting it
        virtual bool expand(const QString& arguments, QString& result) const = 0;

        /// The name references use.
        const QString& name() const { return m_name; }

    private:
        QString m_name;
    };

    /// Macros by name (case-sensitive).
    using MacroMap = std::map<QString, std::shared_ptr<const Macro>>;

    /// How deep macro values, and references inside arguments, may nest.
    static constexpr int maxNestingDepth = 32;

    /// \param text the style sheet with references
    /// \param macros the map to look names up in; referred to, not copied
    /// \param dark whether the dark style is expanded (see isDarkStyle())
    WID_ExpressionParser(const QString& text, const MacroMap& macros, bool dark);
    ///@{
    /// Copies refer to the same map.
    WID_ExpressionParser(const WID_ExpressionParser& other) = default;
    WID_ExpressionParser& operator=(const WID_ExpressionParser& other) = default;
    ///@}
    virtual ~WID_ExpressionParser();

    /// Expands the input text; the reference stays valid until the next
    /// convert() or the parser's destruction.
    const QString& convert();

    /// The macro of exactly that name, or an empty pointer.
    std::shared_ptr<const Macro> findMacro(const QString& name) const;
    /// The style chosen at construction; macros with a light and a dark value read it.
    bool isDarkStyle() const { return m_dark; }
    /// The map consulted by convert(); may be null.
    const MacroMap* getMacroList() const { return m_macros; }

protected:
    ///@{
    /// For subclasses that own their map: the map is null until setMacroList().
    WID_ExpressionParser(const QString& text, bool dark);
    void setMacroList(const MacroMap* macros) { m_macros = macros; }
    ///@}

private:
    bool m_dark = false;
    QString m_text;
    QString m_output;
    const MacroMap* m_macros = nullptr;
};
