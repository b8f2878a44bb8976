// SPDX-License-Identifier: MIT
#include "stylesheet/wid_expressionparser.h"

#include "host/msg_scope.h"
#include "stylesheet/wid_macroindex_p.h"

#include <QApplication>
#include <QHash>

#include <array>
#include <cstring>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

const char moduleName[] = "WID_QStyleSheetPreparser";

// What the states share during one convert(): the parser whose map is
// searched, how deep macro values are nested at the moment, and the macros
// found so far.
//
// A parser whose map is a shared built-in map finds names through that map's
// index and reuses what the style variables expanded to in any earlier
// conversion at the same interface scale. Everything else is remembered for
// one conversion only: a sheet names the same few hundred macros thousands of
// times, and the hash finds them again faster than the ordered map. Keys view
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
        bool unshareable = false;
    };

    // What a built-in computing macro gave for one argument text.
    struct ArgumentResult
    {
        const WID_ExpressionParser::Macro* macro;
        QString arguments;
        QString text;
    };
    // Sheets use a handful of distinct arguments; past this many the rest
    // are computed every time rather than searched for.
    static constexpr std::size_t maxArgumentResults = 64;

    struct Found
    {
        const WID_ExpressionParser::Macro* macro;
        // The macro's slot in the index, or -1 without an index.
        int slot;
    };

    const WID_ExpressionParser& parser;
    const WID_MacroIndex* index = nullptr;
    WID_MacroIndex::Resolutions* resolutions = nullptr;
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
    // Counts the expansions that depend on more than the style and the
    // interface scale (ICON_PATH looks at the disk): a style variable whose
    // expansion counted one is remembered for this conversion only.
    int unshareable = 0;
    QHash<QStringView, const WID_ExpressionParser::Macro*> found = {};
    QHash<const WID_ExpressionParser::Macro*, Expansion> expanded = {};
    std::vector<ArgumentResult> argumentResults = {};

    Found findMacro(QStringView name)
    {
        if (index) {
            const int slot = index->find(name);
            return { slot < 0 ? nullptr : index->entry(slot).macro, slot };
        }
        const auto hit = found.constFind(name);
        if (hit != found.constEnd())
            return { hit.value(), -1 };
        const WID_ExpressionParser::MacroMap* macros = parser.getMacroList();
        if (!macros)
            return { nullptr, -1 };
        const auto it = macros->find(QString::fromRawData(name.data(), name.size()));
        if (it == macros->end() || !it->second)
            return { nullptr, -1 };
        // Keys view the map's own keys, which stay put during convert().
        found.insert(QStringView(it->first), it->second.get());
        return { it->second.get(), -1 };
    }

    // Whether a text that took these levels of nesting may be reused here.
    bool fits(int levels, int argumentLevels) const
    {
        return depth + levels < WID_ExpressionParser::maxNestingDepth
            && argumentDepth + argumentLevels <= WID_ExpressionParser::maxNestingDepth;
    }

    WID_MacroIndex::Kind kind(int slot) const
    {
        return slot < 0 ? WID_MacroIndex::Kind::Variable : index->entry(slot).kind;
    }

    const ArgumentResult* findArgumentResult(
        const WID_ExpressionParser::Macro* macro, QStringView arguments) const
    {
        for (const ArgumentResult& result : argumentResults) {
            if (result.macro != macro || result.arguments.size() != arguments.size())
                continue;
            const QChar* known = result.arguments.constData();
            qsizetype i = 0;
            while (i < arguments.size() && known[i] == arguments[i])
                ++i;
            if (i == arguments.size())
                return &result;
        }
        return nullptr;
    }
};

using Position = const QChar*;

// The text a conversion writes, appended to through a raw pointer: a sheet
// is thousands of short pieces, and QString::append's checks would cost more
// than copying them. The string is sized ahead and cut to its length by
// take().
class Output
{
public:
    explicit Output(qsizetype expected = 0)
    {
        if (expected > 0)
            grow(expected);
    }

    void append(const QChar* text, qsizetype size)
    {
        if (m_capacity - m_size < size)
            grow(m_size + size);
        QChar* to = m_data + m_size;
        m_size += size;
        // Most pieces are a few characters long: copied as two overlapping
        // blocks of fixed size, the longer ones by memcpy.
        if (size >= 4 && size <= 8) {
            copyOverlapping<8>(to, text, size);
        } else if (size > 8 && size <= 16) {
            copyOverlapping<16>(to, text, size);
        } else if (size < 4) {
            for (qsizetype i = 0; i < size; ++i)
                to[i] = text[i];
        } else {
            std::memcpy(to, text, size_t(size) * sizeof(QChar));
        }
    }
    void append(QChar c)
    {
        if (m_size == m_capacity)
            grow(m_size + 1);
        m_data[m_size++] = c;
    }
    Output& operator+=(const QString& text)
    {
        append(text.constData(), text.size());
        return *this;
    }

    qsizetype size() const { return m_size; }
    const QChar* data() const { return m_data; }
    void truncate(qsizetype size) { m_size = qMin(size, m_size); }
    QString mid(qsizetype from) const { return QString(m_data + from, m_size - from); }

    // The text written; the output is empty afterwards.
    QString take()
    {
        m_text.resize(m_size);
        m_data = nullptr;
        m_size = m_capacity = 0;
        return std::move(m_text);
    }

private:
    // Copies size units, bytes / 2 <= size <= bytes, as the first and the
    // last block of bytes.
    template <std::size_t bytes> static void copyOverlapping(QChar* to, const QChar* from, qsizetype size)
    {
        char head[bytes];
        char tail[bytes];
        const qsizetype units = qsizetype(bytes / sizeof(QChar));
        std::memcpy(head, from, bytes);
        std::memcpy(tail, from + size - units, bytes);
        std::memcpy(to, head, bytes);
        std::memcpy(to + size - units, tail, bytes);
    }

    void grow(qsizetype needed)
    {
        m_capacity = qMax(needed, 2 * m_capacity);
        // Only the first m_size characters count; the rest is scratch space.
        m_text.resize(m_capacity);
        m_data = m_text.data();
    }

    QString m_text;
    QChar* m_data = nullptr;
    qsizetype m_size = 0;
    qsizetype m_capacity = 0;
};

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
        Position& pos, Position end, Output& output, ParseContext& context) const = 0;
    virtual bool isError() const { return false; }
    virtual bool isFinal() const { return false; }

protected:
    ~ParserState() = default;
};

class EndState final : public ParserState
{
public:
    const ParserState* process(Position&, Position, Output&, ParseContext&) const override;
    bool isFinal() const override { return true; }
};

class ErrorState final : public ParserState
{
public:
    const ParserState* process(Position&, Position, Output&, ParseContext&) const override;
    bool isError() const override { return true; }
    bool isFinal() const override { return true; }
};

class WritingState final : public ParserState
{
public:
    const ParserState* process(
        Position& pos, Position end, Output& output, ParseContext& context) const override;
};

class MacroState final : public ParserState
{
public:
    const ParserState* process(
        Position& pos, Position end, Output& output, ParseContext& context) const override;

private:
    const ParserState* argumentForm(
        ParseContext::Found found, Position& pos, Position end, Output& output, ParseContext& context) const;
    // Out of line: it runs once per variable and conversion at most, and
    // kept apart it leaves the path of the references met again lean.
    Q_NEVER_INLINE const ParserState* plainForm(
        ParseContext::Found found, Position& pos, Position end, Output& output, ParseContext& context) const;
};

// Skips a comment, then hands back the state it holds.
class CommentState final : public ParserState
{
public:
    explicit constexpr CommentState(const ParserState* next)
        : m_next(next)
    { }
    const ParserState* process(
        Position& pos, Position end, Output& output, ParseContext& context) const override;

private:
    const ParserState* m_next;
};

const EndState endState;
const ErrorState errorState;
const WritingState writingState;
const MacroState macroState;
const CommentState commentState(&writingState);

const ParserState* EndState::process(Position&, Position, Output&, ParseContext&) const
{
    return &endState;
}

const ParserState* ErrorState::process(Position&, Position, Output&, ParseContext&) const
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

// The end of the run of name characters that starts at pos. ASCII names,
// the rule, are tested eight units at a time with SSE2.
Position scanName(Position pos, Position end)
{
    for (;;) {
#if defined(__SSE2__)
        const __m128i zero = _mm_setzero_si128();
        while (end - pos >= 8) {
            const __m128i units = _mm_loadu_si128(reinterpret_cast<const __m128i*>(pos));
            // Unsigned saturation: a unit is in [low, low + span] exactly when
            // (unit - low) saturated down by span is zero.
            const __m128i digit = _mm_cmpeq_epi16(
                _mm_subs_epu16(_mm_sub_epi16(units, _mm_set1_epi16(u'0')), _mm_set1_epi16(9)), zero);
            const __m128i letter = _mm_cmpeq_epi16(
                _mm_subs_epu16(_mm_sub_epi16(_mm_or_si128(units, _mm_set1_epi16(0x20)), _mm_set1_epi16(u'a')),
                    _mm_set1_epi16(25)),
                zero);
            const __m128i underscore = _mm_cmpeq_epi16(units, _mm_set1_epi16(u'_'));
            const int mask = _mm_movemask_epi8(_mm_or_si128(_mm_or_si128(digit, letter), underscore));
            if (mask != 0xffff) {
                pos += qCountTrailingZeroBits(uint(~mask & 0xffff)) / 2;
                break;
            }
            pos += 8;
        }
#endif
        while (pos != end && pos->unicode() < 128 && isNameCharacter(*pos))
            ++pos;
        if (pos == end || pos->unicode() < 128 || !pos->isLetterOrNumber())
            return pos;
        ++pos; // a letter or digit outside ASCII
    }
}

bool startsReference(Position pos, Position end)
{
    return *pos == QLatin1Char('$') && pos + 1 != end && pos[1] == QLatin1Char('[');
}

bool startsComment(Position pos, Position end)
{
    return *pos == QLatin1Char('/') && pos + 1 != end && pos[1] == QLatin1Char('*');
}

// QChar::isSpace(), with printable ASCII, nearly every character met here,
// settled by one comparison.
bool isSpace(QChar c)
{
    const char16_t unit = c.unicode();
    if (unit > u' ')
        return unit > 127 && c.isSpace();
    return unit == u' ' || char16_t(unit - 9) <= 4;
}

void skipWhitespace(Position& pos, Position end)
{
    while (pos != end && isSpace(*pos))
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
    Output buffer;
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
                return buffer.take();
            }
            pos += 2;
            ++context.argumentDepth;
            context.deepestArguments = qMax(context.deepestArguments, context.argumentDepth);
            const ParserState* state = macroState.process(pos, end, buffer, context);
            --context.argumentDepth;
            if (state->isFinal() || state->isError()) {
                pos = end;
                return buffer.take();
            }
            runStart = pos;
            if (pos == end)
                return buffer.take();
            // The character right after a nested reference is not tested for
            // the start of another reference.
        }
        if (startsComment(pos, end)) {
            buffer.append(runStart, pos - runStart);
            ++pos;
            if (!skipComment(pos, end))
                return buffer.take();
            runStart = pos;
        } else if (*pos == QLatin1Char(')')) {
            buffer.append(runStart, pos - runStart);
            ++pos;
            return buffer.take();
        } else {
            ++pos;
        }
    }
    buffer.append(runStart, pos - runStart);
    return buffer.take();
}

// Expands the references in a macro's result text into target. Comments are
// not recognised here. Returns the error state on failure, else null.
const ParserState* expandNested(
    const QString& text, Output& target, ParseContext& context, const QString& macroName)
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

const ParserState* WritingState::process(
    Position& pos, Position end, Output& output, ParseContext& context) const
{
    // Plain text is copied in runs, found several characters at a time. A
    // reference goes to MacroState at once, and when that hands back a
    // WritingState, this one goes on with the next run.
    Position runStart = pos;
    while (pos != end) {
        pos = findDollarOrSlash(pos, end);
        if (pos == end)
            break;
        if (startsReference(pos, end)) {
            output.append(runStart, pos - runStart);
            pos += 2;
            const ParserState* next = macroState.process(pos, end, output, context);
            if (next != &writingState)
                return next;
            runStart = pos;
            continue;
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

const ParserState* CommentState::process(Position& pos, Position end, Output&, ParseContext&) const
{
    if (skipComment(pos, end))
        return m_next;
    return &endState;
}

const ParserState* MacroState::process(
    Position& pos, Position end, Output& output, ParseContext& context) const
{
    skipWhitespace(pos, end);
    const Position nameStart = pos;
    pos = scanName(pos, end);
    const QStringView name(nameStart, pos - nameStart);

    if (name.isEmpty()) {
        reportWarning(context, "Invalid or absent macro name");
        skipPastClosingBracket(pos, end);
        return &writingState;
    }

    const ParseContext::Found found = context.findMacro(name);
    if (!found.macro) {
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
        return argumentForm(found, pos, end, output, context);
    if (pos != end && *pos == QLatin1Char(']')) {
        // The common case first: a built-in style variable expanded before.
        if (found.slot >= 0 && context.resolutions) {
            const WID_MacroIndex::Resolved* known = context.resolutions->find(found.slot);
            if (known && context.fits(known->levels, known->argumentLevels)) {
                ++pos;
                output.append(known->text, known->size);
                skipWhitespace(pos, end);
                return &writingState;
            }
        }
        return plainForm(found, pos, end, output, context);
    }
    return &errorState;
}

// The end of an argument text that holds no reference and no comment: the
// first ')' from pos on. Null when a reference or comment comes first or
// nothing closes the arguments.
Position plainArgumentsEnd(Position pos, Position end)
{
    for (; pos != end; ++pos) {
        if (*pos == QLatin1Char(')'))
            return pos;
        if (startsReference(pos, end) || startsComment(pos, end))
            return nullptr;
    }
    return nullptr;
}

// After the arguments: the ']' that closes the reference, or a warning about
// whatever stands before it.
const ParserState* closeArgumentForm(Position& pos, Position end, ParseContext& context)
{
    skipWhitespace(pos, end);
    if (pos != end && *pos == QLatin1Char(']')) {
        ++pos;
    } else {
        skipPastClosingBracket(pos, end);
        reportWarning(context, "Ignoring text following the macro until the closing \"]\"");
    }
    return &writingState;
}

const ParserState* reportUnfinished(ParseContext& context)
{
    ++context.messages;
    MSG_Scope scope(moduleName, QApplication::tr("Unfinished macro"), MSG_Scope::Log);
    return &errorState;
}

const ParserState* MacroState::argumentForm(
    ParseContext::Found found, Position& pos, Position end, Output& output, ParseContext& context) const
{
    const WID_ExpressionParser::Macro& macro = *found.macro;
    const WID_MacroIndex::Kind kind = context.kind(found.slot);
    // DPI_SCALE and ICON_PATH of a built-in map give the same text for the
    // same arguments within one conversion: the interface scale, the screen
    // and the icon folders do not change while a sheet is expanded.
    const bool computing = kind != WID_MacroIndex::Kind::Variable;
    if (kind == WID_MacroIndex::Kind::IconPath)
        ++context.unshareable;
    ++pos;
    if (computing) {
        if (const Position close = plainArgumentsEnd(pos, end)) {
            const QStringView arguments(pos, close - pos);
            if (const ParseContext::ArgumentResult* known = context.findArgumentResult(&macro, arguments)) {
                pos = close + 1;
                if (pos == end) {
                    output.append(arguments.data(), arguments.size());
                    return reportUnfinished(context);
                }
                output.append(known->text.constData(), known->text.size());
                return closeArgumentForm(pos, end, context);
            }
        }
    }

    const QString arguments = scanArguments(pos, end, context);
    if (context.stopped) {
        output += arguments;
        return &errorState;
    }
    if (pos == end) {
        output += arguments;
        return reportUnfinished(context);
    }

    const int messages = context.messages;
    QString result;
    if (!macro.expand(arguments, result)) {
        ++pos;
        output += scanArguments(pos, end, context);
        return &errorState;
    }

    if (const ParserState* error = expandNested(result, output, context, macro.name()))
        return error;

    // Only a plain result is kept (its nested expansion copied it as it is),
    // and ICON_PATH's only when it named a file: an empty one comes with a
    // message that every reference reports.
    if (computing && context.messages == messages
        && context.argumentResults.size() < ParseContext::maxArgumentResults
        && !result.contains(QLatin1String("$["))
        && (kind != WID_MacroIndex::Kind::IconPath || !result.isEmpty()))
        context.argumentResults.push_back({ &macro, arguments, result });

    return closeArgumentForm(pos, end, context);
}

const ParserState* MacroState::plainForm(
    ParseContext::Found found, Position& pos, Position end, Output& output, ParseContext& context) const
{
    const WID_ExpressionParser::Macro& macro = *found.macro;
    ++pos;
    // Macros are immutable, so a reference without arguments expands to the
    // same text every time: a sheet names the same variables thousands of
    // times, and their values' own references need expanding only once. A
    // built-in style variable's text is kept for every later conversion at
    // the same interface scale, unless it depends on the icon folders; any
    // other text for this conversion. An expansion that reported a message is
    // done again, so that every occurrence reports it, and so is one that
    // would now nest too deep.
    // (MacroState::process looked at the shared texts already.)
    const auto known = context.expanded.constFind(&macro);
    if (known != context.expanded.constEnd() && context.fits(known->levels, known->argumentLevels)) {
        output.append(known->text.constData(), known->text.size());
        if (known->unshareable)
            ++context.unshareable;
        skipWhitespace(pos, end);
        return &writingState;
    }

    if (context.kind(found.slot) == WID_MacroIndex::Kind::IconPath)
        ++context.unshareable;
    QString result;
    if (!macro.expand(QString(), result)) {
        if (pos != end)
            ++pos;
        return &errorState;
    }

    const qsizetype before = output.size();
    const int messages = context.messages;
    const int unshareable = context.unshareable;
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
    if (context.messages == messages) {
        const bool shared = context.unshareable == unshareable;
        if (shared && found.slot >= 0 && context.resolutions)
            context.resolutions->publish(
                found.slot, output.data() + before, output.size() - before, levels, argumentLevels);
        else
            context.expanded.insert(&macro, { output.mid(before), levels, argumentLevels, !shared });
    }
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
    // Expanded sheets are mostly a little longer than their source.
    Output output(m_text.size() + m_text.size() / 4 + 16);
    Position pos = m_text.constData();
    const Position end = pos + m_text.size();
    ParseContext context { *this };
    std::shared_ptr<WID_MacroIndex::Resolutions> resolutions;
    context.index = WID_MacroIndex::forMap(m_macros);
    if (context.index) {
        resolutions = context.index->resolutions();
        context.resolutions = resolutions.get();
    }

    const ParserState* state = &writingState;
    while (!state->isFinal()) {
        if (state->isError())
            break;
        state = state->process(pos, end, output, context);
    }
    m_output = output.take();
    return m_output;
}

std::shared_ptr<const WID_ExpressionParser::Macro> WID_ExpressionParser::findMacro(const QString& name) const
{
    if (!m_macros)
        return nullptr;
    const auto it = m_macros->find(name);
    return it == m_macros->end() ? nullptr : it->second;
}
