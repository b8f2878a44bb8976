// SPDX-License-Identifier: MIT
#pragma once

#include "vorlanewidgets_export.h"

#include <QIcon>
#include <QLineEdit>

#include <memory>

class QKeyEvent;
class QResizeEvent;

/// \brief A line edit for search fields.
///
/// A flat tool button inside its right end shows a search icon while the field is empty and a clear
/// icon once there is text; clicking the button, or pressing Escape, empties the field (Escape is
/// always consumed, so it does not close the dialog around the field).
///
/// \code
/// auto* search = new WID_SearchLineEdit(this);
/// connect(search, SIGNAL(textChanged(QString)), this, SLOT(refilter()));
/// ... if (search->defaultFilter(candidate)) skip(candidate);
/// \endcode
///
/// The icons come from the icon manager ("misc/search.svg", "misc/clear.svg",
/// blended with the button's background colour); a name that is not found is
/// reported by the icon manager and leaves the button without an icon. They
/// follow a switch of appearance (see WID_Theme): when the icon manager's
/// appearance has changed, the library's icons are made again (icons set
/// with setSearchIcon() or setClearIcon() are kept) and the button goes on
/// showing the same one of the two. The
/// button belongs to the line edit. For assistive tools the field is named
/// "Search" and the button carries the tooltip and accessible name "Search"
/// or "Clear search" after the icon it shows (translated, context
/// WID_SearchLineEdit).
///
/// All lengths follow the interface scale (UT_DPI::scale), and so do the
/// library's icons: at a scale other than 100 % they are made at their own
/// size scaled (the icon manager's icon of that size).
///
/// \since 0.1
class VORLANEWIDGETS_EXPORT WID_SearchLineEdit : public QLineEdit
{
    Q_OBJECT

public:
    /// An empty field showing the search icon; \p name is the object name (null for none).
    explicit WID_SearchLineEdit(QWidget* parent = nullptr, const char* name = nullptr);
    ~WID_SearchLineEdit() override;

    /// The icon shown while the field is empty.
    QIcon searchIcon() const;
    /// The icon shown while the field holds text.
    QIcon clearIcon() const;
    ///@{
    /// Store the icon and show it on the button at once, whatever the text;
    /// the next text change shows the icon that matches the text again.
    void setSearchIcon(const QIcon& icon);
    void setClearIcon(const QIcon& icon);
    ///@}

    /// True when the candidate is to be filtered out. The field's text is split
    /// at white space into words, each a case-insensitive regular expression
    /// that must match somewhere in the candidate ("(word)" stands for "word",
    /// so a parenthesised part of a caption can be typed as it reads). A word
    /// that is not a valid expression matches nothing. An empty field or an
    /// empty candidate filters nothing out.
    bool defaultFilter(const QString& candidate) const;

    /// 160 x 25 at the interface scale.
    QSize sizeHint() const override;
    /// 60 x 25 at the interface scale.
    QSize minimumSizeHint() const override;

protected Q_SLOTS:
    /// Shows the search icon for an empty \p searchString, else the clear icon; connected
    /// to textChanged().
    void updateIcon(const QString& searchString);

protected:
    /// Escape empties the field and is consumed; other keys go to QLineEdit.
    void keyPressEvent(QKeyEvent* event) override;
    /// Keeps the button at the right end.
    void resizeEvent(QResizeEvent* event) override;

private:
    QRect iconRect() const;
    void showIcon(const QIcon& icon, bool clearing);

    struct Private;
    std::unique_ptr<Private> const d;
};
