// SPDX-License-Identifier: MIT
#include "controls/wid_doublevalidator.h"

struct WID_DoubleValidator::Private
{
    bool fixToMiddle;
};

WID_DoubleValidator::WID_DoubleValidator(
    double bottom, double top, int decimals, QObject* parent, const char* name, bool fixToMiddle)
    : WID_StandardLocaleDoubleValidator(bottom, top, decimals, parent)
    , d(std::make_unique<Private>(Private { fixToMiddle }))
{
    setObjectName(QString::fromLatin1(name));
}

WID_DoubleValidator::WID_DoubleValidator(QObject* parent, const char* name, bool fixToMiddle)
    : WID_StandardLocaleDoubleValidator(parent)
    , d(std::make_unique<Private>(Private { fixToMiddle }))
{
    setObjectName(QString::fromLatin1(name));
}

WID_DoubleValidator::~WID_DoubleValidator() = default;

void WID_DoubleValidator::fixup(QString& input) const
{
    // The validator works in the C locale, so the decimal point is always '.'.
    const qsizetype point = input.indexOf(QLatin1Char('.'));
    if (point >= 0) {
        qsizetype digits = 0;
        while (point + 1 + digits < input.size() && input.at(point + 1 + digits).isDigit())
            ++digits;
        if (digits > decimals())
            input.truncate(point + 1 + decimals());
    }

    int pos = 0;
    double value = 0.0;
    switch (validate(input, pos)) {
    case Acceptable:
        value = input.toDouble();
        break;
    case Intermediate: {
        bool ok = false;
        const double number = input.toDouble(&ok);
        if (ok) {
            value = number > top() ? top() : bottom();
            break;
        }
        [[fallthrough]];
    }
    case Invalid:
        if (!d->fixToMiddle)
            return;
        value = (top() + bottom()) * 0.5;
        break;
    }
    input.setNum(value, 'g', 6);
}
