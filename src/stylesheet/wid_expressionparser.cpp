#include "stylesheet/wid_expressionparser.h"

#include "host/msg_scope.h"

#include <QApplication>
#include <QHash>

#include <array>
#include <atomic>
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
    };

    const WID_ExpressionParser& parser;
    int depth = 0;
    // The deepest nesting reached so far and the messages reported so far:
    // an expansion that reported something is not reused.
    int deepest = 0;
    int messages = 0;
    QHash<QStringView, const WID_ExpressionParser::Macro*> found = {};
    QHash<const WID_ExpressionParser::Macro*, Expansion> expanded = {};

    // The last macro found for each value of a cheap hash of its name, in
    // front of the hash table.
    struct RecentMacro
    {
        QStringView name;
        const WID_ExpressionParser::Macro* macro = nullptr;
    };
    std::array<RecentMacro, 512> recent = {};

    // nameHash is any hash of the name's characters (see MacroState::process).
    const WID_ExpressionParser::Macro* findMacro(QStringView name, std::size_t nameHash)
    {
        RecentMacro& slot = recent[nameHash % recent.size()];
        if (slot.macro && slot.name.size() == name.size()
            && std::memcmp(slot.name.data(), name.data(), std::size_t(name.size()) * sizeof(QChar)) == 0) {
            return slot.macro;
        }
        const auto hit = found.constFind(name);
        if (hit != found.constEnd()) {
            slot = {hit.key(), hit.value()};
            return hit.value();
        }
        const WID_ExpressionParser::MacroMap* macros = parser.getMacroList();
        if (!macros)
            return nullptr;
        const auto it = macros->find(QString::fromRawData(name.data(), name.size()));
        if (it == macros->end() || !it->second)
            return nullptr;
        // Keys view the map's own keys, which stay put during convert().
        found.insert(QStringView(it->first), it->second.get());
        slot = {QStringView(it->first), it->second.get()};
        return it->second.get();
    }
};

using Position = const QChar*;

void reportWarning(ParseContext& context, const char* text)
{
    ++context.messages;
    MSG_Scope scope(moduleName, text, MSG_Scope::Log, ErrorCode::None);
}

// Every step of a conversion allocates its next state, two or three per
// reference; the blocks are kept in a small pool instead of going back to
// the heap each time. All states fit one block size. Parsers may run on
// several threads: a thread that finds the pool busy uses the heap.
class StatePool
{
public:
    static constexpr std::size_t blockSize = 2 * sizeof(void*);

    void* take()
    {
        void* block = nullptr;
        if (!m_busy.exchange(true, std::memory_order_acquire)) {
            if (m_count)
                block = m_blocks[--m_count];
            m_busy.store(false, std::memory_order_release);
        }
        return block ? block : ::operator new(blockSize);
    }

    void give(void* block)
    {
        if (!m_busy.exchange(true, std::memory_order_acquire)) {
            const bool kept = m_count < capacity;
            if (kept)
                m_blocks[m_count++] = block;
            m_busy.store(false, std::memory_order_release);
            if (kept)
                return;
        }
        ::operator delete(block);
    }

private:
    static constexpr int capacity = 64;
    std::atomic<bool> m_busy{false};
    void* m_blocks[capacity] = {};
    int m_count = 0;
};

// Constant-initialised and trivially destructible: usable from any static
// constructor or destructor. The blocks it holds at exit are not freed.
StatePool statePool;

class ParserState
{
public:
    static void* operator new(std::size_t size)
    {
        Q_ASSERT(size <= StatePool::blockSize);
        Q_UNUSED(size);
        return statePool.take();
    }
    static void operator delete(void* block) { statePool.give(block); }

    virtual ~ParserState() = default;
    virtual std::unique_ptr<ParserState> process(Position& pos, Position end, QString& output,
                                                 ParseContext& context) = 0;
    virtual bool isError() const { return false; }
    virtual bool isFinal() const { return false; }
};

class EndState final : public ParserState
{
public:
    std::unique_ptr<ParserState> process(Position&, Position, QString&, ParseContext&) override
    {
        return std::make_unique<EndState>();
    }
    bool isFinal() const override { return true; }
};

class ErrorState final : public ParserState
{
public:
    std::unique_ptr<ParserState> process(Position&, Position, QString&, ParseContext&) override
    {
        return std::make_unique<ErrorState>();
    }
    bool isError() const override { return true; }
    bool isFinal() const override { return true; }
};

class WritingState final : public ParserState
{
public:
    std::unique_ptr<ParserState> process(Position& pos, Position end, QString& output,
                                         ParseContext& context) override;
};

class MacroState final : public ParserState
{
public:
    std::unique_ptr<ParserState> process(Position& pos, Position end, QString& output,
                                         ParseContext& context) override;

private:
    std::unique_ptr<ParserState> argumentForm(const WID_ExpressionParser::Macro& macro, Position& pos,
                                              Position end, QString& output, ParseContext& context);
    std::unique_ptr<ParserState> plainForm(const WID_ExpressionParser::Macro& macro, Position& pos,
                                           Position end, QString& output, ParseContext& context);
};

class CommentState final : public ParserState
{
public:
    explicit CommentState(std::unique_ptr<ParserState> next)
        : m_next(std::move(next))
    {
    }
    std::unique_ptr<ParserState> process(Position& pos, Position end, QString& output,
                                         ParseContext& context) override;

private:
    std::unique_ptr<ParserState> m_next;
};

static_assert(sizeof(CommentState) <= StatePool::blockSize && sizeof(WritingState) <= StatePool::blockSize
                  && sizeof(MacroState) <= StatePool::blockSize && sizeof(EndState) <= StatePool::blockSize
                  && sizeof(ErrorState) <= StatePool::blockSize,
              "every parser state must fit a pool block");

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
            pos += 2;
            const std::unique_ptr<ParserState> state = MacroState().process(pos, end, buffer, context);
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
std::unique_ptr<ParserState> expandNested(const QString& text, QString& target, ParseContext& context,
                                          const QString& macroName)
{
    if (context.depth >= WID_ExpressionParser::maxNestingDepth) {
        ++context.messages;
        MSG_Scope scope(moduleName,
                        QStringLiteral("Macro nesting deeper than %1 levels at \"%2\"; does a macro refer to itself?")
                            .arg(WID_ExpressionParser::maxNestingDepth)
                            .arg(macroName),
                        MSG_Scope::Log);
        return std::make_unique<ErrorState>();
    }

    context.deepest = qMax(context.deepest, context.depth);
    ++context.depth;
    std::unique_ptr<ParserState> result;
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
        std::unique_ptr<ParserState> state = MacroState().process(pos, end, target, context);
        if (state->isError()) {
            result = std::move(state);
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

std::unique_ptr<ParserState> WritingState::process(Position& pos, Position end, QString& output, ParseContext&)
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
            return std::make_unique<MacroState>();
        }
        if (startsComment(pos, end)) {
            output.append(runStart, pos - runStart);
            ++pos;
            return std::make_unique<CommentState>(std::make_unique<WritingState>());
        }
        ++pos;
    }
    output.append(runStart, pos - runStart);
    return std::make_unique<EndState>();
}

std::unique_ptr<ParserState> CommentState::process(Position& pos, Position end, QString&, ParseContext&)
{
    if (skipComment(pos, end))
        return std::move(m_next);
    return std::make_unique<EndState>();
}

std::unique_ptr<ParserState> MacroState::process(Position& pos, Position end, QString& output,
                                                 ParseContext& context)
{
    skipWhitespace(pos, end);
    const Position nameStart = pos;
    std::size_t nameHash = 0;
    while (pos != end && isNameCharacter(*pos)) {
        nameHash = nameHash * 31 + pos->unicode();
        ++pos;
    }
    const QStringView name(nameStart, pos - nameStart);

    if (name.isEmpty()) {
        reportWarning(context, "Invalid or absent macro name");
        skipPastClosingBracket(pos, end);
        return std::make_unique<WritingState>();
    }

    const WID_ExpressionParser::Macro* macro = context.findMacro(name, nameHash);
    if (!macro) {
        reportWarning(context, "Undefined macro name");
        if (pos != end)
            ++pos;
        output += scanArguments(pos, end, context);
        skipPastClosingBracket(pos, end);
        return std::make_unique<WritingState>();
    }

    skipWhitespace(pos, end);
    if (pos != end && *pos == QLatin1Char('('))
        return argumentForm(*macro, pos, end, output, context);
    if (pos != end && *pos == QLatin1Char(']'))
        return plainForm(*macro, pos, end, output, context);
    return std::make_unique<ErrorState>();
}

std::unique_ptr<ParserState> MacroState::argumentForm(const WID_ExpressionParser::Macro& macro, Position& pos,
                                                      Position end, QString& output, ParseContext& context)
{
    ++pos;
    const QString arguments = scanArguments(pos, end, context);
    if (pos == end) {
        output += arguments;
        ++context.messages;
        MSG_Scope scope(moduleName, QApplication::tr("Unfinished macro"), MSG_Scope::Log);
        return std::make_unique<ErrorState>();
    }

    QString result;
    if (!macro.expand(arguments, result)) {
        ++pos;
        output += scanArguments(pos, end, context);
        return std::make_unique<ErrorState>();
    }

    if (std::unique_ptr<ParserState> error = expandNested(result, output, context, macro.name()))
        return error;

    skipWhitespace(pos, end);
    if (pos != end && *pos == QLatin1Char(']')) {
        ++pos;
    } else {
        skipPastClosingBracket(pos, end);
        reportWarning(context, "Ignoring text following the macro until the closing \"]\"");
    }
    return std::make_unique<WritingState>();
}

std::unique_ptr<ParserState> MacroState::plainForm(const WID_ExpressionParser::Macro& macro, Position& pos,
                                                   Position end, QString& output, ParseContext& context)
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
        && context.depth + known->levels < WID_ExpressionParser::maxNestingDepth) {
        output.append(known->text.constData(), known->text.size());
        skipWhitespace(pos, end);
        return std::make_unique<WritingState>();
    }

    QString result;
    if (!macro.expand(QString(), result)) {
        if (pos != end)
            ++pos;
        return std::make_unique<ErrorState>();
    }

    const qsizetype before = output.size();
    const int messages = context.messages;
    const int deepest = context.deepest;
    context.deepest = context.depth;
    std::unique_ptr<ParserState> error = expandNested(result, output, context, macro.name());
    const int levels = context.deepest - context.depth;
    context.deepest = qMax(deepest, context.deepest);
    if (error) {
        // A failed nested expansion appends nothing: take back what it wrote.
        output.truncate(before);
        return error;
    }
    if (context.messages == messages)
        context.expanded.insert(&macro, {output.mid(before), levels});
    skipWhitespace(pos, end);
    return std::make_unique<WritingState>();
}

} // namespace

WID_ExpressionParser::Macro::Macro(const QString& name)
    : m_name(name)
{
}

WID_ExpressionParser::Macro::Macro(const Macro& other)
    : std::enable_shared_from_this<Macro>()
    , m_name(other.m_name)
{
}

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
{
}

WID_ExpressionParser::WID_ExpressionParser(const QString& text, bool dark)
    : m_dark(dark)
    , m_text(text)
{
}

WID_ExpressionParser::~WID_ExpressionParser() = default;

const QString& WID_ExpressionParser::convert()
{
    m_output.clear();
    m_output.reserve(m_text.size());
    Position pos = m_text.constData();
    const Position end = pos + m_text.size();
    ParseContext context{*this};

    std::unique_ptr<ParserState> state = std::make_unique<WritingState>();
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
