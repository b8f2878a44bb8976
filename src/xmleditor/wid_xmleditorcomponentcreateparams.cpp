// SPDX-License-Identifier: MIT
#include "xmleditor/wid_xmleditorcomponentcreateparams.h"

#include "controls/wid_hboxlayout.h"
#include "controls/wid_separator.h"
#include "controls/wid_vboxlayout.h"

#include <QCheckBox>
#include <QHash>
#include <QLabel>
#include <QPointer>
#include <QRadioButton>

namespace {

// How many live params objects hold each line. Copies share lines, and a line
// is released only by the last of them (GUI thread only, like every widget).
QHash<const QLayout*, int>& lineHolders()
{
    // A function-local static, created on first use. It is keyed by layout address and counts the
    // live params objects that hold each line.
    static QHash<const QLayout*, int> holders;
    return holders;
}

// The layout that a null layout argument stands for: the widget's own, or a
// new vertical layout installed on it.
QLayout* layoutOf(QWidget* widget)
{
    // No widget means there is no enclosing layout, and the caller then sees a null layout.
    if (!widget)
        return nullptr;
    if (QLayout* existing = widget->layout())
        return existing;
    // Built with the widget as its parent, so later calls with the same widget find it through
    // widget->layout().
    return new WID_VBoxLayout(widget);
}

} // namespace

struct WID_XmlEditorComponentCreateParams::Private
{
    QWidget* owner = nullptr;
    QWidget* widget = nullptr;
    QLayout* layout = nullptr;
    // The line that the add operations fill; null once endLine() has ended the outermost line.
    QBoxLayout* currentLine = nullptr;
    bool optionFlag = true;
    QString defaultLabelText;
    // Counts the beginLine() calls on this object; only the first adds no row spacing.
    int lineCount = 0;
    // Suspended lines, innermost last; endLine() pops from the back.
    std::vector<QLayout*> lineStack;

    // Every line this object holds or held, for the release at the end.
    struct Held
    {
        // The raw address is kept apart from the QPointer because the holder count is keyed by
        // address, which stays valid as a key after the line is deleted and the QPointer turns
        // null.
        const QLayout* address;
        QPointer<QLayout> line;
    };
    std::vector<Held> held;

    // Deliberately leaves out lineCount, lineStack and held, so each caller decides which lines it
    // suspends and holds.
    void copyCommon(const Private& other)
    {
        owner = other.owner;
        widget = other.widget;
        layout = other.layout;
        currentLine = other.currentLine;
        optionFlag = other.optionFlag;
        defaultLabelText = other.defaultLabelText;
    }

    // Ignores null and lines this object already holds, so each params object counts a line at
    // most once.
    void hold(QLayout* line)
    {
        if (!line)
            return;
        for (const Held& entry : held) {
            if (entry.address == line)
                return;
        }
        held.push_back({ line, line });
        ++lineHolders()[line];
    }

    // Decrements each held line's count; a line missing from the table counts as 0 remaining.
    // Example: two copies hold line L (count 2); the first release leaves 1 and keeps L, the
    // second leaves 0 and deletes L only if it still exists and has no parent.
    void releaseAll()
    {
        QHash<const QLayout*, int>& holders = lineHolders();
        for (const Held& entry : held) {
            int remaining = 0;
            const auto found = holders.find(entry.address);
            if (found != holders.end()) {
                remaining = --found.value();
                if (remaining <= 0)
                    holders.erase(found);
            }
            // A line that joined a layout (or was adopted by a widget) has a parent.
            if (remaining <= 0 && entry.line && !entry.line->parent())
                delete entry.line.data();
        }
        held.clear();
    }
};

WID_XmlEditorComponentCreateParams::WID_XmlEditorComponentCreateParams(QWidget* widget, QLayout* layout)
    : d(new Private)
{
    d->owner = widget;
    d->widget = widget;
    d->layout = layout ? layout : layoutOf(widget);
    // The new Private has lineCount 0, so this first line adds no spacing and the count becomes 1.
    beginLine();
}

WID_XmlEditorComponentCreateParams::WID_XmlEditorComponentCreateParams(
    const WID_XmlEditorComponentCreateParams& other, QWidget* widget, QLayout* layout)
    : d(new Private)
{
    d->copyCommon(*other.d);
    // The copied current line is held before beginLine() pushes it onto lineStack, so it stays
    // alive while it is suspended here.
    d->hold(d->currentLine);
    if (widget)
        d->widget = widget;
    if (layout)
        d->layout = layout;
    else if (widget)
        d->layout = layoutOf(widget);
    // lineCount starts at 0 in this object, so this line adds no spacing, even though the other
    // object may already have begun lines.
    beginLine();
}

WID_XmlEditorComponentCreateParams::WID_XmlEditorComponentCreateParams(
    const WID_XmlEditorComponentCreateParams& other)
    : d(new Private)
{
    d->copyCommon(*other.d);
    // Holds the shared current line but opens none, and leaves lineCount at 0 and lineStack empty.
    d->hold(d->currentLine);
}

WID_XmlEditorComponentCreateParams::~WID_XmlEditorComponentCreateParams()
{
    d->releaseAll();
}

WID_XmlEditorComponentCreateParams& WID_XmlEditorComponentCreateParams::operator=(
    const WID_XmlEditorComponentCreateParams& other)
{
    if (this == &other)
        return *this;
    // Take the other's lines before letting go of ours, which may be the same.
    std::vector<Private::Held> previous;
    // The old holdings are moved aside first, so that hold() takes the new lines into an empty
    // list and increments their counts before the old ones are released. Example: a line L held by
    // both objects goes from count 2 to 3, then back to 2, and is never deleted in between.
    previous.swap(d->held);
    d->copyCommon(*other.d);
    d->lineCount = other.d->lineCount;
    d->lineStack = other.d->lineStack;
    d->hold(d->currentLine);
    for (QLayout* line : d->lineStack)
        d->hold(line);
    std::vector<Private::Held> taken;
    taken.swap(d->held);
    d->held = std::move(previous);
    d->releaseAll();
    d->held = std::move(taken);
    return *this;
}

QLabel* WID_XmlEditorComponentCreateParams::addLabel(const QString& text, bool bold)
{
    auto* label = new QLabel(text, d->widget);
    if (d->currentLine) {
        d->currentLine->addWidget(label);
        // A fixed gap of 8 separates the label from the widget that follows it in the row.
        d->currentLine->addSpacing(8);
    }
    if (bold) {
        QFont font = label->font();
        // The bold font is set even when no line is open and the label is left unplaced.
        font.setWeight(QFont::Bold);
        label->setFont(font);
    }
    return label;
}

QLabel* WID_XmlEditorComponentCreateParams::addLabel()
{
    auto* label = new QLabel(d->defaultLabelText, d->widget);
    if (d->currentLine) {
        d->currentLine->addWidget(label);
        d->currentLine->addSpacing(8);
    }
    return label;
}

QRadioButton* WID_XmlEditorComponentCreateParams::addRadio()
{
    QRadioButton* button = addRadioNoStretch();
    if (d->currentLine)
        d->currentLine->addStretch(0);
    return button;
}

QRadioButton* WID_XmlEditorComponentCreateParams::addRadioNoStretch()
{
    auto* button = new QRadioButton(d->widget);
    // The fixed size keeps the textless button from being stretched by the row.
    button->setFixedSize(button->sizeHint());
    if (d->currentLine)
        d->currentLine->addWidget(button);
    return button;
}

QCheckBox* WID_XmlEditorComponentCreateParams::addCheck()
{
    auto* box = new QCheckBox(d->widget);
    box->setFixedSize(box->sizeHint());
    if (d->currentLine) {
        d->currentLine->addWidget(box);
        d->currentLine->addStretch(0);
    }
    return box;
}

void WID_XmlEditorComponentCreateParams::addStretch()
{
    if (d->currentLine)
        d->currentLine->addStretch(0);
}

QWidget* WID_XmlEditorComponentCreateParams::addSeparator(int top, int bottom)
{
    // Without an enclosing layout no separator is created, so no orphan widget is left behind.
    if (!d->layout)
        return nullptr;
    auto* separator = new WID_Separator(d->widget, nullptr);
    separator->setMargins(0, top, 0, bottom);
    d->layout->addWidget(separator);
    return separator;
}

QLayout* WID_XmlEditorComponentCreateParams::beginLine()
{
    // Post-increment: 'before' is the count prior to this call. The first call (0) adds nothing,
    // and every later call adds 1 pixel to the enclosing box layout.
    const int before = d->lineCount++;
    if (before != 0) {
        if (QBoxLayout* box = superBoxLayout())
            box->addSpacing(1);
    }
    // The open line is only suspended here; it is not added to anything until its own endLine().
    if (d->currentLine)
        d->lineStack.push_back(d->currentLine);
    d->currentLine = new WID_HBoxLayout();
    // Holding the new line means it is deleted if it never joins a layout before the last holder
    // goes.
    d->hold(d->currentLine);
    return d->currentLine;
}

void WID_XmlEditorComponentCreateParams::endLine()
{
    if (!d->currentLine)
        return;
    // addLayout() gives the line a parent, so releaseAll() skips it from then on. With a non-box
    // enclosing layout, the line joins nothing and stays held.
    if (QBoxLayout* box = superBoxLayout())
        box->addLayout(d->currentLine, 0);
    if (!d->lineStack.empty()) {
        // The stack stores QLayout pointers, but every entry was pushed from currentLine, a
        // QBoxLayout, so the cast succeeds while the line exists.
        d->currentLine = qobject_cast<QBoxLayout*>(d->lineStack.back());
        d->lineStack.pop_back();
    } else {
        d->currentLine = nullptr;
    }
}

QBoxLayout* WID_XmlEditorComponentCreateParams::superBoxLayout()
{
    // Null both when there is no enclosing layout and when it is not a QBoxLayout.
    return qobject_cast<QBoxLayout*>(d->layout);
}

QWidget* WID_XmlEditorComponentCreateParams::getOwner() const
{
    return d->owner;
}

QWidget* WID_XmlEditorComponentCreateParams::getWidget() const
{
    return d->widget;
}

QLayout* WID_XmlEditorComponentCreateParams::getLayout() const
{
    return d->layout;
}

QBoxLayout* WID_XmlEditorComponentCreateParams::getCurrentLine() const
{
    return d->currentLine;
}

bool WID_XmlEditorComponentCreateParams::getOptionFlag() const
{
    return d->optionFlag;
}

void WID_XmlEditorComponentCreateParams::setOptionFlag(bool flag)
{
    d->optionFlag = flag;
}

QString WID_XmlEditorComponentCreateParams::getDefaultLabelText() const
{
    return d->defaultLabelText;
}

void WID_XmlEditorComponentCreateParams::setDefaultLabelText(const QString& text)
{
    d->defaultLabelText = text;
}

int WID_XmlEditorComponentCreateParams::getLineCount() const
{
    return d->lineCount;
}

const std::vector<QLayout*>& WID_XmlEditorComponentCreateParams::getLineStack() const
{
    return d->lineStack;
}
