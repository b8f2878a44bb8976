// SPDX-License-Identifier: MIT
#include "controls/wid_util.h"

#include "host/ut_dpi.h"

#include <QDialog>
#include <QGroupBox>
#include <QHeaderView>
#include <QLayout>
#include <QScrollArea>
#include <QSplitter>
#include <QTabWidget>
#include <QTableWidget>

#include <algorithm>
#include <cstring>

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

// The rule table. Names are compared exactly, so subclasses with a class name
// of their own (other than check boxes) fall through to Recurse.
Rule ruleFor(const QWidget* widget, bool compact)
{
    const char* name = widget->metaObject()->className();
    if (isOneOf(name, { "QLabel", "QRadioButton" }))
        return Rule::Nothing;
    if (isOneOf(name, { "QPushButton" }))
        return Rule::ScaleSize;
    if (widget->inherits("QCheckBox"))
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

int scaledMaximum(int maximum)
{
    return std::min(UT_DPI::scale(maximum), QWIDGETSIZE_MAX);
}

// The dialog variants' size step: fixed directions stay fixed at the scaled
// length, a dialog without a fixed direction is resized.
void scaleDialogSize(QDialog* dialog)
{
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

// Scales an int property of the layout when it exists and holds a length
// (not a negative "use the style's default"); false when it could not.
bool scaleSpacingProperty(QLayout* layout, const char* property)
{
    if (layout->metaObject()->indexOfProperty(property) < 0)
        return false;
    bool ok = false;
    const int value = layout->property(property).toInt(&ok);
    if (!ok || value < 0)
        return false;
    layout->setProperty(property, UT_DPI::scale(value));
    return true;
}

void scaleLayoutItself(QLayout* layout, bool compact)
{
    layout->setContentsMargins(UT_DPI::scale(layout->contentsMargins()));
    if (compact) {
        if (layout->spacing() > 0)
            layout->setSpacing(UT_DPI::scale(layout->spacing()));
        return;
    }
    if (!scaleSpacingProperty(layout, "spacing")) {
        scaleSpacingProperty(layout, "horizontalSpacing");
        scaleSpacingProperty(layout, "verticalSpacing");
    }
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

void scaleTableWidget(QTableWidget* table)
{
    QHeaderView* vertical = table->verticalHeader();
    vertical->setMinimumWidth(UT_DPI::scale(vertical->minimumWidth()));
    if (vertical->maximumWidth() < QWIDGETSIZE_MAX)
        vertical->setMaximumWidth(UT_DPI::scale(vertical->maximumWidth()));
    // QHeaderView::setDefaultSectionSize() resizes every section, so the row
    // heights are read before and set after the new default.
    QList<int> heights;
    heights.reserve(table->rowCount());
    for (int row = 0; row < table->rowCount(); ++row)
        heights.append(UT_DPI::scale(table->rowHeight(row)));
    vertical->setDefaultSectionSize(UT_DPI::scale(vertical->defaultSectionSize()));
    QHeaderView* horizontal = table->horizontalHeader();
    horizontal->setDefaultSectionSize(UT_DPI::scale(horizontal->defaultSectionSize()));
    for (int row = 0; row < heights.size(); ++row)
        table->setRowHeight(row, heights.at(row));
    // An item without a size hint must stay without one: storing the scaled
    // invalid size (-1, -1) would make the header report a negative height.
    QTableWidgetItem* first = table->horizontalHeaderItem(0);
    if (first && first->sizeHint().isValid())
        first->setSizeHint(UT_DPI::scale(first->sizeHint()));
}

void scaleTableView(QTableView* table)
{
    for (QHeaderView* header : { table->horizontalHeader(), table->verticalHeader() }) {
        header->setDefaultSectionSize(UT_DPI::scale(header->defaultSectionSize()));
        header->setMinimumSectionSize(UT_DPI::scale(header->minimumSectionSize()));
    }
}

struct Walk
{
    QMargins margins;
    int spacing;
    bool scaleNested;
    bool compact;

    void layout(QLayout* layout, int depth) const;
    void widget(QLayout* holder, QWidget* widget, int depth) const;
    void withDepth(QLayout* target, int depth) const
    {
        WID_Util::adjustDlgLayout(target, margins, spacing, scaleNested, compact, depth);
    }
};

void Walk::layout(QLayout* layout, int depth) const
{
    if (!layout)
        return;
    if (scaleNested && depth >= 1)
        scaleLayoutItself(layout, compact);
    for (int index = 0; index < layout->count(); ++index) {
        QLayoutItem* item = layout->itemAt(index);
        if (!item)
            continue;
        if (QLayout* nested = item->layout()) {
            withDepth(nested, depth + 1);
        } else if (QSpacerItem* spacer = item->spacerItem()) {
            scaleSpacer(layout, spacer);
        } else if (QWidget* child = item->widget()) {
            widget(layout, child, depth);
        }
    }
}

void Walk::widget(QLayout* holder, QWidget* widget, int depth) const
{
    switch (ruleFor(widget, compact)) {
    case Rule::Nothing:
        break;
    case Rule::ScaleSize:
        WID_Util::scaleWidgetSize(widget);
        break;
    case Rule::TabPages:
        if (auto* tabs = qobject_cast<QTabWidget*>(widget)) {
            for (int page = 0; page < tabs->count(); ++page) {
                if (QWidget* content = tabs->widget(page))
                    withDepth(content->layout(), depth + 2);
            }
        }
        break;
    case Rule::GroupBox:
        WID_Util::scaleWidgetSize(widget);
        if (QLayout* inner = widget->layout()) {
            if (compact)
                inner->setSpacing(UT_DPI::scale(spacing));
            withDepth(inner, depth + 1);
        }
        break;
    case Rule::EditWidth:
        widget->setMinimumWidth(UT_DPI::scale(widget->minimumWidth()));
        if (widget->maximumWidth() < QWIDGETSIZE_MAX)
            widget->setMaximumWidth(scaledMaximum(widget->maximumWidth()));
        if (compact)
            holder->setContentsMargins(0, 0, 0, 0);
        break;
    case Rule::ClearMarginsIfCompact:
        if (compact)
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
                content->setContentsMargins(UT_DPI::scale(margins));
                withDepth(content->layout(), depth + 1);
            }
        }
        break;
    case Rule::Splitter:
        if (auto* splitter = qobject_cast<QSplitter*>(widget)) {
            for (int index = 0; index < splitter->count(); ++index) {
                if (QWidget* child = splitter->widget(index))
                    withDepth(child->layout(), depth + 2);
            }
        }
        break;
    case Rule::ScaleSizeAndRecurse:
        WID_Util::scaleWidgetSize(widget);
        withDepth(widget->layout(), depth + 1);
        break;
    case Rule::ScaleSizeAndRecurseNested:
        WID_Util::scaleWidgetSize(widget);
        WID_Util::adjustDlgLayout(widget->layout(), margins, spacing, true, compact, depth + 1);
        break;
    case Rule::Recurse:
        withDepth(widget->layout(), depth + 1);
        break;
    }
}

const QMargins defaultMargins(10, 10, 10, 10);
const int defaultSpacing = 9;

} // namespace

namespace WID_Util {

void scaleWidgetSize(QWidget* widget)
{
    if (!widget)
        return;
    widget->setMinimumSize(UT_DPI::scale(widget->minimumSize()));
    if (widget->maximumWidth() < QWIDGETSIZE_MAX)
        widget->setMaximumWidth(scaledMaximum(widget->maximumWidth()));
    if (widget->maximumHeight() < QWIDGETSIZE_MAX)
        widget->setMaximumHeight(scaledMaximum(widget->maximumHeight()));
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
    scaleDialogSize(dialog);
    QLayout* layout = dialog->layout();
    if (layout) {
        layout->setContentsMargins(UT_DPI::scale(defaultMargins));
        layout->setSpacing(UT_DPI::scale(defaultSpacing));
    }
    adjustDlgLayout(layout, defaultMargins, defaultSpacing, false, false, 0);
}

void adjustDlgLayout(QDialog* dialog, QMargins margins, int spacing, bool scaleNested, bool compact, int depth)
{
    if (!dialog)
        return;
    scaleDialogSize(dialog);
    QLayout* layout = dialog->layout();
    if (layout) {
        layout->setContentsMargins(margins);
        layout->setSpacing(spacing);
    }
    adjustDlgLayout(layout, margins, spacing, scaleNested, compact, depth + 1);
}

void adjustDlgLayout(QLayout* layout)
{
    adjustDlgLayout(layout, defaultMargins, defaultSpacing, false, false, 0);
}

void adjustDlgLayout(QLayout* layout, QMargins margins, int spacing, bool scaleNested, bool compact, int depth)
{
    Walk { margins, spacing, scaleNested, compact }.layout(layout, depth);
}

void adjustDlgExpanding(QDialog* dialog, QMargins margins, int spacing, bool scaleNested, bool compact,
                        int depth)
{
    if (!dialog)
        return;
    scaleWidgetSize(dialog);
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

void adjustTopWidgetLayout(QWidget* widget, QMargins margins, int spacing, bool scaleNested, bool compact,
                           int depth)
{
    if (!widget)
        return;
    widget->setContentsMargins(UT_DPI::scale(margins));
    adjustDlgLayout(widget->layout(), margins, spacing, scaleNested, compact, depth + 1);
}

void adjustWindowLayout(QLayout* layout, QMargins margins, int spacing, bool scaleNested, bool compact,
                        int depth)
{
    if (!layout)
        return;
    layout->setContentsMargins(UT_DPI::scale(margins));
    layout->setSpacing(UT_DPI::scale(spacing));
    adjustDlgLayout(layout, QMargins(0, 1, 4, 1), 2, scaleNested, compact, depth);
}

} // namespace WID_Util
