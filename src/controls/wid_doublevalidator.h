// SPDX-License-Identifier: MIT
#pragma once

#include "controls/wid_standardlocaledoublevalidator.h"

#include <memory>

/// \brief A C-locale double validator whose fixup() repairs what the user typed when editing
/// finishes: decimals beyond decimals() are cut off together with any text after them, except an
/// exponent ("1.2345e3" with 2 decimals becomes "1.23e3"; a decimals() of -1, QDoubleValidator's
/// default, cuts nothing), a number outside the range is pulled to top() (when above it) or to
/// bottom() (otherwise), and the result is written back in the shortest form with at most 6
/// significant digits ("1.50" becomes "1.5", "1,000" becomes "1000").
///
/// Text that does not read as a number is replaced by the middle of the range when fixToMiddle is
/// true (by 0, or the bound nearest to it, when the range is unbounded), and left alone otherwise.
///
/// \since 0.1
class VORLANEWIDGETS_EXPORT WID_DoubleValidator : public WID_StandardLocaleDoubleValidator
{
    Q_OBJECT

public:
    /// \param bottom the lowest value accepted
    /// \param top the highest value accepted
    /// \param decimals the most decimals accepted
    /// \param parent the owner, may be null
    /// \param name the object name; null for none
    /// \param fixToMiddle whether fixup() replaces text that is no number by the middle of the range
    WID_DoubleValidator(
        double bottom, double top, int decimals, QObject* parent, const char* name, bool fixToMiddle);
    /// The same with QDoubleValidator's default range and decimals.
    WID_DoubleValidator(QObject* parent, const char* name, bool fixToMiddle);
    ~WID_DoubleValidator() override;

    /// Repairs \p input as described above.
    void fixup(QString& input) const override;

private:
    struct Private;
    std::unique_ptr<Private> const d;
};
