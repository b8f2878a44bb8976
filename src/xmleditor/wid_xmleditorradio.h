// SPDX-License-Identifier: MIT
#pragma once

#include "vorlanewidgets_export.h"
#include "xmleditor/wid_xmleditorcomponent.h"

class QRadioButton;

/// \brief The radio-button component that WID_XmlEditor builds for a "radio" element: a row of a
/// label, a radio button without text and a stretch, placed into the params' current line.
///
/// Its text value is "Y" when the button is checked and "N" otherwise; the properties "value" and
/// "checked" (bool) read and write the checked state. Clicking the button gives it the focus and
/// emits edited().
///
/// The label and the button belong to the params' widget (Qt parent), not to
/// the component. The title is translated in the given context. Without an
/// open line in the params the widgets are created but not placed.
///
/// \since 0.1
class VORLANEWIDGETS_EXPORT WID_XmlEditorRadio : public WID_XmlEditorComponent
{
    Q_OBJECT
    /// The checked state.
    Q_PROPERTY(bool value READ isChecked WRITE setChecked)
    /// The checked state.
    Q_PROPERTY(bool checked READ isChecked WRITE setChecked)

public:
    /// Builds the label (\p title translated in \p context) and the button into the params'
    /// current line; \p name is the object name.
    WID_XmlEditorRadio(const QString& title, WID_XmlEditorComponentCreateParams& params,
        const QString& context, const char* name);
    ~WID_XmlEditorRadio() override;

    QString textValue() const override;
    void setEnabled(bool enabled) override;
    bool isEnabled() override;

    /// Whether the button is checked; false once the button is gone.
    virtual bool isChecked() const;
    /// Checks or unchecks the button, without edited().
    virtual void setChecked(bool checked);

    /// The button, or null once its widget has been deleted.
    QRadioButton* getButton();

private:
    struct Private;
    std::unique_ptr<Private> const d;
};
