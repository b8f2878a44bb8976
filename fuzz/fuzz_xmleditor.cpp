// SPDX-License-Identifier: MIT
// Builds an editor form from arbitrary bytes taken as the editor description,
// then synchronises it both ways, opens every tab and edits every component.
// None of it may crash or recurse without end, whatever the description holds.
//
// The small editor below supplies what WID_XmlEditor leaves to a deriving
// editor: "attr" builds a line-edit component, "label" and "customWidget" a
// label, the three layouts build their children into a nested layout, and an
// action answers with its "id" (an "edited" action also re-synchronises, as a
// real editor that copies values back would).
#include "fuzz_quiet.h"
#include "controls/wid_tabwidget.h"
#include "host/vorlanebasecore.h"
#include "xmleditor/wid_xmleditor.h"
#include "xmleditor/wid_xmleditorcomponent.h"
#include "xmleditor/wid_xmleditorcomponentcreateparams.h"
#include "xmleditor/wid_xmleditorcontext.h"

#include <QApplication>
#include <QBoxLayout>
#include <QDomDocument>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>
#include <QWidget>
#include <QXmlStreamReader>

#include <cstddef>
#include <cstdint>
#include <vector>

namespace {

class LineComponent : public WID_XmlEditorComponent
{
public:
    LineComponent(WID_XmlEditorComponentCreateParams& params, const QString& name, const QString& title)
        : WID_XmlEditorComponent(params, name)
        , edit(new QLineEdit(params.getWidget()))
    {
        params.addLabel(title, false);
        params.getCurrentLine()->addWidget(edit);
    }
    QString textValue() const override { return edit->text(); }
    void setText(const QString& text) { edit->setText(text); }

private:
    QLineEdit* edit;
};

class FuzzEditor : public WID_XmlEditor
{
public:
    explicit FuzzEditor(QWidget* widget)
        : WID_XmlEditor(widget)
    { }

    std::vector<WID_XmlEditorComponent*> components;
    int edits = 0;

    QVariant performAction(QDomElement& action, WID_XmlEditorContext* context) override
    {
        const QString copy = action.attribute(QStringLiteral("copy"));
        if (!copy.isEmpty()) {
            if (auto* line = dynamic_cast<LineComponent*>(context->getAttributeEditor(copy)))
                line->setText(action.attribute(QStringLiteral("id")));
        }
        // Re-entrance from an action, bounded so that the run ends.
        if (action.attribute(QStringLiteral("when")) == QLatin1String("edited") && edits++ < 4)
            synchronise(true);
        return action.attribute(QStringLiteral("id"));
    }

    void createAttribute(QWidget* parent, QLayout* layout, QDomElement& element) override
    {
        const QString name = element.attribute(QStringLiteral("name"));
        WID_XmlEditorComponentCreateParams params(parent, layout);
        params.beginLine();
        auto* component = new LineComponent(params, name, element.attribute(QStringLiteral("title")));
        params.endLine();
        getEditorComponents()[name] = component;
        getComponentElements()[component] = element;
        components.push_back(component);
        connect(component, SIGNAL(edited()), this, SLOT(editorModified()));
    }

    void createTabAttribute(QWidget* page, WID_TabWidget*, int, QDomElement& element) override
    {
        new QLabel(element.attribute(QStringLiteral("name")), page);
    }

    void createLabel(QWidget* parent, QLayout* layout, QDomElement& element) override
    {
        auto* label = new QLabel(element.attribute(QStringLiteral("text")), parent);
        label->setObjectName(element.attribute(QStringLiteral("name")));
        if (element.attribute(QStringLiteral("nonAligned")) == QLatin1String("true"))
            WID_MakeLabelNonAligned(label);
        layout->addWidget(label);
    }

    void createCustom(QWidget* parent, QLayout* layout, QDomElement& element) override
    {
        createLabel(parent, layout, element);
    }

    void createHBoxLayout(QWidget* parent, QLayout* layout, QDomElement& element) override
    {
        nest(parent, layout, new QHBoxLayout, element);
    }

    void createVBoxLayout(QWidget* parent, QLayout* layout, QDomElement& element) override
    {
        nest(parent, layout, new QVBoxLayout, element);
    }

    void createGridLayout(QWidget* parent, QLayout* layout, QDomElement& element) override
    {
        nest(parent, layout, new QGridLayout, element);
    }

private:
    void nest(QWidget* parent, QLayout* layout, QLayout* inner, QDomElement& element)
    {
        inner->setContentsMargins(0, 0, 0, 0);
        if (auto* box = qobject_cast<QBoxLayout*>(layout))
            box->addLayout(inner);
        else if (auto* grid = qobject_cast<QGridLayout*>(layout))
            grid->addLayout(inner, grid->rowCount(), 0);
        else
            layout->addItem(inner);
        createChildren(parent, inner, element);
    }
};

// QDomDocument builds and frees its tree recursively: a description nested
// far deeper than any editor is refused here, where a host would refuse it,
// so that the run measures the editor rather than the document. The limit is
// well above WID_XmlEditor::maxElementDepth(), whose handling stays in reach.
bool shallowEnough(const QByteArray& bytes)
{
    QXmlStreamReader reader(bytes);
    int depth = 0;
    while (!reader.atEnd()) {
        const QXmlStreamReader::TokenType token = reader.readNext();
        if (token == QXmlStreamReader::StartElement && ++depth > 1000)
            return false;
        if (token == QXmlStreamReader::EndElement)
            --depth;
    }
    return !reader.hasError();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    vwFuzzStartWidgets(argc, argv);
    WID_XmlEditor::m_conditions = { "Pro", "Studio" };
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    if (!shallowEnough(bytes))
        return 0;
    QDomDocument document;
    if (!document.setContent(bytes))
        return 0;
    QDomElement root = document.documentElement();

    // The same state for every input.
    WID_XmlEditor::m_lastTab = 0;
    WID_XmlEditor::m_lastKeyword.clear();

    for (bool scrollable : { false, true }) {
        QWidget widget;
        new QVBoxLayout(&widget);
        FuzzEditor editor(&widget);
        editor.create(root, scrollable);
        editor.synchronise(true);
        editor.synchronise(false);
        if (WID_TabWidget* tabs = editor.getTabSet()) {
            for (int i = tabs->count() - 1; i >= 0; --i)
                editor.currentTabChanged(i);
        }
        for (WID_XmlEditorComponent* component : editor.components)
            QMetaObject::invokeMethod(component, "edited");
        editor.synchroniseFromEditor();
        editor.setLabel(QStringLiteral("title"), QStringLiteral("text"));
    }
    return 0;
}
