// SPDX-License-Identifier: MIT
#include "stylesheet/wid_theme.h"

#include "host/msg_scope.h"
#include "host/oswutil.h"
#include "icons/wid_iconmanager.h"
#include "stylesheet/wid_qstylesheetpreparser.h"

#include <QApplication>
#include <QEvent>
#include <QStyleHints>
#include <QTimer>
#include <QWindow>

#include <algorithm>
#include <cmath>
#include <QFile>
#include <QRegularExpression>

namespace {

// The system's palette counts as dark when its windows are darker than
// their text.
bool isDarkPalette(const QPalette& palette)
{
    // The palette counts as dark when the window colour's HSL lightness is below the text's: a
    // window of #2b2b2b (lightness 43) under white text (255) is dark.
    return palette.color(QPalette::Window).lightness() < palette.color(QPalette::WindowText).lightness();
}

// A colour written in a style variable: a name, "#rrggbb" or "rgb(r, g, b)";
// invalid for anything else (gradients, empty values).
QColor variableColour(const WID_QStyleSheetPreparser& preparser, const char* name)
{
    // Looks the name up in the preparser's map and expands it with an empty argument; a missing
    // macro or a failed expansion gives an invalid colour, so the caller's fallback applies.
    const auto macro = preparser.findMacro(QString::fromLatin1(name));
    QString value;
    if (!macro || !macro->expand(QString(), value))
        return QColor();
    value = value.trimmed();
    // Static, so the pattern is compiled once per process. A fourth number (alpha) is matched but
    // dropped, so "rgba(0, 0, 0, 0.5)" gives opaque black.
    static const QRegularExpression rgb(
        QStringLiteral("^rgba?\\(\\s*(\\d+)\\s*,\\s*(\\d+)\\s*,\\s*(\\d+)\\s*(?:,\\s*[\\d.]+\\s*)?\\)$"));
    const QRegularExpressionMatch match = rgb.match(value);
    if (match.hasMatch())
        return QColor(match.captured(1).toInt(), match.captured(2).toInt(), match.captured(3).toInt());
    // Anything else goes to QColor's own parser, which takes colour names and hex forms; gradients
    // and empty text fail it and give an invalid colour.
    return QColor::isValidColor(value) ? QColor(value) : QColor();
}

// The opaque colours a declaration value names: a plain colour, or the stops
// of a gradient. Translucent and transparent colours are left out.
QList<QColor> coloursIn(const QString& value)
{
    // Each match is a hex colour, an rgb()/rgba() call up to its closing parenthesis, or a bare
    // word. Words that are no colour name, such as "solid" or "qlineargradient", are dropped below
    // by isValidColor.
    static const QRegularExpression token(
        QStringLiteral("(#[0-9a-fA-F]{3,8}\\b|rgba?\\([^)]*\\)|\\b[a-zA-Z]+\\b)"));
    static const QRegularExpression rgb(
        QStringLiteral("^rgba?\\(\\s*(\\d+)\\s*,\\s*(\\d+)\\s*,\\s*(\\d+)\\s*(?:,\\s*([\\d.]+)\\s*)?\\)$"));
    QList<QColor> colours;
    QRegularExpressionMatchIterator it = token.globalMatch(value);
    while (it.hasNext()) {
        const QString text = it.next().captured(1);
        QColor colour;
        const QRegularExpressionMatch match = rgb.match(text);
        if (match.hasMatch()) {
            const QString alpha = match.captured(4);
            // No alpha means opaque; a decimal alpha is a fraction scaled to 0–255, so "0.5" gives
            // int(127.5) = 127, and that colour is then left out as translucent.
            const int a = alpha.isEmpty()
                ? 255
                : (alpha.contains(QLatin1Char('.')) ? int(alpha.toDouble() * 255) : alpha.toInt());
            colour
                = QColor(match.captured(1).toInt(), match.captured(2).toInt(), match.captured(3).toInt(), a);
        } else if (text.compare(QLatin1String("transparent"), Qt::CaseInsensitive) != 0
            && QColor::isValidColor(text)) {
            colour = QColor(text);
        }
        // Only fully opaque colours are kept, because contrastRatio() compares colours as if
        // nothing showed through them.
        if (colour.isValid() && colour.alpha() == 255)
            colours.append(colour);
    }
    return colours;
}

// One block of the expanded sheet: its selector, and its declarations in written order with
// lower-cased property names.
struct Rule
{
    QString selector;
    QList<QPair<QString, QString>> declarations;

    // Returns the first declaration of the property, or empty text when the rule has none; a later
    // repeat of the same property in the rule is not seen.
    QString value(const QString& property) const
    {
        for (const auto& declaration : declarations) {
            if (declaration.first == property)
                return declaration.second;
        }
        return QString();
    }
};

// The rules of an expanded sheet (which holds no comments).
QList<Rule> parseRules(const QString& sheet)
{
    QList<Rule> rules;
    qsizetype pos = 0;
    while (true) {
        // The selector is the text between the end of the previous block (or the start) and the
        // next '{'. A block never nests: the first '}' after the '{' closes it, and a '{' without
        // a '}' ends the parse.
        const qsizetype open = sheet.indexOf(QLatin1Char('{'), pos);
        if (open < 0)
            break;
        const qsizetype close = sheet.indexOf(QLatin1Char('}'), open);
        if (close < 0)
            break;
        Rule rule;
        rule.selector = sheet.mid(pos, open - pos).simplified();
        // Splits on ';' and then on the first ':', so "QWidget { color: red; }" gives selector
        // "QWidget" and the declaration ("color", "red"). The empty piece after the last ';' has
        // no colon and is skipped.
        const QStringList declarations = sheet.mid(open + 1, close - open - 1).split(QLatin1Char(';'));
        for (const QString& declaration : declarations) {
            const qsizetype colon = declaration.indexOf(QLatin1Char(':'));
            if (colon > 0)
                rule.declarations.append(
                    { declaration.left(colon).trimmed().toLower(), declaration.mid(colon + 1).trimmed() });
        }
        rules.append(rule);
        pos = close + 1;
    }
    return rules;
}

} // namespace

struct WID_Theme::Private
{
    // The appearance asked for, the style in effect, and the system's darkness as last seen.
    WID_Theme::Appearance appearance = WID_Theme::Light;
    bool dark = false;
    bool systemDark = false;
    // Set while the theme changes the application palette itself, so that
    // its own change is not taken for the system's.
    bool applying = false;
    // A look at the system is already scheduled.
    bool checkPending = false;
    // Inputs that styleSheet() and palette() read again on every call.
    QString hostSheet;
    QStringList macroFiles;
    QString themeFile;

    // Builds a fresh preparser on each call and merges the files in list order, so later files
    // override earlier ones. The files are read again each time, so edits on disk take effect at
    // the next reapply().
    WID_QStyleSheetPreparser preparser(const QString& text, bool isDark) const
    {
        WID_QStyleSheetPreparser result(text, isDark);
        for (const QString& file : macroFiles)
            result.mergeFromFile(file);
        return result;
    }
};

WID_Theme* WID_Theme::instance()
{
    static WID_Theme* theme = nullptr;
    // The parent is the application object, so the theme is deleted with it.
    if (!theme)
        theme = new WID_Theme(QCoreApplication::instance());
    return theme;
}

WID_Theme::WID_Theme(QObject* parent)
    : QObject(parent)
    , d(new Private)
{
    // The system's darkness is first taken from the palette in effect at construction.
    d->systemDark = isDarkPalette(QGuiApplication::palette());
    // Sees the system's theme and palette changes, sent to the application
    // object and to every window.
    if (qApp)
        qApp->installEventFilter(this);
}

WID_Theme::~WID_Theme() = default;

WID_Theme::Appearance WID_Theme::appearance() const
{
    return d->appearance;
}

bool WID_Theme::isDark() const
{
    return d->dark;
}

void WID_Theme::setHostStyleSheet(const QString& styleSheet)
{
    d->hostSheet = styleSheet;
}

QString WID_Theme::hostStyleSheet() const
{
    return d->hostSheet;
}

void WID_Theme::setMacroFiles(const QStringList& files)
{
    d->macroFiles = files;
}

QStringList WID_Theme::macroFiles() const
{
    return d->macroFiles;
}

void WID_Theme::setDefaultThemeFile(const QString& file)
{
    d->themeFile = file;
}

QString WID_Theme::styleSheet(bool dark) const
{
    // An unreadable theme file leaves the text empty; only the host's rules are then expanded.
    const QString path
        = d->themeFile.isEmpty() ? oswUtil::USAResources(QStringLiteral("styles/default.qss")) : d->themeFile;
    QString text;
    QFile file(path);
    if (file.open(QIODevice::ReadOnly)) {
        text = QString::fromUtf8(file.readAll());
    } else {
        MSG_Scope scope(
            "WID_Theme", tr("Cannot read the default theme \"%1\".").arg(path), MSG_Scope::Warning);
    }
    if (!d->hostSheet.isEmpty())
        text += QLatin1Char('\n') + d->hostSheet;
    return d->preparser(text, dark).convert();
}

QPalette WID_Theme::palette(bool dark) const
{
    // Expands no text: the preparser serves only to look up style variables.
    const WID_QStyleSheetPreparser variables = d->preparser(QString(), dark);
    const auto pick = [&variables](const char* name, const QColor& fallback) {
        const QColor colour = variableColour(variables, name);
        return colour.isValid() ? colour : fallback;
    };

    // Contrast (WCAG 2.1) of the defaults: text on window and base at least
    // 4.5:1, disabled text at least 3:1, links at least 4.5:1 on base.
    QPalette palette;
    // Each pick takes the variable's colour, or the fallback when the variable is missing or holds
    // no plain colour (a gradient, for example).
    const QColor window = pick("QW_BC", dark ? QColor(0x45, 0x45, 0x45) : QColor(0xef, 0xef, 0xef));
    const QColor text = pick("QW_C", dark ? QColor(220, 220, 220) : QColor(0x1e, 0x1e, 0x1e));
    // Base and the remaining roles come from no variable; they are fixed per style.
    const QColor base = dark ? QColor(0x2b, 0x2b, 0x2b) : QColor(Qt::white);
    const QColor highlight = pick("QW_SBC", dark ? QColor(0x0e, 0x7f, 0x90) : QColor(0x1d, 0x6f, 0xb8));
    const QColor highlightedText = pick("QW_SC", QColor(Qt::white));
    const QColor disabledText = dark ? QColor(0xa0, 0xa0, 0xa0) : QColor(0x80, 0x80, 0x80);

    palette.setColor(QPalette::Window, window);
    palette.setColor(QPalette::WindowText, text);
    palette.setColor(QPalette::Base, base);
    palette.setColor(QPalette::AlternateBase, dark ? QColor(0x35, 0x35, 0x35) : QColor(0xf5, 0xf5, 0xf5));
    palette.setColor(QPalette::Text, text);
    palette.setColor(QPalette::Button, window);
    palette.setColor(QPalette::ButtonText, text);
    palette.setColor(QPalette::BrightText, dark ? QColor(0xff, 0x80, 0x80) : QColor(0xc0, 0x00, 0x00));
    palette.setColor(QPalette::Highlight, highlight);
    palette.setColor(QPalette::HighlightedText, highlightedText);
    palette.setColor(QPalette::Link, dark ? QColor(0x8a, 0xc4, 0xff) : QColor(0x00, 0x55, 0xcc));
    palette.setColor(QPalette::LinkVisited, dark ? QColor(0xd0, 0xa8, 0xff) : QColor(0x6a, 0x1b, 0x9a));
    palette.setColor(QPalette::ToolTipBase, dark ? QColor(0x2b, 0x2b, 0x2b) : QColor(0xff, 0xff, 0xdc));
    palette.setColor(QPalette::ToolTipText, dark ? QColor(220, 220, 220) : QColor(Qt::black));
    palette.setColor(QPalette::PlaceholderText, dark ? QColor(0xa8, 0xa8, 0xa8) : QColor(0x6e, 0x6e, 0x6e));
    // The shades are derived from the window colour: darker(200) halves its value, so the dark
    // style's #454545 gives #222222 for Dark.
    palette.setColor(QPalette::Light, window.lighter(150));
    palette.setColor(QPalette::Midlight, window.lighter(125));
    palette.setColor(QPalette::Mid, window.darker(130));
    palette.setColor(QPalette::Dark, window.darker(200));
    palette.setColor(QPalette::Shadow, Qt::black);
    // setColor() without a group sets every group, so only these calls give the Disabled group
    // colours of its own.
    for (const QPalette::ColorRole role : { QPalette::WindowText, QPalette::Text, QPalette::ButtonText })
        palette.setColor(QPalette::Disabled, role, disabledText);
    palette.setColor(
        QPalette::Disabled, QPalette::Highlight, dark ? QColor(0x5a, 0x5a, 0x5a) : QColor(0xc8, 0xc8, 0xc8));
    palette.setColor(QPalette::Disabled, QPalette::HighlightedText, disabledText);
    return palette;
}

double WID_Theme::contrastRatio(const QColor& first, const QColor& second)
{
    // Relative luminance: each sRGB channel is linearised with the WCAG 2.1 threshold 0.03928,
    // then weighted. White against black gives (1 + 0.05) / (0 + 0.05) = 21; the order of the
    // arguments does not matter.
    const auto luminance = [](const QColor& colour) {
        const auto channel
            = [](double c) { return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); };
        return 0.2126 * channel(colour.redF()) + 0.7152 * channel(colour.greenF())
            + 0.0722 * channel(colour.blueF());
    };
    const double a = luminance(first);
    const double b = luminance(second);
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

QList<WID_Theme::ContrastFinding> WID_Theme::checkContrast(bool dark) const
{
    // The palette supplies the colours that no rule sets, and the rules come from the same sheet
    // that setAppearance() would set.
    const QPalette colours = palette(dark);
    const QList<Rule> rules = parseRules(styleSheet(dark));

    // What everything is drawn on unless a rule says otherwise.
    QColor surrounding = colours.color(QPalette::Window);
    QColor text = colours.color(QPalette::WindowText);
    // Only a rule whose selector is exactly "QWidget" changes the defaults; rules are read in
    // sheet order, so the last one setting an opaque colour wins.
    for (const Rule& rule : rules) {
        if (rule.selector == QLatin1String("QWidget")) {
            const QList<QColor> background = coloursIn(rule.value(QStringLiteral("background-color")));
            if (!background.isEmpty())
                surrounding = background.constFirst();
            const QList<QColor> foreground = coloursIn(rule.value(QStringLiteral("color")));
            if (!foreground.isEmpty())
                text = foreground.constFirst();
        }
    }

    QList<ContrastFinding> findings;
    const auto check = [&findings](const Rule& rule, const QString& property, const QColor& foreground,
                           const QColor& background, double minimum) {
        const double ratio = contrastRatio(foreground, background);
        // The small tolerance keeps a ratio that comes out a hair below its minimum through
        // rounding from being reported.
        if (ratio + 1e-9 < minimum)
            findings.append({ rule.selector, property, foreground, background, ratio, minimum });
    };

    for (const Rule& rule : rules) {
        // Disabled rules need only 3:1 for their text and skip both the inherited-text check and
        // the border checks.
        const bool disabled = rule.selector.contains(QLatin1String(":disabled"));
        QList<QColor> backgrounds = coloursIn(rule.value(QStringLiteral("background-color")));
        if (backgrounds.isEmpty())
            backgrounds = coloursIn(rule.value(QStringLiteral("background")));
        const bool ownBackground = !backgrounds.isEmpty();
        const bool selectedItem = rule.selector.contains(QLatin1String("::item"))
            && rule.selector.contains(QLatin1String(":selected"));
        // Without an opaque background of its own, a selected item is checked against Highlight
        // and anything else against the surrounding colour.
        if (!ownBackground)
            backgrounds = { selectedItem ? colours.color(QPalette::Highlight) : surrounding };
        // Sub-controls without text of their own: handles, grooves, chunks,
        // arrows, buttons of scroll bars and spin boxes.
        const qsizetype subControl = rule.selector.indexOf(QLatin1String("::"));
        // No sub-control, or one of ::item, ::tab, ::section or ::title, counts as drawing text;
        // "QScrollBar::handle" does not.
        const bool carriesText = subControl < 0
            || QStringView(rule.selector).mid(subControl).startsWith(QLatin1String("::item"))
            || QStringView(rule.selector).mid(subControl).startsWith(QLatin1String("::tab"))
            || QStringView(rule.selector).mid(subControl).startsWith(QLatin1String("::section"))
            || QStringView(rule.selector).mid(subControl).startsWith(QLatin1String("::title"));

        // Each opaque text colour is checked against each background colour, so every stop of a
        // gradient background is tested.
        for (const QColor& foreground : coloursIn(rule.value(QStringLiteral("color")))) {
            for (const QColor& background : backgrounds)
                check(rule, QStringLiteral("color"), foreground, background, disabled ? 3.0 : 4.5);
        }
        const bool textless = rule.selector.startsWith(QLatin1String("QScrollBar"))
            || rule.selector.startsWith(QLatin1String("QSlider"))
            || rule.selector.startsWith(QLatin1String("QSplitter"));
        // A rule that paints its own background but sets no text colour shows the inherited text
        // on it; a shortfall is reported under "background-color".
        if (ownBackground && carriesText && !textless && rule.value(QStringLiteral("color")).isEmpty()
            && !disabled) {
            // Text the rule does not colour keeps the inherited colour.
            for (const QColor& background : backgrounds)
                check(rule, QStringLiteral("background-color"), text, background, 4.5);
        }
        // Selection colours are paired only with each other, never with the rule's background.
        const QList<QColor> selectionText = coloursIn(rule.value(QStringLiteral("selection-color")));
        const QList<QColor> selection = coloursIn(rule.value(QStringLiteral("selection-background-color")));
        for (const QColor& foreground : selectionText) {
            for (const QColor& background : selection)
                check(rule, QStringLiteral("selection-color"), foreground, background, 4.5);
        }
        if (disabled)
            continue;
        // A border must set the control apart, unless its own background
        // already does.
        bool standsOut = ownBackground;
        for (const QColor& background : std::as_const(backgrounds))
            standsOut = standsOut && contrastRatio(background, surrounding) >= 3.0;
        // Rules whose background already stands out have their borders skipped, except :focus
        // rules, whose frames are always checked.
        if (standsOut && !rule.selector.contains(QLatin1String(":focus")))
            continue;
        // Border colours are found inside the shorthand too: "1px solid #888888" yields #888888,
        // checked against the surrounding colour.
        for (const QString& property : { QStringLiteral("border"), QStringLiteral("border-color") }) {
            for (const QColor& border : coloursIn(rule.value(property)))
                check(rule, property, border, surrounding, 3.0);
        }
    }
    return findings;
}

void WID_Theme::setAppearance(WID_Theme::Appearance appearance)
{
    d->appearance = appearance;
    reapply();
}

void WID_Theme::reapply()
{
    // FollowSystem uses the darkness last recorded for the system, not a fresh look.
    const bool dark = d->appearance == FollowSystem ? d->systemDark : d->appearance == Dark;
    d->dark = dark;

    WID_IconManager* icons = WID_IconManager::instance();
    // The dark style uses the plain icon names and the light one the "@light" extension; the
    // caches are cleared so icons are loaded again under the new extension.
    icons->setIconsExtension(dark ? QString() : QStringLiteral("@light"));
    icons->clearCaches();

    d->applying = true;
    // The palette is set while the applying flag is on, so the palette change this causes is not
    // taken for the system's.
    QApplication::setPalette(palette(dark));
    // The default theme's WID_StyleExtension rule sets the icon manager's
    // appearance again, to the same value.
    qApp->setStyleSheet(styleSheet(dark));
    d->applying = false;
    // Emitted on every application, also when the style in effect did not change.
    Q_EMIT appearanceChanged(dark);
}

bool WID_Theme::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    // A system change is a palette change on the application object that the theme did not cause,
    // or a theme change sent to any window.
    const bool systemChange = (type == QEvent::ApplicationPaletteChange && watched == qApp && !d->applying)
        || (type == QEvent::ThemeChange && watched->isWindowType());
    if (systemChange && d->appearance == FollowSystem && !d->checkPending) {
        // Every window hears of a theme change: look once, after all of them.
        d->checkPending = true;
        // A zero timer runs once the pending events have been handled; checkPending lets one look
        // answer a burst of events from many windows.
        QTimer::singleShot(0, this, [this] {
            d->checkPending = false;
            const bool systemDark = systemIsDark();
            if (systemDark != d->systemDark) {
                d->systemDark = systemDark;
                // The appearance is tested again, since a host may have left FollowSystem before
                // the timer fired.
                if (d->appearance == FollowSystem)
                    reapply();
            }
        });
    }
    return QObject::eventFilter(watched, event);
}

bool WID_Theme::systemIsDark() const
{
#if QT_VERSION >= QT_VERSION_CHECK(6, 5, 0)
    const Qt::ColorScheme scheme = QGuiApplication::styleHints()->colorScheme();
    // From Qt 6.5 an explicit scheme decides; an Unknown scheme falls back to probing the palette.
    if (scheme != Qt::ColorScheme::Unknown)
        return scheme == Qt::ColorScheme::Dark;
#endif
    // The palette the theme set hides the system's: drop it for a moment.
    d->applying = true;
    const QPalette own = QGuiApplication::palette();
    QGuiApplication::setPalette(QPalette());
    const bool dark = isDarkPalette(QGuiApplication::palette());
    QGuiApplication::setPalette(own);
    d->applying = false;
    return dark;
}
