// SPDX-License-Identifier: MIT
#include "controls/wid_util.h"

#include "host/ut_dpi.h"
#include "host/ut_dpi_p.h"
#include "host/vorlanebasecore.h"

#include <QDialog>
#include <QGroupBox>
#include <QHeaderView>
#include <QLayout>
#include <QMetaProperty>
#include <QScrollArea>
#include <QSplitter>
#include <QTabWidget>
#include <QTableWidget>

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

// What the walk does with a widget it finds in a layout.
enum class Rule {
    Nothing,
    ScaleSize,
    TabPages,
    GroupBox,
    EditWidth,
    ClearMarginsIfCompact,
    TableWidget,
    TableView,
    ScrollArea,
    Splitter,
    ScaleSizeAndRecurse,
    ScaleSizeAndRecurseNested,
    Recurse
};

bool isOneOf(const char* name, std::initializer_list<const char*> names)
{
    return std::any_of(names.begin(), names.end(),
        [name](const char* candidate) { return std::strcmp(name, candidate) == 0; });
}

// QObject::inherits() for a class rather than an object: compares the names
// up the chain of super classes.
bool classInherits(const QMetaObject* meta, const char* className)
{
    for (; meta; meta = meta->superClass()) {
        if (std::strcmp(meta->className(), className) == 0)
            return true;
    }
    return false;
}

// The rule table. Names are compared exactly, so subclasses with a class name
// of their own (other than check boxes) fall through to Recurse. The answer
// depends only on the class and the compact flag.
Rule ruleFor(const QMetaObject* meta, bool compact)
{
    const char* name = meta->className();
    if (isOneOf(name, { "QLabel", "QRadioButton" }))
        return Rule::Nothing;
    if (isOneOf(name, { "QPushButton" }))
        return Rule::ScaleSize;
    if (classInherits(meta, "QCheckBox"))
        return Rule::Nothing;
    if (isOneOf(name, { "QToolButton", "CUT_ColorButtonQt", "QListWidget", "QTextEdit" }))
        return Rule::ScaleSize;
    if (isOneOf(name, { "QTabWidget", "WID_TabWidget" }))
        return Rule::TabPages;
    if (isOneOf(name, { "QGroupBox" }))
        return Rule::GroupBox;
    if (isOneOf(name, { "QLineEdit", "QComboBox", "TUDoubleEditor" }))
        return Rule::EditWidth;
    if (isOneOf(name, { "QSlider" }))
        return Rule::ScaleSize;
    if (!compact && isOneOf(name, { "QSpinBox" }))
        return Rule::ScaleSize;
    if (isOneOf(name, { "UI_DoubleEditor" }))
        return Rule::ClearMarginsIfCompact;
    if (isOneOf(name, { "QTableWidget", "ColorTableView" }))
        return Rule::TableWidget;
    if (isOneOf(name, { "QTableView" }))
        return Rule::TableView;
    // A non-compact "UI_SpinBox" goes on down the table and ends as Recurse.
    if (compact && isOneOf(name, { "UI_SpinBox", "QSpinBox" }))
        return Rule::ClearMarginsIfCompact;
    if (isOneOf(name, { "QScrollArea" }))
        return Rule::ScrollArea;
    if (isOneOf(name, { "QSplitter" }))
        return Rule::Splitter;
    if (isOneOf(name, { "GUT_EJSEBrowserQt" }))
        return Rule::ScaleSizeAndRecurse;
    if (isOneOf(name, { "WID_Separator" }))
        return Rule::Nothing;
    if (isOneOf(name, { "SliderSpinBoxCombo" }))
        return Rule::Recurse;
    if (isOneOf(name, { "AC_ShortcutEditorWidget" }))
        return Rule::ScaleSizeAndRecurseNested;
    return Rule::Recurse;
}

// The spacing properties of a layout class, looked up once per class.
struct LayoutClass
{
    QMetaProperty spacing;
    QMetaProperty horizontal;
    QMetaProperty vertical;
    // "spacing" is QLayout's own property, which reads spacing() and writes
    // setSpacing(): calling them spares a QVariant per read and write.
    bool plainSpacing = false;
};

QMetaProperty propertyOf(const QMetaObject* meta, const char* name)
{
    const int index = meta->indexOfProperty(name);
    return index < 0 ? QMetaProperty() : meta->property(index);
}

// Class rules and layout properties seen during one walk. Keyed by meta-object
// and kept only for the walk: a class of a plug-in that is unloaded later may
// leave its meta-object's address to another class. A dialog has a handful of
// classes, so a short list scanned from the class met last is cheaper than
// hashing.
class ClassCache
{
public:
    Rule rule(const QWidget* widget, bool compact)
    {
        const Rules& rules = find(m_rules, widget->metaObject(), &m_lastRule, [](const QMetaObject* meta) {
            return Rules { ruleFor(meta, false), ruleFor(meta, true) };
        });
        return compact ? rules.compact : rules.normal;
    }

    const LayoutClass& layout(const QLayout* layout)
    {
        return find(m_layouts, layout->metaObject(), &m_lastLayout, [](const QMetaObject* meta) {
            LayoutClass properties { propertyOf(meta, "spacing"), propertyOf(meta, "horizontalSpacing"),
                propertyOf(meta, "verticalSpacing") };
            properties.plainSpacing = properties.spacing.isValid()
                && properties.spacing.enclosingMetaObject() == &QLayout::staticMetaObject;
            return properties;
        });
    }

private:
    struct Rules
    {
        Rule normal;
        Rule compact;
    };

    template <typename Value> using Classes = std::vector<std::pair<const QMetaObject*, Value>>;

    template <typename Value, typename Make>
    static const Value& find(Classes<Value>& classes, const QMetaObject* meta, std::size_t* last, Make make)
    {
        if (*last < classes.size() && classes[*last].first == meta)
            return classes[*last].second;
        for (std::size_t index = 0; index < classes.size(); ++index) {
            if (classes[index].first == meta) {
                *last = index;
                return classes[index].second;
            }
        }
        *last = classes.size();
        classes.emplace_back(meta, make(meta));
        return classes.back().second;
    }

    Classes<Rules> m_rules;
    Classes<LayoutClass> m_layouts;
    std::size_t m_lastRule = 0;
    std::size_t m_lastLayout = 0;
};

// The interface scale, read once for a whole walk; rounds as UT_DPI::scale does.
struct Scale
{
    double factor = VorlaneBaseCore::interfaceScale();

    // Most minimum sizes are 0, which no scale changes.
    int operator()(int value) const { return value == 0 ? 0 : UT_DPIPrivate::scale(value, factor); }
    QSize operator()(const QSize& size) const { return QSize((*this)(size.width()), (*this)(size.height())); }
    QMargins operator()(const QMargins& margins) const
    {
        return QMargins((*this)(margins.left()), (*this)(margins.top()), (*this)(margins.right()),
            (*this)(margins.bottom()));
    }
    int maximum(int value) const { return std::min((*this)(value), QWIDGETSIZE_MAX); }
};

// WID_Util::scaleWidgetSize with the scale at hand. A length that scales to
// itself (0, or any at scale 1) is not set again: Qt's setters would find
// nothing to change but still pay for the call.
void scaleSize(QWidget* widget, const Scale& scale)
{
    const QSize minimum = widget->minimumSize();
    const QSize scaledMinimum = scale(minimum);
    if (scaledMinimum != minimum)
        widget->setMinimumSize(scaledMinimum);
    // Setting a minimum leaves the maximum as it was.
    const QSize maximum = widget->maximumSize();
    if (maximum.width() < QWIDGETSIZE_MAX) {
        const int width = scale.maximum(maximum.width());
        if (width != maximum.width())
            widget->setMaximumWidth(width);
    }
    if (maximum.height() < QWIDGETSIZE_MAX) {
        const int height = scale.maximum(maximum.height());
        if (height != maximum.height())
            widget->setMaximumHeight(height);
    }
}

// A line edit's or combo box's widths, as scaleSize does for both directions.
void scaleWidths(QWidget* widget, const Scale& scale)
{
    const int minimum = widget->minimumWidth();
    const int scaledMinimum = scale(minimum);
    if (scaledMinimum != minimum)
        widget->setMinimumWidth(scaledMinimum);
    const int maximum = widget->maximumWidth();
    if (maximum < QWIDGETSIZE_MAX) {
        const int scaledMaximum = scale.maximum(maximum);
        if (scaledMaximum != maximum)
            widget->setMaximumWidth(scaledMaximum);
    }
}

int scaledMaximum(int maximum)
{
    return std::min(UT_DPI::scale(maximum), QWIDGETSIZE_MAX);
}

// A dialog that was never resized nor shown reports Qt's placeholder size
// (640 x 480), which is not a size anyone chose.
bool hasOwnSize(const QWidget* widget)
{
    return widget->testAttribute(Qt::WA_Resized) || widget->testAttribute(Qt::WA_WState_ExplicitShowHide);
}

// The dialog variants' size step: fixed directions stay fixed at the scaled
// length, a dialog without a fixed direction is resized. A dialog without a
// size of its own is left to its layout: it gets its size hint when shown, and
// fixed directions are fixed by finishDialogSize() once the walk is done.
void scaleDialogSize(QDialog* dialog)
{
    if (!hasOwnSize(dialog))
        return;
    const QSizePolicy policy = dialog->sizePolicy();
    const bool fixedWidth = policy.horizontalPolicy() == QSizePolicy::Fixed;
    const bool fixedHeight = policy.verticalPolicy() == QSizePolicy::Fixed;
    if (fixedWidth)
        dialog->setFixedWidth(UT_DPI::scale(dialog->width()));
    if (fixedHeight)
        dialog->setFixedHeight(UT_DPI::scale(dialog->height()));
    if (!fixedWidth && !fixedHeight)
        dialog->resize(UT_DPI::scale(dialog->size()));
}

void finishDialogSize(QDialog* dialog, bool hadOwnSize)
{
    if (hadOwnSize)
        return;
    const QSizePolicy policy = dialog->sizePolicy();
    const QSize hint = dialog->sizeHint();
    if (policy.horizontalPolicy() == QSizePolicy::Fixed && hint.width() >= 0)
        dialog->setFixedWidth(hint.width());
    if (policy.verticalPolicy() == QSizePolicy::Fixed && hint.height() >= 0)
        dialog->setFixedHeight(hint.height());
}

// A spacer keeps its hint and Expanding policy in each direction it expands in;
// in the other directions it gets the scaled hint and a Fixed policy.
void scaleSpacer(QLayout* layout, QSpacerItem* spacer)
{
    QSize size = spacer->sizeHint();
    QSizePolicy::Policy horizontal = QSizePolicy::Expanding;
    QSizePolicy::Policy vertical = QSizePolicy::Expanding;
    const Qt::Orientations expanding = spacer->expandingDirections();
    if (!(expanding & Qt::Horizontal)) {
        size.setWidth(UT_DPI::scale(size.width()));
        horizontal = QSizePolicy::Fixed;
    }
    if (!(expanding & Qt::Vertical)) {
        size.setHeight(UT_DPI::scale(size.height()));
        vertical = QSizePolicy::Fixed;
    }
    if (horizontal == QSizePolicy::Expanding && vertical == QSizePolicy::Expanding)
        return;
    spacer->changeSize(size.width(), size.height(), horizontal, vertical);
    // A spacer's new size only takes effect once its layout recomputes.
    layout->invalidate();
}

// The sizes a header's sections had before a new default section size: Qt
// gives every visible section the new default, so sections of their own size
// are set again afterwards. Only sections the user or the host sizes
// (Interactive, Fixed) are kept; stretched and content-sized ones Qt computes.
class SectionSizes
{
public:
    explicit SectionSizes(QHeaderView* header)
        : m_header(header)
    {
        const int count = header->count();
        const int stretched = header->stretchLastSection() ? lastVisibleSection(header) : -1;
        m_sizes.reserve(count);
        for (int section = 0; section < count; ++section) {
            const QHeaderView::ResizeMode mode = header->sectionResizeMode(section);
            const bool own
                = section != stretched && (mode == QHeaderView::Interactive || mode == QHeaderView::Fixed);
            // A hidden section reports 0; Qt keeps its size aside and leaves it
            // out of a new default, so it is read when it is scaled.
            m_sizes.append(!own                        ? Skip
                    : header->isSectionHidden(section) ? Hidden
                                                       : header->sectionSize(section));
        }
    }

    // Gives every kept section its former size, scaled.
    void scale() const
    {
        for (int section = 0; section < m_sizes.size(); ++section) {
            const int size = m_sizes.at(section);
            if (size == Skip)
                continue;
            if (size == Hidden) {
                const QSignalBlocker blocker(m_header);
                m_header->showSection(section);
                const int hiddenSize = m_header->sectionSize(section);
                m_header->resizeSection(section, UT_DPI::scale(hiddenSize));
                m_header->hideSection(section);
                continue;
            }
            const int scaled = UT_DPI::scale(size);
            if (m_header->sectionSize(section) != scaled)
                m_header->resizeSection(section, scaled);
        }
    }

private:
    static int lastVisibleSection(const QHeaderView* header)
    {
        for (int visual = header->count() - 1; visual >= 0; --visual) {
            const int logical = header->logicalIndex(visual);
            if (!header->isSectionHidden(logical))
                return logical;
        }
        return -1;
    }

    static constexpr int Skip = -1;
    static constexpr int Hidden = -2;
    QHeaderView* m_header;
    QList<int> m_sizes;
};

void scaleTableWidget(QTableWidget* table)
{
    QHeaderView* vertical = table->verticalHeader();
    vertical->setMinimumWidth(UT_DPI::scale(vertical->minimumWidth()));
    if (vertical->maximumWidth() < QWIDGETSIZE_MAX)
        vertical->setMaximumWidth(scaledMaximum(vertical->maximumWidth()));
    // Row heights and column widths of their own are scaled, not reset by the
    // new default section sizes.
    QHeaderView* horizontal = table->horizontalHeader();
    const SectionSizes rows(vertical);
    const SectionSizes columns(horizontal);
    vertical->setDefaultSectionSize(UT_DPI::scale(vertical->defaultSectionSize()));
    horizontal->setDefaultSectionSize(UT_DPI::scale(horizontal->defaultSectionSize()));
    rows.scale();
    columns.scale();
    // An item without a size hint must stay without one: storing the scaled
    // invalid size (-1, -1) would make the header report a negative height.
    QTableWidgetItem* first = table->horizontalHeaderItem(0);
    if (first && first->sizeHint().isValid())
        first->setSizeHint(UT_DPI::scale(first->sizeHint()));
}

void scaleTableView(QTableView* table)
{
    for (QHeaderView* header : { table->horizontalHeader(), table->verticalHeader() }) {
        const SectionSizes sections(header);
        header->setDefaultSectionSize(UT_DPI::scale(header->defaultSectionSize()));
        header->setMinimumSectionSize(UT_DPI::scale(header->minimumSectionSize()));
        sections.scale();
    }
}

// What the walk has already done to a layout's own metrics before walking it.
enum class Preset {
    None,
    Spacing, // a group box in compact mode gave its layout the walk's spacing
    MarginsAndSpacing // adjustWindowLayout set both
};

// A nested layout without a spacing of its own reports its parent layout's
// spacing. `source` is the layout whose spacing this walk has set and which
// the parent's spacing() reports at present (the parent itself, or a layout
// further up that the parent follows); null when the parent's spacing has not
// been scaled by this walk. Inherited values are then left to follow it, so
// that each spacing is scaled exactly once however deep the nesting.
struct SpacingValues
{
    int spacing = -1;
    int horizontal = -1;
    int vertical = -1;
    bool hasHorizontal = false;
    bool hasVertical = false;
};

int readInt(const QMetaProperty& property, const QLayout* layout, bool* ok)
{
    *ok = false;
    if (!property.isValid())
        return -1;
    return property.read(layout).toInt(ok);
}

class Walk
{
public:
    Walk(QMargins margins, int spacing, bool scaleNested, bool compact)
        : m_margins(margins)
        , m_spacing(spacing)
        , m_scaleNested(scaleNested)
        , m_compact(compact)
    { }

    void layout(QLayout* layout, int depth, QLayout* source = nullptr, Preset preset = Preset::None);

private:
    void widget(QLayout* holder, QWidget* widget, int depth);
    QLayout* scaleSpacing(QLayout* layout, QLayout* source);
    SpacingValues read(const QLayout* layout);
    SpacingValues readWithSourceMoved(const QLayout* layout, QLayout* source, bool* probed);
    bool scaleProperty(QLayout* layout, const QMetaProperty& property);

    QMargins m_margins;
    int m_spacing;
    bool m_scaleNested;
    bool m_compact;
    Scale m_scale;
    ClassCache m_classes;
};

SpacingValues Walk::read(const QLayout* layout)
{
    SpacingValues values;
    values.spacing = layout->spacing();
    if (m_compact)
        return values;
    const LayoutClass& properties = m_classes.layout(layout);
    if (!properties.plainSpacing) {
        bool ok = false;
        values.spacing = readInt(properties.spacing, layout, &ok);
        if (!ok)
            values.spacing = -1;
    }
    values.horizontal = readInt(properties.horizontal, layout, &values.hasHorizontal);
    values.vertical = readInt(properties.vertical, layout, &values.hasVertical);
    return values;
}

// The layout's spacing values while the source's spacing is moved by one:
// those that moved are inherited. The source's own value is put back.
SpacingValues Walk::readWithSourceMoved(const QLayout* layout, QLayout* source, bool* probed)
{
    const int old = source->spacing();
    *probed = old >= 0;
    if (!*probed)
        return {};
    source->setSpacing(old + 1);
    const SpacingValues moved = read(layout);
    source->setSpacing(old);
    return moved;
}

// Scales an int property of the layout when it exists and holds a length
// (not a negative "use the style's default"); false when it could not.
bool Walk::scaleProperty(QLayout* layout, const QMetaProperty& property)
{
    bool ok = false;
    const int value = readInt(property, layout, &ok);
    if (!ok || value < 0)
        return false;
    property.write(layout, m_scale(value));
    return true;
}

// Scales the layout's own spacing once and returns the source its nested
// layouts inherit from (see SpacingValues).
QLayout* Walk::scaleSpacing(QLayout* layout, QLayout* source)
{
    const SpacingValues before = read(layout);
    SpacingValues moved = before;
    bool probed = false;
    if (source)
        moved = readWithSourceMoved(layout, source, &probed);
    const bool spacingInherited = probed && moved.spacing != before.spacing;
    const bool horizontalInherited = probed && moved.hasHorizontal && moved.horizontal != before.horizontal;
    const bool verticalInherited = probed && moved.hasVertical && moved.vertical != before.vertical;

    if (m_compact) {
        if (before.spacing <= 0)
            return nullptr;
        if (spacingInherited)
            return source;
        layout->setSpacing(m_scale(before.spacing));
        return layout;
    }

    const LayoutClass& properties = m_classes.layout(layout);
    const bool split = before.hasHorizontal || before.hasVertical;
    if (before.spacing >= 0 && properties.spacing.isValid()) {
        if (!spacingInherited) {
            if (properties.plainSpacing)
                layout->setSpacing(m_scale(before.spacing));
            else
                properties.spacing.write(layout, m_scale(before.spacing));
            return layout;
        }
        // All of it follows the source.
        if (!split
            || ((!before.hasHorizontal || horizontalInherited) && (!before.hasVertical || verticalInherited)))
            return source;
    }
    // A layout with two spacings, one of them (or both, when they differ)
    // of its own.
    bool handled = false;
    if (before.hasHorizontal && before.horizontal >= 0)
        handled = horizontalInherited || scaleProperty(layout, properties.horizontal);
    if (before.hasVertical && before.vertical >= 0)
        handled = (verticalInherited || scaleProperty(layout, properties.vertical)) || handled;
    return handled && layout->spacing() >= 0 ? layout : nullptr;
}

void Walk::layout(QLayout* layout, int depth, QLayout* source, Preset preset)
{
    if (!layout)
        return;
    const bool scaleItself = m_scaleNested && depth >= 1;
    if (scaleItself && preset != Preset::MarginsAndSpacing)
        layout->setContentsMargins(m_scale(layout->contentsMargins()));

    // The source nested layouts without a spacing of their own inherit from;
    // only needed while nested layouts are scaled.
    QLayout* nestedSource = nullptr;
    if (preset != Preset::None) {
        nestedSource = layout;
    } else if (scaleItself) {
        nestedSource = scaleSpacing(layout, source);
    } else if (m_scaleNested && source) {
        bool probed = false;
        const int before = layout->spacing();
        const SpacingValues moved = readWithSourceMoved(layout, source, &probed);
        if (probed && moved.spacing != before)
            nestedSource = source;
    }

    for (int index = 0; index < layout->count(); ++index) {
        QLayoutItem* item = layout->itemAt(index);
        if (!item)
            continue;
        // An item is a widget, a nested layout or a spacer; widgets come
        // first as the most common.
        if (QWidget* child = item->widget()) {
            widget(layout, child, depth);
        } else if (QLayout* nested = item->layout()) {
            this->layout(nested, depth + 1, nestedSource);
        } else if (QSpacerItem* spacer = item->spacerItem()) {
            scaleSpacer(layout, spacer);
        }
    }
}

// `holder` is the layout that holds the widget, null for a widget placed
// directly in a splitter.
void Walk::widget(QLayout* holder, QWidget* widget, int depth)
{
    switch (m_classes.rule(widget, m_compact)) {
    case Rule::Nothing:
        break;
    case Rule::ScaleSize:
        scaleSize(widget, m_scale);
        break;
    case Rule::TabPages:
        if (auto* tabs = qobject_cast<QTabWidget*>(widget)) {
            for (int page = 0; page < tabs->count(); ++page) {
                if (QWidget* content = tabs->widget(page))
                    layout(content->layout(), depth + 2);
            }
        }
        break;
    case Rule::GroupBox:
        scaleSize(widget, m_scale);
        if (QLayout* inner = widget->layout()) {
            Preset preset = Preset::None;
            if (m_compact) {
                inner->setSpacing(m_scale(m_spacing));
                preset = Preset::Spacing;
            }
            layout(inner, depth + 1, nullptr, preset);
        }
        break;
    case Rule::EditWidth:
        scaleWidths(widget, m_scale);
        if (m_compact && holder)
            holder->setContentsMargins(0, 0, 0, 0);
        break;
    case Rule::ClearMarginsIfCompact:
        if (m_compact && holder)
            holder->setContentsMargins(0, 0, 0, 0);
        break;
    case Rule::TableWidget:
        if (auto* table = qobject_cast<QTableWidget*>(widget))
            scaleTableWidget(table);
        break;
    case Rule::TableView:
        if (auto* table = qobject_cast<QTableView*>(widget))
            scaleTableView(table);
        break;
    case Rule::ScrollArea:
        if (auto* area = qobject_cast<QScrollArea*>(widget)) {
            if (QWidget* content = area->widget()) {
                content->setContentsMargins(m_scale(m_margins));
                layout(content->layout(), depth + 1);
            }
        }
        break;
    case Rule::Splitter:
        // The splitter's widgets get the rule table as if they sat in a layout
        // one level down, so that a plain widget's layout is walked two levels
        // down; they have no holding layout whose margins could be cleared.
        if (auto* splitter = qobject_cast<QSplitter*>(widget)) {
            for (int index = 0; index < splitter->count(); ++index) {
                if (QWidget* child = splitter->widget(index))
                    this->widget(nullptr, child, depth + 1);
            }
        }
        break;
    case Rule::ScaleSizeAndRecurse:
        scaleSize(widget, m_scale);
        layout(widget->layout(), depth + 1);
        break;
    case Rule::ScaleSizeAndRecurseNested:
        scaleSize(widget, m_scale);
        if (m_scaleNested) {
            layout(widget->layout(), depth + 1);
        } else {
            Walk nested(m_margins, m_spacing, true, m_compact);
            nested.layout(widget->layout(), depth + 1);
        }
        break;
    case Rule::Recurse:
        layout(widget->layout(), depth + 1);
        break;
    }
}

const QMargins defaultMargins(10, 10, 10, 10);
const int defaultSpacing = 9;

} // namespace

namespace WID_Util {

void scaleWidgetSize(QWidget* widget)
{
    if (widget)
        scaleSize(widget, Scale());
}

void scaleWidgetFixedSize(QWidget* widget)
{
    if (!widget)
        return;
    widget->setFixedSize(UT_DPI::scale(widget->width()), UT_DPI::scale(widget->height()));
}

void adjustDlgLayout(QDialog* dialog)
{
    if (!dialog)
        return;
    const bool ownSize = hasOwnSize(dialog);
    scaleDialogSize(dialog);
    QLayout* layout = dialog->layout();
    if (layout) {
        layout->setContentsMargins(UT_DPI::scale(defaultMargins));
        layout->setSpacing(UT_DPI::scale(defaultSpacing));
    }
    adjustDlgLayout(layout, defaultMargins, defaultSpacing, false, false, 0);
    finishDialogSize(dialog, ownSize);
}

void adjustDlgLayout(
    QDialog* dialog, QMargins margins, int spacing, bool scaleNested, bool compact, int depth)
{
    if (!dialog)
        return;
    const bool ownSize = hasOwnSize(dialog);
    scaleDialogSize(dialog);
    QLayout* layout = dialog->layout();
    if (layout) {
        layout->setContentsMargins(margins);
        layout->setSpacing(spacing);
    }
    adjustDlgLayout(layout, margins, spacing, scaleNested, compact, depth + 1);
    finishDialogSize(dialog, ownSize);
}

void adjustDlgLayout(QLayout* layout)
{
    adjustDlgLayout(layout, defaultMargins, defaultSpacing, false, false, 0);
}

void adjustDlgLayout(
    QLayout* layout, QMargins margins, int spacing, bool scaleNested, bool compact, int depth)
{
    Walk(margins, spacing, scaleNested, compact).layout(layout, depth);
}

void adjustDlgExpanding(
    QDialog* dialog, QMargins margins, int spacing, bool scaleNested, bool compact, int depth)
{
    if (!dialog)
        return;
    scaleWidgetSize(dialog);
    // Without a size of its own the dialog is sized by its scaled layout when shown.
    if (hasOwnSize(dialog))
        dialog->resize(UT_DPI::scale(dialog->size()));
    dialog->setContentsMargins(UT_DPI::scale(dialog->contentsMargins()));
    adjustDlgLayout(dialog->layout(), margins, spacing, scaleNested, compact, depth + 1);
}

void adjustTopWidgetLayout(QWidget* widget)
{
    if (!widget)
        return;
    widget->setContentsMargins(UT_DPI::scale(defaultMargins));
    adjustDlgLayout(widget->layout(), defaultMargins, defaultSpacing, false, false, 1);
}

void adjustTopWidgetLayout(
    QWidget* widget, QMargins margins, int spacing, bool scaleNested, bool compact, int depth)
{
    if (!widget)
        return;
    widget->setContentsMargins(UT_DPI::scale(margins));
    adjustDlgLayout(widget->layout(), margins, spacing, scaleNested, compact, depth + 1);
}

void adjustWindowLayout(
    QLayout* layout, QMargins margins, int spacing, bool scaleNested, bool compact, int depth)
{
    if (!layout)
        return;
    layout->setContentsMargins(UT_DPI::scale(margins));
    layout->setSpacing(UT_DPI::scale(spacing));
    // The layout's own margins and spacing are done: a walk at depth 1 or more
    // with scaleNested must not scale them a second time.
    Walk(QMargins(0, 1, 4, 1), 2, scaleNested, compact)
        .layout(layout, depth, nullptr, Preset::MarginsAndSpacing);
}

} // namespace WID_Util
