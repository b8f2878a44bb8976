// SPDX-License-Identifier: MIT
#include "icons/wid_styleextension.h"

struct WID_StyleExtension::Private
{
    // The parent given at construction, kept as the widget was created with
    // it (QObject's own parent may change later).
    QWidget* parent;
    QString extension;
};

WID_StyleExtension::WID_StyleExtension(QWidget* parent)
    : QWidget(parent)
    , d(new Private { parent, QString() })
{ }

WID_StyleExtension::~WID_StyleExtension() = default;

QString WID_StyleExtension::extension() const
{
    return d->extension;
}

void WID_StyleExtension::setExtension(const QString& extension)
{
    if (d->extension == extension)
        return;
    d->extension = extension;
}
