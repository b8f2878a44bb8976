// SPDX-License-Identifier: MIT
#pragma once

#include "vorlanewidgets_export.h"

#include <QWidget>

#include <memory>

/// \brief A pair of small auto-raise tool buttons, plus and minus, for adding and removing entries
/// of a list; clicks are re-emitted as plusClicked() and minusClicked().
///
/// The buttons are 23 x 23 with 16 x 16 icons from the icon manager ("toolbar/add.png",
/// "toolbar/delete.png"), and carry the translated tooltips and accessible names "Add" and
/// "Remove"; setPlusTooltipText() and setMinusTooltipText() replace the tooltips with more specific
/// ones.
///
/// The icons follow a switch of appearance (see WID_Theme): the buttons make
/// them again, with the same names and sizes, when the icon manager's
/// appearance has changed. The 23 x 23 size is a length at 100 % interface
/// scale that WID_Util::adjustDlgLayout scales with the dialog; the icons then
/// grow with the buttons, up to 16 x 16 at the interface scale
/// (UT_DPI::scale), keeping the designed margin.
///
/// \since 0.1
class VORLANEWIDGETS_EXPORT WID_PlusMinusButtons : public QWidget
{
    Q_OBJECT

public:
    ///@{
    /// The name is accepted for compatibility and not used.
    explicit WID_PlusMinusButtons(QWidget* parent = nullptr, const char* name = nullptr);
    ///@}
    ~WID_PlusMinusButtons() override;

    /// Enables or disables the minus button.
    void setMinusEnabled(bool enabled);
    /// Replaces the plus button's tooltip "Add".
    void setPlusTooltipText(const QString& text);
    /// Replaces the minus button's tooltip "Remove".
    void setMinusTooltipText(const QString& text);

public Q_SLOTS:
    /// Enables the plus button.
    void enablePlus();
    /// Enables the minus button.
    void enableMinus();
    /// Disables the plus button.
    void disablePlus();
    /// Disables the minus button.
    void disableMinus();

Q_SIGNALS:
    /// The plus button was clicked.
    void plusClicked();
    /// The minus button was clicked.
    void minusClicked();

private:
    struct Private;
    std::unique_ptr<Private> const d;
};
