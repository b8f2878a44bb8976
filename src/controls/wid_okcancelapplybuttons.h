// SPDX-License-Identifier: MIT
#pragma once

#include "controls/wid_okcancelbuttons.h"

/// \brief WID_OKCancelButtons with a third, Apply-type button between OK and Cancel (the row reads
/// OK, Apply, Cancel; the tab order is OK, Cancel, Apply).
///
/// Its clicks are re-emitted as clickedApply().
///
/// \since 0.1
class VORLANEWIDGETS_EXPORT WID_OKCancelApplyButtons : public WID_OKCancelButtons
{
    Q_OBJECT
    /// Whether the Apply button is enabled.
    Q_PROPERTY(bool applyEnabled READ isApplyEnabled WRITE enableApply)
    /// The Apply button's caption.
    Q_PROPERTY(QString applyText READ applyText WRITE setApplyText)
    /// The Apply button's caption as a code; see getCode().
    Q_PROPERTY(ButtonText applyCode READ applyCode WRITE setApplyCode)

public:
    /// "OK", "&Apply" and "Cancel"; \p name is the object name (null for none).
    explicit WID_OKCancelApplyButtons(QWidget* parent = nullptr, const char* name = nullptr);
    /// Buttons with the captions of \p ok, \p cancel and \p apply.
    WID_OKCancelApplyButtons(
        QWidget* parent, ButtonText ok, ButtonText cancel, ButtonText apply, const char* name);
    ~WID_OKCancelApplyButtons() override;

    /// The Apply button's caption as shown.
    QString applyText() const;
    /// getCode() of the Apply button's caption.
    ButtonText applyCode() const;
    /// Sets the Apply button's caption; the bar's size follows it.
    void setApplyText(const QString& text);
    /// Sets the Apply button's caption to getText() of \p code.
    void setApplyCode(ButtonText code);
    /// Whether the Apply button is enabled.
    bool isApplyEnabled() const;
    /// Makes Apply the only default button (b true) or leaves the bar without one.
    void setApplyDefault(bool b);

    /// The Apply button, owned by the bar.
    QPushButton* getApplyButton() const { return applyButton; }

public Q_SLOTS:
    /// Enables or disables the Apply button.
    void enableApply(bool enable = true);

Q_SIGNALS:
    /// The Apply button was clicked.
    void clickedApply();

protected:
    /// The Apply button, for deriving bars; made by the constructors, never null afterwards.
    QPushButton* applyButton = nullptr;

private:
    void init(ButtonText apply);
};
