// SPDX-License-Identifier: MIT
#include "sheettrace.h"

#include "icons/wid_iconmanager.h"

#include <QFileInfo>

#include <algorithm>

namespace {

// Uses the library's own nesting bound, so the trace stops at the same depth as the real
// expansion.
constexpr int maxDepth = WID_ExpressionParser::maxNestingDepth;

// Letters, digits and underscore make up a macro name; the name ends at the first other character.
bool isNameCharacter(QChar c)
{
    return c.isLetterOrNumber() || c == QLatin1Char('_');
}

// The caller guarantees pos < text.size(); the second character is bounds-checked here.
bool startsReference(const QString& text, int pos)
{
    return text.at(pos) == QLatin1Char('$') && pos + 1 < text.size() && text.at(pos + 1) == QLatin1Char('[');
}

bool startsComment(const QString& text, int pos)
{
    return text.at(pos) == QLatin1Char('/') && pos + 1 < text.size() && text.at(pos + 1) == QLatin1Char('*');
}

void skipWhitespace(const QString& text, int& pos)
{
    while (pos < text.size() && text.at(pos).isSpace())
        ++pos;
}

// Leaves pos just past the first ']' at or after pos, or at the end of the text when there is
// none.
void skipPastClosingBracket(const QString& text, int& pos)
{
    while (pos < text.size() && text.at(pos) != QLatin1Char(']'))
        ++pos;
    if (pos < text.size())
        ++pos;
}

// pos on the '*' of "/*"; false when the comment is not closed.
bool skipComment(const QString& text, int& pos)
{
    while (pos < text.size()) {
        if (text.at(pos) == QLatin1Char('*') && pos + 1 < text.size()
            && text.at(pos + 1) == QLatin1Char('/')) {
            pos += 2;
            return true;
        }
        ++pos;
    }
    return false;
}

// Characters that make one token with their neighbours in a style sheet:
// "3px" "solid", "#fff", "1.5em", "-2px", "100%".
bool isTokenCharacter(QChar c)
{
    return c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('-') || c == QLatin1Char('#')
        || c == QLatin1Char('.') || c == QLatin1Char('%');
}

// Grows the span up to 20 token characters on each side of the seam, to show the joined token:
// output "3pxsolid" with the seam at 3 gives "3pxsolid".
QString tokenAround(const QString& text, int seam)
{
    int start = seam;
    while (start > 0 && seam - start < 20 && isTokenCharacter(text.at(start - 1)))
        --start;
    int end = seam;
    while (end < text.size() && end - seam < 20 && isTokenCharacter(text.at(end)))
        ++end;
    return text.mid(start, end - start);
}

bool isResourcePath(const QString& name)
{
    return name.startsWith(QLatin1String(":/")) || name.startsWith(QLatin1String("qrc:"));
}

} // namespace

// The parser is held by reference and must outlive the trace, since macros are looked up in it
// during run().
SheetTrace::SheetTrace(
    const WID_ExpressionParser& parser, const QString& fileName, const QString& text, Options options)
    : m_parser(parser)
    , m_fileName(fileName)
    , m_text(text)
    , m_options(options)
{ }

// Inside a macro value the message names that macro, and place() moves the finding to the input's
// reference.
void SheetTrace::report(Severity severity, const Origin& origin, int at, const QString& message)
{
    QString text = message;
    if (!origin.valueOf.isEmpty())
        text += QStringLiteral(" (in the value of %1)").arg(origin.valueOf);
    m_findings.add(severity, m_fileName, place(origin, at), text);
}

// The count lets plainForm tell whether an expansion raised a library message, which decides
// whether it may be cached.
void SheetTrace::libraryMessage(Severity severity, const Origin& origin, int at, const QString& message)
{
    ++m_messages;
    report(severity, origin, at, message);
}

// upper_bound finds the first segment that starts after outputOffset, and the one before it holds
// the offset. With segments {0,0,copied}, {5,5,reference} and {12,9,copied}, output 14 gives 9 + 2
// = 11 and output 7 gives 5. Offsets before every segment give 0.
int SheetTrace::inputOffset(int outputOffset) const
{
    const auto next = std::upper_bound(m_segments.begin(), m_segments.end(), outputOffset,
        [](int offset, const Segment& segment) { return offset < segment.output; });
    if (next == m_segments.begin())
        return 0;
    const Segment& segment = *(next - 1);
    return segment.copied ? segment.input + (outputOffset - segment.output) : segment.input;
}

// Only the output, segments and seams are reset here.
void SheetTrace::run()
{
    m_output.clear();
    m_segments.clear();
    m_seams.clear();
    // The default Origin reports each finding at its own input offset.
    const Origin input;
    const int end = m_text.size();
    int pos = 0;
    int runStart = 0;
    QChar quote;
    // Copies the pending input run [runStart, upTo) as a one-to-one segment; an empty run adds no
    // segment.
    const auto flush = [&](int upTo) {
        if (upTo > runStart) {
            m_segments.push_back({ int(m_output.size()), runStart, true });
            m_output.append(m_text.constData() + runStart, upTo - runStart);
        }
    };

    while (pos < end) {
        const QChar c = m_text.at(pos);
        if (startsReference(m_text, pos)) {
            flush(pos);
            if (!quote.isNull())
                report(Severity::Warning, input, pos,
                    QStringLiteral("'$[' inside a quoted string is expanded as a macro reference"));
            const int referenceStart = pos;
            // The reference's whole expansion maps back to its "$[", whatever length it produces.
            m_segments.push_back({ int(m_output.size()), referenceStart, false });
            pos += 2;
            // After an error runStart = end, so the final flush copies nothing and the rest of the
            // input is left out of the output.
            if (reference(m_text, pos, m_output, input, referenceStart) == Next::Error) {
                m_stoppedWithError = true;
                runStart = end;
                break;
            }
            runStart = pos;
            continue;
        }
        // A comment is dropped from the output; the seam records where the text on its two sides
        // now meets.
        if (startsComment(m_text, pos)) {
            flush(pos);
            const int commentStart = pos;
            if (!quote.isNull())
                report(Severity::Warning, input, pos,
                    QStringLiteral(
                        "'/*' inside a quoted string starts a comment: the text up to the next '*/' "
                        "is removed"));
            ++pos;
            if (!skipComment(m_text, pos)) {
                report(Severity::Warning, input, commentStart,
                    QStringLiteral("comment is not closed; the rest of the text is dropped"));
                runStart = end;
                break;
            }
            m_seams.push_back(
                { int(m_output.size()), input, commentStart, QStringLiteral("removing this comment") });
            runStart = pos;
            continue;
        }
        // Quoted strings, only to warn about what expansion does inside them.
        if (quote.isNull()) {
            if (c == QLatin1Char('"') || c == QLatin1Char('\''))
                quote = c;
        } else if (c == QLatin1Char('\\')) {
            ++pos;
        } else if (c == quote || c == QLatin1Char('\n')) {
            quote = QChar();
        }
        ++pos;
    }
    // A backslash as the last character moves pos to end + 1, hence the min.
    flush(std::min(pos, end));

    for (const Seam& seam : m_seams) {
        // A seam at the very start or end of the output has no neighbour on one side, so nothing
        // can join there.
        if (seam.output <= 0 || seam.output >= m_output.size())
            continue;
        if (isTokenCharacter(m_output.at(seam.output - 1)) && isTokenCharacter(m_output.at(seam.output)))
            report(Severity::Warning, seam.origin, seam.at,
                QStringLiteral("%1 joins two tokens into '%2'")
                    .arg(seam.what, tokenAround(m_output, seam.output)));
    }
}

// pos enters just after "$[". Each finding about the reference, including those from its
// arguments' checks, uses referenceStart.
SheetTrace::Next SheetTrace::reference(
    const QString& text, int& pos, QString& out, const Origin& origin, int referenceStart)
{
    const int end = text.size();
    skipWhitespace(text, pos);
    const int nameStart = pos;
    while (pos < end && isNameCharacter(text.at(pos)))
        ++pos;
    const QString name = text.mid(nameStart, pos - nameStart);
    const int at = referenceStart;

    // An empty name writes nothing and resumes after the next ']'.
    if (name.isEmpty()) {
        libraryMessage(Severity::Warning, origin, at, QStringLiteral("Invalid or absent macro name"));
        skipPastClosingBracket(text, pos);
        return Next::Writing;
    }

    // The shared_ptr keeps the macro alive while its value is expanded.
    const std::shared_ptr<const WID_ExpressionParser::Macro> macro = m_parser.findMacro(name);
    // For an unknown name the character after it is skipped, then the argument text up to ')' is
    // written to the output with its references expanded.
    if (!macro) {
        libraryMessage(Severity::Warning, origin, at, QStringLiteral("Undefined macro name '%1'").arg(name));
        if (pos != end)
            ++pos;
        out += scanArguments(text, pos, origin);
        if (m_stopped)
            return Next::Error;
        skipPastClosingBracket(text, pos);
        return Next::Writing;
    }

    // Blanks may stand between the name and its '(' or ']'.
    skipWhitespace(text, pos);
    if (pos < end && text.at(pos) == QLatin1Char('('))
        return argumentForm(*macro, text, pos, out, origin, at);
    if (pos < end && text.at(pos) == QLatin1Char(']'))
        return plainForm(*macro, text, pos, out, origin, at);
    report(Severity::Error, origin, at,
        pos < end
            ? QStringLiteral("'%1' is followed by neither '(' nor ']'; the expansion stops here").arg(name)
            : QStringLiteral("the text ends inside the reference to '%1'; the expansion stops here")
                  .arg(name));
    return Next::Error;
}

// Collects argument text up to the first ')' outside nested references, removing comments and
// writing the expansions of nested references into the buffer. It also returns at the end of the
// text or at an unclosed comment, with pos at end.
QString SheetTrace::scanArguments(const QString& text, int& pos, const Origin& origin)
{
    QString buffer;
    const int end = text.size();
    while (pos < end) {
        if (startsReference(text, pos)) {
            // m_stopped is only ever set, never cleared, so once the argument depth limit is hit
            // every caller in the chain returns Error.
            if (m_argumentDepth >= maxDepth) {
                ++m_messages;
                m_stopped = true;
                report(Severity::Error, origin, pos,
                    QStringLiteral("Macro references nested deeper than %1 levels inside arguments; the "
                                   "expansion stops here")
                        .arg(maxDepth));
                pos = end;
                return buffer;
            }
            const int referenceStart = pos;
            pos += 2;
            ++m_argumentDepth;
            // Records the deepest argument level reached, which plainForm uses to decide whether a
            // cached value may be reused.
            m_deepestArguments = std::max(m_deepestArguments, m_argumentDepth);
            const Next next = reference(text, pos, buffer, origin, referenceStart);
            --m_argumentDepth;
            if (next == Next::Error) {
                pos = end;
                return buffer;
            }
            if (pos == end)
                return buffer;
        }
        if (startsComment(text, pos)) {
            ++pos;
            if (!skipComment(text, pos))
                return buffer;
        } else if (text.at(pos) == QLatin1Char(')')) {
            ++pos;
            return buffer;
        } else {
            buffer += text.at(pos);
            ++pos;
        }
    }
    return buffer;
}

SheetTrace::Next SheetTrace::argumentForm(const WID_ExpressionParser::Macro& macro, const QString& text,
    int& pos, QString& out, const Origin& origin, int at)
{
    const int end = text.size();
    ++pos;
    const QString arguments = scanArguments(text, pos, origin);
    if (m_stopped) {
        out += arguments;
        return Next::Error;
    }
    // pos at end means the text ran out before the reference could close, even when the ')' was
    // found.
    if (pos == end) {
        out += arguments;
        libraryMessage(Severity::Error, origin, at,
            QStringLiteral("Unfinished macro: no ']' closes the reference to '%1'; the expansion stops "
                           "here")
                .arg(macro.name()));
        return Next::Error;
    }

    // These checks assume the built-in meaning, so they are skipped when the macro was replaced.
    if (macro.name() == QLatin1String("DPI_SCALE") && m_options.builtinDpiScale)
        checkDpiScale(arguments, origin, at);
    if (macro.name() == QLatin1String("ICON_PATH") && m_options.builtinIconPath)
        checkIconPath(arguments, origin, at);

    QString result;
    if (!macro.expand(arguments, result)) {
        ++pos;
        out += scanArguments(text, pos, origin);
        report(Severity::Error, origin, at,
            QStringLiteral("macro '%1' failed for the arguments '%2'; the expansion stops here")
                .arg(macro.name(), arguments));
        return Next::Error;
    }

    // A macro's result may itself contain references, which are expanded one level deeper into the
    // same output.
    if (expandNested(result, out, macro.name(), origin, at) == Next::Error)
        return Next::Error;

    // Text between ')' and ']' is dropped with the library's warning.
    skipWhitespace(text, pos);
    if (pos < end && text.at(pos) == QLatin1Char(']')) {
        ++pos;
    } else {
        skipPastClosingBracket(text, pos);
        libraryMessage(Severity::Warning, origin, at,
            QStringLiteral("Ignoring text following the macro until the closing \"]\""));
    }
    return Next::Writing;
}

SheetTrace::Next SheetTrace::plainForm(const WID_ExpressionParser::Macro& macro, const QString& text,
    int& pos, QString& out, const Origin& origin, int at)
{
    // Consumes the ']'.
    ++pos;
    const auto known = m_expanded.constFind(&macro);
    // A cached value is reused only when expanding it again at the current depths would stay
    // within both bounds. With levels 3 and maxDepth 8, reuse happens at m_depth 4 (4 + 3 < 8) but
    // not at 5, where it is expanded again so that the depth error still appears.
    if (known != m_expanded.constEnd() && m_depth + known->levels < maxDepth
        && m_argumentDepth + known->argumentLevels <= maxDepth) {
        out += known->text;
        skipBlanksAfter(text, pos, out, macro.name(), origin, at);
        return Next::Writing;
    }

    QString result;
    if (!macro.expand(QString(), result)) {
        if (pos < text.size())
            ++pos;
        report(Severity::Error, origin, at,
            QStringLiteral("macro '%1' failed; the expansion stops here").arg(macro.name()));
        return Next::Error;
    }

    const int before = int(out.size());
    const int messages = m_messages;
    const int deepest = m_deepest;
    const int deepestArguments = m_deepestArguments;
    // Resetting the trackers to the current depths makes levels and argumentLevels measure only
    // this expansion; the earlier maxima are merged back afterwards.
    m_deepest = m_depth;
    m_deepestArguments = m_argumentDepth;
    const Next next = expandNested(result, out, macro.name(), origin, at);
    const int levels = m_deepest - m_depth;
    const int argumentLevels = m_deepestArguments - m_argumentDepth;
    m_deepest = std::max(deepest, m_deepest);
    m_deepestArguments = std::max(deepestArguments, m_deepestArguments);
    if (next == Next::Error) {
        // A failed expansion leaves nothing in the output.
        out.truncate(before);
        return Next::Error;
    }
    // Only expansions that raised no library message are cached, so reusing one never skips such a
    // message.
    if (m_messages == messages)
        m_expanded.insert(&macro, { out.mid(before), levels, argumentLevels });
    skipBlanksAfter(text, pos, out, macro.name(), origin, at);
    return Next::Writing;
}

// Blanks after a plain reference are swallowed. A seam is kept only when writing to the top-level
// output, because seams are offsets into m_output and argument buffers are separate strings.
void SheetTrace::skipBlanksAfter(
    const QString& text, int& pos, QString& out, const QString& macroName, const Origin& origin, int at)
{
    const int start = pos;
    skipWhitespace(text, pos);
    if (pos != start && &out == &m_output)
        m_seams.push_back({ int(out.size()), origin, at,
            QStringLiteral("dropping the blank after the reference to '%1'").arg(macroName) });
}

SheetTrace::Next SheetTrace::expandNested(
    const QString& value, QString& target, const QString& macroName, const Origin& origin, int at)
{
    // A macro that refers to itself ends here after maxDepth levels.
    if (m_depth >= maxDepth) {
        libraryMessage(Severity::Error, origin, at,
            QStringLiteral("Macro nesting deeper than %1 levels at \"%2\"; does a macro refer to itself?")
                .arg(maxDepth)
                .arg(macroName));
        return Next::Error;
    }
    m_deepest = std::max(m_deepest, m_depth);
    ++m_depth;
    // Findings inside the value are reported at the input's reference.
    const Origin inner { false, place(origin, at), macroName };
    Next result = Next::Writing;
    const int end = value.size();
    int pos = 0;
    int runStart = 0;
    while (pos < end) {
        if (!startsReference(value, pos)) {
            ++pos;
            continue;
        }
        target.append(value.constData() + runStart, pos - runStart);
        const int referenceStart = pos;
        pos += 2;
        if (reference(value, pos, target, inner, referenceStart) == Next::Error) {
            result = Next::Error;
            // After an error the rest of the value is not copied.
            runStart = pos = end;
            break;
        }
        if (pos == end) {
            runStart = end;
            break;
        }
        runStart = pos++;
    }
    target.append(value.constData() + runStart, end - runStart);
    --m_depth;
    return result;
}

void SheetTrace::checkDpiScale(const QString& arguments, const Origin& origin, int at)
{
    bool ok = false;
    // The whole argument string must convert: "12" passes, but "12px" and "" warn.
    arguments.toDouble(&ok);
    if (ok)
        return;
    report(Severity::Warning, origin, at,
        arguments.trimmed().isEmpty()
            ? QStringLiteral("DPI_SCALE without a length reads as 0")
            : QStringLiteral("DPI_SCALE argument '%1' is not a number; it reads as 0").arg(arguments));
}

void SheetTrace::checkIconPath(const QString& arguments, const Origin& origin, int at)
{
    // Resource paths cannot be checked on disk, so they get a note rather than a warning.
    if (isResourcePath(arguments)) {
        report(Severity::Note, origin, at,
            QStringLiteral("ICON_PATH names the compiled-in resource '%1', which wid-qss cannot see")
                .arg(arguments));
        return;
    }
    const QString file = WID_IconManager::instance()->iconFileName(arguments, false);
    // An empty name from the icon manager or a path that is not a regular file both count as
    // unresolved.
    if (file.isEmpty() || !QFileInfo(file).isFile())
        report(Severity::Warning, origin, at,
            QStringLiteral(
                "ICON_PATH(%1) names no icon file below the resource root; the generic icon is used")
                .arg(arguments));
}
