// SPDX-License-Identifier: MIT
#include "controls/wid_standardlocaledoublevalidator.h"

WID_StandardLocaleDoubleValidator::WID_StandardLocaleDoubleValidator(
    double bottom, double top, int decimals, QObject* parent)
    : QDoubleValidator(bottom, top, decimals, parent)
{
    // The locale is set after the base constructor, so the decimal point is '.' whatever the
    // default QLocale is.
    setLocale(QLocale(QLocale::C));
}

WID_StandardLocaleDoubleValidator::WID_StandardLocaleDoubleValidator(QObject* parent)
    : QDoubleValidator(parent)
{
    // The default range and decimals are kept, with the same C locale.
    setLocale(QLocale(QLocale::C));
}

WID_StandardLocaleDoubleValidator::~WID_StandardLocaleDoubleValidator() = default;
