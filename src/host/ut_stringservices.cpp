// SPDX-License-Identifier: MIT
#include "host/ut_stringservices.h"
#include "host/msg_scope.h"

#include <cctype>

namespace {

// Bounds the recursion through "!" and "(", so deeply nested input fails as malformed instead of
// using up the stack.
constexpr int maxNesting = 200;

// Recursive descent over the condition text. Every parse function returns
// false on a syntax error; the value of the subexpression goes to 'value'.
class ConditionParser
{
public:
    // Only references are kept, so the text and keyword set must outlive the parser;
    // EvaluateCondition holds both for the whole parse.
    ConditionParser(const std::string& text, const std::set<std::string>& keywords)
        : m_text(text)
        , m_keywords(keywords)
    { }

    // After the top-level expression only blanks may remain. For "a b", parseOr reads "a" and
    // stops at "b", and the leftover text makes the condition malformed.
    bool parse(bool& value)
    {
        if (!parseOr(value, 0))
            return false;
        skipBlanks();
        return m_pos == m_text.size();
    }

private:
    static bool isOperatorChar(char c) { return c == '!' || c == '&' || c == '|' || c == '(' || c == ')'; }

    void skipBlanks()
    {
        while (m_pos < m_text.size() && std::isspace(static_cast<unsigned char>(m_text[m_pos])))
            ++m_pos;
    }

    // Skips blanks and then compares literally. On a mismatch, the position stays just past the
    // blanks, which later steps skip anyway. A lone "&" therefore fails "&&" and is left over as
    // trailing text.
    bool accept(const char* token)
    {
        skipBlanks();
        const std::string::size_type length = std::char_traits<char>::length(token);
        if (m_text.compare(m_pos, length, token) != 0)
            return false;
        m_pos += length;
        return true;
    }

    bool parseOr(bool& value, int depth)
    {
        if (!parseAnd(value, depth))
            return false;
        // Each operand is a whole parseAnd, so "a || b && c" reads as a || (b && c). Both sides
        // are always parsed, with no short-circuit, so a syntax error after a true operand still
        // fails.
        while (accept("||")) {
            bool rhs = false;
            if (!parseAnd(rhs, depth))
                return false;
            value = value || rhs;
        }
        return true;
    }

    bool parseAnd(bool& value, int depth)
    {
        if (!parseUnary(value, depth))
            return false;
        // Left-associative: "a && b && c" evaluates as (a && b) && c.
        while (accept("&&")) {
            bool rhs = false;
            if (!parseUnary(rhs, depth))
                return false;
            value = value && rhs;
        }
        return true;
    }

    bool parseUnary(bool& value, int depth)
    {
        if (depth > maxNesting)
            return false;
        // Each "!" recurses one level deeper, so "!!a" equals a. A run of 200 "!" still parses,
        // while 201 exceeds maxNesting.
        if (accept("!")) {
            if (!parseUnary(value, depth + 1))
                return false;
            value = !value;
            return true;
        }
        // A group restarts at the loosest level and must be closed, so "(a" fails.
        if (accept("(")) {
            if (!parseOr(value, depth + 1))
                return false;
            return accept(")");
        }
        skipBlanks();
        const std::string::size_type start = m_pos;
        // A keyword ends at white space or at any operator character, so "a&&b" splits into "a",
        // "&&" and "b".
        while (m_pos < m_text.size() && !isOperatorChar(m_text[m_pos])
            && !std::isspace(static_cast<unsigned char>(m_text[m_pos])))
            ++m_pos;
        // Nothing to read here means a missing operand, as at the end of "a &&" or at ")" in "()".
        if (m_pos == start)
            return false;
        // Exact, case-sensitive lookup: "Pro" does not match "pro".
        value = m_keywords.count(m_text.substr(start, m_pos - start)) != 0;
        return true;
    }

    const std::string& m_text;
    const std::set<std::string>& m_keywords;
    std::string::size_type m_pos = 0;
};

} // namespace

bool UT_StringServices::EvaluateCondition(const std::string& condition, const std::set<std::string>& keywords)
{
    // An empty string stays blank and yields true.
    bool blank = true;
    for (char c : condition)
        blank = blank && std::isspace(static_cast<unsigned char>(c));
    if (blank)
        return true;

    bool value = false;
    ConditionParser parser(condition, keywords);
    if (parser.parse(value))
        return value;

    // The message is reported when the scope is destroyed on return.
    MSG_Scope scope("UT_StringServices",
        QStringLiteral("Malformed condition: %1").arg(QString::fromStdString(condition)), MSG_Scope::Log);
    return false;
}
