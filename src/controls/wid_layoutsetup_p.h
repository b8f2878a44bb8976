// SPDX-License-Identifier: MIT
#pragma once

// Not part of the installed API: the construction steps the margin-free
// layouts share.

#include <QLayout>
#include <QMargins>
#include <QString>

namespace WID_LayoutSetup {

// What the named constructors do after zeroing the margins, in this order:
// the object name (Latin-1; null gives an empty name), the parent layout when
// one is given (the new layout is appended to it), the margins, the spacing.
inline void apply(
    QLayout* layout, const char* name, QLayout* parentLayout, const QMargins& margins, int spacing)
{
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setObjectName(QString::fromLatin1(name));
    if (parentLayout) {
        layout->setParent(parentLayout);
        parentLayout->addItem(layout);
    }
    layout->setContentsMargins(margins);
    layout->setSpacing(spacing);
}

inline QMargins uniform(int margin)
{
    return QMargins(margin, margin, margin, margin);
}

} // namespace WID_LayoutSetup
