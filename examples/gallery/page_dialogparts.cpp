// SPDX-License-Identifier: MIT
// Dialog parts: button bars, the collapse button, plus-minus buttons,
// separators, the tab widget and the numeric validators.

#include "controls/wid_checkbox.h"
#include "controls/wid_collapsebutton.h"
#include "controls/wid_doublevalidator.h"
#include "controls/wid_intvalidator.h"
#include "controls/wid_okcancelapplybuttons.h"
#include "controls/wid_okcancelbuttons.h"
#include "controls/wid_plusminusbuttons.h"
#include "controls/wid_separator.h"
#include "controls/wid_standardlocaledoublevalidator.h"
#include "controls/wid_tabwidget.h"
#include "controls/wid_vboxlayout.h"
#include "gallerypages.h"
#include "host/ut_dpi.h"
#include "icons/wid_themedicon.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QToolButton>

namespace {

// Invalid breaks out of the switch to the shared return, so any value outside the three cases also
// yields "invalid" and the function always returns a string.
QString stateText(QValidator::State state)
{
    switch (state) {
    case QValidator::Acceptable:
        return QObject::tr("acceptable");
    case QValidator::Intermediate:
        return QObject::tr("intermediate");
    case QValidator::Invalid:
        break;
    }
    return QObject::tr("invalid");
}

// A line edit with its validator and a label that tells what the validator
// makes of the text; fixup() runs when editing finishes.
QWidget* validatedEdit(QValidator* validator, const QString& text, QWidget* parent)
{
    // The holder owns both the edit and the verdict label; the caller places it in a form row,
    // which gives it its final parent.
    auto* holder = new QWidget(parent);
    auto* row = new QHBoxLayout(holder);
    row->setContentsMargins(0, 0, 0, 0);
    auto* edit = new QLineEdit(text, holder);
    // Parenting the validator to the edit ties its lifetime to the field, which is why callers
    // create validators with a null parent.
    validator->setParent(edit);
    auto* state = new QLabel(holder);
    state->setMinimumWidth(90);
    // validate() takes the text and cursor position by non-const reference and may change them, so
    // it works on local copies and leaves the field itself untouched.
    auto refresh = [edit, state, validator] {
        QString current = edit->text();
        int position = edit->cursorPosition();
        state->setText(stateText(validator->validate(current, position)));
    };
    // The validator is checked without being installed first, so that the
    // initial text shows its verdict; then it guards the field.
    refresh();
    // From now on the QLineEdit refuses edits the validator judges invalid, so later verdicts come
    // from text the validator let through.
    edit->setValidator(validator);
    // The label is the connection's context: if it is destroyed first, the connection goes with it
    // and refresh never touches a dead label.
    QObject::connect(edit, &QLineEdit::textChanged, state, refresh);
    row->addWidget(edit, 1);
    row->addWidget(state);
    return holder;
}

} // namespace

QWidget* createDialogPartsPage(GalleryWindow*)
{
    auto* page = new QWidget;
    auto* columns = new QHBoxLayout(page);
    // Two vertical columns side by side: the left takes the button bars and the list, the right
    // the validators, separator and tabs.
    auto* left = new WID_VBoxLayout(columns, 6, "left");
    auto* right = new WID_VBoxLayout(columns, 6, "right");

    // Button bars.
    auto* bars = new QGroupBox(QObject::tr("OK and Cancel button bars"), page);
    auto* barsLayout = new QVBoxLayout(bars);
    auto* okCancel = new WID_OKCancelButtons(bars, "okCancel");
    barsLayout->addWidget(okCancel);
    auto* okApply = new WID_OKCancelApplyButtons(bars, WID_OKCancelButtons::BUTTONTEXT_SAVE,
        WID_OKCancelButtons::BUTTONTEXT_CLOSE, WID_OKCancelButtons::BUTTONTEXT_APPLY, "saveCloseApply");
    // Apply starts disabled, and both the OK and Apply handlers disable it again after a click;
    // nothing on this page enables it.
    okApply->enableApply(false);
    barsLayout->addWidget(okApply);
    auto* lastClick = new QLabel(QObject::tr("Last click: none"), bars);
    barsLayout->addWidget(lastClick);
    // The lambda holds only the label pointer, so each connection below copies it cheaply and
    // shares the same target label.
    auto report
        = [lastClick](const QString& what) { lastClick->setText(QObject::tr("Last click: %1").arg(what)); };
    QObject::connect(
        okCancel, &WID_OKCancelButtons::clickedOK, lastClick, [report] { report(QObject::tr("OK")); });
    QObject::connect(okCancel, &WID_OKCancelButtons::clickedCancel, lastClick,
        [report] { report(QObject::tr("Cancel")); });
    QObject::connect(okApply, &WID_OKCancelButtons::clickedOK, lastClick, [report, okApply] {
        // The bar's own button texts are reported, so this label shows the Save, Close and Apply
        // captions chosen above rather than fixed words.
        report(okApply->okText());
        okApply->enableApply(false);
    });
    QObject::connect(okApply, &WID_OKCancelButtons::clickedCancel, lastClick,
        [report, okApply] { report(okApply->cancelText()); });
    QObject::connect(okApply, &WID_OKCancelApplyButtons::clickedApply, lastClick, [report, okApply] {
        report(okApply->applyText());
        okApply->enableApply(false);
    });
    left->addWidget(bars);

    // Collapse button, plus-minus buttons.
    auto* lists = new QGroupBox(QObject::tr("Collapse and plus-minus buttons"), page);
    auto* listsLayout = new QVBoxLayout(lists);
    auto* header = new QHBoxLayout;
    // The collapse button is parented to the group box so Qt deletes it with the box; create()
    // supplies the widget that goes in the header row.
    auto* collapse = new WID_CollapseButton(false);
    collapse->setParent(lists);
    header->addWidget(collapse->create(lists));
    header->addWidget(new QLabel(QObject::tr("Presets"), lists));
    header->addStretch(1);
    auto* plusMinus = new WID_PlusMinusButtons(lists);
    plusMinus->setPlusTooltipText(QObject::tr("Add a preset"));
    plusMinus->setMinusTooltipText(QObject::tr("Remove the selected preset"));
    header->addWidget(plusMinus);
    listsLayout->addLayout(header);
    auto* presets = new QListWidget(lists);
    presets->addItems({ QObject::tr("Soft round"), QObject::tr("Hard edge"), QObject::tr("Charcoal") });
    presets->setCurrentRow(0);
    presets->setMinimumHeight(70);
    presets->setMaximumHeight(90);
    listsLayout->addWidget(presets);
    auto* options = new WID_CheckBox(lists);
    options->setText(QObject::tr("Show factory presets"));
    options->setChecked(true);
    listsLayout->addWidget(options);
    // The list, check box and plus-minus buttons are registered with the collapse button only
    // after they sit in their layouts, and update() runs once the last one is added.
    collapse->addWidget(presets);
    collapse->addWidget(options);
    collapse->addWidget(plusMinus);
    collapse->update();
    // The name uses count + 1: with the three starting presets the first click adds "Preset 4" and
    // selects it.
    QObject::connect(plusMinus, &WID_PlusMinusButtons::plusClicked, presets, [presets] {
        presets->addItem(QObject::tr("Preset %1").arg(presets->count() + 1));
        presets->setCurrentRow(presets->count() - 1);
    });
    // Deleting a QListWidgetItem removes it from the list; when no item is current, currentItem()
    // is null and the delete does nothing.
    QObject::connect(plusMinus, &WID_PlusMinusButtons::minusClicked, presets,
        [presets] { delete presets->currentItem(); });
    // currentRowChanged reports -1 once the list is empty or nothing is selected, which disables
    // minus until a row is current again.
    QObject::connect(presets, &QListWidget::currentRowChanged, plusMinus,
        [plusMinus](int row) { plusMinus->setMinusEnabled(row >= 0); });
    left->addWidget(lists);
    left->addStretch(1);

    // Validators.
    auto* validators = new QGroupBox(QObject::tr("Validators"), page);
    auto* form = new QFormLayout(validators);
    // Each validator is made without a parent; validatedEdit reparents it to its line edit.
    form->addRow(QObject::tr("Whole number, 0 to 50:"),
        validatedEdit(new WID_IntValidator(0, 50, nullptr), QStringLiteral("25"), validators));
    form->addRow(QObject::tr("Decimal, 0 to 1, 3 places:"),
        validatedEdit(
            new WID_DoubleValidator(0, 1, 3, nullptr, "opacity", true), QStringLiteral("0.75"), validators));
    // The initial "1,5" uses a comma, so the label shows straight away how the C-locale validator
    // judges a comma decimal.
    form->addRow(QObject::tr("Decimal, C locale:"),
        validatedEdit(
            new WID_StandardLocaleDoubleValidator(-100, 100, 2, nullptr), QStringLiteral("1,5"), validators));
    auto* hint = new QLabel(
        QObject::tr("Out-of-range decimals are pulled into the range when the field is left."), validators);
    hint->setWordWrap(true);
    form->addRow(hint);
    right->addWidget(validators);

    auto* separator = new WID_Separator(page, "separator");
    separator->setMargins(0, 4, 0, 4);
    right->addWidget(separator);

    // Tab widget with a widget on a tab.
    auto* tabs = new WID_TabWidget(page);
    auto* general = new QWidget;
    auto* generalLayout = new QVBoxLayout(general);
    generalLayout->addWidget(
        new QLabel(QObject::tr("A WID_TabWidget: the first tab carries a button."), general));
    auto* generalCheck = new WID_CheckBox(general);
    generalCheck->setText(QObject::tr("Remember the last tab"));
    generalCheck->setChecked(true);
    generalLayout->addWidget(generalCheck);
    generalLayout->addStretch(1);
    tabs->addTab(general, QObject::tr("General"));
    auto* advanced = new QWidget;
    auto* advancedLayout = new QVBoxLayout(advanced);
    advancedLayout->addWidget(new QLabel(QObject::tr("Advanced settings"), advanced));
    advancedLayout->addStretch(1);
    tabs->addTab(advanced, QObject::tr("Advanced"));
    auto* tabButton = new QToolButton;
    tabButton->setAutoRaise(true);
    tabButton->setIcon(WID_ThemedIcon(QStringLiteral("misc/clear.png")));
    // The 12 by 12 icon size is given at 100 % and scaled here so the icon follows the interface
    // scale.
    tabButton->setIconSize(UT_DPI::scale(QSize(12, 12)));
    tabButton->setToolTip(QObject::tr("Close the tab"));
    // The button gets no parent of its own; it is placed on the right side of tab 0.
    tabs->setTabButton(0, QTabBar::RightSide, tabButton);
    tabs->setMinimumHeight(120);
    right->addWidget(tabs);

    // The stretch keeps the right column's groups packed at the top when the page is taller than
    // they need.
    right->addStretch(1);
    return page;
}
