// SPDX-License-Identifier: MIT
#include "xmleditor/wid_xmleditorcontext.h"

#include "xmleditor/wid_xmleditor.h"
#include "xmleditor/wid_xmleditorcomponent.h"

#include <QMetaType>
#include <QPointer>
#include <QTabWidget>

struct WID_XmlEditorContext::Private
{
    WID_XmlEditor* editor = nullptr;
    // A QPointer, so getAttributeEditor() returns null once the component has been deleted rather
    // than leaving a dangling pointer.
    QPointer<WID_XmlEditorComponent> attributeEditor;
    int tabIndex = 0;
};

WID_XmlEditorContext::WID_XmlEditorContext(WID_XmlEditor* editor)
    : d(new Private)
{
    // Lets an action call the label slot by name with a list of strings.
    static const int registered = qRegisterMetaType<QStringList>("QStringList");
    // The static makes the registration run only on the first construction; Q_UNUSED silences the
    // unused-variable warning.
    Q_UNUSED(registered);
    d->editor = editor;
    setObjectName(QStringLiteral("context"));
}

// QObject cannot be copied, so the base is built fresh with no parent. Private is copied by value,
// which shares the editor and the component pointer without owning either.
WID_XmlEditorContext::WID_XmlEditorContext(const WID_XmlEditorContext& other)
    : QObject()
    , fromEditedObject(other.fromEditedObject)
    , d(new Private(*other.d))
{
    setObjectName(QStringLiteral("context"));
}

WID_XmlEditorContext::~WID_XmlEditorContext() = default;

bool WID_XmlEditorContext::getFromEditedObject() const
{
    return fromEditedObject;
}

void WID_XmlEditorContext::setFromEditedObject(bool value)
{
    fromEditedObject = value;
}

WID_XmlEditor* WID_XmlEditorContext::getEditor() const
{
    return d->editor;
}

void WID_XmlEditorContext::setEditor(WID_XmlEditor* editor)
{
    d->editor = editor;
}

void WID_XmlEditorContext::setAttributeEditor(WID_XmlEditorComponent* component)
{
    d->attributeEditor = component;
}

int WID_XmlEditorContext::getTabIndex() const
{
    return d->tabIndex;
}

void WID_XmlEditorContext::setTabIndex(int index)
{
    d->tabIndex = index;
}

WID_XmlEditorComponent* WID_XmlEditorContext::getAttributeEditor()
{
    return d->attributeEditor;
}

WID_XmlEditorComponent* WID_XmlEditorContext::getAttributeEditor(QString name)
{
    // The name lookup is done entirely by the editor; without an editor the result is null.
    return d->editor ? d->editor->getAttributeEditor(name) : nullptr;
}

QWidget* WID_XmlEditorContext::getTabWidget()
{
    // The stored tab index, 0 unless it was set, selects the page the editor returns.
    return d->editor ? d->editor->getTabWidget(d->tabIndex) : nullptr;
}

void WID_XmlEditorContext::setLabel(QString name, QString text)
{
    // Without an editor the call does nothing, so an action may call it unconditionally.
    if (d->editor)
        d->editor->setLabel(name, text);
}

void WID_XmlEditorContext::setLabel(QString name, uint labelId, QStringList formatStrings)
{
    if (d->editor)
        d->editor->setLabel(name, labelId, formatStrings);
}
