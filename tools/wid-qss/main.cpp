// SPDX-License-Identifier: MIT
// wid-qss: expands a style sheet written with the library's macros, lists the
// style variables, and checks a sheet the way a compiler checks a source
// file: every problem with its file, line and column.

#include "findings.h"
#include "qtcheck.h"
#include "sheettrace.h"

#include "host/oswutil.h"
#include "host/vorlanebasecore.h"
#include "stylesheet/wid_constantmacro.h"
#include "stylesheet/wid_qstylesheetpreparser.h"
#include "stylesheet/wid_theme.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QTextStream>

#include <climits>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <set>

namespace {

// The --help text; the exit statuses it lists are the ExitCode values main() returns, and the mode
// rules it states are checked in main() before any input is read.
const char helpDescription[]
    = "Expands a Qt style sheet written with VorlaneWidgets macro references\n"
      "($[NAME], $[NAME(arguments)]) and writes the result to standard output\n"
      "(or to --output, replaced only when it was written completely).\n"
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
      "Problems are written to standard error as FILE:LINE:COLUMN: SEVERITY:\n"
      "MESSAGE lines (severity error, warning or note), or with --format=json as\n"
      "a JSON array of objects with the members file, line, column, severity and\n"
      "message. An expansion that stops early (an unfinished reference, a name\n"
      "followed by neither '(' nor ']', macros nested too deep) is an error: no\n"
      "output is written. The messages the library reports on the way (undefined\n"
      "names, ignored text) are warnings.\n"
      "\n"
      "--check writes no expansion. It reports, besides the above, whatever the\n"
      "expansion silently changes or Qt rejects: unclosed comments; a comment or\n"
      "a blank swallowed after a reference that joins two tokens ('3px/**/solid'\n"
      "becomes '3pxsolid'); '/*' or '$[' inside a quoted string; DPI_SCALE\n"
      "arguments that are not numbers; ICON_PATH names that resolve to no file;\n"
      "a sheet Qt cannot parse, at the rule Qt rejects; and each distinct warning\n"
      "Qt gives while it applies the expanded sheet to a widget of every common\n"
      "Qt widget class. Images named by compiled-in resource paths (':/...',\n"
      "'qrc:...') are looked up below --resources (':/icons/a.png' as\n"
      "DIR/icons/a.png); without it they are notes. With --format=json the\n"
      "findings of --check go to standard output.\n"
      "\n"
      "--contrast checks the colours of the library's default theme (below the\n"
      "resource root, \"styles/default.qss\") in the style chosen with --dark,\n"
      "with the --macros files and --define values merged in and FILE, when\n"
      "given, appended as the host's own rules. It pairs each text colour with\n"
      "the background it is drawn on (4.5:1 needed, 3:1 for :disabled rules),\n"
      "selection text with the selection (4.5:1), and borders of controls and\n"
      "focus frames with the background around them (3:1, unless the control's\n"
      "own background already stands out by 3:1), by the WCAG 2.1 contrast\n"
      "ratio. Each pair that falls short is written to standard output (or\n"
      "--output) as 'SELECTOR { PROPERTY }: FOREGROUND on BACKGROUND is\n"
      "RATIO:1, needs MINIMUM:1', or with --format=json as a JSON array of\n"
      "objects with the members style, selector, property, foreground,\n"
      "background, ratio and minimum. Gradients count by their stops;\n"
      "translucent colours are skipped.\n"
      "\n"
      "--list writes one line per style variable, in table order, followed by\n"
      "variables added by macro files or --define: NAME, the light value and the\n"
      "dark value, separated by tabs (after --macros and --define, the values\n"
      "they give).\n"
      "\n"
      "Exit status: 0 on success (warnings and notes included, except under\n"
      "--check); 1 when the expansion stopped with an error, or --check found an\n"
      "error or a warning, or --contrast found a pair that falls short; 2 for\n"
      "bad arguments, unreadable files (the default theme included) and macro\n"
      "files that are not a valid JSON object; 3 when the output could not be\n"
      "written.";

// The statuses main() returns; Findings covers a stopped expansion, a failed --check and contrast
// shortfalls alike.
enum ExitCode { Success = 0, Findings = 1, UsageError = 2, WriteError = 3 };

// Raw bytes go straight to stderr and are flushed at once, so each message is out before main()
// goes on or returns.
void writeError(const QByteArray& text)
{
    std::fwrite(text.constData(), 1, size_t(text.size()), stderr);
    std::fflush(stderr);
}

int usageError(const QString& message)
{
    // Every argument problem ends this way with status 2, e.g. "wid-qss: error: more than one
    // input file given" followed by the --help hint.
    writeError(QStringLiteral("wid-qss: error: %1\nTry 'wid-qss --help' for more information.\n")
                   .arg(message)
                   .toUtf8());
    return UsageError;
}

// Writes a product of the tool; a failed write is an error of its own.
int writeProduct(const QString& path, const QByteArray& data)
{
    QString error;
    // An empty path or "-" means standard output. A failed write to either becomes status 3, which
    // callers return in place of their own status.
    if (writeOutput(path, data, &error))
        return Success;
    const QString target
        = path.isEmpty() || path == QLatin1String("-") ? QStringLiteral("standard output") : path;
    writeError(QStringLiteral("wid-qss: error: cannot write %1: %2\n").arg(target, error).toUtf8());
    return WriteError;
}

// Filled once in main() from the command line and read by every mode; checkMacroFile() also adds
// to redefined.
struct Options
{
    bool dark = false;
    bool check = false;
    bool list = false;
    bool contrast = false;
    bool json = false;
    QString output;
    QString resources;
    QStringList macroFiles;
    QList<QPair<QString, QString>> defines;
    QString input;
    // Names that macro files or --define give a value.
    QSet<QString> redefined;
};

bool isIdentifier(const QString& name)
{
    // One or more word characters of any script (letters, digits, underscore), so an empty name or
    // "A-B" fails. The pattern is static, so it is compiled only once.
    static const QRegularExpression identifier(
        QStringLiteral("^[\\w]+$"), QRegularExpression::UseUnicodePropertiesOption);
    return identifier.match(name).hasMatch();
}

WID_QStyleSheetPreparser makePreparser(const QString& text, const Options& options, bool dark)
{
    // Macro files merge in command-line order and the --define values after them, which gives the
    // defines the last word, as the help text states.
    WID_QStyleSheetPreparser preparser(text, dark);
    for (const QString& file : options.macroFiles)
        preparser.mergeFromFile(file);
    for (const auto& [name, value] : options.defines)
        preparser.addMacro(std::make_shared<const WID_ConstantMacro>(name, value));
    return preparser;
}

QString rawValue(const WID_QStyleSheetPreparser& preparser, const QString& name)
{
    QString value;
    // The macro is expanded with an empty argument; a name without a macro gives an empty string.
    if (const auto macro = preparser.findMacro(name))
        macro->expand(QString(), value);
    return value;
}

// Reads a macro file the way the library will, but with the place of a
// syntax error; the library itself says only "Could not parse file".
void checkMacroFile(const QString& path, Options& options, FindingList& findings)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        findings.add(Severity::Error, path, -1, QStringLiteral("cannot read: %1").arg(file.errorString()));
        return;
    }
    const QByteArray data = file.readAll();
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(data, &error);
    if (document.isNull()) {
        const QByteArray before = data.left(error.offset);
        const int lineStart = int(before.lastIndexOf('\n')) + 1;
        Finding finding;
        finding.file = path;
        finding.line = int(before.count('\n')) + 1;
        finding.column = int(QString::fromUtf8(before.mid(lineStart)).size()) + 1;
        // Qt's error for an empty or blank file says little, so that case gets its own message.
        finding.message = data.trimmed().isEmpty()
            ? QStringLiteral("the file is empty; a JSON object is expected")
            : error.errorString();
        findings.add(finding);
        return;
    }
    // Valid JSON that is not an object, such as an array or a number, is placed at 1:1. offset
    // stays -1, so locate() keeps that place.
    if (!document.isObject()) {
        Finding finding;
        finding.file = path;
        finding.line = 1;
        finding.column = 1;
        finding.message = QStringLiteral("Expected JSON object at the top level");
        findings.add(finding);
        return;
    }
    // Only top-level member names are recorded. main() uses them to decide whether DPI_SCALE and
    // ICON_PATH keep their built-in handling in the trace. A file that failed above records none.
    const QStringList names = document.object().keys();
    for (const QString& name : names)
        options.redefined.insert(name);
}

int listVariables(const Options& options)
{
    // Empty text, because only the macro tables matter here. Both preparsers get the same files
    // and defines and differ only in style.
    const WID_QStyleSheetPreparser light = makePreparser(QString(), options, false);
    const WID_QStyleSheetPreparser dark = makePreparser(QString(), options, true);
    QString text;
    std::set<QString> listed;
    const QStringList names = WID_QStyleSheetPreparser::styleVariableNames();
    for (const QString& name : names) {
        listed.insert(name);
        text += name + QLatin1Char('\t') + rawValue(light, name) + QLatin1Char('\t') + rawValue(dark, name)
            + QLatin1Char('\n');
    }
    // After the table order comes every other macro of the light preparser, skipping names already
    // listed and the built-ins DPI_SCALE and ICON_PATH.
    for (const auto& entry : *light.getMacroList()) {
        if (listed.count(entry.first) || entry.first == QLatin1String("DPI_SCALE")
            || entry.first == QLatin1String("ICON_PATH"))
            continue;
        text += entry.first + QLatin1Char('\t') + rawValue(light, entry.first) + QLatin1Char('\t')
            + rawValue(dark, entry.first) + QLatin1Char('\n');
    }
    // One tab-separated line per name ("NAME\tlight\tdark"); the status is 0, or 3 when the write
    // fails.
    return writeProduct(options.output, text.toUtf8());
}

// Reads the host's rules for --contrast: a file, or standard input for "-".
bool readInput(const QString& input, QString* text)
{
    // For a named file, isFile() turns away directories and missing paths before open(). Both
    // sources are decoded as UTF-8, and a false return becomes status 2 in main().
    QFile file;
    if (input == QLatin1String("-")) {
        if (!file.open(stdin, QIODevice::ReadOnly))
            return false;
    } else {
        file.setFileName(input);
        if (!QFileInfo(input).isFile() || !file.open(QIODevice::ReadOnly))
            return false;
    }
    *text = QString::fromUtf8(file.readAll());
    return true;
}

// --contrast: the theme's own check over what a host would set.
int checkContrast(const Options& options, const QString& hostRules)
{
    // main() has set the resource root before this runs, so --resources or VORLANE_RESOURCE_ROOT
    // decides which theme is checked. An unreadable theme is status 2, not a finding.
    const QString theme = oswUtil::USAResources(QStringLiteral("styles/default.qss"));
    if (!QFileInfo(theme).isFile() || !QFile(theme).open(QIODevice::ReadOnly))
        return usageError(QStringLiteral("cannot read the default theme '%1'").arg(theme));

    QStringList macroFiles = options.macroFiles;
    // The theme merges macro files only: --define values become one more,
    // merged last as they are for an expansion.
    QTemporaryDir definitions;
    // QTemporaryDir deletes itself when this function returns, after the theme has read the file.
    // A name given twice by --define keeps its last value, because insert() replaces the earlier
    // one.
    if (!options.defines.isEmpty()) {
        QJsonObject object;
        for (const auto& [name, value] : options.defines)
            object.insert(name, value);
        const QString path = definitions.filePath(QStringLiteral("define.json"));
        QFile file(path);
        // isValid() is checked first: when the temporary directory could not be made, its path
        // cannot be written.
        if (!definitions.isValid() || !file.open(QIODevice::WriteOnly)
            || file.write(QJsonDocument(object).toJson()) < 0 || !file.flush())
            return usageError(QStringLiteral("cannot write the --define values to a temporary file"));
        macroFiles.append(path);
    }

    // The shared theme instance is fully configured before checkContrast(), which checks the style
    // that --dark chose.
    WID_Theme* themeObject = WID_Theme::instance();
    themeObject->setDefaultThemeFile(theme);
    themeObject->setMacroFiles(macroFiles);
    themeObject->setHostStyleSheet(hostRules);
    const QList<WID_Theme::ContrastFinding> shortfalls = themeObject->checkContrast(options.dark);

    const QString style = options.dark ? QStringLiteral("dark") : QStringLiteral("light");
    QByteArray report;
    if (options.json) {
        QJsonArray array;
        for (const WID_Theme::ContrastFinding& finding : shortfalls) {
            QJsonObject object;
            object.insert(QStringLiteral("style"), style);
            object.insert(QStringLiteral("selector"), finding.selector);
            object.insert(QStringLiteral("property"), finding.property);
            object.insert(QStringLiteral("foreground"), finding.foreground.name());
            object.insert(QStringLiteral("background"), finding.background.name());
            // Two decimals, as the text form gives them.
            object.insert(QStringLiteral("ratio"), std::round(finding.ratio * 100) / 100);
            object.insert(QStringLiteral("minimum"), finding.minimum);
            array.append(object);
        }
        report = QJsonDocument(array).toJson(QJsonDocument::Indented);
    } else {
        QString text;
        for (const WID_Theme::ContrastFinding& finding : shortfalls) {
            // The ratio gets two decimals, and the minimum uses 'g' with three digits, so 4.5
            // prints as 4.5 and 3 as 3, e.g. "QLabel { color }: ... is 4.20:1, needs 4.5:1".
            text += QStringLiteral("%1 { %2 }: %3 on %4 is %5:1, needs %6:1\n")
                        .arg(finding.selector, finding.property, finding.foreground.name(),
                            finding.background.name())
                        .arg(finding.ratio, 0, 'f', 2)
                        .arg(finding.minimum, 0, 'g', 3);
        }
        report = text.toUtf8();
    }
    // The text report is empty when nothing falls short and then writes nothing. The JSON form is
    // never empty, because an empty array still prints its brackets, so it is always written.
    if (!report.isEmpty()) {
        const int status = writeProduct(options.output, report);
        // A failed write gives status 3 even when pairs fall short.
        if (status != Success)
            return status;
    }
    if (shortfalls.isEmpty())
        return Success;
    // The count goes to stderr, so it never mixes into the report on standard output.
    const QString summary = shortfalls.size() == 1
        ? QStringLiteral("wid-qss: 1 colour pair of the %1 style falls short of its contrast\n").arg(style)
        : QStringLiteral("wid-qss: %1 colour pairs of the %2 style fall short of their contrast\n")
              .arg(shortfalls.size())
              .arg(style);
    writeError(summary.toUtf8());
    return Findings;
}

QString defaultResourceRoot()
{
    // The installed resources are looked for relative to the executable's folder. When that folder
    // is missing, the compiled-in source-tree path is returned without any check.
    const QString installed = QDir(QCoreApplication::applicationDirPath())
                                  .absoluteFilePath(QStringLiteral(VW_QSS_INSTALLED_RESOURCES));
    if (QFileInfo(installed).isDir())
        return QDir::cleanPath(installed);
    return QStringLiteral(VW_QSS_SOURCE_RESOURCES);
}

// Writes the findings (sorted by file order and place) where they belong.
int reportFindings(const FindingList& findings, const Options& options, bool toStandardOutput)
{
    QList<Finding> sorted = findings.findings();
    // Within one file, findings with a line come first, ordered by line and then column. A finding
    // without a line counts as line INT_MAX and sorts after them. stable_sort keeps the insertion
    // order of findings that compare equal.
    std::stable_sort(sorted.begin(), sorted.end(), [](const Finding& a, const Finding& b) {
        if (a.file != b.file)
            return false;
        const int lineA = a.line > 0 ? a.line : INT_MAX;
        const int lineB = b.line > 0 ? b.line : INT_MAX;
        return lineA != lineB ? lineA < lineB : a.column < b.column;
    });
    if (options.json) {
        // Only a caller passing true (--check with --format=json) sends the findings to standard
        // output, where a failed write is status 3. Otherwise they go to stderr and the result is
        // always Success.
        const QByteArray json = FindingList::toJson(sorted);
        if (toStandardOutput)
            return writeProduct(QString(), json);
        writeError(json);
        return Success;
    }
    writeError(FindingList::toText(sorted));
    return Success;
}

} // namespace

int main(int argc, char* argv[])
{
    // A command-line tool: no window system needed unless the caller asks for one.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
#ifdef SIGXFSZ
    // Past a file-size limit a write fails with an error that is reported,
    // instead of ending the process.
    std::signal(SIGXFSZ, SIG_IGN);
#endif
    QtMessageCapture::installHandler();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("wid-qss"));
    QApplication::setApplicationVersion(QStringLiteral(VW_QSS_VERSION));

    QCommandLineParser parser;
    parser.setApplicationDescription(QString::fromLatin1(helpDescription));
    const QCommandLineOption helpOption(
        { QStringLiteral("h"), QStringLiteral("help") }, QStringLiteral("Displays this help."));
    const QCommandLineOption versionOption(
        QStringLiteral("version"), QStringLiteral("Displays the version."));
    const QCommandLineOption darkOption(
        QStringLiteral("dark"), QStringLiteral("Use the dark style (default: light)."));
    const QCommandLineOption scaleOption(QStringLiteral("scale"),
        QStringLiteral("Interface scale for DPI_SCALE (default 1)."), QStringLiteral("FACTOR"));
    const QCommandLineOption macrosOption(QStringLiteral("macros"),
        QStringLiteral("Merge a JSON macro file; repeatable, applied in order."), QStringLiteral("FILE"));
    const QCommandLineOption defineOption(QStringLiteral("define"),
        QStringLiteral("Define a macro with the same value in both styles; "
                       "repeatable, applied after the macro files."),
        QStringLiteral("NAME=VALUE"));
    const QCommandLineOption resourcesOption(QStringLiteral("resources"),
        QStringLiteral("Resource root for ICON_PATH (its \"icons\" folder), and the folder --check looks up "
                       "compiled-in resource paths in."),
        QStringLiteral("DIR"));
    const QCommandLineOption outputOption({ QStringLiteral("o"), QStringLiteral("output") },
        QStringLiteral("Write the expansion (or --list) to FILE instead of "
                       "standard output."),
        QStringLiteral("FILE"));
    const QCommandLineOption formatOption(QStringLiteral("format"),
        QStringLiteral("How problems are written: text (default) or json."), QStringLiteral("FORMAT"),
        QStringLiteral("text"));
    const QCommandLineOption checkOption(
        QStringLiteral("check"), QStringLiteral("Report problems instead of writing the expansion."));
    const QCommandLineOption contrastOption(QStringLiteral("contrast"),
        QStringLiteral(
            "Check the contrast of the default theme (with FILE, if given, as the host's rules)."));
    const QCommandLineOption listOption(
        QStringLiteral("list"), QStringLiteral("List the style variables with their light and dark values."));
    parser.addOptions({ helpOption, versionOption, darkOption, scaleOption, macrosOption, defineOption,
        resourcesOption, outputOption, formatOption, checkOption, listOption, contrastOption });
    parser.addPositionalArgument(QStringLiteral("FILE"),
        QStringLiteral("Style sheet to expand, or - for standard input."), QStringLiteral("[FILE]"));

    // parse() is used rather than process(), because process() would print its own error and exit.
    // Here a bad option ends with status 2 in the tool's own format, and help and version are
    // handled just below.
    if (!parser.parse(QCoreApplication::arguments()))
        return usageError(parser.errorText());
    // Help goes to standard output with status 0, or 3 if that write fails.
    if (parser.isSet(helpOption))
        return writeProduct(QString(), parser.helpText().toUtf8());
    if (parser.isSet(versionOption))
        return writeProduct(
            QString(), QStringLiteral("wid-qss %1\n").arg(QCoreApplication::applicationVersion()).toUtf8());

    Options options;
    options.dark = parser.isSet(darkOption);
    options.check = parser.isSet(checkOption);
    options.list = parser.isSet(listOption);
    options.contrast = parser.isSet(contrastOption);
    options.output = parser.value(outputOption);
    // At most one mode may be chosen; with none of them, the input is expanded.
    if (int(options.check) + int(options.list) + int(options.contrast) > 1)
        return usageError(QStringLiteral("--check, --list and --contrast cannot be combined"));
    if (options.check && parser.isSet(outputOption))
        return usageError(QStringLiteral("--check writes no expansion; --output cannot be used with it"));
    const QString format = parser.value(formatOption);
    if (format != QLatin1String("text") && format != QLatin1String("json"))
        return usageError(QStringLiteral("invalid format '%1': expected text or json").arg(format));
    options.json = format == QLatin1String("json");

    if (parser.isSet(scaleOption)) {
        bool ok = false;
        const double scale = parser.value(scaleOption).toDouble(&ok);
        // !(scale > 0) also rejects NaN, for which every comparison is false. So "0", "-1", "nan"
        // and "200" fail, while "1.5" passes.
        if (!ok || !(scale > 0) || scale > 100)
            return usageError(QStringLiteral("invalid scale factor '%1': expected a positive number")
                                  .arg(parser.value(scaleOption)));
        // Set before any preparser is made in any mode.
        VorlaneBaseCore::setInterfaceScale(scale);
    }
    if (parser.isSet(resourcesOption)) {
        const QString root = parser.value(resourcesOption);
        if (!QFileInfo(root).isDir())
            return usageError(QStringLiteral("resource root '%1' is not a directory").arg(root));
        // Kept as an absolute path, because checkWithQt() later looks up compiled-in resource
        // paths below it.
        options.resources = QFileInfo(root).absoluteFilePath();
        VorlaneBaseCore::setResourceRoot(options.resources);
    } else if (qEnvironmentVariableIsEmpty("VORLANE_RESOURCE_ROOT")) {
        // When VORLANE_RESOURCE_ROOT is set and --resources is not, the root is left as it is,
        // which the help text says follows that variable.
        VorlaneBaseCore::setResourceRoot(defaultResourceRoot());
    }

    options.macroFiles = parser.values(macrosOption);
    // Unreadable macro files stop with status 2 before any mode runs; their JSON is checked later.
    for (const QString& file : std::as_const(options.macroFiles)) {
        QFile probe(file);
        if (!QFileInfo(file).isFile() || !probe.open(QIODevice::ReadOnly))
            return usageError(QStringLiteral("cannot read macro file '%1'").arg(file));
    }
    for (const QString& definition : parser.values(defineOption)) {
        // The split is at the first '=': "A=b=c" defines A as "b=c" and "A=" gives an empty value.
        // "=x" fails for its empty name, and "A" fails for having no '='.
        const int equals = int(definition.indexOf(QLatin1Char('=')));
        const QString name = definition.left(equals);
        if (equals < 0 || !isIdentifier(name))
            return usageError(QStringLiteral("invalid definition '%1': expected NAME=VALUE").arg(definition));
        options.defines.append({ name, definition.mid(equals + 1) });
        options.redefined.insert(name);
    }

    // --contrast takes an optional FILE and --list takes none, while expansion and --check need
    // exactly one.
    const QStringList positional = parser.positionalArguments();
    if (positional.size() > 1)
        return usageError(QStringLiteral("more than one input file given"));
    if (options.contrast) {
        if (!positional.isEmpty())
            options.input = positional.first();
    } else if (!options.list) {
        if (positional.isEmpty())
            return usageError(QStringLiteral("no input file given (use - for standard input)"));
        options.input = positional.first();
    } else if (!positional.isEmpty()) {
        return usageError(QStringLiteral("--list takes no input file"));
    }

    // Macro files: a syntax error is located here; the library's own two
    // warning lines about it say less and are dropped.
    FindingList findings;
    for (const QString& file : std::as_const(options.macroFiles))
        checkMacroFile(file, options, findings);
    // A macro-file syntax error stops every mode but --check, with status 2. Under --check it is
    // reported with the other findings and makes the status 1.
    if (findings.count(Severity::Error) > 0 && !options.check) {
        // The argument is false, so even with --format=json these findings go to stderr.
        reportFindings(findings, options, false);
        return UsageError;
    }

    // mergeMessages stays in scope until main() returns, so it spans the macro merging of --list,
    // --contrast and the expansion alike.
    QtMessageCapture mergeMessages;
    if (options.list)
        return listVariables(options);
    if (options.contrast) {
        QString hostRules;
        if (!options.input.isEmpty() && !readInput(options.input, &hostRules))
            return usageError(QStringLiteral("cannot read '%1'").arg(options.input));
        return checkContrast(options, hostRules);
    }

    QString text;
    QString fileName = options.input;
    // Standard input appears as "<stdin>" in findings. A named input must be a regular, readable
    // file, and both kinds are decoded as UTF-8.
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

    // The library's messages carry no place: the trace below reports each one
    // with its place instead.
    VorlaneBaseCore::setMessageHandler([](const MSG_Message&) {});

    // Built from the same files and defines that --list uses. convert() gives the library's own
    // expansion, which is what gets written.
    WID_QStyleSheetPreparser preparser = makePreparser(text, options, options.dark);
    const QString expanded = preparser.convert();

    SheetTrace::Options traceOptions;
    // The trace handles DPI_SCALE and ICON_PATH as built-ins only when no macro-file key or
    // --define gives that name a value.
    traceOptions.builtinDpiScale = !options.redefined.contains(QStringLiteral("DPI_SCALE"));
    traceOptions.builtinIconPath = !options.redefined.contains(QStringLiteral("ICON_PATH"));
    SheetTrace trace(preparser, fileName, text, traceOptions);
    trace.run();

    // Offset -1 makes this a whole-file note, printed without a line.
    if (trace.output() != expanded)
        findings.add(Severity::Note, fileName, -1,
            QStringLiteral("wid-qss's trace of the expansion differs from the library's; the places "
                           "given may be inexact"));

    // Without --check, only these pass through: errors, and the three warnings whose text begins
    // this way. The trace's other findings are reported only under --check.
    const auto isLibraryKind = [](const Finding& finding) {
        // What the library reports itself, and what stops the expansion.
        return finding.severity == Severity::Error
            || finding.message.startsWith(QLatin1String("Undefined macro name"))
            || finding.message.startsWith(QLatin1String("Invalid or absent macro name"))
            || finding.message.startsWith(QLatin1String("Ignoring text following the macro"));
    };

    if (!options.check) {
        for (const Finding& finding : trace.findings().findings()) {
            if (isLibraryKind(finding))
                findings.add(finding);
        }
        // Run after everything has been added, so each trace finding gets its line and column in
        // the input text.
        findings.locate(fileName, text);
        // Warnings alone do not fail the run, but a stopped trace fails it even without an error
        // finding. The findings are reported first, and on failure no expansion is written.
        const bool failed = trace.stopped() || findings.count(Severity::Error) > 0;
        reportFindings(findings, options, false);
        if (failed)
            return Findings;
        return writeProduct(options.output, expanded.toUtf8());
    }

    for (const Finding& finding : trace.findings().findings())
        findings.add(finding);
    // Qt sees the expansion as far as it goes: what the library gives a host.
    for (const QtFinding& qtFinding : checkWithQt(expanded, options.resources)) {
        findings.add(qtFinding.severity, fileName,
            qtFinding.offset < 0 ? -1 : trace.inputOffset(qtFinding.offset), qtFinding.message);
    }
    findings.locate(fileName, text);
    // Under --check with --format=json, the findings are the product and go to standard output.
    const int status = reportFindings(findings, options, options.json);
    if (status != Success)
        return status;
    // Notes alone leave the status at 0; any error or warning, Qt's included, gives 1.
    return findings.count(Severity::Error) + findings.count(Severity::Warning) > 0 ? Findings : Success;
}
