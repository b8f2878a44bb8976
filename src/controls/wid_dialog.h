// SPDX-License-Identifier: MIT
#pragma once

#include "vorlanewidgets_export.h"

#include <QDialog>

#include <memory>

class QEvent;

/// \brief A QDialog that brings itself to the interface scale once, when it is first polished (just
/// before it is first shown): its size, minimum and maximum sizes and contents margins are scaled,
/// and its layout tree is walked with WID_Util::adjustDlgExpanding, nested layouts' margins and
/// spacings included, each length once.
///
/// Design the dialog at 100 % scale; later shows and later polish events change nothing.
///
/// \since 0.1
class VORLANEWIDGETS_EXPORT WID_Dialog : public QDialog
{
    Q_OBJECT

public:
    /// As QDialog; build the contents at 100 % scale.
    explicit WID_Dialog(QWidget* parent = nullptr, Qt::WindowFlags flags = {});
    ~WID_Dialog() override;

private:
    bool event(QEvent* event) override;

    struct Private;
    std::unique_ptr<Private> const d;
};
