// SPDX-License-Identifier: MIT
#pragma once

#include "findings.h"

#include "stylesheet/wid_expressionparser.h"

#include <QHash>
#include <QString>

#include <vector>

// Retraces the library's expansion of a style sheet step by step, with the
// same macros, so that every problem gets the place in the input where it
// arises: the library itself reports its messages without a position.
//
// Besides the library's own messages it finds what the expansion does
// silently: a name followed by neither '(' nor ']' that stops it, a comment
// or a swallowed blank that joins two tokens, '/*' or '$[' inside a quoted
// string, DPI_SCALE arguments that are not numbers, ICON_PATH names that
// resolve to no file. The expansion itself is the library's; output() is
// the trace's and equals it unless the two disagree (a fault of this tool).
//
// Depth is bounded as in the library: macro values and references inside
// arguments nest at most WID_ExpressionParser::maxNestingDepth levels.
class SheetTrace
{
public:
    struct Options
    {
        // False when a macro file or --define replaced the built-in macro.
        bool builtinDpiScale = true;
        bool builtinIconPath = true;
    };

    SheetTrace(
        const WID_ExpressionParser& parser, const QString& fileName, const QString& text, Options options);

    void run();

    const QString& output() const { return m_output; }
    const FindingList& findings() const { return m_findings; }
    // Whether the expansion ended early, in an error.
    bool stopped() const { return m_stoppedWithError; }
    // The input offset that produced the output character at offset.
    int inputOffset(int outputOffset) const;

private:
    enum class Next { Writing, Error };
    // Where findings in the text being scanned are reported: at their own
    // offset in the input, or at the input's reference whose value is being
    // expanded.
    struct Origin
    {
        bool inInput = true;
        int offset = 0;
        QString valueOf;
    };
    struct Expansion
    {
        QString text;
        int levels = 0;
        int argumentLevels = 0;
    };

    Next reference(const QString& text, int& pos, QString& out, const Origin& origin, int referenceStart);
    Next argumentForm(const WID_ExpressionParser::Macro& macro, const QString& text, int& pos, QString& out,
        const Origin& origin, int at);
    Next plainForm(const WID_ExpressionParser::Macro& macro, const QString& text, int& pos, QString& out,
        const Origin& origin, int at);
    QString scanArguments(const QString& text, int& pos, const Origin& origin);
    Next expandNested(
        const QString& value, QString& target, const QString& macroName, const Origin& origin, int at);
    void skipBlanksAfter(
        const QString& text, int& pos, QString& out, const QString& macroName, const Origin& origin, int at);

    void checkDpiScale(const QString& arguments, const Origin& origin, int at);
    void checkIconPath(const QString& arguments, const Origin& origin, int at);

    void report(Severity severity, const Origin& origin, int at, const QString& message);
    // A message the library reports too.
    void libraryMessage(Severity severity, const Origin& origin, int at, const QString& message);
    int place(const Origin& origin, int at) const { return origin.inInput ? at : origin.offset; }

    const WID_ExpressionParser& m_parser;
    QString m_fileName;
    QString m_text;
    Options m_options;

    QString m_output;
    FindingList m_findings;
    bool m_stoppedWithError = false;

    int m_depth = 0;
    int m_argumentDepth = 0;
    bool m_stopped = false;
    int m_deepest = 0;
    int m_deepestArguments = 0;
    int m_messages = 0;
    QHash<const WID_ExpressionParser::Macro*, Expansion> m_expanded;

    // Output offsets and the input offsets they come from: copied text maps
    // one to one, a reference's expansion to the reference.
    struct Segment
    {
        int output;
        int input;
        bool copied;
    };
    std::vector<Segment> m_segments;

    // Places in the output where a comment was removed or blanks after a
    // reference were skipped: a finding when tokens meet there.
    struct Seam
    {
        int output;
        Origin origin;
        int at;
        QString what;
    };
    std::vector<Seam> m_seams;
};
