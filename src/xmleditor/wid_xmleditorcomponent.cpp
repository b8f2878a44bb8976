// SPDX-License-Identifier: MIT
#include "xmleditor/wid_xmleditorcomponent.h"

#include "xmleditor/wid_xmleditorcomponentcreateparams.h"

#include <QWidget>

// Private holds only the stored tooltip; the base component keeps no pointers to widgets.
struct WID_XmlEditorComponent::Private
{
    QString tooltip;
};

// The params' owner widget becomes the QObject parent, so the component is deleted together with
// that widget.
WID_XmlEditorComponent::WID_XmlEditorComponent(
    WID_XmlEditorComponentCreateParams& params, const QString& name)
    : QObject(params.getOwner())
    , d(new Private)
{
    setObjectName(name);
}

WID_XmlEditorComponent::WID_XmlEditorComponent()
    : d(new Private)
{ }

WID_XmlEditorComponent::~WID_XmlEditorComponent() = default;

QString WID_XmlEditorComponent::textValue() const
{
    // The base has no widget to read, so it returns an empty string; each derived component
    // overrides this.
    return QString();
}

QString WID_XmlEditorComponent::tooltip() const
{
    return d->tooltip;
}

void WID_XmlEditorComponent::setTooltip(QString tooltip)
{
    d->tooltip = tooltip;
}

WID_XmlEditorComponent* WID_XmlEditorComponent::localValueEditor() const
{
    // The slot is const but hands out a non-const pointer to the component itself, so the const is
    // cast away.
    return const_cast<WID_XmlEditorComponent*>(this);
}

void WID_XmlEditorComponent::setEnabled(bool) { }

bool WID_XmlEditorComponent::isEnabled()
{
    return true;
}

void WID_XmlEditorComponent::editorPolish() { }

void WID_XmlEditorComponent::hide() { }

void WID_XmlEditorComponent::show() { }

// Goes through the virtual show() and hide(), so a derived override takes effect; setHidden() is
// the same with the flag inverted.
void WID_XmlEditorComponent::setVisible(bool shown)
{
    if (shown)
        show();
    else
        hide();
}

void WID_XmlEditorComponent::setHidden(bool hidden)
{
    if (hidden)
        hide();
    else
        show();
}
