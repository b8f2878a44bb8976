// SPDX-License-Identifier: MIT
#pragma once

#include "vorlanewidgets_export.h"

#include <QObject>
#include <QString>

#include <memory>

class WID_XmlEditorComponentCreateParams;

/// \brief One value of an XML-described editor (WID_XmlEditor): a small QObject that knows the
/// widgets showing the value without owning them, reports user changes through edited(), and can be
/// enabled, hidden and asked for its value as text.
///
/// Editors derive their own components from it; the base does nothing with widgets.
///
/// Everything a deriving editor's actions need is reachable by name through the
/// meta-object system: the slots below and the properties "textValue" and
/// "value" (both the text value) and "tooltip":
///
/// \code
/// class LineEditComponent : public WID_XmlEditorComponent
/// {
///     Q_OBJECT
/// public:
///     LineEditComponent(WID_XmlEditorComponentCreateParams& params, const QString& name)
///         : WID_XmlEditorComponent(params, name)
///     {
///         params.addLabel();
///         edit = new QLineEdit(params.getWidget());
///         params.getCurrentLine()->addWidget(edit);
///         connect(edit, SIGNAL(textEdited(QString)), this, SIGNAL(edited()));
///     }
///     QString textValue() const override { return edit->text(); }
///     void setEnabled(bool enabled) override { edit->setEnabled(enabled); }
///     bool isEnabled() override { return edit->isEnabled(); }
///     void hide() override { edit->hide(); }
///     void show() override { edit->show(); }
/// private:
///     QLineEdit* edit;
/// };
/// \endcode
///
/// A component built on params has the params' owner widget as its QObject
/// parent and so lives as long as the form. The tooltip is only stored here:
/// applying it to widgets is the derived component's business.
///
/// \since 0.1
class VORLANEWIDGETS_EXPORT WID_XmlEditorComponent : public QObject
{
    Q_OBJECT
    /// The value as text (textValue()), read-only.
    Q_PROPERTY(QString textValue READ textValue)
    /// The same as textValue.
    Q_PROPERTY(QString value READ textValue)
    /// A stored tooltip text; see setTooltip().
    Q_PROPERTY(QString tooltip READ tooltip WRITE setTooltip)

public:
    /// QObject parent = the params' owner; object name = name.
    WID_XmlEditorComponent(WID_XmlEditorComponentCreateParams& params, const QString& name);
    ///@{
    /// No parent, empty object name.
    WID_XmlEditorComponent();
    ///@}
    ~WID_XmlEditorComponent() override;

    /// The value as text; empty in the base.
    virtual QString textValue() const;

    /// The stored tooltip text.
    QString tooltip() const;
    /// Stores the tooltip text; the base applies it to no widget.
    void setTooltip(QString tooltip);

public Q_SLOTS:
    /// The component that edits the value: the component itself in the base.
    virtual WID_XmlEditorComponent* localValueEditor() const;
    ///@{
    /// The base ignores setEnabled() and always reports enabled.
    virtual void setEnabled(bool enabled);
    virtual bool isEnabled();
    ///@}
    /// Hook run when the editor polishes its form; the base does nothing.
    virtual void editorPolish();
    ///@{
    /// Hide and show the component's widgets; the base does nothing.
    virtual void hide();
    virtual void show();
    ///@}
    ///@{
    /// Dispatch to show() and hide(), so overrides apply.
    void setVisible(bool shown);
    void setHidden(bool hidden);
    ///@}

Q_SIGNALS:
    /// Emitted whenever the user changed the value.
    void edited();

private:
    struct Private;
    std::unique_ptr<Private> const d;
};
