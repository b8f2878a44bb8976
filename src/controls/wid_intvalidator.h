// SPDX-License-Identifier: MIT
#pragma once

#include "vorlanewidgets_export.h"

#include <QIntValidator>

/// \brief A QIntValidator that also rejects intermediate input that can no longer be completed into
/// the range: with the range 0 to 50, "70" is Invalid rather than Intermediate.
///
/// A positive number above top() stays Intermediate only while a leading minus sign could still
/// bring it into the range.
///
/// \since 0.1
class VORLANEWIDGETS_EXPORT WID_IntValidator : public QIntValidator
{
    Q_OBJECT

public:
    /// Accepts \p bottom to \p top.
    WID_IntValidator(int bottom, int top, QObject* parent);
    /// Accepts every int.
    explicit WID_IntValidator(QObject* parent = nullptr);
    ~WID_IntValidator() override;

    /// As QIntValidator::validate(), with Invalid for input that can no longer reach the range.
    QValidator::State validate(QString& input, int& pos) const override;
};
