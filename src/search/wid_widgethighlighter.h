// SPDX-License-Identifier: MIT
#pragma once

#include "vorlanewidgets_export.h"

#include <QObject>
#include <QString>

#include <memory>

class QListWidget;
class QStackedWidget;
class WID_SearchLineEditWithPopup;

/// \brief Makes the controls of a paged preference dialog searchable.
///
/// The dialog is a QListWidget of page names beside a QStackedWidget of pages, kept in step by the
/// application (selecting row i shows page i). init() collects the check boxes, radio buttons and
/// labels of every page, current or not, into the popup of a WID_SearchLineEditWithPopup, one line
/// per control:
/// \verbatim
/// "<text> - <page name> [<group box title>]"
/// \endverbatim
/// e.g. "Show grid - Display [Grid]" (the three texts are joined as they
/// read: a "%1" in a caption stays "%1"); the group part is empty for a control
/// that does not sit directly in a group box, the page part for a page whose
/// row has no list item. Controls the application hid (or whose ancestors
/// below the page it hid) are left out; the stack hiding its other pages does
/// not count. Two controls with the same line appear twice in the popup and
/// both lines stand for the one collected last.
///
/// \code
/// auto* highlighter = new WID_WidgetHighlighter(dialog);
/// highlighter->init(searchField, pageList, pageStack);
/// \endcode
///
/// Moving through the popup (highlightWidget) selects the control's page in
/// the list, scrolls the control into view within its nearest enclosing
/// QScrollArea and flashes a blue rubber band over it for 1.5 seconds after
/// the last move; choosing an entry (selectWidget) gives the control that was
/// highlighted last the focus with Qt::OtherFocusReason.
///
/// The highlighter owns its rubber band (placed inside the dialog) and its
/// timer and deletes both with itself; it holds guarded pointers to the
/// dialog's widgets, so a control or page deleted meanwhile is skipped, not
/// touched. init() again after rebuilding pages. Each init() connects the
/// field's highlighted()/activated() to this object again: call it on a fresh
/// highlighter, or accept that the slots run once per init().
///
/// \since 0.1
class VORLANEWIDGETS_EXPORT WID_WidgetHighlighter : public QObject
{
    Q_OBJECT

public:
    /// An empty highlighter owned by \p parent (usually the dialog); see init().
    explicit WID_WidgetHighlighter(QObject* parent);
    ~WID_WidgetHighlighter() override;

    /// Rebuilds the entries; a null argument leaves the highlighter empty.
    void init(WID_SearchLineEditWithPopup* searchField, QListWidget* pageList, QStackedWidget* pageStack);

public Q_SLOTS:
    /// Shows the control of \p entry: selects its page, scrolls to it and flashes it.
    void highlightWidget(const QString& entry);
    /// The argument is not used: the control chosen is the one highlighted last.
    void selectWidget(const QString& entry);

private:
    struct Private;
    std::unique_ptr<Private> const d;
};
