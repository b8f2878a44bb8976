// SPDX-License-Identifier: MIT
#include "controls/wid_dialog.h"

#include "controls/wid_util.h"

#include <QEvent>
#include <QLayout>

WID_Dialog::WID_Dialog(QWidget* parent, Qt::WindowFlags flags)
    : QDialog(parent, flags)
{ }

WID_Dialog::~WID_Dialog() = default;

bool WID_Dialog::event(QEvent* event)
{
    if (!m_adjusted && event->type() == QEvent::Polish) {
        const int spacing = layout() ? layout()->spacing() : 0;
        WID_Util::adjustDlgExpanding(this, contentsMargins(), spacing, true, false, 0);
        m_adjusted = true;
    }
    return QDialog::event(event);
}
