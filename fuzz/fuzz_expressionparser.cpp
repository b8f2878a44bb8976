// SPDX-License-Identifier: MIT
// Feeds arbitrary text to the expression parser with a small macro map that
// includes a self-referring macro. The parser must neither crash nor recurse
// without end, whatever the text.
#include "host/vorlanebasecore.h"
#include "stylesheet/wid_expressionparser.h"

#include <cstddef>
#include <cstdint>

namespace {

// Each macro expands to a fixed text, with the call's arguments put in front when echo is set; for
// SCALE with arguments "2" and an empty value the result is "2".
class Fixed : public WID_ExpressionParser::Macro
{
public:
    Fixed(const QString& name, const QString& value, bool echo)
        : Macro(name)
        , m_value(value)
        , m_echo(echo)
    { }
    bool expand(const QString& arguments, QString& result) const override
    {
        result = m_echo ? arguments + m_value : m_value;
        // Any '!' in the arguments makes the expansion fail, so the parser's handling of a failed
        // macro is reached too.
        return !arguments.contains(QLatin1Char('!'));
    }

private:
    QString m_value;
    bool m_echo;
};

const WID_ExpressionParser::MacroMap& macros()
{
    // Built once and kept for every run, so each input sees the same macros.
    static const WID_ExpressionParser::MacroMap map = [] {
        WID_ExpressionParser::MacroMap m;
        const auto add = [&m](const char* name, const char* value, bool echo) {
            const QString n = QString::fromLatin1(name);
            m[n] = std::make_shared<const Fixed>(n, QString::fromLatin1(value), echo);
        };
        add("BG", "#202020", false);
        add("SCALE", "", true);
        // NEST expands to further references, SELF refers to itself without end, and ARG leaves an
        // unclosed call behind, which together test nesting, recursion limits and truncated text.
        add("NEST", "$[SCALE($[BG])]px", false);
        add("SELF", "x$[SELF]", false);
        add("ARG", "$[ARG(", true);
        return m;
    }();
    return map;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool silenced = [] {
        VorlaneBaseCore::setMessageHandler([](const MSG_Message&) {});
        return true;
    }();
    Q_UNUSED(silenced);
    // Bytes that are not valid UTF-8 become replacement characters, so every input reaches the
    // parser.
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    WID_ExpressionParser parser(text, macros(), false);
    parser.convert();
    return 0;
}
