// SPDX-License-Identifier: MIT
#pragma once

#include "vorlanewidgets_export.h"

#include <QColor>
#include <QMargins>
#include <QString>

class QAbstractButton;
class QDialog;
class QLayout;
class QWidget;

/// \brief Helpers for dialogs and panels designed at 100 % interface scale.
///
/// The adjust functions walk a finished widget tree and convert fixed sizes,
/// margins, spacings, table metrics and spacers to the current interface scale
/// (UT_DPI::scale). Call them once, after the dialog is fully built: every call
/// scales again what it reaches, so a second call scales twice.
///
/// The walk recognises widgets by their exact class name (metaObject()->className()),
/// so classes of the host applications ("CUT_ColorButtonQt", "UI_SpinBox",
/// "SliderSpinBoxCombo", ...) are matched by name alone, and a subclass with a
/// class name of its own is treated like an unknown widget: only its layout is
/// walked. Check boxes are the exception; every QCheckBox subclass is left alone.
/// Maximum sizes of 16777215 (Qt's "no maximum") are never scaled.
///
/// The walk's arguments: margins and spacing are lengths at 100 % scale that
/// the walk hands to group boxes (compact mode) and scroll-area contents;
/// scaleNested asks the walk to scale the margins and spacing of every nested
/// layout below the top one (depth >= 1); compact clears the margins around line
/// edits, combo boxes and spin boxes and scales only positive spacings; depth is
/// 0 for the top layout of a dialog.
///
/// Within one call every length is scaled once:
/// - A nested layout without a spacing of its own reports its parent layout's;
///   when the walk has scaled (or set) that parent's spacing, the nested layout
///   is left to follow it instead of being scaled again. A layout whose parent
///   the walk leaves alone (the top layout at depth 0) gets its reported
///   spacing scaled. A group box's layout that compact mode gave the walk's
///   spacing, and the layout adjustWindowLayout set, are not scaled again.
/// - Tables keep the column widths and row heights of their own: Qt resets
///   every section to a new default section size, so Interactive and Fixed
///   sections (hidden ones included) get their former size, scaled; stretched
///   and content-sized sections are left to Qt.
/// - Widgets placed directly in a QSplitter get the rule table like widgets in
///   a layout (a plain widget's layout is walked two levels down, as before);
///   having no holding layout, they clear no margins.
/// - A dialog that was never resized nor shown has no size of its own (Qt
///   reports a 640 x 480 placeholder): the dialog forms leave its size to its
///   scaled layout, which Qt applies when it is shown; with a Fixed size policy
///   the adjustDlgLayout forms fix it at its layout's size hint after the walk.
/// - Every scaled maximum, a table's vertical header's included, is capped at
///   16777215.
/// The walk finds each widget class's rule once per call, by its meta-object.
///
/// \since 0.1
namespace WID_Util {

/// Colour roles and widget types of getColorForRole(). Only the numeric values
/// are fixed; the names say what the colours are used for. The underlying types
/// are fixed so that any int, also one outside the lists (which gives an
/// invalid colour), is a value of the type.
enum WID_ColorRole : int {
    ColorRoleText = 0, ///< text
    ColorRoleBorder = 1, ///< frames and borders
    ColorRoleBackground = 2, ///< the background of the widget type
    ColorRoleButtonBackground = 3 ///< the background of buttons
};

/// The kind of surface a colour of getColorForRole() is drawn on.
enum WidgetType : int {
    WidgetTypeWindow = 0, ///< a window or panel
    WidgetTypeField = 1 ///< an input field
};

/// Scales the minimum size and, where set, the maximum width and height,
/// capped at 16777215.
VORLANEWIDGETS_EXPORT void scaleWidgetSize(QWidget* widget);
/// Fixes the widget to its current size, scaled.
VORLANEWIDGETS_EXPORT void scaleWidgetFixedSize(QWidget* widget);

/// Scales the dialog's size (fixed directions by setFixedWidth/-Height, a
/// resizable dialog by resize), gives its layout margins 10 and spacing 9 at
/// the current scale, and walks the layout.
VORLANEWIDGETS_EXPORT void adjustDlgLayout(QDialog* dialog);
/// As above, but the dialog's layout gets margins and spacing unscaled, as given,
/// and the walk starts at depth + 1.
VORLANEWIDGETS_EXPORT void adjustDlgLayout(
    QDialog* dialog, QMargins margins, int spacing, bool scaleNested, bool compact, int depth);
/// Walks a layout with margins 10, spacing 9, no nested scaling, not compact, depth 0.
VORLANEWIDGETS_EXPORT void adjustDlgLayout(QLayout* layout);
/// The walk itself. A null layout does nothing.
VORLANEWIDGETS_EXPORT void adjustDlgLayout(
    QLayout* layout, QMargins margins, int spacing, bool scaleNested, bool compact, int depth);
/// Scales the dialog's minimum/maximum size, its size and its contents margins,
/// then walks its layout at depth + 1. WID_Dialog uses this at its first polish.
VORLANEWIDGETS_EXPORT void adjustDlgExpanding(
    QDialog* dialog, QMargins margins, int spacing, bool scaleNested, bool compact, int depth);
///@{
/// For a top-level widget that is not a dialog: scaled contents margins 10, then the walk at depth 1.
VORLANEWIDGETS_EXPORT void adjustTopWidgetLayout(QWidget* widget);
VORLANEWIDGETS_EXPORT void adjustTopWidgetLayout(
    QWidget* widget, QMargins margins, int spacing, bool scaleNested, bool compact, int depth);
///@}
/// Gives the layout scaled margins and spacing, then walks it with the narrow
/// tool-window margins (0, 1, 4, 1) and spacing 2 at the given depth.
VORLANEWIDGETS_EXPORT void adjustWindowLayout(
    QLayout* layout, QMargins margins, int spacing, bool scaleNested, bool compact, int depth);

/// The colour of a role for a type of widget in the style in force (light when
/// the icon manager's iconsExtension() is not empty). Combinations without a
/// colour give an invalid QColor.
VORLANEWIDGETS_EXPORT QColor getColorForRole(WID_ColorRole role, WidgetType type);
/// A style-sheet rule for the menu arrow of a QToolButton with a menu; the
/// arrow is scale x 5 pixels square.
VORLANEWIDGETS_EXPORT QString getMultiButtonStyleSheet(float scale);
/// Makes the button a checkable 16 x 48 lock toggle: the lock shows when it is
/// checked, the open lock when it is not. The icons follow a switch of
/// appearance (see WID_Theme): they are made again, with the same names, when
/// the icon manager's appearance has changed, unless the host has put an icon
/// of its own on the button since.
VORLANEWIDGETS_EXPORT void setupLockRatioButton(QAbstractButton* button);

} // namespace WID_Util
