// SPDX-License-Identifier: MIT
#pragma once

// A small deriving editor for the tests: it records every action it runs and
// builds line-edit components, free labels and horizontal layouts, and
// copies values between its components and a map that stands for the edited
// object.

#include "controls/wid_separator.h"
#include "controls/wid_tabwidget.h"
#include "xmleditor/wid_xmleditor.h"
#include "xmleditor/wid_xmleditorcomponent.h"
#include "xmleditor/wid_xmleditorcomponentcreateparams.h"
#include "xmleditor/wid_xmleditorcontext.h"
#include "xmleditor/wid_xmleditorradio.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QDomDocument>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QPointer>
#include <QRadioButton>
#include <QVBoxLayout>
#include <QWidget>

#include <memory>

// A text field: label, line edit, edited() on every user change.
class LineComponent : public WID_XmlEditorComponent
{
    Q_OBJECT

public:
    // Must be built between the params' beginLine and endLine, because it adds the line edit to
    // the current line. The label is named name + "Label" and the edit is named name, so tests can
    // find both with findChild. textEdited fires only on user changes, so setText does not emit
    // edited().
    LineComponent(WID_XmlEditorComponentCreateParams& params, const QString& name, const QString& title)
        : WID_XmlEditorComponent(params, name)
    {
        QLabel* label = params.addLabel(title, false);
        label->setObjectName(name + QStringLiteral("Label"));
        edit = new QLineEdit(params.getWidget());
        edit->setObjectName(name);
        params.getCurrentLine()->addWidget(edit);
        connect(edit, SIGNAL(textEdited(QString)), this, SIGNAL(edited()));
    }
    QString textValue() const override { return edit->text(); }
    void setText(const QString& text) { edit->setText(text); }
    QLineEdit* lineEdit() const { return edit; }
    void setEnabled(bool enabled) override { edit->setEnabled(enabled); }
    bool isEnabled() override { return edit->isEnabled(); }

private:
    // QPointer becomes null if the line edit is destroyed before the component.
    QPointer<QLineEdit> edit;
};

// A context that tells the actions it was made by the recording editor.
class NoEditorContext : public WID_XmlEditorContext
{
    Q_OBJECT

public:
    // Passes null as the editor, so actions run through this context see no editor.
    NoEditorContext()
        : WID_XmlEditorContext(nullptr)
    { }
};

class RecordingEditor : public WID_XmlEditor
{
    Q_OBJECT

public:
    explicit RecordingEditor(QWidget* widget)
        : WID_XmlEditor(widget)
    { }

    // One entry per action: "<when>:<id>" and, with detail on,
    // "/from=<0|1>/tab=<index>/by=<component>/blocked=<0|1>".
    QStringList log;
    // With detail on, each log entry gets the context fields, as in
    // "synchronise:two/from=1/tab=2/by=/blocked=0".
    bool detail = false;
    // Returned by supportsTabScroll.
    bool tabScroll = false;
    // Makes createContext hand out NoEditorContext objects instead of the base editor's contexts.
    bool contextsWithoutEditor = false;
    // Makes createContext return null.
    bool noContexts = false;
    // Returned by getEditorKeyword. The tests compare it with the remembered keyword when choosing
    // the opening tab.
    QString keyword;
    // The edited object.
    QMap<QString, QString> values;
    // Translation context in force whenever an attribute was built, by name.
    QMap<QString, QString> attributeContexts;
    // One entry per createTabAttribute call, holding the arguments it received.
    struct TabAttribute
    {
        QWidget* page;
        WID_TabWidget* tabs;
        int index;
        QString name;
    };
    QList<TabAttribute> tabAttributes;
    // Goes up for each context made and down when that context is destroyed, so it counts live
    // contexts.
    int contextsAlive = 0;

    QVariant performAction(QDomElement& action, WID_XmlEditorContext* context) override
    {
        QString entry = action.attribute(QStringLiteral("when")) + QLatin1Char(':')
            + action.attribute(QStringLiteral("id"));
        if (detail) {
            // by stays empty when the context names no attribute editor.
            WID_XmlEditorComponent* by = context->getAttributeEditor();
            entry += QStringLiteral("/from=%1/tab=%2/by=%3/blocked=%4")
                         .arg(int(context->getFromEditedObject()))
                         .arg(context->getTabIndex())
                         .arg(by ? by->objectName() : QString())
                         .arg(int(signalsBlocked()));
        }
        log << entry;
        // <perform copy="name"/>: the value flows in the context's direction.
        const QString copy = action.attribute(QStringLiteral("copy"));
        if (!copy.isEmpty()) {
            WID_XmlEditorComponent* component = context->getAttributeEditor(copy);
            // For line components, text is copied in from the map or written back to it. Any other
            // component gets its "checked" property set when the stored value is "Y", and writes
            // back its textValue. A name with no component copies nothing.
            if (auto* line = qobject_cast<LineComponent*>(component)) {
                if (context->getFromEditedObject())
                    line->setText(values.value(copy));
                else
                    values[copy] = line->textValue();
            } else if (component) {
                if (context->getFromEditedObject())
                    component->setProperty("checked", values.value(copy) == QLatin1String("Y"));
                else
                    values[copy] = component->textValue();
            }
        }
        // The action's id is the result returned to the editor.
        return action.attribute(QStringLiteral("id"));
    }

    WID_XmlEditorContext* createContext(WID_XmlEditor* editor) override
    {
        if (noContexts)
            return nullptr;
        WID_XmlEditorContext* context
            = contextsWithoutEditor ? new NoEditorContext : WID_XmlEditor::createContext(editor);
        ++contextsAlive;
        // The lambda is tied to this editor, so Qt removes the connection if the editor is
        // destroyed first.
        connect(context, &QObject::destroyed, this, [this] { --contextsAlive; });
        return context;
    }

    bool supportsTabScroll() const override { return tabScroll; }
    QString getEditorKeyword() override { return keyword; }

    void createAttribute(QWidget* parent, QLayout* layout, QDomElement& element) override
    {
        // The translation context is recorded before building, so it reflects what the editor had
        // in force for this attribute.
        const QString name = element.attribute(QStringLiteral("name"));
        attributeContexts[name] = getTranslationContext();
        WID_XmlEditorComponentCreateParams params(parent, layout);
        params.beginLine();
        auto* component = new LineComponent(params, name, element.attribute(QStringLiteral("title")));
        params.endLine();
        // The component is registered under its name and mapped to its element, and its edited()
        // signal drives editorModified.
        getEditorComponents()[name] = component;
        getComponentElements()[component] = element;
        connect(component, SIGNAL(edited()), this, SLOT(editorModified()));
    }

    void createTabAttribute(QWidget* page, WID_TabWidget* tabs, int index, QDomElement& element) override
    {
        // Only records the call; nothing is built on the page.
        tabAttributes.append({ page, tabs, index, element.attribute(QStringLiteral("name")) });
    }

    // <label name="..." text="..." nonAligned="true"/>
    void createLabel(QWidget* parent, QLayout* layout, QDomElement& element) override
    {
        auto* label = new QLabel(element.attribute(QStringLiteral("text")), parent);
        label->setObjectName(element.attribute(QStringLiteral("name")));
        if (element.attribute(QStringLiteral("nonAligned")) == QLatin1String("true"))
            WID_MakeLabelNonAligned(label);
        layout->addWidget(label);
    }

    // A row of its own whose children are built into it.
    void createHBoxLayout(QWidget* parent, QLayout* layout, QDomElement& element) override
    {
        // The row is added only when the layout is a QBoxLayout. Children are built into the row
        // either way.
        auto* row = new QHBoxLayout;
        row->setContentsMargins(0, 0, 0, 0);
        if (auto* box = qobject_cast<QBoxLayout*>(layout))
            box->addLayout(row);
        createChildren(parent, row, element);
    }

    using WID_XmlEditor::alignLabels;
    using WID_XmlEditor::getChildElements;
    using WID_XmlEditor::hasElement;
    using WID_XmlEditor::hasTabs;
    using WID_XmlEditor::performFilter;
};

// A parsed description that stays alive with the editor built from it.
struct Description
{
    QDomDocument document;
    QDomElement root;

    // The document is kept as a member beside root, so the element stays tied to a live document
    // for as long as the editor uses it.
    explicit Description(const QString& xml)
    {
        const bool parsed = bool(document.setContent(xml));
        // The assert works only in debug builds; Q_UNUSED keeps release builds free of an
        // unused-variable warning.
        Q_ASSERT_X(parsed, "Description", qPrintable(xml));
        Q_UNUSED(parsed);
        root = document.documentElement();
    }
};

// An editor widget with the vertical layout that the editor builds into.
inline std::unique_ptr<QWidget> makeEditorWidget()
{
    auto widget = std::make_unique<QWidget>();
    // Passing the widget as parent installs the layout on it, and the widget owns it.
    new QVBoxLayout(widget.get());
    return widget;
}

// A compact text of a layout's items: "sep(t,b)", "s<spacing>",
// "stretch<factor>", "B:<bold label>", "L:<label>", "R", "C", "E", "row[...]".
inline QString describeLayout(QLayout* layout)
{
    // For example, a vertical box holding a fixed 6-pixel spacer, a bold label "Name" and a nested
    // row with a line edit gives "s6 B:Name row[E]". A fixed spacer reports its height in a
    // vertical box and its width otherwise, including for non-box layouts. An expanding spacer
    // reports its stretch factor, which is 0 outside a box. A widget of any other type is shown by
    // its class name.
    QStringList parts;
    auto* box = qobject_cast<QBoxLayout*>(layout);
    const bool vertical
        = box && (box->direction() == QBoxLayout::TopToBottom || box->direction() == QBoxLayout::BottomToTop);
    for (int i = 0; i < layout->count(); ++i) {
        QLayoutItem* item = layout->itemAt(i);
        if (QLayout* inner = item->layout()) {
            parts << QStringLiteral("row[") + describeLayout(inner) + QLatin1Char(']');
        } else if (QSpacerItem* spacer = item->spacerItem()) {
            if (spacer->expandingDirections())
                parts << QStringLiteral("stretch") + QString::number(box ? box->stretch(i) : 0);
            else
                parts << QLatin1Char('s')
                        + QString::number(
                            vertical ? spacer->sizeHint().height() : spacer->sizeHint().width());
        } else if (QWidget* widget = item->widget()) {
            if (auto* separator = qobject_cast<WID_Separator*>(widget))
                parts << QStringLiteral("sep(%1,%2)")
                             .arg(separator->getMarginTop())
                             .arg(separator->getMarginBottom());
            else if (auto* label = qobject_cast<QLabel*>(widget))
                parts << (label->font().bold() ? QStringLiteral("B:") : QStringLiteral("L:")) + label->text();
            else if (qobject_cast<QRadioButton*>(widget))
                parts << QStringLiteral("R");
            else if (qobject_cast<QCheckBox*>(widget))
                parts << QStringLiteral("C");
            else if (qobject_cast<QLineEdit*>(widget))
                parts << QStringLiteral("E");
            else
                parts << QString::fromLatin1(widget->metaObject()->className());
        }
    }
    return parts.join(QLatin1Char(' '));
}
