// SPDX-License-Identifier: MIT
#pragma once

#include <QtUiPlugin/QDesignerCustomWidgetInterface>

#include <QIcon>
#include <QObject>
#include <QSize>

#include <functional>

// One entry of Designer's widget box: describes a library widget (class,
// header, tool tip, default size) and creates it on a form. All entries share
// the "Vorlane Widgets" group.
class DesignerWidget : public QObject, public QDesignerCustomWidgetInterface
{
    Q_OBJECT
    Q_INTERFACES(QDesignerCustomWidgetInterface)

public:
    // The small pictures drawn for the widget box.
    enum class Glyph { Separator, PlusMinus, Tabs, OKCancel, OKCancelApply, Square, Axis, CheckBox, Generic };

    struct Description
    {
        QString className;
        QString includeFile;
        QString toolTip;
        QString whatsThis;
        QSize defaultSize;
        Glyph glyph = Glyph::Generic;
        bool container = false;
        // Extra XML placed inside the <widget> element of domXml(), e.g. tab pages.
        QString extraXml;
        std::function<QWidget*(QWidget* parent)> create;
    };

    explicit DesignerWidget(Description description, QObject* parent = nullptr);

    QString name() const override;
    QString group() const override;
    QString toolTip() const override;
    QString whatsThis() const override;
    QString includeFile() const override;
    QIcon icon() const override;
    bool isContainer() const override;
    QWidget* createWidget(QWidget* parent) override;
    bool isInitialized() const override;
    void initialize(QDesignerFormEditorInterface* core) override;
    QString domXml() const override;

private:
    Description m_description;
    bool m_initialized = false;
};
