// SPDX-License-Identifier: MIT
#include "stylesheet/wid_expressionparser.h"
#include "stylesheet/wid_constantmacro.h"

#include "vw_messagerecorder.h"

#include <QTest>

namespace {

// Echoes its arguments (like DPI_SCALE at scale 1), or writes a value and
// fails; plain values are WID_ConstantMacro.
class TestMacro : public WID_ExpressionParser::Macro
{
public:
    // A null value, as DPI_SCALE passes, makes expand() echo its arguments; any other value is
    // written instead, and succeeds is what expand() returns, so FAIL writes "never" yet reports
    // failure.
    TestMacro(const QString& name, const QString& value, bool succeeds)
        : Macro(name)
        , m_value(value)
        , m_succeeds(succeeds)
    { }

    // The result is written whether or not the call succeeds, so the failing-macro rows of
    // convert_data show that the parser drops what a failed expansion wrote: "a$[FAIL]rest" never
    // yields "never".
    bool expand(const QString& arguments, QString& result) const override
    {
        // QString() is null while "never" is not, so DPI_SCALE echoes: an argument "3" comes back
        // as "3".
        result = m_value.isNull() ? arguments : m_value;
        return m_succeeds;
    }

private:
    QString m_value;
    bool m_succeeds;
};

// Assigning through operator[] replaces an entry of the same name, which convertAgain and the
// limit tests use to redefine or add macros after testMacros() built the map.
void add(WID_ExpressionParser::MacroMap& map, const QString& name, const QString& value)
{
    map[name] = std::make_shared<const WID_ConstantMacro>(name, value);
}

// Builds a fresh map on each call, so a test that adds or replaces entries changes only its own
// copy.
WID_ExpressionParser::MacroMap testMacros()
{
    WID_ExpressionParser::MacroMap map;
    map[QStringLiteral("DPI_SCALE")]
        = std::make_shared<const TestMacro>(QStringLiteral("DPI_SCALE"), QString(), true);
    add(map, QStringLiteral("QTB_TPD"), QStringLiteral("200"));
    add(map, QStringLiteral("QCB_BC"), QStringLiteral("#171717"));
    // QCB_P holds a reference with arguments, so its value is expanded in turn:
    // "$[DPI_SCALE(3)]px" gives "3px" in the "nested value" row.
    add(map, QStringLiteral("QCB_P"), QStringLiteral("$[DPI_SCALE(3)]px"));
    // TWO holds two references back to back; the "nested value stops after reference" row expects
    // only the first to be expanded inside a value and the second copied as literal text.
    add(map, QStringLiteral("TWO"), QStringLiteral("$[QCB_BC]$[QTB_TPD]"));
    // SPACED checks that the blank after a reference is dropped inside a value too: it expands to
    // "#171717x".
    add(map, QStringLiteral("SPACED"), QStringLiteral("$[QCB_BC] x"));
    // BROKEN has text between the name and "]", which stops the expansion; the "a" before it is
    // the partial text some rows expect.
    add(map, QStringLiteral("BROKEN"), QStringLiteral("a$[QCB_BC junk]b"));
    // FAIL writes "never" but returns false, so rows can tell a failed expansion's result from the
    // text kept around it.
    map[QStringLiteral("FAIL")]
        = std::make_shared<const TestMacro>(QStringLiteral("FAIL"), QStringLiteral("never"), false);
    // SELF refers to itself directly, PING and PONG to each other (PONG through an argument list);
    // each must end at the nesting limit instead of recursing without end.
    add(map, QStringLiteral("SELF"), QStringLiteral("x$[SELF]"));
    add(map, QStringLiteral("PING"), QStringLiteral("$[PONG]"));
    add(map, QStringLiteral("PONG"), QStringLiteral("$[PING(1)]"));
    // DEEP0 to DEEP20 form a chain of 21 macros, each DEEP<i> referring to DEEP<i-1>; expanding
    // DEEP20 stays inside the 32 levels that nestingLimit shows to fit, and yields "end".
    add(map, QStringLiteral("DEEP0"), QStringLiteral("end"));
    for (int i = 1; i <= 20; ++i)
        add(map, QStringLiteral("DEEP%1").arg(i), QStringLiteral("$[DEEP%1]").arg(i - 1));
    return map;
}

// These are the exact message texts the parser records; recorded texts are compared as whole
// strings, so a wording change in the parser must be mirrored here.
const QString invalidName = QStringLiteral("Invalid or absent macro name");
const QString undefinedName = QStringLiteral("Undefined macro name");
const QString ignoring = QStringLiteral("Ignoring text following the macro until the closing \"]\"");
const QString unfinished = QStringLiteral("Unfinished macro");

} // namespace

// QtTest runs each private slot as a test; a slot named X_data fills the rows that X then reads
// with QFETCH.
class tst_WID_ExpressionParser : public QObject
{
    Q_OBJECT

private slots:
    void convert_data();
    void convert();
    void recursionIsBounded_data();
    void recursionIsBounded();
    void argumentNestingIsBounded_data();
    void argumentNestingIsBounded();
    void reuseKeepsArgumentLimit();
    void nestingLimit_data();
    void nestingLimit();
    void reuseKeepsNestingLimit_data();
    void reuseKeepsNestingLimit();
    void mapIsSharedNotCopied();
    void macroCopiesNameOnly();
    void convertAgain();
};

// Each row gives the input text, the expected output of convert() and the message texts the parser
// must record, in order; "none" means no message at all.
void tst_WID_ExpressionParser::convert_data()
{
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<QStringList>("messages");

    const QStringList none;
    QTest::newRow("plain text") << "QWidget { color: red; }"
                                << "QWidget { color: red; }" << none;
    QTest::newRow("empty") << ""
                           << "" << none;
    // A "$" not followed by "[" is copied as it stands, including at the very end of the text.
    QTest::newRow("dollar at end") << "a$"
                                   << "a$" << none;
    QTest::newRow("dollar without bracket") << "a$b $(c)"
                                            << "a$b $(c)" << none;
    // An opened reference with nothing after it has no name; it vanishes and one invalid-name
    // message is recorded.
    QTest::newRow("open reference at end") << "ab$["
                                           << "ab" << QStringList { invalidName };
    QTest::newRow("empty name") << "a$[]b"
                                << "ab" << QStringList { invalidName };
    // A name cannot begin with "-": the reference is skipped up to its "]" and the text after it
    // ("b") is kept.
    QTest::newRow("bad name skips to bracket") << "a$[-x]b"
                                               << "ab" << QStringList { invalidName };
    QTest::newRow("plain reference") << "c: $[QCB_BC];"
                                     << "c: #171717;" << none;
    QTest::newRow("blanks around name") << "c: $[ QCB_BC ];"
                                        << "c: #171717;" << none;
    // The blank before a reference is kept and the one right after its "]" is dropped: "a
    // $[QCB_BC] b" becomes "a #171717b".
    QTest::newRow("blank after reference swallowed") << "a $[QCB_BC] b"
                                                     << "a #171717b" << none;
    QTest::newRow("constant ignores arguments") << "c: $[QCB_BC(1, 2)];"
                                                << "c: #171717;" << none;
    QTest::newRow("argument") << "$[DPI_SCALE(3)]px"
                              << "3px" << none;
    QTest::newRow("blank before argument") << "$[DPI_SCALE (3) ]px"
                                           << "3px" << none;
    QTest::newRow("nested value") << "p: $[QCB_P];"
                                  << "p: 3px;" << none;
    // A reference inside an argument list is expanded before the outer macro sees it, so the
    // echoing DPI_SCALE receives "200".
    QTest::newRow("nested in argument") << "$[DPI_SCALE($[QTB_TPD])]"
                                        << "200" << none;
    QTest::newRow("comment in argument") << "$[DPI_SCALE(1/* x */2)]"
                                         << "12" << none;
    // The argument list ends at the first ")", so DPI_SCALE receives "(a"; the remaining "b)" is
    // reported and skipped up to "]".
    QTest::newRow("arguments do not nest") << "$[DPI_SCALE((a)b)]"
                                           << "(a" << QStringList { ignoring };
    QTest::newRow("text after arguments") << "$[DPI_SCALE(3) junk]px"
                                          << "3px" << QStringList { ignoring };
    // Without a closing "]" the expansion so far ("3") is kept and an unfinished-macro message is
    // recorded; the next row shows the same when ")" is missing too.
    QTest::newRow("unfinished macro") << "w: $[DPI_SCALE(3)"
                                      << "w: 3" << QStringList { unfinished };
    QTest::newRow("no closing parenthesis") << "w: $[DPI_SCALE(3"
                                            << "w: 3" << QStringList { unfinished };
    // The arguments of an undefined name are kept as plain text: "$[NOPE(a b)]x" gives "a bx".
    QTest::newRow("undefined with arguments") << "$[NOPE(a b)]x"
                                              << "a bx" << QStringList { undefinedName };
    // For an undefined name without arguments the "]" after it is dropped, the text up to the next
    // ")" ("rest") is kept, and " more]" is skipped before "tail" resumes.
    QTest::newRow("undefined swallows to parenthesis") << "$[NOPE]rest) more]tail"
                                                       << "resttail" << QStringList { undefinedName };
    QTest::newRow("undefined at end") << "a$[NOPE"
                                      << "a" << QStringList { undefinedName };
    // A defined name followed by neither "(" nor "]" stops the conversion: everything from the
    // reference on is dropped and the parser records no message.
    QTest::newRow("found name then junk") << "a$[QCB_BC x]rest"
                                          << "a" << none;
    QTest::newRow("found name at end") << "a$[QCB_BC"
                                       << "a" << none;
    // A macro whose expand() fails stops the conversion; its written result "never" and the text
    // after it are dropped.
    QTest::newRow("failing plain macro") << "a$[FAIL]rest"
                                         << "a" << none;
    // After a failing call the character following ")" is skipped and the text up to the next ")"
    // is appended before the conversion stops: "]" is skipped, "yz" kept, ")rest" dropped.
    QTest::newRow("failing macro with arguments") << "a$[FAIL(x)]yz)rest"
                                                  << "ayz" << none;
    // Here the skipped character is "y" and ")" follows at once, so nothing beyond "a" is
    // appended.
    QTest::newRow("failing macro skips one character") << "a$[FAIL(x)y)z]rest"
                                                       << "a" << none;
    // Inside a macro value only the first reference is expanded; "$[QTB_TPD]" comes out as literal
    // text, followed by the input's closing "]".
    QTest::newRow("nested value stops after reference") << "[$[TWO]]"
                                                        << "[#171717$[QTB_TPD]]" << none;
    QTest::newRow("nested value skips blanks after reference") << "$[SPACED]"
                                                               << "#171717x" << none;
    // A value that stops at its broken reference contributes nothing when referenced without
    // arguments, and the text after the outer reference (">") is dropped as well.
    QTest::newRow("failing nested plain appends nothing") << "<$[BROKEN]>"
                                                          << "<" << none;
    // Referenced with arguments, the same value contributes the "a" it collected before the broken
    // reference.
    QTest::newRow("failing nested argument form appends partial") << "<$[BROKEN(x)]>"
                                                                  << "<a" << none;
    // A failing reference inside an argument list leaves the outer reference without its ")" and
    // "]", so the unfinished-macro message is recorded and only "<" remains.
    QTest::newRow("failing reference inside arguments") << "<$[DPI_SCALE($[BROKEN])]>"
                                                        << "<" << QStringList { unfinished };
    QTest::newRow("comment") << "a/* c */b"
                             << "ab" << none;
    QTest::newRow("shortest comment") << "a/*/b"
                                      << "ab" << none;
    QTest::newRow("empty comment") << "a/**/b"
                                   << "ab" << none;
    // An unclosed comment drops the rest of the text without a message.
    QTest::newRow("unclosed comment") << "a/* open"
                                      << "a" << none;
    // References inside comments are not looked up, so NOPE raises no undefined-name message.
    QTest::newRow("reference inside comment") << "a/* $[NOPE] */b"
                                              << "ab" << none;
    QTest::newRow("slash alone") << "a/b*/c"
                                 << "a/b*/c" << none;
    QTest::newRow("deep but finite") << "$[DEEP20]"
                                     << "end" << none;
    // A name with a non-ASCII letter yields an empty output and one undefined-name message.
    QTest::newRow("unicode name") << "$[Grün]"
                                  << "" << QStringList { undefinedName };
}

void tst_WID_ExpressionParser::convert()
{
    QFETCH(QString, input);
    QFETCH(QString, expected);
    QFETCH(QStringList, messages);

    // The recorder is constructed before the parser converts, and its texts are compared after
    // convert() returns.
    MessageRecorder recorder;
    const WID_ExpressionParser::MacroMap macros = testMacros();
    // The third argument is the dark-style flag that isDarkStyle() reports; these rows use the
    // light style.
    WID_ExpressionParser parser(input, macros, false);
    QCOMPARE(parser.convert(), expected);
    // Comparing the lists checks both the count and the order of the recorded texts.
    QCOMPARE(recorder.texts(), messages);
    // Every recorded message must carry the WID_QStyleSheetPreparser identifier and the same fixed
    // action and error code values.
    for (const MSG_Message& m : recorder.messages()) {
        QCOMPARE(m.identifier, QStringLiteral("WID_QStyleSheetPreparser"));
        QCOMPARE(m.action, 6);
        QCOMPARE(m.errorCode, 0);
    }
}

// Both rows loop, SELF directly and PING through PONG; the text before the reference survives and
// the text after it is dropped.
void tst_WID_ExpressionParser::recursionIsBounded_data()
{
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<QString>("macro");
    QTest::newRow("direct") << "before $[SELF] after"
                            << "before "
                            << "SELF";
    QTest::newRow("through another") << "before $[PING] after"
                                     << "before "
                                     << "PING";
}

void tst_WID_ExpressionParser::recursionIsBounded()
{
    QFETCH(QString, input);
    QFETCH(QString, expected);
    QFETCH(QString, macro);

    MessageRecorder recorder;
    const WID_ExpressionParser::MacroMap macros = testMacros();
    WID_ExpressionParser parser(input, macros, false);
    QCOMPARE(parser.convert(), expected);
    // Exactly one message is expected, naming the macro at which the nesting limit was reached;
    // for the PING loop that is PING, not PONG.
    QCOMPARE(recorder.texts(),
        QStringList {
            QStringLiteral("Macro nesting deeper than 32 levels at \"%1\"; does a macro refer to itself?")
                .arg(macro) });
}

namespace {

// count references to the echoing DPI_SCALE, each inside the arguments of the
// one before: "$[DPI_SCALE(a$[DPI_SCALE(a ... inner)])]".
QString nestedInArguments(int count, const QString& inner)
{
    // For count 2 and inner "x": "$[DPI_SCALE(a$[DPI_SCALE(ax)])]"; the echoing macro returns "ax"
    // inside and "aax" outside, so the result holds count a's before inner.
    return QStringLiteral("$[DPI_SCALE(a").repeated(count) + inner + QStringLiteral(")]").repeated(count);
}

const QString argumentLimit
    = QStringLiteral("Macro references nested deeper than 32 levels inside arguments");

} // namespace

void tst_WID_ExpressionParser::argumentNestingIsBounded_data()
{
    QTest::addColumn<int>("references");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<QStringList>("messages");

    // The outermost reference is not inside arguments: 33 references nest
    // 32 levels deep.
    const QString a = QStringLiteral("a");
    // Each echoing level prefixes one "a", so 33 references yield 33 a's followed by the innermost
    // "x" and the closing ">".
    QTest::newRow("at the limit") << 33 << "<" + a.repeated(33) + "x>" << QStringList();
    // One level more stops the conversion; each level keeps the argument
    // text it collected, the rest of the text is dropped.
    QTest::newRow("one over") << 34 << "<" + a.repeated(33) << QStringList { argumentLimit };
    // Deep enough to overflow any stack without the limit.
    QTest::newRow("very deep") << 100000 << "<" + a.repeated(33) << QStringList { argumentLimit };
}

void tst_WID_ExpressionParser::argumentNestingIsBounded()
{
    QFETCH(int, references);
    QFETCH(QString, expected);
    QFETCH(QStringList, messages);

    MessageRecorder recorder;
    const WID_ExpressionParser::MacroMap macros = testMacros();
    // The "<" and ">" around the nested text show what is kept before the stopped reference and
    // what is dropped after it.
    WID_ExpressionParser parser(
        QLatin1Char('<') + nestedInArguments(references, QStringLiteral("x")) + QLatin1Char('>'), macros,
        false);
    QCOMPARE(parser.convert(), expected);
    QCOMPARE(recorder.texts(), messages);
}

// A reference without arguments is expanded once per conversion and its text
// reused; the reuse must not let a second, deeper occurrence pass a limit
// that stops it when it stands alone.
void tst_WID_ExpressionParser::reuseKeepsArgumentLimit()
{
    WID_ExpressionParser::MacroMap macros = testMacros();
    // ARGS20 nests 20 echoing references in its own value, so alone it expands to 20 a's followed
    // by "end", as the expected reused output shows.
    add(macros, QStringLiteral("ARGS20"), nestedInArguments(20, QStringLiteral("end")));
    // deep puts $[ARGS20] inside 14 argument levels and shallow inside 13; deep must reach the
    // argument limit, as the final check shows, while shallow stays one level below it.
    const QString deep = nestedInArguments(14, QStringLiteral("$[ARGS20]"));
    const QString shallow = nestedInArguments(13, QStringLiteral("$[ARGS20]"));

    for (const QString& text : { deep, shallow }) {
        MessageRecorder alone;
        WID_ExpressionParser aloneParser(text, macros, false);
        const QString aloneOutput = aloneParser.convert();
        const QStringList aloneMessages = alone.texts();

        MessageRecorder reused;
        // Prefixing "$[ARGS20]|" makes the parser expand ARGS20 at top level first, where it fits;
        // the later occurrence inside arguments must still give exactly the output and messages it
        // gives alone.
        WID_ExpressionParser reusedParser(QStringLiteral("$[ARGS20]|") + text, macros, false);
        QCOMPARE(reusedParser.convert(), QStringLiteral("aaaaaaaaaaaaaaaaaaaaend|") + aloneOutput);
        QCOMPARE(reused.texts(), aloneMessages);
    }
    MessageRecorder recorder;
    WID_ExpressionParser deepParser(deep, macros, false);
    deepParser.convert();
    QCOMPARE(recorder.texts(), QStringList { argumentLimit });
}

namespace {

// A chain of count macros: <prefix><count> refers to <prefix><count - 1>, and
// so on down to <prefix>1, whose value is last.
void addChain(WID_ExpressionParser::MacroMap& map, const QString& prefix, int count, const QString& last)
{
    for (int i = 1; i <= count; ++i) {
        // For prefix "L", count 3 and last "end": L1 = "end", L2 = "$[L1]", L3 = "$[L2]".
        const QString value
            = i == 1 ? last : QStringLiteral("$[") + prefix + QString::number(i - 1) + QLatin1Char(']');
        add(map, prefix + QString::number(i), value);
    }
}

const QString valueNestingLimit
    = QStringLiteral("Macro nesting deeper than 32 levels at \"%1\"; does a macro refer to itself?");

} // namespace

void tst_WID_ExpressionParser::nestingLimit_data()
{
    QTest::addColumn<int>("levels");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<QStringList>("messages");

    // Input "<$[L32]>" expands 32 macros down to L1 and gives "<end>" without a message.
    QTest::newRow("at the limit") << 32 << "<end>" << QStringList();
    // The innermost value is the one that no longer fits.
    QTest::newRow("one over") << 33 << "<" << QStringList { valueNestingLimit.arg(QStringLiteral("L1")) };
}

// A chain of macro values as deep as the limit expands; one level more is
// reported, and where, without running deeper.
void tst_WID_ExpressionParser::nestingLimit()
{
    QFETCH(int, levels);
    QFETCH(QString, expected);
    QFETCH(QStringList, messages);

    WID_ExpressionParser::MacroMap macros = testMacros();
    addChain(macros, QStringLiteral("L"), levels, QStringLiteral("end"));
    MessageRecorder recorder;
    WID_ExpressionParser parser(QStringLiteral("<$[L%1]>").arg(levels), macros, false);
    QCOMPARE(parser.convert(), expected);
    QCOMPARE(recorder.texts(), messages);
}

void tst_WID_ExpressionParser::reuseKeepsNestingLimit_data()
{
    QTest::addColumn<int>("wrappers");
    QTest::addColumn<bool>("fits");

    // W<n> nests n levels down to D20, itself 20 levels deep.
    QTest::newRow("12 + 20 levels fit") << 12 << true;
    QTest::newRow("13 + 20 levels do not") << 13 << false;
    QTest::newRow("15 + 20 levels do not") << 15 << false;
}

// The first $[D20] is expanded and its text kept for reuse; a later, deeper
// occurrence must still be stopped by the nesting limit and reported, exactly
// as when it stands alone.
void tst_WID_ExpressionParser::reuseKeepsNestingLimit()
{
    QFETCH(int, wrappers);
    QFETCH(bool, fits);

    WID_ExpressionParser::MacroMap macros = testMacros();
    addChain(macros, QStringLiteral("D"), 20, QStringLiteral("end"));
    // W1 holds "$[D20]" as last, so the W chain ends in the D chain instead of in plain text.
    addChain(macros, QStringLiteral("W"), wrappers, QStringLiteral("$[D20]"));
    const QString wrapped = QStringLiteral("$[W%1]").arg(wrappers);

    MessageRecorder alone;
    WID_ExpressionParser aloneParser(wrapped, macros, false);
    const QString aloneOutput = aloneParser.convert();
    // When the chain is too deep the whole output is empty, since the stopped reference is the
    // only text; a message is recorded exactly when it does not fit.
    QCOMPARE(aloneOutput, fits ? QStringLiteral("end") : QString());
    QCOMPARE(alone.texts().isEmpty(), fits);

    MessageRecorder reused;
    // "$[D20]|" expands D20 at top level first, giving "end|"; the wrapped occurrence after it
    // must then produce the same output and messages as alone.
    WID_ExpressionParser reusedParser(QStringLiteral("$[D20]|") + wrapped, macros, false);
    QCOMPARE(reusedParser.convert(), QStringLiteral("end|") + aloneOutput);
    QCOMPARE(reused.texts(), alone.texts());
}

void tst_WID_ExpressionParser::mapIsSharedNotCopied()
{
    WID_ExpressionParser::MacroMap macros;
    // The parser keeps the address of the map it is given, so an entry added after construction is
    // seen by findMacro() and convert(); the true flag is what isDarkStyle() reports.
    WID_ExpressionParser parser(QStringLiteral("$[LATE]"), macros, true);
    QVERIFY(parser.isDarkStyle());
    QCOMPARE(parser.getMacroList(), &macros);
    QVERIFY(!parser.findMacro(QStringLiteral("LATE")));
    add(macros, QStringLiteral("LATE"), QStringLiteral("seen"));
    QVERIFY(parser.findMacro(QStringLiteral("LATE")));
    // Lookup is case-sensitive: "late" does not find LATE.
    QVERIFY(!parser.findMacro(QStringLiteral("late")));
    QCOMPARE(parser.convert(), QStringLiteral("seen"));

    // A copy of the parser refers to the same map and keeps the dark-style flag.
    const WID_ExpressionParser copy(parser);
    QCOMPARE(copy.getMacroList(), &macros);
    QVERIFY(copy.isDarkStyle());
}

void tst_WID_ExpressionParser::macroCopiesNameOnly()
{
    const auto original = std::make_shared<TestMacro>(QStringLiteral("A"), QStringLiteral("1"), true);
    // Copying a macro copies its name; weak_from_this() of the copy is expired because no
    // shared_ptr owns the copy, while the original, made by make_shared, returns itself from
    // shared_from_this().
    const TestMacro copy(*original);
    QCOMPARE(copy.name(), QStringLiteral("A"));
    QVERIFY(copy.weak_from_this().expired());
    QCOMPARE(original->shared_from_this(), original);
}

void tst_WID_ExpressionParser::convertAgain()
{
    WID_ExpressionParser::MacroMap macros = testMacros();
    WID_ExpressionParser parser(QStringLiteral("x$[QCB_BC]"), macros, false);
    QCOMPARE(parser.convert(), QStringLiteral("x#171717"));
    // A second convert() reads the map again: replacing QCB_BC between calls changes the output,
    // so no expansion carries over from one conversion to the next.
    add(macros, QStringLiteral("QCB_BC"), QStringLiteral("white"));
    QCOMPARE(parser.convert(), QStringLiteral("xwhite"));
}

// QTEST_GUILESS_MAIN runs the tests without a GUI application object.
QTEST_GUILESS_MAIN(tst_WID_ExpressionParser)
#include "tst_wid_expressionparser.moc"
