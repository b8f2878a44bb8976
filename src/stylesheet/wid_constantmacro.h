// SPDX-License-Identifier: MIT
#pragma once

#include "stylesheet/wid_expressionparser.h"
#include "vorlanewidgets_export.h"

#include <QString>

#include <memory>

/// \brief A macro that always expands to the same text, in both styles and
/// whatever the arguments.
///
/// The simplest way for a host to give a name a value of its own; the text
/// may hold further references:
/// \code
/// preparser.addMacro(std::make_shared<const WID_ConstantMacro>(
///     QStringLiteral("HOST_ACCENT"), QStringLiteral("#3d7fd9")));
/// \endcode
/// Like every macro it is created with std::make_shared and never changed;
/// expand() always succeeds.
///
/// \since 0.1
class VORLANEWIDGETS_EXPORT WID_ConstantMacro : public WID_ExpressionParser::Macro
{
public:
    /// A macro called \a name that expands to \a value.
    WID_ConstantMacro(const QString& name, const QString& value);
    ~WID_ConstantMacro() override;

    WID_ConstantMacro(const WID_ConstantMacro&) = delete;
    WID_ConstantMacro& operator=(const WID_ConstantMacro&) = delete;

    /// Writes the value into \a result, whatever \a arguments hold; returns true.
    bool expand(const QString& arguments, QString& result) const override;

private:
    struct Private;
    std::unique_ptr<Private> const d;
};
