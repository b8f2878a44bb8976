// SPDX-License-Identifier: MIT
#include "qtcheck.h"

#include "icons/wid_styleextension.h"

#include <QAbstractScrollArea>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QColumnView>
#include <QComboBox>
#include <QCommandLinkButton>
#include <QCoreApplication>
#include <QDateTimeEdit>
#include <QDial>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QDockWidget>
#include <QDoubleSpinBox>
#include <QFileInfo>
#include <QFontComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeySequenceEdit>
#include <QLCDNumber>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QScrollBar>
#include <QSet>
#include <QSizeGrip>
#include <QSlider>
#include <QSpinBox>
#include <QSplitter>
#include <QStackedWidget>
#include <QStatusBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTextBrowser>
#include <QTextEdit>
#include <QToolBar>
#include <QToolBox>
#include <QToolButton>
#include <QTreeWidget>

#include <functional>
#include <utility>

namespace {

// The innermost live capture, or null when none is active. Captures nest: each one remembers the
// capture that was current before it in m_outer.
QtMessageCapture* currentCapture = nullptr;
// The handler that was installed before captureQtMessage; every message that is not captured is
// passed on to it.
QtMessageHandler previousHandler = nullptr;

} // namespace

// QStandardPaths messages are always dropped. While a capture is active, warnings, critical and
// fatal messages are stored in it. Debug and info messages, and all messages when no capture is
// active, go to the previous handler.
void captureQtMessage(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    // Noise of the offscreen platform, not about the sheet.
    if (message.startsWith(QLatin1String("QStandardPaths:")))
        return;
    // Only the innermost capture receives a message. An outer capture sees nothing while an inner
    // one is alive.
    if (currentCapture && type != QtDebugMsg && type != QtInfoMsg) {
        currentCapture->m_messages.append(message);
        return;
    }
    previousHandler(type, context, message);
}

// Replaces Qt's message handler with captureQtMessage and keeps the old one in previousHandler.
// Call it before any QtMessageCapture is created, or captured messages go straight to Qt's own
// handler.
void QtMessageCapture::installHandler()
{
    previousHandler = qInstallMessageHandler(captureQtMessage);
}

// Makes this capture the current one and remembers the one it hides.
QtMessageCapture::QtMessageCapture()
    : m_outer(currentCapture)
{
    currentCapture = this;
}

QtMessageCapture::~QtMessageCapture()
{
    // Restores the hidden capture. Captures must therefore end in the reverse order of their
    // creation, as scoped locals do.
    currentCapture = m_outer;
}

namespace {

// Splits a sheet into its top-level pieces: each rule up to its closing '}',
// and what follows the last one. Quoted strings and comments are skipped.
QList<std::pair<int, int>> topLevelPieces(const QString& sheet)
{
    // Pieces are half-open [start, end) offsets. For "a{b} c{d}" the result is (0,4) and (4,9),
    // and no tail follows because start reaches the size.
    QList<std::pair<int, int>> pieces;
    // The brace nesting depth. Only a '}' that brings it back to zero closes a piece, so braces
    // nested inside a rule stay in that rule.
    int depth = 0;
    int start = 0;
    // The quote character that opened the current string, or a null QChar outside strings.
    QChar quote;
    for (int i = 0; i < sheet.size(); ++i) {
        const QChar c = sheet.at(i);
        if (!quote.isNull()) {
            // A backslash skips the next character, so an escaped quote does not end the string.
            if (c == QLatin1Char('\\'))
                ++i;
            else if (c == quote)
                quote = QChar();
            continue;
        }
        if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
            quote = c;
        } else if (c == QLatin1Char('/') && i + 1 < sheet.size() && sheet.at(i + 1) == QLatin1Char('*')) {
            // An unclosed comment runs to the end of the sheet. Otherwise i lands on the closing
            // '*', and the loop's ++i steps past the '/'.
            const int close = sheet.indexOf(QLatin1String("*/"), i + 2);
            i = close < 0 ? int(sheet.size()) : close + 1;
        } else if (c == QLatin1Char('{')) {
            ++depth;
        } else if (c == QLatin1Char('}')) {
            // A stray '}' at depth zero does not drive the depth negative, but it still closes a
            // piece.
            if (depth > 0)
                --depth;
            if (depth == 0) {
                pieces.append({ start, i + 1 });
                start = i + 1;
            }
        }
    }
    // Text after the last closing brace, such as an unclosed rule, becomes a final piece.
    if (start < sheet.size())
        pieces.append({ start, int(sheet.size()) });
    return pieces;
}

// Returns the first non-space offset in [from, to), or to when the range holds only spaces.
int firstNonSpace(const QString& sheet, int from, int to)
{
    while (from < to && sheet.at(from).isSpace())
        ++from;
    return from;
}

// Applies the sheet to a throwaway widget and polishes it so that Qt parses the sheet now. The
// result is true if any message captured meanwhile starts with "Could not parse". The capture ends
// with this function, so only the probe's messages are inspected.
bool qtRejects(const QString& sheet)
{
    QtMessageCapture capture;
    QWidget probe;
    probe.setStyleSheet(sheet);
    probe.ensurePolished();
    for (const QString& message : capture.messages()) {
        if (message.startsWith(QLatin1String("Could not parse")))
            return true;
    }
    return false;
}

// One widget of each common class, with some content so that items,
// branches, tabs and sections exist to be styled and painted.
using Factory = std::pair<const char*, std::function<QWidget*()>>;

const QList<Factory>& widgetFactories()
{
    // Built once, on the first call. Each lambda returns a new widget without a parent, which the
    // caller must own.
    static const QList<Factory> factories = {
        { "QWidget", [] { return new QWidget; } },
        { "QFrame", [] { return new QFrame; } },
        { "QLabel", [] { return new QLabel(QStringLiteral("Label")); } },
        { "QPushButton", [] { return new QPushButton(QStringLiteral("OK")); } },
        { "QToolButton",
            [] {
                auto* button = new QToolButton;
                button->setText(QStringLiteral("T"));
                // With a menu set, the menu button part of the tool button exists and can be
                // styled.
                button->setPopupMode(QToolButton::MenuButtonPopup);
                // The menu is a child of the button and is deleted with it.
                button->setMenu(new QMenu(button));
                return button;
            } },
        { "QCheckBox", [] { return new QCheckBox(QStringLiteral("Check")); } },
        { "QRadioButton", [] { return new QRadioButton(QStringLiteral("Radio")); } },
        { "QCommandLinkButton", [] { return new QCommandLinkButton(QStringLiteral("Link")); } },
        { "QComboBox",
            [] {
                auto* combo = new QComboBox;
                combo->addItems({ QStringLiteral("One"), QStringLiteral("Two") });
                return combo;
            } },
        { "QFontComboBox", [] { return new QFontComboBox; } },
        { "QLineEdit", [] { return new QLineEdit(QStringLiteral("text")); } },
        { "QTextEdit", [] { return new QTextEdit(QStringLiteral("text")); } },
        { "QTextBrowser", [] { return new QTextBrowser; } },
        { "QPlainTextEdit", [] { return new QPlainTextEdit(QStringLiteral("text")); } },
        { "QSpinBox", [] { return new QSpinBox; } },
        { "QDoubleSpinBox", [] { return new QDoubleSpinBox; } },
        { "QDateTimeEdit", [] { return new QDateTimeEdit; } },
        { "QDateEdit", [] { return new QDateEdit; } },
        { "QTimeEdit", [] { return new QTimeEdit; } },
        { "QSlider", [] { return new QSlider(Qt::Horizontal); } },
        { "QDial", [] { return new QDial; } },
        { "QScrollBar", [] { return new QScrollBar(Qt::Vertical); } },
        { "QProgressBar",
            [] {
                auto* bar = new QProgressBar;
                // A value of 40 leaves the bar partly filled, so both the chunk and the empty
                // groove are painted.
                bar->setValue(40);
                return bar;
            } },
        { "QGroupBox",
            [] {
                auto* box = new QGroupBox(QStringLiteral("Group"));
                // A checkable group box has a check indicator in its title.
                box->setCheckable(true);
                return box;
            } },
        { "QTabWidget",
            [] {
                auto* tabs = new QTabWidget;
                tabs->addTab(new QWidget, QStringLiteral("One"));
                tabs->addTab(new QWidget, QStringLiteral("Two"));
                return tabs;
            } },
        { "QTabBar",
            [] {
                auto* bar = new QTabBar;
                bar->addTab(QStringLiteral("One"));
                bar->addTab(QStringLiteral("Two"));
                // Closable tabs get close buttons, another subcontrol to style.
                bar->setTabsClosable(true);
                return bar;
            } },
        { "QTreeWidget",
            [] {
                auto* tree = new QTreeWidget;
                // A parent with one child gives a branch; expandAll shows both items.
                auto* parent = new QTreeWidgetItem(tree, { QStringLiteral("Parent") });
                new QTreeWidgetItem(parent, { QStringLiteral("Child") });
                tree->expandAll();
                return tree;
            } },
        { "QListWidget",
            [] {
                auto* list = new QListWidget;
                list->addItems({ QStringLiteral("One"), QStringLiteral("Two") });
                // A current row gives a selected item state to paint.
                list->setCurrentRow(0);
                return list;
            } },
        { "QTableWidget",
            [] {
                // A 2 by 2 table with one filled cell, so cells, headers and an empty cell all
                // exist.
                auto* table = new QTableWidget(2, 2);
                table->setItem(0, 0, new QTableWidgetItem(QStringLiteral("Cell")));
                return table;
            } },
        { "QColumnView", [] { return new QColumnView; } },
        { "QHeaderView", [] { return new QHeaderView(Qt::Horizontal); } },
        { "QMenu",
            [] {
                auto* menu = new QMenu;
                // A checkable item, a separator and a submenu cover the common menu item kinds.
                menu->addAction(QStringLiteral("Item"))->setCheckable(true);
                menu->addSeparator();
                menu->addMenu(QStringLiteral("Sub"))->addAction(QStringLiteral("Sub item"));
                return menu;
            } },
        { "QMenuBar",
            [] {
                auto* bar = new QMenuBar;
                bar->addMenu(QStringLiteral("File"))->addAction(QStringLiteral("Open"));
                return bar;
            } },
        { "QToolBar",
            [] {
                auto* bar = new QToolBar;
                bar->addAction(QStringLiteral("Tool"));
                bar->addSeparator();
                return bar;
            } },
        { "QStatusBar", [] { return new QStatusBar; } },
        { "QMainWindow", [] { return new QMainWindow; } },
        { "QDialog", [] { return new QDialog; } },
        { "QDialogButtonBox",
            [] { return new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel); } },
        { "QScrollArea", [] { return new QScrollArea; } },
        { "QAbstractScrollArea", [] { return new QAbstractScrollArea; } },
        { "QSplitter",
            [] {
                auto* splitter = new QSplitter;
                splitter->addWidget(new QWidget);
                splitter->addWidget(new QWidget);
                return splitter;
            } },
        { "QDockWidget", [] { return new QDockWidget(QStringLiteral("Dock")); } },
        { "QToolBox",
            [] {
                auto* box = new QToolBox;
                box->addItem(new QWidget, QStringLiteral("Page"));
                return box;
            } },
        { "QStackedWidget", [] { return new QStackedWidget; } },
        { "QCalendarWidget", [] { return new QCalendarWidget; } },
        { "QLCDNumber", [] { return new QLCDNumber; } },
        { "QKeySequenceEdit", [] { return new QKeySequenceEdit; } },
        { "QSizeGrip", [] { return new QSizeGrip(nullptr); } },
        { "QMdiArea", [] { return new QMdiArea; } },
        { "WID_StyleExtension", [] { return new WID_StyleExtension; } },
    };
    return factories;
}

// Type names in the selectors of a sheet: "QComboBox QAbstractItemView",
// "QTabBar::tab:selected", ".QPushButton", "QLineEdit[readOnly=\"true\"]".
QSet<QString> selectorClassNames(const QString& sheet)
{
    // For each rule, only the selector text before its '{' is read. Attribute selectors are
    // removed first, so values such as "true" are not taken as names. The lookbehind then rejects
    // identifiers that follow a word character, ':', '#', '-' or '!'. In "QTabBar::tab:selected"
    // only QTabBar is kept, in ".QPushButton" the '.' is allowed, and "#name" is skipped.
    QSet<QString> names;
    static const QRegularExpression attributes(QStringLiteral("\\[[^\\]]*\\]"));
    static const QRegularExpression typeName(QStringLiteral("(?<![\\w:#\\-!])([A-Za-z_][A-Za-z0-9_]*)"));
    for (const auto& [start, end] : topLevelPieces(sheet)) {
        const int brace = sheet.indexOf(QLatin1Char('{'), start);
        // Pieces without a '{' of their own, such as trailing text, have no selectors.
        if (brace < 0 || brace >= end)
            continue;
        QString selectors = sheet.mid(start, brace - start);
        selectors.remove(attributes);
        for (auto it = typeName.globalMatch(selectors); it.hasNext();)
            names.insert(it.next().captured(1));
    }
    return names;
}

// Every "url(...)" of the sheet: the offset of the name and the name.
QList<std::pair<int, QString>> imageUrls(const QString& sheet)
{
    // Group 1 is an optional opening quote and \1 requires the same closing quote. The recorded
    // offset is where group 2 starts, before trimming. In url( "a.png" ) the name is a.png and the
    // offset points at its 'a'.
    QList<std::pair<int, QString>> urls;
    static const QRegularExpression url(QStringLiteral("url\\(\\s*(['\"]?)([^)'\"]*)\\1\\s*\\)"));
    for (auto it = url.globalMatch(sheet); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        urls.append({ int(match.capturedStart(2)), match.captured(2).trimmed() });
    }
    return urls;
}

// ":/icons/a.png", "qrc:/icons/a.png", "qrc:///icons/a.png": "icons/a.png".
QString resourceRelativePath(const QString& name)
{
    QString path = name;
    if (path.startsWith(QLatin1String("qrc:")))
        path.remove(0, 4);
    else if (path.startsWith(QLatin1Char(':')))
        path.remove(0, 1);
    while (path.startsWith(QLatin1Char('/')))
        path.remove(0, 1);
    return path;
}

// The offsets of the declarations of a property ("name:") inside rules.
QList<int> declarationsOf(const QString& sheet, const QString& property)
{
    QList<int> offsets;
    // The lookbehind makes "color" match in "color: blue" but not in "background-color: red".
    const QRegularExpression declaration(
        QStringLiteral("(?<![\\w-])%1\\s*:").arg(QRegularExpression::escape(property)));
    for (const auto& [start, end] : topLevelPieces(sheet)) {
        // The search starts at the rule's '{' so that selector text such as "a:hover" is never
        // taken as a declaration. The offsets found are relative to the brace and are made
        // absolute by adding it.
        const int brace = sheet.indexOf(QLatin1Char('{'), start);
        if (brace < 0 || brace >= end)
            continue;
        for (auto it = declaration.globalMatch(QStringView(sheet).mid(brace, end - brace)); it.hasNext();)
            offsets.append(brace + int(it.next().capturedStart()));
    }
    return offsets;
}

} // namespace

// Offsets in findings point into the given sheet, and -1 means no place was found. A sheet that Qt
// rejects only gets parse errors. Otherwise resources are mapped to local files, the sheet is
// applied to one widget of each class and painted, and the captured Qt messages become findings.
QList<QtFinding> checkWithQt(const QString& sheet, const QString& resourceFolder)
{
    QList<QtFinding> findings;

    // Parse first: Qt drops a sheet it cannot parse as a whole, and says
    // only that, about an object at some address.
    if (qtRejects(sheet)) {
        // Each non-empty piece is parsed alone to find the rules at fault. If no single piece
        // fails on its own, one error without a place is reported.
        const QList<std::pair<int, int>> pieces = topLevelPieces(sheet);
        bool located = false;
        for (const auto& [start, end] : pieces) {
            const QString piece = sheet.mid(start, end - start);
            if (piece.trimmed().isEmpty() || !qtRejects(piece))
                continue;
            findings.append({ Severity::Error, firstNonSpace(sheet, start, end),
                QStringLiteral("Qt cannot parse this rule, so it ignores the whole style sheet") });
            located = true;
        }
        if (!located)
            findings.append(
                { Severity::Error, -1, QStringLiteral("Qt cannot parse the expanded style sheet") });
        return findings;
    }

    // Compiled-in resources: from the folder that holds them, or a note.
    QString applied = sheet;
    // Keyed by local path, so a pixmap message about that path can be traced back to the resource
    // name and its offset. Because the walk goes backwards and insert overwrites, a path used
    // twice keeps its first offset.
    QHash<QString, std::pair<int, QString>> substituted; // local file -> offset, resource name
    // Resource names already reported as not checked. Pixmap errors about them are not reported
    // again.
    QSet<QString> unseen;
    const QList<std::pair<int, QString>> urls = imageUrls(sheet);
    // Walking backwards keeps the offsets of earlier urls valid while later names are replaced
    // with paths of another length.
    for (auto it = urls.crbegin(); it != urls.crend(); ++it) {
        const auto& [offset, name] = *it;
        // Plain file names are left as they are and checked by Qt directly.
        if (!name.startsWith(QLatin1String(":/")) && !name.startsWith(QLatin1String("qrc:")))
            continue;
        if (resourceFolder.isEmpty()) {
            unseen.insert(name);
            findings.append({ Severity::Note, offset,
                QStringLiteral("'%1' is a compiled-in resource, not checked (--resources names a "
                               "folder that holds the application's resources)")
                    .arg(name) });
            continue;
        }
        // For example, folder "res" and ":/icons/a.png" give "res/icons/a.png".
        const QString local = QDir(resourceFolder).filePath(resourceRelativePath(name));
        if (!QFileInfo(local).isFile()) {
            unseen.insert(name);
            findings.append({ Severity::Warning, offset,
                QStringLiteral("compiled-in resource '%1' is not in %2").arg(name, resourceFolder) });
            continue;
        }
        substituted.insert(local, { offset, name });
        // The name is replaced only where the trimmed name sits exactly at its recorded offset.
        if (QStringView(sheet).mid(offset, name.size()) == name)
            applied.replace(offset, name.size(), local);
    }

    QStringList messages;
    {
        // Collects every message from building, styling and painting the widgets. It ends with
        // this block.
        QtMessageCapture capture;
        // Owns every built widget, through the layout or through setParent, and deletes them when
        // the block ends.
        QWidget window;
        auto* layout = new QGridLayout(&window);
        const QList<Factory>& factories = widgetFactories();
        QList<QWidget*> widgets;
        for (int i = 0; i < factories.size(); ++i) {
            QWidget* widget = factories.at(i).second();
            if (widget->isWindow()) {
                // Dialogs and main windows stay windows of their own: the
                // sheet reaches them through their parent all the same.
                widget->setParent(&window, widget->windowFlags());
            } else {
                // A grid six columns wide. For example, factory 13 goes to row 2, column 1.
                layout->addWidget(widget, i / 6, i % 6);
            }
            widgets.append(widget);
        }
        // The sheet is set on the parent only; the children get it from there.
        window.setStyleSheet(applied);
        window.ensurePolished();
        for (QWidget* widget : std::as_const(widgets)) {
            // Polishing and grabbing each widget makes Qt apply its rules and paint it. Errors
            // that appear only while painting, such as bad pixmaps, are then raised while the
            // capture is still active.
            widget->ensurePolished();
            widget->grab();
        }
        window.grab();
        // Pending events are delivered while the capture is active, so messages raised while
        // handling them are collected too.
        QCoreApplication::processEvents();

        // Names are taken from the original sheet, not the one with local paths.
        const QSet<QString> named = selectorClassNames(sheet);
        QStringList unknown;
        for (const QString& name : named) {
            // These two names are never reported as unknown.
            if (name == QLatin1String("QToolTip") || name == QLatin1String("QTableCornerButton"))
                continue;
            const QByteArray latin = name.toLatin1();
            // inherits() counts subclasses, so a name like QDateTimeEdit or QAbstractItemView
            // counts as built when a QDateEdit or a QListWidget exists.
            const bool built = std::any_of(widgets.cbegin(), widgets.cend(),
                [&latin](const QWidget* widget) { return widget->inherits(latin.constData()); });
            if (!built)
                unknown.append(name);
        }
        // QSet order is unspecified; sorting keeps the notes in a stable order.
        unknown.sort();
        for (const QString& name : std::as_const(unknown)) {
            static const QRegularExpression word(QStringLiteral("\\b%1\\b"));
            // Names are plain identifiers, so they need no escaping in the pattern. The offset is
            // the first whole-word match, or -1 if there is none.
            const int offset = int(sheet.indexOf(QRegularExpression(word.pattern().arg(name))));
            findings.append({ Severity::Note, offset,
                QStringLiteral("wid-qss builds no widget of class %1; its rules are parsed but not "
                               "applied")
                    .arg(name) });
        }
        // Copied out before the capture is destroyed at the end of the block.
        messages = capture.messages();
    }

    // The many widgets repeat the same messages; each distinct text is reported once.
    QSet<QString> seen;
    for (const QString& message : std::as_const(messages)) {
        if (seen.contains(message))
            continue;
        seen.insert(message);
        static const QRegularExpression unknownProperty(QStringLiteral("^Unknown property (\\S+)$"));
        static const QRegularExpression noPixmap(QStringLiteral("^Could not create pixmap from (.+)$"));
        const QRegularExpressionMatch property = unknownProperty.match(message);
        if (property.hasMatch()) {
            // Each declaration of the unknown property in the sheet gets its own warning.
            const QList<int> offsets = declarationsOf(sheet, property.captured(1));
            for (int offset : offsets)
                findings.append({ Severity::Warning, offset, QStringLiteral("Qt: ") + message });
            if (offsets.isEmpty())
                findings.append({ Severity::Warning, -1, QStringLiteral("Qt: ") + message });
            continue;
        }
        const QRegularExpressionMatch pixmap = noPixmap.match(message);
        if (pixmap.hasMatch()) {
            // For substituted resources Qt names the local path. It is mapped back to the resource
            // name and the offset of its url.
            const QString file = pixmap.captured(1);
            if (unseen.contains(file))
                continue;
            const auto resource = substituted.constFind(file);
            if (resource != substituted.constEnd()) {
                findings.append({ Severity::Warning, resource->first,
                    QStringLiteral("Qt: Could not create pixmap from %1 (%2)").arg(resource->second, file) });
                continue;
            }
            findings.append(
                { Severity::Warning, int(sheet.indexOf(file)), QStringLiteral("Qt: ") + message });
            continue;
        }
        // Qt names objects by their address: of no use to a reader.
        static const QRegularExpression address(QStringLiteral("\\(0x[0-9a-fA-F]+\\)"));
        QString text = message;
        // For example, "(0x1f)" is removed wherever it appears in the message.
        text.remove(address);
        // Every other message becomes a warning without a place.
        findings.append({ Severity::Warning, -1, QStringLiteral("Qt: ") + text });
    }
    return findings;
}
