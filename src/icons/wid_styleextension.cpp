// SPDX-License-Identifier: MIT
#include "icons/wid_styleextension.h"

WID_StyleExtension::WID_StyleExtension(QWidget* parent)
    : QWidget(parent)
    , m_parent(parent)
{ }

WID_StyleExtension::~WID_StyleExtension() = default;

void WID_StyleExtension::setExtension(const QString& extension)
{
    if (m_extension == extension)
        return;
    m_extension = extension;
}
