// SPDX-License-Identifier: MIT
// XML editor: a form described in XML (xmleditor-shape.xml, built into the
// gallery) and built by GalleryXmlEditor, next to the object it edits.

#include "controls/wid_hboxlayout.h"
#include "controls/wid_vboxlayout.h"
#include "gallerypages.h"
#include "galleryxmleditor.h"

#include <QDomDocument>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// A function-local static, built on first use, so the constructor and the reset button restore the
// same values; every value is a string, and the flags are "Y" or "N".
const QMap<QString, QString>& initialShape()
{
    static const QMap<QString, QString> values {
        { QStringLiteral("width"), QStringLiteral("640") },
        { QStringLiteral("height"), QStringLiteral("480") },
        { QStringLiteral("square"), QStringLiteral("N") },
        { QStringLiteral("locked"), QStringLiteral("N") },
        { QStringLiteral("corners"), QStringLiteral("round") },
        { QStringLiteral("radius"), QStringLiteral("12") },
        { QStringLiteral("caption"), QStringLiteral("Hello") },
        { QStringLiteral("align"), QStringLiteral("center") },
        { QStringLiteral("fileName"), QStringLiteral("shape.png") },
        { QStringLiteral("format"), QStringLiteral("png") },
        { QStringLiteral("dpi"), QStringLiteral("144") },
        { QStringLiteral("transparent"), QStringLiteral("Y") },
        { QStringLiteral("margins"), QStringLiteral("N") },
        { QStringLiteral("openAfter"), QStringLiteral("N") },
        { QStringLiteral("quality"), QStringLiteral("90") },
        { QStringLiteral("copies"), QStringLiteral("1") },
    };
    return values;
}

// The page owns the description (the editor keeps handles into it), the
// edited object and the editor.
class XmlEditorPage : public QWidget
{
public:
    XmlEditorPage()
    {
        // If the resource cannot be opened or parsed, m_description stays empty and its
        // documentElement() is a null element, which is what create() then receives.
        QFile file(QStringLiteral(":/gallery/xmleditor-shape.xml"));
        if (file.open(QIODevice::ReadOnly))
            m_description.setContent(&file);
        m_shape.reset(initialShape());
    }

    // Members are destroyed in reverse order of declaration, so m_editor goes first, before the
    // shape and the description it refers to.
    QDomDocument m_description;
    GalleryShape m_shape;
    std::unique_ptr<GalleryXmlEditor> m_editor;
};

// Writes one "key = value" line per entry; trimmed() drops the line feed after the last one, so
// "width" set to "640" ends the text with "width = 640".
QString describeShape(const GalleryShape& shape)
{
    QString text;
    for (auto it = shape.values().cbegin(); it != shape.values().cend(); ++it)
        text += QStringLiteral("%1 = %2\n").arg(it.key(), it.value());
    return text.trimmed();
}

} // namespace

QWidget* createXmlEditorPage(GalleryWindow*)
{
    auto* page = new XmlEditorPage;
    auto* layout = new WID_VBoxLayout(page);

    auto* intro = new QLabel(QObject::tr("The form on the left is described in XML and built by an editor "
                                         "derived from WID_XmlEditor; its actions copy values to and from "
                                         "the object on the right."),
        page);
    intro->setWordWrap(true);
    layout->addWidget(intro);

    auto* row = new WID_HBoxLayout(layout, 9, "xmlEditorRow");

    // The editor builds into the vertical layout of its widget.
    auto* editorWidget = new QWidget(page);
    editorWidget->setObjectName(QStringLiteral("xmlEditorWidget"));
    // Constructing the layout with the widget as parent installs it, so layout() on the next line
    // returns it; margins of zero keep the form flush with the row.
    new QVBoxLayout(editorWidget);
    editorWidget->layout()->setContentsMargins(0, 0, 0, 0);
    // With stretch 3 here and 2 for the object box, extra width is shared 3:2 between form and
    // object.
    row->addWidget(editorWidget, 3);

    auto* objectBox = new QGroupBox(QObject::tr("Edited object"), page);
    auto* objectLayout = new WID_VBoxLayout(objectBox, 8, 6, "objectLayout");
    auto* values = new QLabel(objectBox);
    values->setObjectName(QStringLiteral("editedObject"));
    values->setTextInteractionFlags(Qt::TextSelectableByMouse);
    values->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    objectLayout->addWidget(values, 1);
    auto* grow = new QPushButton(QObject::tr("Widen by 10 px"), objectBox);
    grow->setObjectName(QStringLiteral("widen"));
    objectLayout->addWidget(grow);
    auto* reset = new QPushButton(QObject::tr("Reset the object"), objectBox);
    reset->setObjectName(QStringLiteral("resetShape"));
    objectLayout->addWidget(reset);
    row->addWidget(objectBox, 2);

    GalleryShape* shape = &page->m_shape;
    // Set once now because the changed signal only covers later edits; the label is the context
    // object, so the connection ends when the label is destroyed.
    values->setText(describeShape(*shape));
    QObject::connect(
        shape, &GalleryShape::changed, values, [values, shape] { values->setText(describeShape(*shape)); });

    // Held by the page, so the editor lives exactly as long as the page that owns its description
    // and shape.
    page->m_editor = std::make_unique<GalleryXmlEditor>(editorWidget, shape);
    GalleryXmlEditor* editor = page->m_editor.get();
    // The page's conditions: the host's keywords and the gallery's own.
    WID_XmlEditor::m_conditions.insert("gallery");
    QDomElement root = page->m_description.documentElement();
    editor->create(root, false);

    // Changes made to the object outside the form are loaded into it.
    QObject::connect(grow, &QPushButton::clicked, editor, [shape, editor] {
        shape->setValue(
            QStringLiteral("width"), QString::number(shape->value(QStringLiteral("width")).toInt() + 10));
        editor->synchronise();
    });
    QObject::connect(reset, &QPushButton::clicked, editor, [shape, editor] {
        // Puts every value back from initialShape(), then the form is reloaded the same way as
        // after widening.
        shape->reset(initialShape());
        editor->synchronise();
    });
    return page;
}
