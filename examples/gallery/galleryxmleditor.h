// SPDX-License-Identifier: MIT
#pragma once

// The gallery's XML-described editor: an editor derived from WID_XmlEditor
// that edits a GalleryShape, with attribute editors for text, numbers, check
// boxes and choices, nested horizontal layouts, free labels, a check box on a
// tab, and a small action language. The benchmark builds its forms with it too.
//
// Attribute editors: <attr type="text|number|check|choice" name=".." title=".."
// [min=".." max=".." suffix=".."] [watched="true"]>, a choice listing
// <option value=".." title=".."/> children. A watched attribute brings the
// edited object up to date after every edit (synchroniseFromEditor()), as a
// watched radio does. <hLayout> builds its children in a row; <label name=".."
// text=".." [aligned="false"]/> is a free label.
//
// The action language, one <perform do=".."> per action:
//   do="sync" [name=".."]    copy a value between the edited object and the
//                            component of that name (default: the attribute the
//                            action belongs to), in the context's direction
//   do="radio" name=".." value=".."
//                            a radio of a group: checked from the object when
//                            loading; sets the object's value when it is checked
//   do="setLabel" label=".." text=".."
//                            sets a label's text; "{name}" stands for a value
//   do="enable" / do="show" target=".." if=".." equals=".."
//                            enables or shows a component when the object's value
//                            "if" equals "equals" (and disables or hides it otherwise)
// Everything goes through the context's and the components' slots and
// properties by name, as a script would.

#include "xmleditor/wid_xmleditor.h"

#include <QMap>
#include <QObject>
#include <QString>

// The edited object: named text values, reported when they change.
class GalleryShape : public QObject
{
    Q_OBJECT

public:
    explicit GalleryShape(QObject* parent = nullptr);

    QString value(const QString& name) const { return m_values.value(name); }
    void setValue(const QString& name, const QString& value);
    const QMap<QString, QString>& values() const { return m_values; }
    // Replaces every value (one changed() signal).
    void reset(const QMap<QString, QString>& values);

Q_SIGNALS:
    void changed();

private:
    QMap<QString, QString> m_values;
};

class GalleryXmlEditor : public WID_XmlEditor
{
    Q_OBJECT

public:
    GalleryXmlEditor(QWidget* editorWidget, GalleryShape* shape);

    bool supportsTabScroll() const override { return true; }
    QString getEditorKeyword() override { return QStringLiteral("gallery-shape"); }

    void createAttribute(QWidget* parent, QLayout* layout, QDomElement& element) override;
    void createTabAttribute(
        QWidget* page, WID_TabWidget* tabWidget, int tabIndex, QDomElement& element) override;
    void createHBoxLayout(QWidget* parent, QLayout* layout, QDomElement& element) override;
    void createLabel(QWidget* parent, QLayout* layout, QDomElement& element) override;
    QVariant performAction(QDomElement& action, WID_XmlEditorContext* context) override;

    // Number of actions run so far.
    int actionCount() const { return m_actions; }

private:
    void registerComponent(WID_XmlEditorComponent* component, QDomElement& element);
    QString expand(const QString& text) const;

    GalleryShape* m_shape;
    int m_actions = 0;
};
