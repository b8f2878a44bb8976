// SPDX-License-Identifier: MIT
#pragma once

#include "vorlanewidgets_export.h"

#include <QDomElement>
#include <QList>
#include <QObject>
#include <QSize>
#include <QString>

#include <map>
#include <memory>
#include <set>
#include <string>

class QLabel;
class QLayout;
class QVBoxLayout;
class QWidget;
class WID_Separator;
class WID_TabWidget;
class WID_XmlEditorComponent;
class WID_XmlEditorContext;

/// \file
/// \brief Forms built from an XML description, and label alignment.

/// \brief Builds an attribute-editing form inside a widget from an XML description and runs the
/// description's actions when the form is built, synchronised and edited.
///
/// The class is abstract: a deriving editor executes actions in performAction() and supplies the
/// element kinds that this class only hands on (attribute editors, custom widgets, nested layouts,
/// free labels) through its create... hooks.
///
/// The description language (tag and attribute names are case-sensitive):
/// \code
/// root          one page, or a tab set when it has a "tab" child; "title",
///               "winPreferred" ("420x300"), "expand", "align"
/// tab           a tab page; "title" ("?"), "scrollable", "mustexist",
///               "expand", "align"; an "attrOnTab" first child holding an
///               "attr" first child goes to createTabAttribute()
/// section       bold title (none for "?") and its children, same layout
/// separator     a separator line (margins 6 above and below)
/// spacer        fixed spacing: "winSize" when not empty, else "size" (12)
/// radio         a WID_XmlEditorRadio: "name", "title", "group", "watched"
/// tabWidget     a tab set inside a page
/// attr, attributes, hLayout, vLayout, gridLayout, label, customWidget
///               hooks of the deriving editor
/// perform       an action for performAction(): "when" ("after create",
///               "synchronise" or "edited"), "mustexist"
/// \endcode
/// Any element among a page's or a section's children, and any "tab", with a
/// "visible" attribute is built only when UT_StringServices::EvaluateCondition
/// holds for it over m_conditions (the host's feature keywords).
///
/// A deriving editor in brief:
///
/// \code
/// class MyEditor : public WID_XmlEditor
/// {
///     Q_OBJECT
/// public:
///     MyEditor(QWidget* widget, Settings* settings) : WID_XmlEditor(widget), settings(settings) {}
///     void createAttribute(QWidget* parent, QLayout* layout, QDomElement& element) override
///     {
///         WID_XmlEditorComponentCreateParams params(parent, layout);
///         auto* field = new MyLineEdit(params, element.attribute(QStringLiteral("name")));
///         params.endLine();
///         getEditorComponents()[field->objectName()] = field;
///         getComponentElements()[field] = element;
///         connect(field, SIGNAL(edited()), this, SLOT(editorModified()));
///     }
///     QVariant performAction(QDomElement& action, WID_XmlEditorContext* context) override
///     {
///         // e.g. <perform when="synchronise" field="size"/>: copy one value
///         // in the direction that context->getFromEditedObject() gives.
///     }
/// private:
///     Settings* settings;
/// };
///
/// auto* widget = new QWidget;
/// new QVBoxLayout(widget);           // the editor builds into this layout
/// MyEditor editor(widget, &settings);
/// editor.create(document.documentElement(), true);
/// \endcode
///
/// Ownership: the editor has no QObject parent; its creator deletes it, before
/// or after the editor widget. Everything built belongs to the editor widget.
/// The maps and lists hold plain pointers and QDomElement handles into the
/// caller's document, which must outlive the editor. GUI thread only.
///
/// Failures: a null description builds nothing; unknown or misplaced elements
/// and elements whose condition fails are skipped silently. An editor widget
/// without a vertical box layout gets no form, and a description nested deeper
/// than maxElementDepth() levels has its deeper elements left out; both are
/// reported through MSG_Scope under "WID_XmlEditor".
///
/// Choices where the behaviour is otherwise open:
/// - createTabAttribute() receives the tab's index in the tab widget, so it
///   matches QTabWidget::widget(index) even when children before the tab were
///   skipped.
/// - A tab page built when the user first opens it is built with the
///   translation context of its own tab ("Editors > <title> > <tab title>").
/// - A remembered tab (m_lastTab) that the editor being built does not have
///   opens the first tab instead, which is then built at once.
/// - A tab set inside a page ("tabWidget") keeps its pages after the ones
///   already registered; its tabs are found, built and synchronised by their
///   index in that tab set, so several tab sets in one editor work. Their
///   elements are also visited by the walks over the enclosing page.
///
/// \since 0.1
class VORLANEWIDGETS_EXPORT WID_XmlEditor : public QObject
{
    Q_OBJECT

public:
    ///@{
    /// The widget must carry a QVBoxLayout: create() builds into it.
    explicit WID_XmlEditor(QWidget* editorWidget);
    ///@}
    ~WID_XmlEditor() override;

    /// Keywords for "visible" conditions; filled from WHO_Features::keywords(false)
    /// when an editor is constructed and the set is empty.
    static std::set<std::string> m_conditions;
    ///@{
    /// The tab last selected in any editor, and that editor's keyword.
    static int m_lastTab;
    static QString m_lastKeyword;
    ///@}
    /// Dynamic property that exempts a label from alignment.
    static const QString m_DontResizeLabelProperty;

    /// Builds the form from the description root: a scroll area named
    /// "WID_SCROLLAREAXMLWIDGET" when scrollable, else a separator above a
    /// plain page; a tab set when the root has a "tab" child.
    virtual void create(QDomElement& element, bool scrollable);
    /// Hook: a label's text made from an identifier and format strings.
    virtual void setLabel(const QString& name, unsigned int labelId, QList<QString> formatStrings);
    /// Sets the text of the first label of that name under the form and makes
    /// it at least as wide as the text.
    virtual void setLabel(const QString& name, QString text);
    // moc reads the slots from the Q_MOC_RUN block further down, in their
    // published order; the compiler reads the virtual operations here, in
    // their table order.
#ifndef Q_MOC_RUN
    /// Slot: runs the "synchronise" actions of every page built so far, in the direction
    /// \p fromEditedObject (true: from the edited object into the form).
    virtual void synchronise(bool fromEditedObject);
    /// Slot: synchronise(true).
    virtual void synchronise();
#endif
    /// Runs the "synchronise" actions below \p element (one page or tab, \p tabIndex) in
    /// the direction \p fromEditedObject; "attr" elements go to synchroniseAttribute().
    virtual void synchronise(QDomElement& element, int tabIndex, bool fromEditedObject);
    /// Runs the "synchronise" actions of one "attr" element after fillContext().
    virtual void synchroniseAttribute(QDomElement& element, WID_XmlEditorContext* context);
#ifndef Q_MOC_RUN
    /// Slot: synchronise(false), connected to the edits of "watched" radios.
    virtual void synchroniseFromEditor();
    /// Slot for the edited() signal of a registered component: runs the "edited" actions of
    /// the element the component was built from, with the component in the context.
    virtual void editorModified();
#endif
    /// Hook: whether tabs marked "scrollable" get a scroll area; false in the base.
    virtual bool supportsTabScroll() const;
    /// Hook: the keyword under which m_lastTab is remembered; empty in the base.
    virtual QString getEditorKeyword();
    /// Hook: a new context for a run of actions, owned by the caller. A
    /// deriving editor that returns null gets null contexts in its hooks.
    virtual WID_XmlEditorContext* createContext(WID_XmlEditor* editor);
    /// Builds the tab set of a root with "tab" children into \p layout.
    virtual void createTabs(QVBoxLayout* layout, QDomElement& element);
    /// Builds one page from \p element into \p page (into \p layout, or a new one when
    /// null); with \p performNow the page's "after create" and "synchronise" actions run.
    virtual void createPage(
        QWidget* page, QDomElement& element, int tabIndex, QVBoxLayout* layout, bool performNow);
    /// Builds a "section": its bold title (none for "?") and its children.
    virtual void createSection(QWidget* parent, QVBoxLayout* layout, QDomElement& element);
    ///@{
    /// Hook for the element of that kind ("hLayout", "vLayout", "gridLayout", "label",
    /// "customWidget", "attr", "attributes"); the base builds nothing.
    virtual void createHBoxLayout(QWidget* parent, QLayout* layout, QDomElement& element);
    virtual void createVBoxLayout(QWidget* parent, QLayout* layout, QDomElement& element);
    virtual void createGridLayout(QWidget* parent, QLayout* layout, QDomElement& element);
    virtual void createLabel(QWidget* parent, QLayout* layout, QDomElement& element);
    virtual void createCustom(QWidget* parent, QLayout* layout, QDomElement& element);
    virtual void createAttribute(QWidget* parent, QLayout* layout, QDomElement& element);
    ///@}
    /// Hook for the "attr" of a tab's "attrOnTab" child; \p tabIndex is the tab's index in
    /// \p tabWidget. The base builds nothing.
    virtual void createTabAttribute(
        QWidget* page, WID_TabWidget* tabWidget, int tabIndex, QDomElement& element);
    /// Hook for an "attributes" element; the base builds nothing.
    virtual void createAllAttributes(QWidget* parent, QLayout* layout, QDomElement& element);
    /// Builds the children of \p element whose condition holds, each by its kind.
    virtual void createChildren(QWidget* parent, QLayout* layout, QDomElement& element);
    /// Runs a trigger over a whole subtree, children before their parent.
    virtual void perform(QDomElement& element, const QString& when);
    /// Runs the element's own "perform" children whose "when" matches; the
    /// result of the last action that ran, or an invalid QVariant. A null
    /// \p context counts as a context without editor: "mustexist" actions are
    /// skipped, the others get the null context.
    virtual QVariant perform(QDomElement& element, WID_XmlEditorContext* context, const QString& when);
    /// Executes one "perform" element; what it does is up to the deriving editor.
    /// \return a value for the caller of perform(), or an invalid QVariant
    virtual QVariant performAction(QDomElement& action, WID_XmlEditorContext* context) = 0;
    /// Hook: completes a context before its actions run; the base adds nothing.
    virtual void fillContext(WID_XmlEditorContext* context);
    /// Hook: styles a widget the editor built (\p enable false undoes it); the base does nothing.
    virtual void setStyle(QWidget* widget, bool enable);

    /// The widget given to the constructor.
    QWidget* getEditorWidget();
    ///@{
    /// Component name -> component (not owned).
    std::map<QString, WID_XmlEditorComponent*>& getEditorComponents();
    WID_XmlEditorComponent* getAttributeEditor(const QString& name);
    ///@}
    /// From "winPreferred" ("<width>x<height>", read like scanf's "%ux%u": a
    /// field that does not parse, or does not fit into unsigned int, stays 0
    /// and ends the reading); invalid until set.
    QSize getPreferredSize();
    /// The page of a tab (the outer page of a scrollable tab), or null.
    QWidget* getTabWidget(int index);

    ///@{
    /// The form's parts, for deriving editors and tests; null until built.
    QWidget* getContentWidget() const;
    WID_Separator* getHeaderSeparator() const;
    WID_TabWidget* getTabSet() const;
    ///@}
    ///@{
    /// Description element and built flag of each page, by page index.
    const QList<QDomElement>& getPageElements() const;
    const QList<bool>& getPageCreated() const;
    ///@}
    ///@{
    /// Context of QCoreApplication::translate for titles, and the title path.
    QString getTranslationContext() const;
    QString getTitlePath() const;
    ///@}

    /// The tallest an editor starts: 167 at 100 % interface scale.
    static int getMaxInitialEditorHeight();
    /// The height of a version line: 30 at 100 % interface scale.
    static int getVersionLineHeight();
    /// The room of a slider: 57 at 100 % interface scale.
    static int getWidthOfSlider();
    /// Elements nest at most this deep below the element given to a walk.
    static int maxElementDepth();

#ifdef Q_MOC_RUN
public Q_SLOTS:
    void currentTabChanged(int currentIndex);
    virtual void synchronise();
    virtual void synchroniseFromEditor();
    virtual void synchronise(bool fromEditedObject);
    virtual void editorModified();
#else
    /// Slot: builds the page of that tab of the signalling tab set (the editor's own on a direct
    /// call) when it is first opened, and remembers the tab.
    void currentTabChanged(int currentIndex);
#endif

protected:
    /// Component -> the element it was built from; a deriving editor enters its
    /// own components here (and connects their edited() to editorModified())
    /// so that their "edited" actions run.
    std::map<WID_XmlEditorComponent*, QDomElement>& getComponentElements();

    /// Whether \p element has a child element named \p tag.
    bool hasElement(QDomElement& element, QString tag);
    /// Whether \p element has a "tab" child.
    bool hasTabs(QDomElement& element);
    /// Appends the child elements of \p element that pass \p filter (all when it is null).
    void getChildElements(QDomElement& element, QList<QDomElement>& list, bool (*filter)(const QDomElement&));
    /// A filter for getChildElements(): true for "perform" elements.
    static bool performFilter(const QDomElement& element);
    /// Reads "winPreferred" ("420x300") into getPreferredSize().
    void loadPreferredSize(QDomElement& element);
    /// Builds a "radio" element as a WID_XmlEditorRadio and registers it.
    void createRadio(QWidget* parent, QVBoxLayout* layout, QDomElement& element);
    /// WID_AlignLabels().
    void alignLabels(QWidget* root, bool repaint);

private:
    struct Private;
    std::unique_ptr<Private> const d;
};

/// Gives every label below root (root included) that is not marked with
/// WID_MakeLabelNonAligned the width of the widest one, at its own height; the
/// children of a label are not visited. With repaint the labels repaint at once.
/// \since 0.1
VORLANEWIDGETS_EXPORT void WID_AlignLabels(QWidget* root, bool repaint);
/// Exempts the label from every later alignment.
/// \since 0.1
VORLANEWIDGETS_EXPORT void WID_MakeLabelNonAligned(QLabel* label);
