// SPDX-License-Identifier: MIT
#include "stylesheet/wid_expressionparser.h"

#include "host/msg_scope.h"

#include <QApplication>
#include <QHash>

#include <array>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

const char moduleName[] = "WID_QStyleSheetPreparser";

// What the states share during one convert(): the parser whose map is
// searched, how deep macro values are nested at the moment, and the macros
// found so far. A sheet names the same few hundred macros thousands of
// times; the hash finds them again faster than the ordered map. Keys view
// the map's own keys, and the map stays unchanged during convert().
struct ParseContext
{
    // The text a reference without arguments expanded to, and how many
    // levels of nesting that took.
    struct Expansion
    {
        QString text;
        int levels = 0;
        int argumentLevels = 0;
    };

    const WID_ExpressionParser& parser;
    // How deep macro values are nested, and how deep references are nested
    // inside the arguments of other references. Both are bounded, so that no
    // text, however deep, exhausts the stack.
    int depth = 0;
    int argumentDepth = 0;
    // Set when a limit stopped the conversion: the enclosing references then
    // keep what they collected and stop without further messages.
    bool stopped = false;
    // The deepest nesting reached so far and the messages reported so far:
    // an expansion that reported something is not reused.
    int deepest = 0;
    int deepestArguments = 0;
    int messages = 0;
    QHash<QStringView, const WID_ExpressionParser::Macro*> found = {};
    QHash<const WID_ExpressionParser::Macro*, Expansion> expanded = {};

    const WID_ExpressionParser::Macro* findMacro(QStringView name)
    {
        const auto hit = found.constFind(name);
        if (hit != found.constEnd())
            return hit.value();
        const WID_ExpressionParser::MacroMap* macros = parser.getMacroList();
        if (!macros)
            return nullptr;
        const auto it = macros->find(QString::fromRawData(name.data(), name.size()));
        if (it == macros->end() || !it->second)
            return nullptr;
        // Keys view the map's own keys, which stay put during convert().
        found.insert(QStringView(it->first), it->second.get());
        return it->second.get();
    }
};

using Position = const QChar*;

void reportWarning(ParseContext& context, const char* text)
{
    ++context.messages;
    MSG_Scope scope(moduleName, text, MSG_Scope::Log, ErrorCode::None);
}

// The states of the parser. They hold nothing that changes while a text is
// scanned, so each is one shared, immutable instance and process() returns
// the next one without allocating: a sheet has thousands of references and
// every reference passes through two or three states.
class ParserState
{
public:
    virtual const ParserState* process(
        Position& pos, Position end, QString& output, ParseContext& context) const = 0;
    virtual bool isError() const { return false; }
    virtual bool isFinal() const { return false; }

protected:
    ~ParserState() = default;
};

class EndState final : public ParserState
{
public:
    const ParserState* process(Position&, Position, QString&, ParseContext&) const override;
    bool isFinal() const override { return true; }
};

class ErrorState final : public ParserState
{
public:
    const ParserState* process(Position&, Position, QString&, ParseContext&) const override;
    bool isError() const override { return true; }
    bool isFinal() const override { return true; }
};

class WritingState final : public ParserState
{
public:
    const ParserState* process(
        Position& pos, Position end, QString& output, ParseContext& context) const override;
};

class MacroState final : public ParserState
{
public:
    const ParserState* process(
        Position& pos, Position end, QString& output, ParseContext& context) const override;

private:
    const ParserState* argumentForm(const WID_ExpressionParser::Macro& macro, Position& pos, Position end,
        QString& output, ParseContext& context) const;
    const ParserState* plainForm(const WID_ExpressionParser::Macro& macro, Position& pos, Position end,
        QString& output, ParseContext& context) const;
};

// Skips a comment, then hands back the state it holds.
class CommentState final : public ParserState
{
public:
    explicit constexpr CommentState(const ParserState* next)
        : m_next(next)
    { }
    const ParserState* process(
        Position& pos, Position end, QString& output, ParseContext& context) const override;

private:
    const ParserState* m_next;
};

const EndState endState;
const ErrorState errorState;
const WritingState writingState;
const MacroState macroState;
const CommentState commentState(&writingState);

const ParserState* EndState::process(Position&, Position, QString&, ParseContext&) const
{
    return &endState;
}

const ParserState* ErrorState::process(Position&, Position, QString&, ParseContext&) const
{
    return &errorState;
}

// The first '$' or '/' from pos on, or end: the only characters that can
// start a reference or a comment. Several UTF-16 units are tested at once:
// eight with SSE2; otherwise four in a 64-bit word, where a unit equal to the
// one looked for becomes zero after the exclusive or, and (x - 1) & ~x sets
// the top bit of some unit exactly when a unit is zero.
Position findDollarOrSlash(Position pos, Position end)
{
#if defined(__SSE2__)
    const __m128i dollars = _mm_set1_epi16(u'$');
    const __m128i slashes = _mm_set1_epi16(u'/');
    while (end - pos >= 8) {
        const __m128i units = _mm_loadu_si128(reinterpret_cast<const __m128i*>(pos));
        const __m128i found = _mm_or_si128(_mm_cmpeq_epi16(units, dollars), _mm_cmpeq_epi16(units, slashes));
        const int mask = _mm_movemask_epi8(found);
        if (mask)
            return pos + qCountTrailingZeroBits(uint(mask)) / 2;
        pos += 8;
    }
#else
    constexpr quint64 ones = 0x0001000100010001ULL;
    constexpr quint64 highs = 0x8000800080008000ULL;
    constexpr quint64 dollars = ones * u'$';
    constexpr quint64 slashes = ones * u'/';
    while (end - pos >= 4) {
        quint64 units;
        std::memcpy(&units, pos, sizeof(units));
        const quint64 dollar = units ^ dollars;
        const quint64 slash = units ^ slashes;
        if ((((dollar - ones) & ~dollar) | ((slash - ones) & ~slash)) & highs)
            break;
        pos += 4;
    }
#endif
    while (pos != end && *pos != QLatin1Char('$') && *pos != QLatin1Char('/'))
        ++pos;
    return pos;
}

// A letter, digit or '_'; ASCII, by far the most common, through a table.
bool isNameCharacter(QChar c)
{
    static constexpr auto ascii = [] {
        std::array<bool, 128> table = {};
        for (int i = 0; i < 128; ++i)
            table[i] = (i >= '0' && i <= '9') || (i >= 'A' && i <= 'Z') || (i >= 'a' && i <= 'z') || i == '_';
        return table;
    }();
    const char16_t unit = c.unicode();
    return unit < 128 ? ascii[unit] : c.isLetterOrNumber();
}

bool startsReference(Position pos, Position end)
{
    return *pos == QLatin1Char('$') && pos + 1 != end && pos[1] == QLatin1Char('[');
}

bool startsComment(Position pos, Position end)
{
    return *pos == QLatin1Char('/') && pos + 1 != end && pos[1] == QLatin1Char('*');
}

void skipWhitespace(Position& pos, Position end)
{
    while (pos != end && pos->isSpace())
        ++pos;
}

void skipPastClosingBracket(Position& pos, Position end)
{
    while (pos != end && *pos != QLatin1Char(']'))
        ++pos;
    if (pos != end)
        ++pos;
}

// Called with pos on the '*' of "/*", so "/*/" is a whole comment. Returns
// false when the comment is not closed (pos is then at the end).
bool skipComment(Position& pos, Position end)
{
    while (pos != end) {
        if (*pos == QLatin1Char('*') && pos + 1 != end && pos[1] == QLatin1Char('/')) {
            pos += 2;
            return true;
        }
        ++pos;
    }
    return false;
}

// Collects the argument text of a reference; pos is just after the '('.
// Nested references expand into the text; parentheses do not nest.
QString scanArguments(Position& pos, Position end, ParseContext& context)
{
    QString buffer;
    // Plain argument text is appended in runs.
    Position runStart = pos;
    while (pos != end) {
        if (startsReference(pos, end)) {
            buffer.append(runStart, pos - runStart);
            if (context.argumentDepth >= WID_ExpressionParser::maxNestingDepth) {
                ++context.messages;
                context.stopped = true;
                MSG_Scope scope(moduleName,
                    QStringLiteral("Macro references nested deeper than %1 levels inside arguments")
                        .arg(WID_ExpressionParser::maxNestingDepth),
                    MSG_Scope::Log);
                pos = end;
                return buffer;
            }
            pos += 2;
            ++context.argumentDepth;
            context.deepestArguments = qMax(context.deepestArguments, context.argumentDepth);
            const ParserState* state = macroState.process(pos, end, buffer, context);
            --context.argumentDepth;
            if (state->isFinal() || state->isError()) {
                pos = end;
                return buffer;
            }
            runStart = pos;
            if (pos == end)
                return buffer;
            // The character right after a nested reference is not tested for
            // the start of another reference.
        }
        if (startsComment(pos, end)) {
            buffer.append(runStart, pos - runStart);
            ++pos;
            if (!skipComment(pos, end))
                return buffer;
            runStart = pos;
        } else if (*pos == QLatin1Char(')')) {
            buffer.append(runStart, pos - runStart);
            ++pos;
            return buffer;
        } else {
            ++pos;
        }
    }
    buffer.append(runStart, pos - runStart);
    return buffer;
}

// Expands the references in a macro's result text into target. Comments are
// not recognised here. Returns the error state on failure, else null.
const ParserState* expandNested(
    const QString& text, QString& target, ParseContext& context, const QString& macroName)
{
    if (context.depth >= WID_ExpressionParser::maxNestingDepth) {
        ++context.messages;
        MSG_Scope scope(moduleName,
            QStringLiteral("Macro nesting deeper than %1 levels at \"%2\"; does a macro refer to itself?")
                .arg(WID_ExpressionParser::maxNestingDepth)
                .arg(macroName),
            MSG_Scope::Log);
        return &errorState;
    }

    context.deepest = qMax(context.deepest, context.depth);
    ++context.depth;
    const ParserState* result = nullptr;
    Position pos = text.constData();
    const Position end = pos + text.size();
    Position runStart = pos;
    while (pos != end) {
        if (!startsReference(pos, end)) {
            ++pos;
            continue;
        }
        target.append(runStart, pos - runStart);
        pos += 2;
        const ParserState* state = macroState.process(pos, end, target, context);
        if (state->isError()) {
            result = state;
            runStart = pos = end;
            break;
        }
        if (pos == end) {
            runStart = end;
            break;
        }
        // The character after a reference is copied without a look: it
        // starts the next run.
        runStart = pos++;
    }
    target.append(runStart, end - runStart);
    --context.depth;
    return result;
}

const ParserState* WritingState::process(Position& pos, Position end, QString& output, ParseContext&) const
{
    // Plain text is copied in runs, found several characters at a time.
    const Position runStart = pos;
    while (pos != end) {
        pos = findDollarOrSlash(pos, end);
        if (pos == end)
            break;
        if (startsReference(pos, end)) {
            output.append(runStart, pos - runStart);
            pos += 2;
            return &macroState;
        }
        if (startsComment(pos, end)) {
            output.append(runStart, pos - runStart);
            ++pos;
            return &commentState;
        }
        ++pos;
    }
    output.append(runStart, pos - runStart);
    return &endState;
}

const ParserState* CommentState::process(Position& pos, Position end, QString&, ParseContext&) const
{
    if (skipComment(pos, end))
        return m_next;
    return &endState;
}

const ParserState* MacroState::process(
    Position& pos, Position end, QString& output, ParseContext& context) const
{
    skipWhitespace(pos, end);
    const Position nameStart = pos;
    while (pos != end && isNameCharacter(*pos))
        ++pos;
    const QStringView name(nameStart, pos - nameStart);

    if (name.isEmpty()) {
        reportWarning(context, "Invalid or absent macro name");
        skipPastClosingBracket(pos, end);
        return &writingState;
    }

    const WID_ExpressionParser::Macro* macro = context.findMacro(name);
    if (!macro) {
        reportWarning(context, "Undefined macro name");
        if (pos != end)
            ++pos;
        output += scanArguments(pos, end, context);
        if (context.stopped)
            return &errorState;
        skipPastClosingBracket(pos, end);
        return &writingState;
    }

    skipWhitespace(pos, end);
    if (pos != end && *pos == QLatin1Char('('))
        return argumentForm(*macro, pos, end, output, context);
    if (pos != end && *pos == QLatin1Char(']'))
        return plainForm(*macro, pos, end, output, context);
    return &errorState;
}

const ParserState* MacroState::argumentForm(const WID_ExpressionParser::Macro& macro, Position& pos,
    Position end, QString& output, ParseContext& context) const
{
    ++pos;
    const QString arguments = scanArguments(pos, end, context);
    if (context.stopped) {
        output += arguments;
        return &errorState;
    }
    if (pos == end) {
        output += arguments;
        ++context.messages;
        MSG_Scope scope(moduleName, QApplication::tr("Unfinished macro"), MSG_Scope::Log);
        return &errorState;
    }

    QString result;
    if (!macro.expand(arguments, result)) {
        ++pos;
        output += scanArguments(pos, end, context);
        return &errorState;
    }

    if (const ParserState* error = expandNested(result, output, context, macro.name()))
        return error;

    skipWhitespace(pos, end);
    if (pos != end && *pos == QLatin1Char(']')) {
        ++pos;
    } else {
        skipPastClosingBracket(pos, end);
        reportWarning(context, "Ignoring text following the macro until the closing \"]\"");
    }
    return &writingState;
}

const ParserState* MacroState::plainForm(const WID_ExpressionParser::Macro& macro, Position& pos,
    Position end, QString& output, ParseContext& context) const
{
    ++pos;
    // Macros are immutable, so within one conversion a reference without
    // arguments expands to the same text every time: a sheet names the same
    // variables thousands of times, and their values' own references need
    // expanding only once. An expansion that reported a message is done
    // again, so that every occurrence reports it, and so is one that would
    // now nest too deep.
    const auto known = context.expanded.constFind(&macro);
    if (known != context.expanded.constEnd()
        && context.depth + known->levels < WID_ExpressionParser::maxNestingDepth
        && context.argumentDepth + known->argumentLevels <= WID_ExpressionParser::maxNestingDepth) {
        output.append(known->text.constData(), known->text.size());
        skipWhitespace(pos, end);
        return &writingState;
    }

    QString result;
    if (!macro.expand(QString(), result)) {
        if (pos != end)
            ++pos;
        return &errorState;
    }

    const qsizetype before = output.size();
    const int messages = context.messages;
    const int deepest = context.deepest;
    const int deepestArguments = context.deepestArguments;
    context.deepest = context.depth;
    context.deepestArguments = context.argumentDepth;
    const ParserState* error = expandNested(result, output, context, macro.name());
    const int levels = context.deepest - context.depth;
    const int argumentLevels = context.deepestArguments - context.argumentDepth;
    context.deepest = qMax(deepest, context.deepest);
    context.deepestArguments = qMax(deepestArguments, context.deepestArguments);
    if (error) {
        // A failed nested expansion appends nothing: take back what it wrote.
        output.truncate(before);
        return error;
    }
    if (context.messages == messages)
        context.expanded.insert(&macro, { output.mid(before), levels, argumentLevels });
    skipWhitespace(pos, end);
    return &writingState;
}

} // namespace

WID_ExpressionParser::Macro::Macro(const QString& name)
    : m_name(name)
{ }

WID_ExpressionParser::Macro::Macro(const Macro& other)
    : std::enable_shared_from_this<Macro>()
    , m_name(other.m_name)
{ }

WID_ExpressionParser::Macro& WID_ExpressionParser::Macro::operator=(const Macro& other)
{
    m_name = other.m_name;
    return *this;
}

WID_ExpressionParser::Macro::~Macro() = default;

WID_ExpressionParser::WID_ExpressionParser(const QString& text, const MacroMap& macros, bool dark)
    : m_dark(dark)
    , m_text(text)
    , m_macros(&macros)
{ }

WID_ExpressionParser::WID_ExpressionParser(const QString& text, bool dark)
    : m_dark(dark)
    , m_text(text)
{ }

WID_ExpressionParser::~WID_ExpressionParser() = default;

const QString& WID_ExpressionParser::convert()
{
    m_output.clear();
    m_output.reserve(m_text.size());
    Position pos = m_text.constData();
    const Position end = pos + m_text.size();
    ParseContext context { *this };

    const ParserState* state = &writingState;
    while (!state->isFinal()) {
        if (state->isError())
            break;
        state = state->process(pos, end, m_output, context);
    }
    return m_output;
}

std::shared_ptr<const WID_ExpressionParser::Macro> WID_ExpressionParser::findMacro(const QString& name) const
{
    if (!m_macros)
        return nullptr;
    const auto it = m_macros->find(name);
    return it == m_macros->end() ? nullptr : it->second;
}
