// SPDX-License-Identifier: MIT
#include "controls/wid_okcancelbuttons.h"

#include "controls/wid_hboxlayout.h"

#include <QHBoxLayout>
#include <QPushButton>

#include <iterator>

namespace {

// Indexed by WID_OKCancelButtons::ButtonText.
const char* const captions[] = {
    QT_TRANSLATE_NOOP("WID_OKCancelButtons", "OK"),
    QT_TRANSLATE_NOOP("WID_OKCancelButtons", "Cancel"),
    QT_TRANSLATE_NOOP("WID_OKCancelButtons", "&Apply"),
    QT_TRANSLATE_NOOP("WID_OKCancelButtons", "&Open"),
    QT_TRANSLATE_NOOP("WID_OKCancelButtons", "&Close"),
    QT_TRANSLATE_NOOP("WID_OKCancelButtons", "&Login"),
    QT_TRANSLATE_NOOP("WID_OKCancelButtons", "&Create"),
    QT_TRANSLATE_NOOP("WID_OKCancelButtons", "&Delete"),
    QT_TRANSLATE_NOOP("WID_OKCancelButtons", "&Save"),
    QT_TRANSLATE_NOOP("WID_OKCancelButtons", "&Load"),
    QT_TRANSLATE_NOOP("WID_OKCancelButtons", "&Unload"),
    QT_TRANSLATE_NOOP("WID_OKCancelButtons", "&Export"),
    QT_TRANSLATE_NOOP("WID_OKCancelButtons", "&Import"),
    QT_TRANSLATE_NOOP("WID_OKCancelButtons", "&Accept"),
    QT_TRANSLATE_NOOP("WID_OKCancelButtons", "&Reject"),
    QT_TRANSLATE_NOOP("WID_OKCancelButtons", "&Scan"),
};

// Known by its name from the library's load on, so that a host can look the
// type up (QMetaType::fromName, a queued connection written with strings)
// before anything of the class was used.
[[maybe_unused]] const int buttonTextTypeId
    = qRegisterMetaType<WID_OKCancelButtons::ButtonText>("WID_OKCancelButtons::ButtonText");

} // namespace

WID_OKCancelButtons::WID_OKCancelButtons(QWidget* parent, const char* name)
    : WID_OKCancelButtons(parent, BUTTONTEXT_OK, BUTTONTEXT_CANCEL, name)
{ }

// The button rows are built in init() after the object name is set.
WID_OKCancelButtons::WID_OKCancelButtons(QWidget* parent, ButtonText ok, ButtonText cancel, const char* name)
    : QWidget(parent)
{
    setObjectName(QString::fromLatin1(name));
    init(ok, cancel);
}

WID_OKCancelButtons::~WID_OKCancelButtons() = default;

void WID_OKCancelButtons::init(ButtonText ok, ButtonText cancel)
{
    // getText() translates once here, so these captions do not follow a later change of language.
    okButton = new QPushButton(getText(ok), this);
    cancelButton = new QPushButton(getText(cancel), this);
    // Cancel is not auto-default, so in a dialog it does not take the default role when it gets
    // focus; Return keeps going to OK.
    okButton->setDefault(true);
    okButton->setAutoDefault(true);
    cancelButton->setAutoDefault(false);

    // Constructing with this installs the layout on the bar, which layout() later casts back. Zero
    // margins make the bar's edges the buttons' edges.
    auto* box = new QHBoxLayout(this);
    box->setContentsMargins(0, 0, 0, 0);
    setTabOrder(okButton, cancelButton);
    box->addWidget(okButton);
    box->addWidget(cancelButton);

    // The clicks are re-emitted as the bar's own signals, so receivers do not depend on the
    // buttons.
    connect(okButton, SIGNAL(clicked()), this, SIGNAL(clickedOK()));
    connect(cancelButton, SIGNAL(clicked()), this, SIGNAL(clickedCancel()));
}

QString WID_OKCancelButtons::getText(ButtonText code)
{
    // Any int is a valid ButtonText, so the index is range-checked: 16 or -1 both give "OK". tr()
    // runs in the WID_OKCancelButtons context, which matches the QT_TRANSLATE_NOOP context of the
    // table, so translations are found.
    const int index = int(code);
    if (index < 0 || index >= int(std::size(captions)))
        return tr(captions[BUTTONTEXT_OK]);
    return tr(captions[index]);
}

WID_OKCancelButtons::ButtonText WID_OKCancelButtons::getCode(const QString& text)
{
    // Compares against the current translations of only these three captions. After
    // setCloseText(), cancelCode() therefore gives BUTTONTEXT_OK.
    for (ButtonText code : { BUTTONTEXT_OK, BUTTONTEXT_CANCEL, BUTTONTEXT_APPLY }) {
        if (text == getText(code))
            return code;
    }
    return BUTTONTEXT_OK;
}

QString WID_OKCancelButtons::okText() const
{
    return okButton->text();
}

QString WID_OKCancelButtons::cancelText() const
{
    return cancelButton->text();
}

WID_OKCancelButtons::ButtonText WID_OKCancelButtons::okCode() const
{
    return getCode(okText());
}

WID_OKCancelButtons::ButtonText WID_OKCancelButtons::cancelCode() const
{
    return getCode(cancelText());
}

void WID_OKCancelButtons::setButtonText(QPushButton* button, const QString& text)
{
    button->setText(text);
    // Polishing first applies the style and font, so the size hint reflects the new text.
    // updateGeometry() then lets the enclosing layout widen or shrink the bar.
    ensurePolished();
    updateGeometry();
}

void WID_OKCancelButtons::setOKText(const QString& text)
{
    setButtonText(okButton, text);
}

void WID_OKCancelButtons::setCancelText(const QString& text)
{
    setButtonText(cancelButton, text);
}

void WID_OKCancelButtons::setOKCode(ButtonText code)
{
    setOKText(getText(code));
}

void WID_OKCancelButtons::setCancelCode(ButtonText code)
{
    setCancelText(getText(code));
}

void WID_OKCancelButtons::setCloseText()
{
    setCancelText(getText(BUTTONTEXT_CLOSE));
}

void WID_OKCancelButtons::setOKDefault(bool b)
{
    // Only OK is changed; Cancel and any Apply button keep their own settings.
    okButton->setDefault(b);
    okButton->setAutoDefault(b);
}

void WID_OKCancelButtons::enableOK(bool enable)
{
    okButton->setEnabled(enable);
}

void WID_OKCancelButtons::enableCancel(bool enable)
{
    cancelButton->setEnabled(enable);
}

bool WID_OKCancelButtons::isOKEnabled() const
{
    return okButton->isEnabled();
}

bool WID_OKCancelButtons::isCancelEnabled() const
{
    return cancelButton->isEnabled();
}

QBoxLayout* WID_OKCancelButtons::layout() const
{
    // The result is null when the bar has no layout or its layout is not a box layout.
    return qobject_cast<QBoxLayout*>(QWidget::layout());
}

WID_OKCancelButtons* WID_OKCancelButtons::addBar(QBoxLayout* layout, QObject* receiver, const char* okSlot,
    const char* cancelSlot, ButtonText ok, ButtonText cancel)
{
    if (!layout)
        return nullptr;
    // Parented to the layout's widget; a null name gives an empty object name.
    auto* bar = new WID_OKCancelButtons(layout->parentWidget(), ok, cancel, nullptr);
    // The slot texts must be made with SLOT(); a null text leaves that signal unconnected.
    if (okSlot)
        connect(bar, SIGNAL(clickedOK()), receiver, okSlot);
    if (cancelSlot)
        connect(bar, SIGNAL(clickedCancel()), receiver, cancelSlot);

    // Passing the parent layout appends the row to the end of layout. A spacing of -1 leaves the
    // spacing to the parent layout or the style.
    auto* row = new WID_HBoxLayout(layout, -1, nullptr);
    // The only margin is 10 pixels at the top, separating the bar from the content above it.
    row->setContentsMargins(0, 10, 0, 0);
    // The stretch before the bar takes the free width, so the bar sits at the right edge.
    row->addStretch();
    row->addWidget(bar);
    return bar;
}
