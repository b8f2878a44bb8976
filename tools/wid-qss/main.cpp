// wid-qss: expands a style sheet written with the library's macros, lists the
// style variables, and checks a sheet for undefined references and for what
// Qt's own style-sheet parser rejects.

#include "host/vorlanebasecore.h"
#include "stylesheet/wid_qstylesheetpreparser.h"
#include "stylesheet/wid_stylevariables_p.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCommandLineParser>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QSet>
#include <QTextStream>
#include <QVBoxLayout>

#include <cstdio>
#include <set>

namespace {

const char helpDescription[] =
    "Expands a Qt style sheet written with VorlaneWidgets macro references\n"
    "($[NAME], $[NAME(arguments)]) and writes the result to standard output.\n"
    "FILE is a style-sheet file, or - for standard input.\n"
    "\n"
    "Built-in macros: DPI_SCALE(n) scales a length given at 100 % interface\n"
    "scale; ICON_PATH(name) gives the file of an icon of the library's artwork\n"
    "(below the resource root: --resources, else VORLANE_RESOURCE_ROOT, else\n"
    "the installed resources); and the style variables, one value per style.\n"
    "\n"
    "Macro files (--macros) are JSON objects whose members override style\n"
    "variables: \"NAME\": \"text\" for both styles, or\n"
    "\"NAME\": {\"light\": \"...\", \"dark\": \"...\"}, optionally below \"win\",\n"
    "\"mac\" or \"linux\". Files are merged in the order given; --define\n"
    "values are added after them and win.\n"
    "\n"
    "--check writes nothing to standard output but findings, one a line:\n"
    "FILE:LINE:COLUMN: for undefined or malformed references and unclosed\n"
    "comments, then every message of the preparser and every warning Qt's\n"
    "style-sheet parser gives for the expanded text. It exits with 1 when there\n"
    "is any finding.\n"
    "\n"
    "--list writes one line per style variable, in table order, followed by\n"
    "variables added by macro files or --define: NAME, the light value and the\n"
    "dark value, separated by tabs (after --macros and --define, the values\n"
    "they give).\n"
    "\n"
    "Exit status: 0 on success, 1 when --check found problems, 2 for bad\n"
    "arguments, unreadable files, and (without --check) macro files that are\n"
    "not a JSON object.";

// A --define value: the same text in both styles.
class DefinedMacro : public WID_ExpressionParser::Macro
{
public:
    DefinedMacro(const QString& name, const QString& value)
        : Macro(name)
        , m_value(value)
    {
    }
    bool expand(const QString&, QString& result) const override
    {
        result = m_value;
        return true;
    }

private:
    QString m_value;
};

QTextStream& err()
{
    static QTextStream stream(stderr);
    return stream;
}

QTextStream& out()
{
    static QTextStream stream(stdout);
    return stream;
}

int usageError(const QString& message)
{
    err() << "wid-qss: " << message << "\n"
          << "Try 'wid-qss --help' for more information.\n";
    err().flush();
    return 2;
}

// Warnings Qt gives while it parses, polishes or paints, and the preparser's
// macro-file warnings, collected while a handler is installed.
QStringList qtMessages;
bool collectQtMessages = false;
QtMessageHandler defaultQtHandler = nullptr;

void qtMessageHandler(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (collectQtMessages && type != QtDebugMsg && type != QtInfoMsg) {
        qtMessages.append(message);
        return;
    }
    defaultQtHandler(type, context, message);
}

struct Options
{
    bool dark = false;
    bool check = false;
    bool list = false;
    QStringList macroFiles;
    QList<QPair<QString, QString>> defines;
    QString input;
};

bool isIdentifier(const QString& name)
{
    static const QRegularExpression identifier(QStringLiteral("^[\\w]+$"), QRegularExpression::UseUnicodePropertiesOption);
    return identifier.match(name).hasMatch();
}

WID_QStyleSheetPreparser makePreparser(const QString& text, const Options& options, bool dark)
{
    WID_QStyleSheetPreparser preparser(text, dark);
    for (const QString& file : options.macroFiles)
        preparser.mergeFromFile(file);
    for (const auto& [name, value] : options.defines)
        preparser.addMacro(std::make_shared<const DefinedMacro>(name, value));
    return preparser;
}

QString rawValue(const WID_QStyleSheetPreparser& preparser, const QString& name)
{
    QString value;
    if (const auto macro = preparser.findMacro(name))
        macro->expand(QString(), value);
    return value;
}

// Scans a text for references the way the preparser reads them and reports
// what it will not expand: undefined names, references without a name, a
// name followed by neither '(' nor ']', unclosed comments. Values of the
// macros it meets are scanned too (once each), reported at the reference.
class ReferenceChecker
{
public:
    ReferenceChecker(const WID_QStyleSheetPreparser& preparser, const QString& fileName)
        : m_preparser(preparser)
        , m_fileName(fileName)
    {
    }

    void checkText(const QString& text)
    {
        int line = 1;
        int lineStart = 0;
        const int size = text.size();
        for (int i = 0; i < size; ++i) {
            const QChar c = text.at(i);
            if (c == QLatin1Char('\n')) {
                ++line;
                lineStart = i + 1;
            } else if (c == QLatin1Char('/') && i + 1 < size && text.at(i + 1) == QLatin1Char('*')) {
                const int close = text.indexOf(QLatin1String("*/"), i + 1);
                if (close < 0) {
                    report(line, i - lineStart + 1, QStringLiteral("comment is not closed; the rest of the text is dropped"));
                    return;
                }
                for (int j = i; j < close; ++j) {
                    if (text.at(j) == QLatin1Char('\n')) {
                        ++line;
                        lineStart = j + 1;
                    }
                }
                i = close + 1;
            } else if (c == QLatin1Char('$') && i + 1 < size && text.at(i + 1) == QLatin1Char('[')) {
                const QString problem = checkReference(text, i + 2, QString());
                if (!problem.isEmpty())
                    report(line, i - lineStart + 1, problem);
                for (const QString& nested : std::as_const(m_nestedProblems))
                    report(line, i - lineStart + 1, nested);
                m_nestedProblems.clear();
            }
        }
    }

    int findings() const { return m_findings; }

private:
    // The problem of the reference whose name starts at pos, or "".
    QString checkReference(const QString& text, int pos, const QString& inValueOf)
    {
        const int size = text.size();
        while (pos < size && text.at(pos).isSpace())
            ++pos;
        const int nameStart = pos;
        while (pos < size && (text.at(pos).isLetterOrNumber() || text.at(pos) == QLatin1Char('_')))
            ++pos;
        const QString name = text.mid(nameStart, pos - nameStart);
        const QString where = inValueOf.isEmpty() ? QString() : QStringLiteral(" (in the value of %1)").arg(inValueOf);
        if (name.isEmpty())
            return QStringLiteral("invalid or absent macro name") + where;
        if (!m_preparser.findMacro(name))
            return QStringLiteral("undefined macro %1").arg(name) + where;
        while (pos < size && text.at(pos).isSpace())
            ++pos;
        if (pos >= size || (text.at(pos) != QLatin1Char('(') && text.at(pos) != QLatin1Char(']')))
            return QStringLiteral("%1 is followed by neither '(' nor ']'; the expansion stops here").arg(name) + where;
        checkValue(name);
        return QString();
    }

    void checkValue(const QString& name)
    {
        if (m_checkedValues.contains(name))
            return;
        m_checkedValues.insert(name);
        const QString value = rawValue(m_preparser, name);
        for (int i = value.indexOf(QLatin1String("$[")); i >= 0; i = value.indexOf(QLatin1String("$["), i + 2)) {
            const QString problem = checkReference(value, i + 2, name);
            if (!problem.isEmpty())
                m_nestedProblems.append(problem);
        }
    }

    void report(int line, int column, const QString& message)
    {
        out() << m_fileName << ':' << line << ':' << column << ": " << message << '\n';
        ++m_findings;
    }

    const WID_QStyleSheetPreparser& m_preparser;
    QString m_fileName;
    QSet<QString> m_checkedValues;
    QStringList m_nestedProblems;
    int m_findings = 0;
};

// Applies the sheet to a few widgets and paints them, so that Qt parses it
// and loads its images; returns Qt's warnings.
QStringList qtWarningsFor(const QString& sheet)
{
    qtMessages.clear();
    collectQtMessages = true;
    {
        QWidget window;
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(new QComboBox);
        layout->addWidget(new QLineEdit);
        layout->addWidget(new QPushButton(QStringLiteral("OK")));
        layout->addWidget(new QCheckBox(QStringLiteral("Check")));
        window.setStyleSheet(sheet);
        window.ensurePolished();
        window.grab();
        QCoreApplication::processEvents();
    }
    collectQtMessages = false;
    return qtMessages;
}

QString defaultResourceRoot()
{
    const QString installed =
        QDir(QCoreApplication::applicationDirPath()).absoluteFilePath(QStringLiteral(VW_QSS_INSTALLED_RESOURCES));
    if (QFileInfo(installed).isDir())
        return QDir::cleanPath(installed);
    return QStringLiteral(VW_QSS_SOURCE_RESOURCES);
}

} // namespace

int main(int argc, char* argv[])
{
    // A command-line tool: no window system needed unless the caller asks for one.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("wid-qss"));
    defaultQtHandler = qInstallMessageHandler(qtMessageHandler);

    QCommandLineParser parser;
    parser.setApplicationDescription(QString::fromLatin1(helpDescription));
    const QCommandLineOption helpOption = parser.addHelpOption();
    const QCommandLineOption darkOption(QStringLiteral("dark"), QStringLiteral("Use the dark style (default: light)."));
    const QCommandLineOption scaleOption(QStringLiteral("scale"),
                                         QStringLiteral("Interface scale for DPI_SCALE (default 1)."),
                                         QStringLiteral("FACTOR"));
    const QCommandLineOption macrosOption(QStringLiteral("macros"),
                                          QStringLiteral("Merge a JSON macro file; repeatable, applied in order."),
                                          QStringLiteral("FILE"));
    const QCommandLineOption defineOption(QStringLiteral("define"),
                                          QStringLiteral("Define a macro with the same value in both styles; "
                                                         "repeatable, applied after the macro files."),
                                          QStringLiteral("NAME=VALUE"));
    const QCommandLineOption resourcesOption(QStringLiteral("resources"),
                                             QStringLiteral("Resource root for ICON_PATH (its \"icons\" folder)."),
                                             QStringLiteral("DIR"));
    const QCommandLineOption checkOption(QStringLiteral("check"),
                                         QStringLiteral("Report problems instead of writing the expansion."));
    const QCommandLineOption listOption(QStringLiteral("list"),
                                        QStringLiteral("List the style variables with their light and dark values."));
    parser.addOptions({darkOption, scaleOption, macrosOption, defineOption, resourcesOption, checkOption, listOption});
    parser.addPositionalArgument(QStringLiteral("FILE"), QStringLiteral("Style sheet to expand, or - for standard input."),
                                 QStringLiteral("[FILE]"));

    if (!parser.parse(QCoreApplication::arguments()))
        return usageError(parser.errorText());
    if (parser.isSet(helpOption)) {
        out() << parser.helpText();
        return 0;
    }

    Options options;
    options.dark = parser.isSet(darkOption);
    options.check = parser.isSet(checkOption);
    options.list = parser.isSet(listOption);
    if (options.check && options.list)
        return usageError(QStringLiteral("--check and --list cannot be combined"));

    if (parser.isSet(scaleOption)) {
        bool ok = false;
        const double scale = parser.value(scaleOption).toDouble(&ok);
        if (!ok || !(scale > 0) || scale > 100)
            return usageError(QStringLiteral("invalid scale factor '%1': expected a positive number")
                                  .arg(parser.value(scaleOption)));
        VorlaneBaseCore::setInterfaceScale(scale);
    }
    if (parser.isSet(resourcesOption)) {
        const QString root = parser.value(resourcesOption);
        if (!QFileInfo(root).isDir())
            return usageError(QStringLiteral("resource root '%1' is not a directory").arg(root));
        VorlaneBaseCore::setResourceRoot(QFileInfo(root).absoluteFilePath());
    } else if (qEnvironmentVariableIsEmpty("VORLANE_RESOURCE_ROOT")) {
        VorlaneBaseCore::setResourceRoot(defaultResourceRoot());
    }

    options.macroFiles = parser.values(macrosOption);
    for (const QString& file : std::as_const(options.macroFiles)) {
        QFile probe(file);
        if (!QFileInfo(file).isFile() || !probe.open(QIODevice::ReadOnly))
            return usageError(QStringLiteral("cannot read macro file '%1'").arg(file));
    }
    for (const QString& definition : parser.values(defineOption)) {
        const int equals = definition.indexOf(QLatin1Char('='));
        const QString name = definition.left(equals);
        if (equals < 0 || !isIdentifier(name))
            return usageError(QStringLiteral("invalid definition '%1': expected NAME=VALUE").arg(definition));
        options.defines.append({name, definition.mid(equals + 1)});
    }

    const QStringList positional = parser.positionalArguments();
    if (positional.size() > 1)
        return usageError(QStringLiteral("more than one input file given"));
    if (!options.list) {
        if (positional.isEmpty())
            return usageError(QStringLiteral("no input file given (use - for standard input)"));
        options.input = positional.first();
    } else if (!positional.isEmpty()) {
        return usageError(QStringLiteral("--list takes no input file"));
    }

    // Macro-file problems are the preparser's warnings; --check counts them.
    QStringList preparserMessages;
    VorlaneBaseCore::setMessageHandler(
        [&preparserMessages](const MSG_Message& message) { preparserMessages.append(message.text); });

    if (options.list) {
        collectQtMessages = true;
        const WID_QStyleSheetPreparser light = makePreparser(QString(), options, false);
        const WID_QStyleSheetPreparser dark = makePreparser(QString(), options, true);
        collectQtMessages = false;
        for (const QString& message : std::as_const(qtMessages))
            err() << "wid-qss: " << message << '\n';
        std::set<QString> listed;
        for (const WID_StyleVariableRow& row : WID_DefaultStyleVariables()) {
            const QString name = QString::fromLatin1(row.name);
            listed.insert(name);
            out() << name << '\t' << rawValue(light, name) << '\t' << rawValue(dark, name) << '\n';
        }
        for (const auto& entry : *light.getMacroList()) {
            if (listed.count(entry.first) || entry.first == QLatin1String("DPI_SCALE")
                || entry.first == QLatin1String("ICON_PATH"))
                continue;
            out() << entry.first << '\t' << rawValue(light, entry.first) << '\t' << rawValue(dark, entry.first) << '\n';
        }
        return qtMessages.isEmpty() ? 0 : 2;
    }

    QString text;
    QString fileName = options.input;
    if (options.input == QLatin1String("-")) {
        QFile input;
        if (!input.open(stdin, QIODevice::ReadOnly))
            return usageError(QStringLiteral("cannot read standard input"));
        text = QString::fromUtf8(input.readAll());
        fileName = QStringLiteral("<stdin>");
    } else {
        QFile input(options.input);
        if (!QFileInfo(options.input).isFile() || !input.open(QIODevice::ReadOnly))
            return usageError(QStringLiteral("cannot read '%1'").arg(options.input));
        text = QString::fromUtf8(input.readAll());
    }

    collectQtMessages = true;
    WID_QStyleSheetPreparser preparser = makePreparser(text, options, options.dark);
    collectQtMessages = false;
    const QStringList mergeMessages = qtMessages;

    if (!options.check) {
        if (!mergeMessages.isEmpty()) {
            for (const QString& message : mergeMessages)
                err() << "wid-qss: " << message << '\n';
            err().flush();
            return 2;
        }
        const QString& expanded = preparser.convert();
        out() << expanded;
        out().flush();
        for (const QString& message : std::as_const(preparserMessages))
            err() << "wid-qss: " << fileName << ": " << message << '\n';
        return 0;
    }

    ReferenceChecker checker(preparser, fileName);
    checker.checkText(text);
    int findings = checker.findings();
    for (const QString& message : mergeMessages) {
        out() << "macro file: " << message << '\n';
        ++findings;
    }
    const QString expanded = preparser.convert();
    for (const QString& message : std::as_const(preparserMessages)) {
        out() << fileName << ": preparser: " << message << '\n';
        ++findings;
    }
    for (const QString& message : qtWarningsFor(expanded)) {
        out() << fileName << ": Qt: " << message << '\n';
        ++findings;
    }
    out().flush();
    return findings == 0 ? 0 : 1;
}
