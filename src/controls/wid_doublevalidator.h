// SPDX-License-Identifier: MIT
#pragma once

#include "controls/wid_standardlocaledoublevalidator.h"

#include <memory>

/// \brief A C-locale double validator whose fixup() repairs what the user typed when editing
/// finishes: decimals beyond decimals() are cut off, a number outside the range is pulled to top()
/// (when above it) or to bottom() (otherwise), and the result is written back in the shortest form
/// with at most 6 significant digits ("1.50" becomes "1.5").
///
/// Text that does not read as a number is replaced by the middle of the range when fixToMiddle is
/// true, and left alone otherwise.
///
/// \since 0.1
class VORLANEWIDGETS_EXPORT WID_DoubleValidator : public WID_StandardLocaleDoubleValidator
{
    Q_OBJECT

public:
    WID_DoubleValidator(
        double bottom, double top, int decimals, QObject* parent, const char* name, bool fixToMiddle);
    WID_DoubleValidator(QObject* parent, const char* name, bool fixToMiddle);
    ~WID_DoubleValidator() override;

    void fixup(QString& input) const override;

private:
    struct Private;
    std::unique_ptr<Private> const d;
};
