// SPDX-License-Identifier: MIT
#include "controls/wid_dialog.h"

#include "controls/wid_util.h"

#include <QEvent>
#include <QLayout>

struct WID_Dialog::Private
{
    // Set once the scaling has run.
    bool adjusted = false;
};

WID_Dialog::WID_Dialog(QWidget* parent, Qt::WindowFlags flags)
    : QDialog(parent, flags)
    , d(std::make_unique<Private>())
{ }

WID_Dialog::~WID_Dialog() = default;

bool WID_Dialog::event(QEvent* event)
{
    if (!d->adjusted && event->type() == QEvent::Polish) {
        // With no layout, a spacing of 0 is passed.
        const int spacing = layout() ? layout()->spacing() : 0;
        WID_Util::adjustDlgExpanding(this, contentsMargins(), spacing, true, false, 0);
        d->adjusted = true;
    }
    // The event always reaches QDialog, so normal polishing goes on after the adjustment.
    return QDialog::event(event);
}
