// SPDX-License-Identifier: MIT
#pragma once

#include "vorlanewidgets_export.h"

#include <QString>

#include <memory>
#include <vector>

class QBoxLayout;
class QCheckBox;
class QLabel;
class QLayout;
class QRadioButton;
class QWidget;

/// \brief The row builder that components use to place their widgets on a page of an XML-described
/// editor.
///
/// Widgets go into the current line, a WID_HBoxLayout; a line joins the enclosing layout when it
/// ends:
///
/// \code
/// WID_XmlEditorComponentCreateParams params(page, pageLayout); // opens a line
/// params.beginLine();            // 1 pixel of row spacing, then a new line
/// params.addLabel(tr("Size"), false);
/// QCheckBox* box = params.addCheck();
/// params.endLine();              // the row joins pageLayout
/// \endcode
///
/// A beginLine() while a line is open suspends that line; the matching
/// endLine() adds the nested line to the enclosing box layout (not to the
/// suspended line) and resumes the suspended one. Every beginLine() after the
/// first adds 1 pixel of spacing to the enclosing box layout, so consecutive
/// rows built on one object are 1 pixel apart. With an enclosing layout that is
/// not a box layout, rows join nothing and no spacing is added, while
/// addSeparator() still adds its separator with QLayout::addWidget.
///
/// Ownership: the object owns nothing it hands out. Created widgets belong to
/// the params' widget; a line belongs to the layout it joins. Lines that are
/// still open, suspended or ended into no layout when the last params object
/// holding them is destroyed, and that have no parent by then, are deleted (the
/// widgets in them stay, as children of the widget); lines that joined a layout
/// or were given another parent are never touched. A params object is a
/// short-lived local of the code that builds one component.
///
/// Choices where the behaviour is otherwise open:
/// - A null layout given to a public constructor: the widget's own layout is
///   used, and when the widget has none a new WID_VBoxLayout is installed on it
///   and used; rows and separators then join that layout. With neither a widget
///   nor a layout there is no enclosing layout.
/// - The constructor taking another params object copies that object's owner,
///   option flag and default label text and suspends its current line; a
///   non-null widget or layout argument replaces the copied widget or layout
///   (a null layout with a widget means that widget's layout, installed as
///   above), so the new object builds where its caller says.
/// - The option flag is carried along (true after construction, copied with
///   the rest) and read by nothing in this library.
///
/// \since 0.1
class VORLANEWIDGETS_EXPORT WID_XmlEditorComponentCreateParams
{
public:
    /// owner = widget = the widget. Opens a line (line count 1).
    WID_XmlEditorComponentCreateParams(QWidget* widget, QLayout* layout);
    /// See above; opens a line, suspending the line copied from other.
    WID_XmlEditorComponentCreateParams(
        const WID_XmlEditorComponentCreateParams& other, QWidget* widget, QLayout* layout);
    /// Deletes the parentless lines it still holds (see above), nothing else.
    ~WID_XmlEditorComponentCreateParams();

    /// Copies every field: the line count and the suspended lines included.
    WID_XmlEditorComponentCreateParams& operator=(const WID_XmlEditorComponentCreateParams& other);

    /// A label with the text, then a spacing of 8 in the current line; bold
    /// gives the label a bold font whether or not a line is open.
    virtual QLabel* addLabel(const QString& text, bool bold);
    /// A label with the default label text, then a spacing of 8.
    virtual QLabel* addLabel();
    /// A radio button without text at its size hint, then a stretch of 0.
    virtual QRadioButton* addRadio();
    /// As addRadio(), without the stretch.
    virtual QRadioButton* addRadioNoStretch();
    /// A check box without text at its size hint, then a stretch of 0.
    virtual QCheckBox* addCheck();
    /// A stretch of 0 in the current line, if one is open.
    virtual void addStretch();
    /// A WID_Separator with margins (0, top, 0, bottom) added to the enclosing
    /// layout; null (and nothing created) without an enclosing layout.
    virtual QWidget* addSeparator(int top, int bottom);

    /// Opens a new line (suspending an open one) and returns it.
    QLayout* beginLine();
    /// Adds the current line to the enclosing box layout and resumes the last
    /// suspended line. Does nothing without an open line.
    void endLine();
    /// The enclosing layout as a box layout, or null.
    QBoxLayout* superBoxLayout();

    /// QObject parent of components built on these params.
    QWidget* getOwner() const;
    /// Parent of the widgets the add operations create.
    QWidget* getWidget() const;
    /// The enclosing layout: ended lines and separators join it.
    QLayout* getLayout() const;
    /// The open line, or null.
    QBoxLayout* getCurrentLine() const;
    ///@{
    /// A flag carried along for deriving editors' components (see above); the
    /// params themselves do not read it.
    bool getOptionFlag() const;
    void setOptionFlag(bool flag);
    ///@}
    ///@{
    /// The text of addLabel(); empty after construction.
    QString getDefaultLabelText() const;
    void setDefaultLabelText(const QString& text);
    ///@}
    /// Number of lines begun on this object.
    int getLineCount() const;
    /// The suspended lines, innermost last.
    const std::vector<QLayout*>& getLineStack() const;

protected:
    /// Copies owner, widget, layout, current line, option flag and default
    /// label text; line count 0, nothing suspended, no line opened.
    WID_XmlEditorComponentCreateParams(const WID_XmlEditorComponentCreateParams& other);

private:
    struct Private;
    std::unique_ptr<Private> const d;
};
