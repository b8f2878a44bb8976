// SPDX-License-Identifier: MIT
#pragma once

#include "vorlanewidgets_export.h"

#include <QDoubleValidator>

/// \brief A QDoubleValidator that always works in the C locale, so that numbers are typed with '.'
/// as the decimal point whatever the user's locale is: "1.5" is accepted and "1,5" is not, also
/// under a German or French default locale.
///
/// \since 0.1
class VORLANEWIDGETS_EXPORT WID_StandardLocaleDoubleValidator : public QDoubleValidator
{
    Q_OBJECT

public:
    /// Accepts \p bottom to \p top with at most \p decimals decimals.
    WID_StandardLocaleDoubleValidator(double bottom, double top, int decimals, QObject* parent);
    /// QDoubleValidator's default range and decimals.
    explicit WID_StandardLocaleDoubleValidator(QObject* parent = nullptr);
    ~WID_StandardLocaleDoubleValidator() override;
};
