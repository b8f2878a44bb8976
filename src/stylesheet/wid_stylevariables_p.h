// SPDX-License-Identifier: MIT
#pragma once

// Not part of the public API: the built-in style variables, exported only in
// test builds so that the library's tests can read the table itself.

#include "vorlanewidgets_export.h"

#include <cstddef>

// One style variable: its name and its value in the light and the dark style.
// A null value stands for the empty text.
struct WID_StyleVariableRow
{
    const char* name;
    const char* light;
    const char* dark;
};

// The table in its insertion order.
struct WID_StyleVariableTable
{
    const WID_StyleVariableRow* rows;
    std::size_t size;

    const WID_StyleVariableRow* begin() const { return rows; }
    const WID_StyleVariableRow* end() const { return rows + size; }
};

VORLANEWIDGETS_AUTOTEST_EXPORT WID_StyleVariableTable WID_DefaultStyleVariables();
