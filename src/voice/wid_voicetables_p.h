// SPDX-License-Identifier: MIT
#pragma once

// Internal to VorlaneWidgets: not installed, not part of the API.

class QTableWidget;

namespace WID_VoiceTables {

// The look both voice tables share: no frame, no grid, the last column
// stretched, whole rows selected, no row numbers, and every row exactly one
// line of the table's font high.
void applyTableStyle(QTableWidget* table);

} // namespace WID_VoiceTables
