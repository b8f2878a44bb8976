// SPDX-License-Identifier: MIT
#include "stylesheet/wid_qstylesheetpreparser.h"

#include "host/ut_screen.h"
#include "icons/wid_iconmanager.h"
#include "icons/wid_loadpixmap.h"
#include "stylesheet/wid_macroindex_p.h"
#include "stylesheet/wid_stylevariables_p.h"

#include <QCoreApplication>
#include <QDebug>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <stdexcept>
#include <vector>

namespace {

// DPI_SCALE(n): a length designed at 100 % interface scale, at the current
// scale. Not rounded: hosts write "px" after it and Qt accepts fractions.
class DpiScaleMacro : public WID_ExpressionParser::Macro
{
public:
    DpiScaleMacro()
        : Macro(QStringLiteral("DPI_SCALE"))
    { }

    bool expand(const QString& arguments, QString& result) const override
    {
        if (!QCoreApplication::instance()) {
            result = arguments;
            return true;
        }
        const double scale = double(UT_Screen::getMainScreen().scaleFactor());
        int length = 0;
        if (readSmallInteger(arguments, &length)) {
            if (!writeQuarters(length * scale, result) && !writeSixDigits(length * scale, result))
                result = QString::number(length * scale, 'g', 6);
            return true;
        }
        // Text that is not a number reads as 0, as hosts have always seen it.
        result = QString::number(arguments.toDouble() * scale, 'g', 6);
        return true;
    }

private:
    // Style sheets hold thousands of DPI_SCALE references, nearly all with a
    // small whole number; these are read and written without the general
    // number conversions. Anything else goes the general way.
    static bool readSmallInteger(const QString& text, int* value)
    {
        const QChar* pos = text.constData();
        const QChar* const end = pos + text.size();
        const bool negative = pos != end && *pos == QLatin1Char('-');
        if (negative)
            ++pos;
        if (pos == end || end - pos > 6)
            return false;
        int number = 0;
        for (; pos != end; ++pos) {
            const char16_t c = pos->unicode();
            if (c < u'0' || c > u'9')
                return false;
            number = number * 10 + (c - u'0');
        }
        if (negative && number == 0)
            return false; // "-0" keeps its sign the general way
        *value = negative ? -number : number;
        return true;
    }

    // Writes a value that is a whole number of quarters below 1000 in
    // magnitude exactly as QString::number(value, 'g', 6) would; false for
    // any other value.
    static bool writeQuarters(double value, QString& result)
    {
        const double quarters = value * 4;
        if (!(quarters > -4000 && quarters < 4000) || quarters != double(qint64(quarters)))
            return false;
        const int whole = int(quarters);
        const int magnitude = whole < 0 ? -whole : whole;
        static const char* const fractions[] = { "", "25", "5", "75" };
        const char* fraction = fractions[magnitude % 4];
        writeDecimal(whole < 0, magnitude / 4, fraction, int(qstrlen(fraction)), result);
        return true;
    }

    // At any other scale (110 %, 133 %) most lengths come here: writes a
    // value of magnitude 1 to 99999 exactly as QString::number(value, 'g', 6)
    // would, six significant digits without trailing zeros; false when the
    // sixth digit might round either way, or the rounding reaches a seventh
    // digit, which the general conversion then settles.
    static bool writeSixDigits(double value, QString& result)
    {
        const double magnitude = value < 0 ? -value : value;
        if (!(magnitude >= 1 && magnitude < 100000))
            return false;
        static const double powers[] = { 1, 10, 100, 1000, 10000, 100000 };
        static const qint64 wholePowers[] = { 1, 10, 100, 1000, 10000, 100000 };
        int wholeDigits = 1;
        while (wholeDigits < 5 && magnitude >= powers[wholeDigits])
            ++wholeDigits;
        const int fractionDigits = 6 - wholeDigits;
        // Below 2^20, the product is within 2^-33 of the exact one, so a rest
        // clearly away from one half rounds as the exact value does.
        const double scaled = magnitude * powers[fractionDigits];
        const double whole = std::floor(scaled);
        const double rest = scaled - whole;
        if (std::fabs(rest - 0.5) < 1e-6)
            return false;
        const qint64 digits = qint64(whole) + (rest > 0.5 ? 1 : 0);
        if (digits >= 1000000)
            return false;
        const qint64 integerPart = digits / wholePowers[fractionDigits];
        qint64 fraction = digits % wholePowers[fractionDigits];
        int fractionLength = fractionDigits;
        while (fractionLength > 0 && fraction % 10 == 0) {
            fraction /= 10;
            --fractionLength;
        }
        char fractionText[8];
        for (int i = fractionLength - 1; i >= 0; --i) {
            fractionText[i] = char('0' + fraction % 10);
            fraction /= 10;
        }
        writeDecimal(value < 0, integerPart, fractionText, fractionLength, result);
        return true;
    }

    // [-]integer[.fraction], written backwards into a buffer so that the
    // result is one allocation; fraction holds the digits after the point.
    static void writeDecimal(
        bool negative, qint64 integer, const char* fraction, int fractionLength, QString& result)
    {
        char buffer[32];
        char* const bufferEnd = buffer + sizeof(buffer);
        char* begin = bufferEnd - fractionLength;
        memcpy(begin, fraction, size_t(fractionLength));
        if (fractionLength)
            *--begin = '.';
        do {
            *--begin = char('0' + integer % 10);
            integer /= 10;
        } while (integer);
        if (negative)
            *--begin = '-';
        result = QString::fromLatin1(begin, bufferEnd - begin);
    }
};

// ICON_PATH(name): the icon file for the main screen's pixel ratio, with the
// "_2x" naming of style-sheet artwork.
class IconPathMacro : public WID_ExpressionParser::Macro
{
public:
    IconPathMacro()
        : Macro(QStringLiteral("ICON_PATH"))
    { }

    bool expand(const QString& arguments, QString& result) const override
    {
        if (!QCoreApplication::instance()) {
            result = arguments;
            return true;
        }
        const QString file = WID_IconManager::instance()->iconFileName(arguments, true);
        const double ratio = double(UT_Screen::getMainScreen().devicePixelRatio());
        result = WID_FileNameForPixelRatio(file, ratio, '_').first;
        return true;
    }
};

// A style variable: one text per style; the style is fixed when the variable
// is created. Arguments written after the name are ignored.
class StyleSheetMacro : public WID_ExpressionParser::Macro
{
public:
    StyleSheetMacro(const QString& name, bool dark, const QString& light, const QString& darkValue)
        : Macro(name)
        , m_dark(dark)
        , m_light(light)
        , m_darkValue(darkValue)
    { }

    bool expand(const QString&, QString& result) const override
    {
        result = m_dark ? m_darkValue : m_light;
        return true;
    }

    void setLight(const QString& value) { m_light = value; }
    void setDark(const QString& value) { m_darkValue = value; }

private:
    bool m_dark;
    QString m_light;
    QString m_darkValue;
};

// The text a JSON macro file gives one member for one platform and style.
QString memberText(const QJsonValue& member, const QString& platform, const QString& style)
{
    const QJsonValue platformValue = member.isObject() && member.toObject().contains(platform)
        ? member.toObject().value(platform)
        : member;
    const QJsonValue styleValue = platformValue.isObject() && platformValue.toObject().contains(style)
        ? platformValue.toObject().value(style)
        : platformValue;
    return styleValue.toString();
}

WID_ExpressionParser::MacroMap buildDefaultMacros(bool dark)
{
    WID_ExpressionParser::MacroMap map;
    WID_QStyleSheetPreparser::addMacro(map, std::make_shared<const DpiScaleMacro>());
    WID_QStyleSheetPreparser::addMacro(map, std::make_shared<const IconPathMacro>());
    // Inserted in the map's order (ASCII names: byte order is QString
    // order), each next to the one before, so that no insertion searches
    // the tree. The sort is stable, so rows of one name stay in table order
    // and the later replaces the earlier, as adding them in table order does.
    const WID_StyleVariableTable table = WID_DefaultStyleVariables();
    std::vector<const WID_StyleVariableRow*> rows;
    rows.reserve(table.size);
    for (const WID_StyleVariableRow& row : table)
        rows.push_back(&row);
    std::stable_sort(
        rows.begin(), rows.end(), [](const WID_StyleVariableRow* a, const WID_StyleVariableRow* b) {
            return std::strcmp(a->name, b->name) < 0;
        });
    auto hint = map.begin();
    for (const WID_StyleVariableRow* row : rows) {
        const QString name = QString::fromLatin1(row->name);
        // A map's variables only ever expand to its own style's text: the
        // other style's is left out.
        const QString value = QString::fromUtf8(dark ? row->dark : row->light);
        hint = std::next(map.insert_or_assign(hint, name,
            std::make_shared<const StyleSheetMacro>(
                name, dark, dark ? QString() : value, dark ? value : QString())));
    }
    return map;
}

// The built-in macros of one style, built once per process and never
// changed: a preparser copies the map before its first change. DPI_SCALE and
// ICON_PATH read the interface scale and the screen when they expand, so the
// map does not depend on them. The map's index lets conversions find names
// quickly and share what the style variables expand to. Never destroyed, as
// preparsers may live in other static objects.
struct SharedDefaults
{
    explicit SharedDefaults(bool dark)
        : map(std::make_shared<WID_ExpressionParser::MacroMap>(buildDefaultMacros(dark)))
        , index(*map)
    {
        WID_MacroIndex::registerShared(&index);
    }

    const std::shared_ptr<WID_ExpressionParser::MacroMap> map;
    const WID_MacroIndex index;
};

const std::shared_ptr<WID_ExpressionParser::MacroMap>& sharedDefaultMacros(bool dark)
{
    if (dark) {
        static const SharedDefaults* const darkDefaults = new SharedDefaults(true);
        return darkDefaults->map;
    }
    static const SharedDefaults* const lightDefaults = new SharedDefaults(false);
    return lightDefaults->map;
}

} // namespace

WID_QStyleSheetPreparser::WID_QStyleSheetPreparser(const QString& styleSheet, bool dark, bool installDefaults)
    : WID_ExpressionParser(styleSheet, dark)
    , m_macroMap(installDefaults ? sharedDefaultMacros(dark) : std::make_shared<MacroMap>())
{
    // Also without the defaults: the macros a host adds must be found.
    setMacroList(m_macroMap.get());
}

WID_QStyleSheetPreparser::WID_QStyleSheetPreparser(const WID_QStyleSheetPreparser& other)
    : WID_ExpressionParser(other)
    , m_macroMap(other.m_macroMap)
{
    // Never the source's pointer: the source may be gone before the copy.
    // The map itself is shared until either side changes it.
    setMacroList(m_macroMap.get());
}

WID_QStyleSheetPreparser& WID_QStyleSheetPreparser::operator=(const WID_QStyleSheetPreparser& other)
{
    if (this == &other)
        return *this;
    WID_ExpressionParser::operator=(other);
    m_macroMap = other.m_macroMap;
    setMacroList(m_macroMap.get());
    return *this;
}

WID_QStyleSheetPreparser::~WID_QStyleSheetPreparser() = default;

WID_ExpressionParser::MacroMap& WID_QStyleSheetPreparser::ownMap()
{
    // Shared with the process-wide defaults or with copies: detach first.
    if (m_macroMap.use_count() != 1) {
        m_macroMap = std::make_shared<MacroMap>(*m_macroMap);
        setMacroList(m_macroMap.get());
    }
    return *m_macroMap;
}

void WID_QStyleSheetPreparser::addMacro(const std::shared_ptr<const WID_ExpressionParser::Macro>& macro)
{
    if (macro)
        addMacro(ownMap(), macro);
}

void WID_QStyleSheetPreparser::addMacro(
    MacroMap& map, const std::shared_ptr<const WID_ExpressionParser::Macro>& macro)
{
    if (macro)
        map[macro->name()] = macro;
}

QString WID_QStyleSheetPreparser::platformName()
{
#if defined(Q_OS_WIN)
    return QStringLiteral("win");
#elif defined(Q_OS_MACOS)
    return QStringLiteral("mac");
#else
    return QStringLiteral("linux");
#endif
}

void WID_QStyleSheetPreparser::mergeFromFile(const QString& path)
{
    try {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            throw std::runtime_error("Could not open file");
        const QJsonDocument document = QJsonDocument::fromJson(file.readAll());
        if (document.isNull())
            throw std::runtime_error("Could not parse file");
        if (!document.isObject())
            throw std::runtime_error("Expected JSON object");

        const QString platform = platformName();
        const QString light = QStringLiteral("light");
        const QString dark = QStringLiteral("dark");
        const QJsonObject object = document.object();
        const QStringList names = object.keys();
        if (names.isEmpty())
            return;
        MacroMap& map = ownMap();
        for (const QString& name : names) {
            const QJsonValue member = object.value(name);
            const QString lightText = memberText(member, platform, light);
            const QString darkText = memberText(member, platform, dark);

            std::shared_ptr<StyleSheetMacro> variable;
            const auto existing = map.find(name);
            const auto* old = existing == map.end()
                ? nullptr
                : dynamic_cast<const StyleSheetMacro*>(existing->second.get());
            if (old) {
                variable = std::make_shared<StyleSheetMacro>(*old);
                if (!lightText.isEmpty())
                    variable->setLight(lightText);
                if (!darkText.isEmpty())
                    variable->setDark(darkText);
            } else {
                variable = std::make_shared<StyleSheetMacro>(name, isDarkStyle(), lightText, darkText);
            }
            map[name] = std::move(variable);
        }
    } catch (const std::exception& error) {
        qWarning() << "Error loading macros from" << path;
        qWarning() << " :" << error.what();
    }
}

WID_ExpressionParser::MacroMap WID_QStyleSheetPreparser::initDefaultMacros() const
{
    return *sharedDefaultMacros(isDarkStyle());
}

QStringList WID_QStyleSheetPreparser::styleVariableNames()
{
    QStringList names;
    const WID_StyleVariableTable table = WID_DefaultStyleVariables();
    names.reserve(int(table.size));
    for (const WID_StyleVariableRow& row : table)
        names.append(QString::fromLatin1(row.name));
    return names;
}

WID_ExpressionParser::MacroMap WID_QStyleSheetPreparser::defaultMacros() const
{
    return initDefaultMacros();
}
