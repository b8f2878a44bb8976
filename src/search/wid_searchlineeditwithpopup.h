// SPDX-License-Identifier: MIT
#pragma once

#include "search/wid_searchlineedit.h"
#include "vorlanewidgets_export.h"

#include <QList>
#include <QString>

#include <memory>

class QFocusEvent;
class QKeyEvent;

/// \brief A search field with a completion popup over a list of entries that the caller supplies
/// with initSearchList().
///
/// Typing filters the popup: an entry is offered when every typed word occurs somewhere in it, in
/// any order and without regard to letter case; an empty or blank text offers every entry. Only the
/// user's edits refilter, not setText(). Moving through the popup emits highlighted(), choosing an
/// entry emits activated(), both with the entry's text (WID_WidgetHighlighter reacts to them).
///
/// \code
/// auto* search = new WID_SearchLineEditWithPopup(this);
/// search->initSearchList({ tr("Grid size"), tr("Snap to grid") });
/// connect(search, SIGNAL(activated(QString)), this, SLOT(go(QString)));
/// \endcode
///
/// The completer and its model are children of the field. Focus given by the
/// program (Qt::OtherFocusReason) selects the whole text, so typing replaces
/// it. Return is consumed once the line edit has handled it (returnPressed()
/// is still emitted), so it does not press the dialog's default button; with
/// the popup open, Return chooses the popup's current entry (its first line
/// until the user moves) and closes the popup, as Qt's completer does. Escape
/// clears the field as in WID_SearchLineEdit and closes an open popup. The
/// placeholder text is "Search" (translated, context
/// WID_SearchLineEditWithPopup).
///
/// \since 0.1
class VORLANEWIDGETS_EXPORT WID_SearchLineEditWithPopup : public WID_SearchLineEdit
{
    Q_OBJECT

public:
    /// An empty field with an empty entry list; \p name is the object name (null for none).
    explicit WID_SearchLineEditWithPopup(QWidget* parent = nullptr, const char* name = nullptr);
    ~WID_SearchLineEditWithPopup() override;

    /// Replaces the entries, in the caller's order, and offers all of them
    /// until the user next edits the text.
    void initSearchList(QList<QString> list);

Q_SIGNALS:
    /// The user moved to \p entry in the popup.
    void highlighted(const QString& entry);
    /// The user chose \p entry.
    void activated(const QString& entry);

protected Q_SLOTS:
    /// Filters the popup for the typed \p text; connected to textEdited().
    void updateSearchList(const QString& text);

protected:
    /// Selects the whole text when the program gave the focus.
    void focusInEvent(QFocusEvent* event) override;
    /// Return and Escape as described above; other keys go to the line edit.
    void keyPressEvent(QKeyEvent* event) override;

private:
    void connectCompleter();

    struct Private;
    std::unique_ptr<Private> const d;
};
