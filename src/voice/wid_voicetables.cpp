// SPDX-License-Identifier: MIT
#include "voice/wid_voicetables_p.h"

#include <QFontMetrics>
#include <QFrame>
#include <QHeaderView>
#include <QTableWidget>

namespace WID_VoiceTables {

void applyTableStyle(QTableWidget* table)
{
    table->setFrameStyle(0);
    table->setLineWidth(1);
    table->setFrameShadow(QFrame::Plain);
    table->setMidLineWidth(0);
    table->setShowGrid(false);
    table->horizontalHeader()->setStretchLastSection(true);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);

    QHeaderView* rows = table->verticalHeader();
    rows->hide();
    rows->setSectionResizeMode(QHeaderView::Fixed);
    // The minimum first: a default below the style's minimum would not hold.
    const int lineHeight = QFontMetrics(table->font()).height();
    rows->setMinimumSectionSize(lineHeight);
    rows->setDefaultSectionSize(lineHeight);
}

} // namespace WID_VoiceTables
