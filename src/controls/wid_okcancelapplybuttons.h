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
    Q_PROPERTY(bool applyEnabled READ isApplyEnabled WRITE enableApply)
    Q_PROPERTY(QString applyText READ applyText WRITE setApplyText)
    Q_PROPERTY(ButtonText applyCode READ applyCode WRITE setApplyCode)

public:
    explicit WID_OKCancelApplyButtons(QWidget* parent = nullptr, const char* name = nullptr);
    WID_OKCancelApplyButtons(
        QWidget* parent, ButtonText ok, ButtonText cancel, ButtonText apply, const char* name);
    ~WID_OKCancelApplyButtons() override;

    QString applyText() const;
    ButtonText applyCode() const;
    void setApplyText(const QString& text);
    void setApplyCode(ButtonText code);
    bool isApplyEnabled() const;
    /// Makes Apply the only default button (b true) or leaves the bar without one.
    void setApplyDefault(bool b);

    QPushButton* getApplyButton() const { return applyButton; }

public Q_SLOTS:
    void enableApply(bool enable = true);

Q_SIGNALS:
    void clickedApply();

protected:
    QPushButton* applyButton = nullptr;

private:
    void init(ButtonText apply);
};
