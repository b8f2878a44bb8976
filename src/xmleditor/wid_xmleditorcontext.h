// SPDX-License-Identifier: MIT
#pragma once

#include "vorlanewidgets_export.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include <memory>

class QWidget;
class WID_XmlEditor;
class WID_XmlEditorComponent;

/// \brief What one run of a description's "perform" actions knows: the direction of a
/// synchronisation (fromEditedObject: true when values flow from the edited object into the form,
/// false when the form is the source), the editor, the component whose edit started the run (or
/// null) and the page or tab index.
///
/// WID_XmlEditor creates a context through its virtual createContext() for one
/// element's actions and deletes it when they have run: an action must not keep
/// it. A deriving editor may return a context of its own derived class and fill
/// it in fillContext(). The slots and the "fromEditedObject" property make the
/// context usable by name from an action language:
///
/// \code
/// QMetaObject::invokeMethod(context, "setLabel",
///     Q_ARG(QString, QStringLiteral("sizeLabel")), Q_ARG(QString, text));
/// \endcode
///
/// The object has no QObject parent and is named "context". Its forwarding
/// slots do nothing (or return null) when the context has no editor.
///
/// \since 0.1
class VORLANEWIDGETS_EXPORT WID_XmlEditorContext : public QObject
{
    Q_OBJECT
    /// The direction of the run (read-only for actions).
    Q_PROPERTY(bool fromEditedObject READ getFromEditedObject)

public:
    /// A context of \p editor, named "context", without parent.
    explicit WID_XmlEditorContext(WID_XmlEditor* editor);
    ///@{
    /// Copies the four fields; no parent, named "context".
    WID_XmlEditorContext(const WID_XmlEditorContext& other);
    ///@}
    ~WID_XmlEditorContext() override;

    /// The direction of the run; the editor sets it before the actions run.
    bool fromEditedObject = false;

    /// The direction of the run: true from the edited object into the form.
    bool getFromEditedObject() const;
    /// Sets fromEditedObject.
    void setFromEditedObject(bool fromEditedObject);
    /// The editor whose actions run.
    WID_XmlEditor* getEditor() const;
    /// Sets the editor; not owned.
    void setEditor(WID_XmlEditor* editor);
    /// Sets the component whose edit started the run; not owned.
    void setAttributeEditor(WID_XmlEditorComponent* component);
    ///@{
    /// The page or tab index being synchronised; 0 when not set.
    int getTabIndex() const;
    void setTabIndex(int index);
    ///@}

public Q_SLOTS:
    /// The component whose edit started the run, or null.
    WID_XmlEditorComponent* getAttributeEditor();
    /// The editor's component registered under the name, or null.
    WID_XmlEditorComponent* getAttributeEditor(QString name);
    /// The tab widget's page at the context's tab index; null for an editor
    /// without tabs.
    QWidget* getTabWidget();
    ///@{
    /// Forward to the editor's setLabel operations.
    void setLabel(QString name, QString text);
    void setLabel(QString name, uint labelId, QStringList formatStrings);
    ///@}

private:
    struct Private;
    std::unique_ptr<Private> const d;
};
