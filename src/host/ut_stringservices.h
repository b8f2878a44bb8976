// SPDX-License-Identifier: MIT
#pragma once

#include "vorlanebasecore_export.h"

#include <set>
#include <string>

/// \brief String services of the host.
///
/// \since 0.1
class VORLANEBASECORE_EXPORT UT_StringServices
{
public:
    /// Evaluates a boolean \p condition over a set of \p keywords.
    ///
    /// Grammar, loosest binding first:
    /// \code
    /// condition := or
    /// or        := and { "||" and }
    /// and       := unary { "&&" unary }
    /// unary     := "!" unary | "(" or ")" | keyword
    /// \endcode
    /// A keyword is a run of characters other than white space and "!&|()";
    /// it is true when the set holds it exactly (case-sensitive). White space
    /// between tokens is ignored. An empty or all-blank condition is true (no
    /// condition restricts nothing). A malformed condition (a lone '&' or '|',
    /// a missing operand, unbalanced parentheses, nesting deeper than 200
    /// levels) is false and is reported through MSG_Scope under
    /// "UT_StringServices" as "Malformed condition: <condition>".
    static bool EvaluateCondition(const std::string& condition, const std::set<std::string>& keywords);
};
