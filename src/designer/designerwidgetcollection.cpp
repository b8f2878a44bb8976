// SPDX-License-Identifier: MIT
#include "designerwidgetcollection.h"

#include "designerwidget.h"

#include "controls/wid_axiswidgetparent.h"
#include "controls/wid_checkbox.h"
#include "controls/wid_okcancelapplybuttons.h"
#include "controls/wid_okcancelbuttons.h"
#include "controls/wid_plusminusbuttons.h"
#include "controls/wid_separator.h"
#include "controls/wid_squarewidgetparent.h"
#include "controls/wid_tabwidget.h"
#include "search/wid_searchlineedit.h"
#include "search/wid_searchlineeditwithpopup.h"
#include "voice/wid_voicemappingtable.h"
#include "voice/wid_voiceselectiontable.h"

namespace {

// Include paths are given relative to the installed library root, so "controls/wid_separator.h"
// becomes "VorlaneWidgets/controls/wid_separator.h", the path Designer puts in generated code.
QString header(const char* subsystemAndFile)
{
    return QLatin1String("VorlaneWidgets/") + QLatin1String(subsystemAndFile);
}

// The widget parents wrap one child given to their constructor; on a form
// they start with an empty placeholder child.
const QString parentsNote = QStringLiteral(
    "The form holds it with an empty child widget; a host replaces the child in code. uic-generated "
    "code would pass the parent widget as the child argument, so load forms that use it with QUiLoader "
    "or create it in code.");

} // namespace

// Builds one DesignerWidget per library widget; the entries are made once here and customWidgets
// only hands them out.
DesignerWidgetCollection::DesignerWidgetCollection(QObject* parent)
    : QObject(parent)
{
    using Glyph = DesignerWidget::Glyph;
    // Each brace list fills Description in field order: class name, header, tool tip, what's this,
    // default size, glyph, container flag, extra XML and factory, so a reordering of the struct's
    // fields silently shifts these values. Class names are not translated since they must match
    // the C++ class. Only the tab widget is a container, and its extra XML gives it two empty
    // pages; the check box's sets its text. The two widget parents are created around a fresh
    // empty QWidget, which becomes their child.
    const QList<DesignerWidget::Description> descriptions = {
        { QStringLiteral("WID_Separator"), header("controls/wid_separator.h"), tr("Separator line"),
            tr("A horizontal separator line with margins that follow the interface scale."), QSize(120, 8),
            Glyph::Separator, false, QString(), [](QWidget* parent) { return new WID_Separator(parent); } },
        { QStringLiteral("WID_PlusMinusButtons"), header("controls/wid_plusminusbuttons.h"),
            tr("Plus and minus buttons"),
            tr("Two small tool buttons for adding and removing list entries; emits plusClicked() and minusClicked()."),
            QSize(46, 23), Glyph::PlusMinus, false, QString(),
            [](QWidget* parent) { return new WID_PlusMinusButtons(parent); } },
        { QStringLiteral("WID_TabWidget"), header("controls/wid_tabwidget.h"), tr("Tab widget"),
            tr("A tab widget that the dialog scaling walk recognises."), QSize(200, 150), Glyph::Tabs, true,
            QStringLiteral("  <widget class=\"QWidget\" name=\"tab\">\n"
                           "   <attribute name=\"title\"><string>Tab 1</string></attribute>\n"
                           "  </widget>\n"
                           "  <widget class=\"QWidget\" name=\"tab_2\">\n"
                           "   <attribute name=\"title\"><string>Tab 2</string></attribute>\n"
                           "  </widget>\n"),
            [](QWidget* parent) { return new WID_TabWidget(parent); } },
        { QStringLiteral("WID_OKCancelButtons"), header("controls/wid_okcancelbuttons.h"),
            tr("OK and Cancel button bar"),
            tr("A bar with OK and Cancel buttons from a fixed caption vocabulary; emits clickedOK() and clickedCancel()."),
            QSize(200, 32), Glyph::OKCancel, false, QString(),
            [](QWidget* parent) { return new WID_OKCancelButtons(parent); } },
        { QStringLiteral("WID_OKCancelApplyButtons"), header("controls/wid_okcancelapplybuttons.h"),
            tr("OK, Cancel and Apply button bar"),
            tr("A bar with OK, Cancel and Apply buttons from a fixed caption vocabulary."), QSize(280, 32),
            Glyph::OKCancelApply, false, QString(),
            [](QWidget* parent) { return new WID_OKCancelApplyButtons(parent); } },
        { QStringLiteral("WID_SquareWidgetParent"), header("controls/wid_squarewidgetparent.h"),
            tr("Square widget parent"),
            tr("Keeps its child square, with optional axis captions.") + QLatin1Char(' ') + parentsNote,
            QSize(120, 120), Glyph::Square, false, QString(),
            [](QWidget* parent) { return new WID_SquareWidgetParent(new QWidget, parent); } },
        { QStringLiteral("WID_AxisWidgetParent"), header("controls/wid_axiswidgetparent.h"),
            tr("Axis widget parent"),
            tr("Holds a child with optional axis captions and reports the child's available size.")
                + QLatin1Char(' ') + parentsNote,
            QSize(160, 120), Glyph::Axis, false, QString(),
            [](QWidget* parent) { return new WID_AxisWidgetParent(new QWidget, parent); } },
        { QStringLiteral("WID_CheckBox"), header("controls/wid_checkbox.h"), tr("Check box"),
            tr("A check box with a class name of its own for style sheets."), QSize(100, 22), Glyph::CheckBox,
            false, QStringLiteral("  <property name=\"text\"><string>CheckBox</string></property>\n"),
            [](QWidget* parent) { return new WID_CheckBox(parent); } },
        { QStringLiteral("WID_SearchLineEdit"), header("search/wid_searchlineedit.h"), tr("Search field"),
            tr("A line edit with a search icon that turns into a clear button while there is text."),
            QSize(200, 24), Glyph::Generic, false, QString(),
            [](QWidget* parent) { return new WID_SearchLineEdit(parent); } },
        { QStringLiteral("WID_SearchLineEditWithPopup"), header("search/wid_searchlineeditwithpopup.h"),
            tr("Search field with popup"),
            tr("A search field that offers the matching entries of a search list in a popup."),
            QSize(200, 24), Glyph::Generic, false, QString(),
            [](QWidget* parent) { return new WID_SearchLineEditWithPopup(parent); } },
        { QStringLiteral("WID_VoiceMappingTable"), header("voice/wid_voicemappingtable.h"),
            tr("Voice mapping table"), tr("A table of names and the voices dropped onto them."),
            QSize(300, 200), Glyph::Generic, false, QString(),
            [](QWidget* parent) { return new WID_VoiceMappingTable(parent); } },
        { QStringLiteral("WID_VoiceSelectionTable"), header("voice/wid_voiceselectiontable.h"),
            tr("Voice selection table"), tr("A table of voices to drag onto a voice mapping table."),
            QSize(300, 200), Glyph::Generic, false, QString(),
            [](QWidget* parent) { return new WID_VoiceSelectionTable(parent); } },
    };
    // Each description is copied into a DesignerWidget whose QObject parent is the collection, so
    // the entries are deleted with it; the list keeps them in the order of descriptions.
    for (const DesignerWidget::Description& description : descriptions)
        m_widgets.append(new DesignerWidget(description, this));
}

// Returns the pointers only; the collection keeps owning the entries through QObject parenting.
QList<QDesignerCustomWidgetInterface*> DesignerWidgetCollection::customWidgets() const
{
    return m_widgets;
}
