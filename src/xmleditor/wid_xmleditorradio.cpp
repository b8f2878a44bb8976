// SPDX-License-Identifier: MIT
#include "xmleditor/wid_xmleditorradio.h"

#include "xmleditor/wid_xmleditorcomponentcreateparams.h"

#include <QBoxLayout>
#include <QCoreApplication>
#include <QLabel>
#include <QPointer>
#include <QRadioButton>

struct WID_XmlEditorRadio::Private
{
    // Owned by the params' widget, which may go before the component.
    QPointer<QRadioButton> button;
};

WID_XmlEditorRadio::WID_XmlEditorRadio(const QString& title, WID_XmlEditorComponentCreateParams& params,
    const QString& context, const char* name)
    : WID_XmlEditorComponent(params, QString::fromUtf8(name))
    , d(new Private)
{
    // Source texts are passed as UTF-8, which is what translate() expects;
    // for the ASCII titles of translation catalogues this is the same text.
    auto* label = new QLabel(
        QCoreApplication::translate(context.toUtf8().constData(), title.toUtf8().constData(), nullptr, -1),
        params.getWidget());
    QBoxLayout* line = params.getCurrentLine();
    if (line)
        line->addWidget(label);

    d->button = new QRadioButton(params.getWidget());
    if (line) {
        line->addWidget(d->button);
        line->addStretch(10);
    }
    d->button->setFixedSize(d->button->sizeHint());

    connect(d->button, SIGNAL(clicked()), d->button, SLOT(setFocus()));
    connect(d->button, SIGNAL(clicked()), this, SIGNAL(edited()));
}

WID_XmlEditorRadio::~WID_XmlEditorRadio() = default;

QString WID_XmlEditorRadio::textValue() const
{
    return isChecked() ? QStringLiteral("Y") : QStringLiteral("N");
}

void WID_XmlEditorRadio::setEnabled(bool enabled)
{
    if (d->button)
        d->button->setEnabled(enabled);
}

bool WID_XmlEditorRadio::isEnabled()
{
    return d->button && d->button->isEnabled();
}

bool WID_XmlEditorRadio::isChecked() const
{
    return d->button && d->button->isChecked();
}

void WID_XmlEditorRadio::setChecked(bool checked)
{
    if (d->button)
        d->button->setChecked(checked);
}

QRadioButton* WID_XmlEditorRadio::getButton()
{
    return d->button;
}
