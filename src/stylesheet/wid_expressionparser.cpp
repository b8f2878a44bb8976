#include "stylesheet/wid_expressionparser.h"

#include "host/msg_scope.h"

#include <QApplication>
#include <QHash>

#include <atomic>

namespace {

const char moduleName[] = "WID_QStyleSheetPreparser";

void reportWarning(const char* text)
{
    MSG_Scope scope(moduleName, text, MSG_Scope::Log, ErrorCode::None);
}

// What the states share during one convert(): the parser whose map is
// searched, how deep macro values are nested at the moment, and the macros
// found so far. A sheet names the same few hundred macros thousands of
// times; the hash finds them again faster than the ordered map. Keys view
// the map's own keys, and the map stays unchanged during convert().
struct ParseContext
{
    const WID_ExpressionParser& parser;
    int depth = 0;
    QHash<QStringView, const WID_ExpressionParser::Macro*> found = {};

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
        found.insert(QStringView(it->first), it->second.get());
        return it->second.get();
    }
};

using Position = const QChar*;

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

    // Never destroyed, so that a conversion run by a static destructor at
    // exit still finds it; it holds at most a few hundred bytes.
    static StatePool& instance()
    {
        static StatePool* const pool = new StatePool;
        return *pool;
    }

private:
    static constexpr int capacity = 64;
    std::atomic<bool> m_busy{false};
    void* m_blocks[capacity] = {};
    int m_count = 0;
};

class ParserState
{
public:
    static void* operator new(std::size_t size)
    {
        Q_ASSERT(size <= StatePool::blockSize);
        Q_UNUSED(size);
        return StatePool::instance().take();
    }
    static void operator delete(void* block) { StatePool::instance().give(block); }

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
        MSG_Scope scope(moduleName,
                        QStringLiteral("Macro nesting deeper than %1 levels at \"%2\"; does a macro refer to itself?")
                            .arg(WID_ExpressionParser::maxNestingDepth)
                            .arg(macroName),
                        MSG_Scope::Log);
        return std::make_unique<ErrorState>();
    }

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
    // Plain text is copied in runs: the next '$', and a '/' before it, are
    // found with Qt's vectorised character search rather than a character
    // at a time.
    const Position runStart = pos;
    while (pos != end) {
        const qsizetype dollar = QStringView(pos, end).indexOf(u'$');
        const Position dollarPos = dollar < 0 ? end : pos + dollar;
        const qsizetype slash = QStringView(pos, dollarPos).indexOf(u'/');
        pos = slash < 0 ? dollarPos : pos + slash;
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
    while (pos != end && (pos->isLetterOrNumber() || *pos == QLatin1Char('_')))
        ++pos;
    const QStringView name(nameStart, pos - nameStart);

    if (name.isEmpty()) {
        reportWarning("Invalid or absent macro name");
        skipPastClosingBracket(pos, end);
        return std::make_unique<WritingState>();
    }

    const WID_ExpressionParser::Macro* macro = context.findMacro(name);
    if (!macro) {
        reportWarning("Undefined macro name");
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
        reportWarning("Ignoring text following the macro until the closing \"]\"");
    }
    return std::make_unique<WritingState>();
}

std::unique_ptr<ParserState> MacroState::plainForm(const WID_ExpressionParser::Macro& macro, Position& pos,
                                                   Position end, QString& output, ParseContext& context)
{
    ++pos;
    QString result;
    if (!macro.expand(QString(), result)) {
        if (pos != end)
            ++pos;
        return std::make_unique<ErrorState>();
    }

    // A failed nested expansion appends nothing: take back what it wrote.
    const qsizetype before = output.size();
    if (std::unique_ptr<ParserState> error = expandNested(result, output, context, macro.name())) {
        output.truncate(before);
        return error;
    }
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
