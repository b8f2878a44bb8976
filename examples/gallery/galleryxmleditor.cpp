// SPDX-License-Identifier: MIT
#include "galleryxmleditor.h"

#include "controls/wid_tabwidget.h"
#include "xmleditor/wid_xmleditorcomponent.h"
#include "xmleditor/wid_xmleditorcomponentcreateparams.h"
#include "xmleditor/wid_xmleditorcontext.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QRegularExpression>
#include <QSignalBlocker>
#include <QSpinBox>

namespace {

// Both strings go to QCoreApplication::translate as UTF-8; when no installed translation matches,
// the source text comes back unchanged.
QString translated(const QString& context, const QString& text)
{
    return QCoreApplication::translate(context.toUtf8().constData(), text.toUtf8().constData());
}

// The common part of the attribute editors: a row of a label and one field.
// Its writable "value" property is what the action language reads and writes.
class FieldComponent : public WID_XmlEditorComponent
{
    Q_OBJECT
    Q_PROPERTY(QString value READ textValue WRITE setTextValue)

public:
    FieldComponent(WID_XmlEditorComponentCreateParams& params, const QString& name)
        : WID_XmlEditorComponent(params, name)
    { }
    // The "value" property writes through this, so each subclass decides whether loading a value
    // may emit edited.
    virtual void setTextValue(const QString& value) = 0;

    // Label and field are switched together so a disabled row greys out as one.
    void setEnabled(bool enabled) override
    {
        for (QWidget* widget : widgets())
            widget->setEnabled(enabled);
    }
    // Only the field decides; once the field widget is deleted the QPointer reads null and this
    // returns false.
    bool isEnabled() override { return m_field && m_field->isEnabled(); }
    void hide() override
    {
        for (QWidget* widget : widgets())
            widget->hide();
    }
    void show() override
    {
        for (QWidget* widget : widgets())
            widget->show();
    }

protected:
    // Label and field, each in the params' current line.
    void place(WID_XmlEditorComponentCreateParams& params, const QString& title, QWidget* field)
    {
        // An empty title adds no label, so widgets() then holds only the field.
        if (!title.isEmpty())
            m_label = params.addLabel(title, false);
        m_field = field;
        // The field takes the component's object name, so the widget can be found under the same
        // name as its component.
        m_field->setObjectName(objectName());
        // Without a current line the field is only parented, not laid out.
        if (QBoxLayout* line = params.getCurrentLine())
            line->addWidget(field, 1);
    }
    // Null QPointers are skipped, so deleted widgets never reach setEnabled, hide or show.
    QList<QWidget*> widgets() const
    {
        QList<QWidget*> list;
        if (m_label)
            list << m_label;
        if (m_field)
            list << m_field;
        return list;
    }

    QPointer<QLabel> m_label;
    QPointer<QWidget> m_field;
};

class TextComponent : public FieldComponent
{
public:
    TextComponent(WID_XmlEditorComponentCreateParams& params, const QString& name, const QString& title)
        : FieldComponent(params, name)
    {
        m_edit = new QLineEdit(params.getWidget());
        place(params, title, m_edit);
        // textEdited fires only for user typing, not for setText, so loading a value does not emit
        // edited.
        connect(m_edit, &QLineEdit::textEdited, this, &WID_XmlEditorComponent::edited);
    }
    QString textValue() const override { return m_edit ? m_edit->text() : QString(); }
    void setTextValue(const QString& value) override
    {
        // Equal text is left alone, so setText is not called needlessly.
        if (m_edit && m_edit->text() != value)
            m_edit->setText(value);
    }

private:
    QPointer<QLineEdit> m_edit;
};

class NumberComponent : public FieldComponent
{
public:
    NumberComponent(WID_XmlEditorComponentCreateParams& params, const QString& name, const QString& title,
        const QDomElement& element)
        : FieldComponent(params, name)
    {
        m_spin = new QSpinBox(params.getWidget());
        // Bounds come from min and max, 0 and 100 when absent; a non-numeric bound reads as 0.
        m_spin->setRange(element.attribute(QStringLiteral("min"), QStringLiteral("0")).toInt(),
            element.attribute(QStringLiteral("max"), QStringLiteral("100")).toInt());
        m_spin->setSuffix(element.attribute(QStringLiteral("suffix")));
        place(params, title, m_spin);
        // valueChanged also fires for setValue, which is why setTextValue blocks the spin box's
        // signals.
        connect(m_spin, &QSpinBox::valueChanged, this, &WID_XmlEditorComponent::edited);
    }
    QString textValue() const override { return m_spin ? QString::number(m_spin->value()) : QString(); }
    void setTextValue(const QString& value) override
    {
        if (!m_spin)
            return;
        // Loading is not an edit.
        const QSignalBlocker blocker(m_spin);
        // A non-number becomes 0 and values are clamped to the range: "250" with max 100 shows
        // 100.
        m_spin->setValue(value.toInt());
    }

private:
    QPointer<QSpinBox> m_spin;
};

class CheckComponent : public FieldComponent
{
public:
    CheckComponent(WID_XmlEditorComponentCreateParams& params, const QString& name, const QString& title,
        QWidget* parent)
        : FieldComponent(params, name)
    {
        // The title becomes the box's own text instead of a separate label, so m_label stays null
        // and widgets() returns just the box.
        m_box = new QCheckBox(title, parent);
        m_field = m_box;
        m_box->setObjectName(name);
        if (QBoxLayout* line = params.getCurrentLine()) {
            line->addWidget(m_box);
            // A stretch after the box keeps it at its size hint on the left of the line.
            line->addStretch(0);
        }
        // clicked is not emitted by setChecked, so loading a value is not reported as an edit.
        connect(m_box, &QCheckBox::clicked, this, &WID_XmlEditorComponent::edited);
    }
    QCheckBox* box() const { return m_box; }
    QString textValue() const override
    {
        // A missing box reads as "N", the same as unchecked.
        return m_box && m_box->isChecked() ? QStringLiteral("Y") : QStringLiteral("N");
    }
    void setTextValue(const QString& value) override
    {
        // Only the exact string "Y" checks the box; "y" or "true" uncheck it.
        if (m_box)
            m_box->setChecked(value == QLatin1String("Y"));
    }

private:
    QPointer<QCheckBox> m_box;
};

class ChoiceComponent : public FieldComponent
{
public:
    ChoiceComponent(WID_XmlEditorComponentCreateParams& params, const QString& name, const QString& title,
        const QDomElement& element, const QString& context)
        : FieldComponent(params, name)
    {
        m_combo = new QComboBox(params.getWidget());
        // Each <option> child adds one item: its translated title is shown and its value is stored
        // as item data.
        for (QDomElement option = element.firstChildElement(QStringLiteral("option")); !option.isNull();
             option = option.nextSiblingElement(QStringLiteral("option"))) {
            m_combo->addItem(translated(context, option.attribute(QStringLiteral("title"))),
                option.attribute(QStringLiteral("value")));
        }
        place(params, title, m_combo);
        // activated fires only on user choice, not on setCurrentIndex.
        connect(m_combo, &QComboBox::activated, this, &WID_XmlEditorComponent::edited);
    }
    // The stored option value is returned, not the visible title.
    QString textValue() const override { return m_combo ? m_combo->currentData().toString() : QString(); }
    void setTextValue(const QString& value) override
    {
        if (m_combo)
            m_combo->setCurrentIndex(qMax(0, m_combo->findData(value)));
    }

private:
    QPointer<QComboBox> m_combo;
};

} // namespace

GalleryShape::GalleryShape(QObject* parent)
    : QObject(parent)
{ }

void GalleryShape::setValue(const QString& name, const QString& value)
{
    // The contains test matters for empty values: setting "" on a name not yet stored still stores
    // it and emits changed.
    if (m_values.value(name) == value && m_values.contains(name))
        return;
    m_values[name] = value;
    Q_EMIT changed();
}

void GalleryShape::reset(const QMap<QString, QString>& values)
{
    // Replaces every value at once and emits changed once, even when nothing differs.
    m_values = values;
    Q_EMIT changed();
}

GalleryXmlEditor::GalleryXmlEditor(QWidget* editorWidget, GalleryShape* shape)
    : WID_XmlEditor(editorWidget)
    , m_shape(shape)
{ }

void GalleryXmlEditor::registerComponent(WID_XmlEditorComponent* component, QDomElement& element)
{
    // Components are keyed by object name; a second component with the same name replaces the
    // first in this map, while the element map keeps both.
    getEditorComponents()[component->objectName()] = component;
    getComponentElements()[component] = element;
    // Every user edit marks the editor modified.
    connect(component, &WID_XmlEditorComponent::edited, this, &WID_XmlEditor::editorModified);
    // Elements with watched='true' also synchronise from the editor on each edit, so dependent
    // actions run right away.
    if (element.attribute(QStringLiteral("watched")) == QLatin1String("true"))
        connect(component, &WID_XmlEditorComponent::edited, this, &WID_XmlEditor::synchroniseFromEditor);
}

void GalleryXmlEditor::createAttribute(QWidget* parent, QLayout* layout, QDomElement& element)
{
    const QString type = element.attribute(QStringLiteral("type"));
    const QString name = element.attribute(QStringLiteral("name"));
    // Only a present title is translated; an absent one yields no label for the field types that
    // use one.
    const QString title = element.hasAttribute(QStringLiteral("title"))
        ? translated(getTranslationContext(), element.attribute(QStringLiteral("title")))
        : QString();
    // A row of its own; inside an <hLayout> the row nests in that layout.
    WID_XmlEditorComponentCreateParams params(parent, layout);
    // beginLine and endLine bracket the component so its widgets share one row.
    params.beginLine();
    WID_XmlEditorComponent* component = nullptr;
    // Anything other than number, check or choice, a missing type included, becomes a line edit.
    if (type == QLatin1String("number"))
        component = new NumberComponent(params, name, title, element);
    else if (type == QLatin1String("check"))
        component = new CheckComponent(params, name, title, parent);
    else if (type == QLatin1String("choice"))
        component = new ChoiceComponent(params, name, title, element, getTranslationContext());
    else
        component = new TextComponent(params, name, title);
    params.endLine();
    registerComponent(component, element);
}

void GalleryXmlEditor::createTabAttribute(
    QWidget* page, WID_TabWidget* tabWidget, int tabIndex, QDomElement& element)
{
    // A check box on the tab itself.
    WID_XmlEditorComponentCreateParams params(page, nullptr);
    params.endLine();
    const QString title = translated(getTranslationContext(), element.attribute(QStringLiteral("title")));
    auto* component = new CheckComponent(params, element.attribute(QStringLiteral("name")), title, page);
    // The title moves to the tooltip and the box text is cleared, so the tab shows only the box.
    component->box()->setToolTip(title);
    component->box()->setText(QString());
    tabWidget->setTabButton(tabIndex, QTabBar::RightSide, component->box());
    registerComponent(component, element);
}

void GalleryXmlEditor::createHBoxLayout(QWidget* parent, QLayout* layout, QDomElement& element)
{
    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    // The row is added only when the given layout is a box layout.
    if (auto* box = qobject_cast<QBoxLayout*>(layout))
        box->addLayout(row);
    // Children are made first and the stretch added after them, so they sit packed on the left.
    createChildren(parent, row, element);
    row->addStretch(1);
}

void GalleryXmlEditor::createLabel(QWidget* parent, QLayout* layout, QDomElement& element)
{
    auto* label
        = new QLabel(translated(getTranslationContext(), element.attribute(QStringLiteral("text"))), parent);
    label->setObjectName(element.attribute(QStringLiteral("name")));
    label->setWordWrap(element.attribute(QStringLiteral("wrap")) == QLatin1String("true"));
    if (element.attribute(QStringLiteral("aligned")) == QLatin1String("false"))
        WID_MakeLabelNonAligned(label);
    layout->addWidget(label);
}

QString GalleryXmlEditor::expand(const QString& text) const
{
    static const QRegularExpression reference(QStringLiteral("\\{(\\w+)\\}"));
    QString result;
    qsizetype last = 0;
    QRegularExpressionMatchIterator it = reference.globalMatch(text);
    while (it.hasNext()) {
        const QRegularExpressionMatch match = it.next();
        // Each {name} is replaced by the shape's value: with w = "3", "Size {w} cm" becomes "Size
        // 3 cm"; braces around anything but word characters stay as written.
        result += text.mid(last, match.capturedStart() - last) + m_shape->value(match.captured(1));
        last = match.capturedEnd();
    }
    return result + text.mid(last);
}

QVariant GalleryXmlEditor::performAction(QDomElement& action, WID_XmlEditorContext* context)
{
    // Counts every call, unknown actions included.
    ++m_actions;
    const QString what = action.attribute(QStringLiteral("do"));
    // True copies values from the shape into the widgets; false copies the widgets' values back
    // into the shape.
    const bool load = context->property("fromEditedObject").toBool();
    QString name = action.attribute(QStringLiteral("name"));
    // An action without a name uses its parent's: <attr name='r1'><perform do='sync'/></attr> acts
    // on r1.
    if (name.isEmpty())
        name = action.parentNode().toElement().attribute(QStringLiteral("name"));

    // The component of a name, asked of the context by name.
    auto component = [context](const QString& componentName) {
        WID_XmlEditorComponent* found = nullptr;
        // The context is called by method name; if the call does not succeed, found stays null and
        // the action returns an invalid QVariant.
        QMetaObject::invokeMethod(context, "getAttributeEditor", Q_RETURN_ARG(WID_XmlEditorComponent*, found),
            Q_ARG(QString, componentName));
        return found;
    };

    if (what == QLatin1String("sync")) {
        WID_XmlEditorComponent* field = component(name);
        if (!field)
            return QVariant();
        if (load)
            field->setProperty("value", m_shape->value(name));
        else
            m_shape->setValue(name, field->property("textValue").toString());
        return field->property("textValue");
    }
    // The radio is named by the parent element, while name is the shape key: for <radio
    // name='r0'><perform do='radio' name='choiceg0' value='r0'/></radio>, loading checks r0 when
    // choiceg0 is "r0".
    if (what == QLatin1String("radio")) {
        WID_XmlEditorComponent* radio
            = component(action.parentNode().toElement().attribute(QStringLiteral("name")));
        if (!radio)
            return QVariant();
        const QString value = action.attribute(QStringLiteral("value"));
        if (load)
            radio->setProperty("checked", m_shape->value(name) == value);
        else if (radio->property("checked").toBool())
            m_shape->setValue(name, value);
        return radio->property("checked");
    }
    if (what == QLatin1String("setLabel")) {
        // The text is translated first and then expanded, so translations may keep {name}
        // references.
        const QString text
            = expand(translated(getTranslationContext(), action.attribute(QStringLiteral("text"))));
        QMetaObject::invokeMethod(context, "setLabel",
            Q_ARG(QString, action.attribute(QStringLiteral("label"))), Q_ARG(QString, text));
        return text;
    }
    if (what == QLatin1String("enable") || what == QLatin1String("show")) {
        WID_XmlEditorComponent* target = component(action.attribute(QStringLiteral("target")));
        if (!target)
            return QVariant();
        // on is true when the shape value named by "if" equals "equals"; the same test serves
        // enable and show.
        const bool on = m_shape->value(action.attribute(QStringLiteral("if")))
            == action.attribute(QStringLiteral("equals"));
        QMetaObject::invokeMethod(
            target, what == QLatin1String("enable") ? "setEnabled" : "setVisible", Q_ARG(bool, on));
        return on;
    }
    // An unknown "do" yields an invalid QVariant.
    return QVariant();
}

#include "galleryxmleditor.moc"
