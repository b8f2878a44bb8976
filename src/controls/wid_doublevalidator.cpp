// SPDX-License-Identifier: MIT
#include "controls/wid_doublevalidator.h"

#include <QLocale>

#include <algorithm>
#include <cmath>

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
    // decimals() is -1 when the number of decimals is not limited.
    const qsizetype point = input.indexOf(QLatin1Char('.'));
    if (point >= 0 && decimals() >= 0) {
        qsizetype digits = 0;
        while (point + 1 + digits < input.size() && input.at(point + 1 + digits).isDigit())
            ++digits;
        if (digits > decimals()) {
            // What follows the digits is dropped, except an exponent: it
            // belongs to the number ("1.2345e3" with 2 decimals is "1.23e3").
            const qsizetype end = point + 1 + digits;
            qsizetype exponentEnd = end;
            if (end < input.size()
                && (input.at(end) == QLatin1Char('e') || input.at(end) == QLatin1Char('E'))) {
                qsizetype i = end + 1;
                if (i < input.size() && (input.at(i) == QLatin1Char('+') || input.at(i) == QLatin1Char('-')))
                    ++i;
                const qsizetype exponentDigits = i;
                while (i < input.size() && input.at(i).isDigit())
                    ++i;
                if (i > exponentDigits)
                    exponentEnd = i;
            }
            input = input.left(point + 1 + decimals()) + input.mid(end, exponentEnd - end);
        }
    }

    int pos = 0;
    double value = 0.0;
    bool ok = false;
    switch (validate(input, pos)) {
    case Acceptable:
        // Read as the validator reads, so that group separators it accepts
        // ("1,000") keep their value.
        value = locale().toDouble(input, &ok);
        if (ok)
            break;
        [[fallthrough]];
    case Intermediate: {
        const double number = locale().toDouble(input, &ok);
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
        // An unbounded range has no middle: take 0, or the bound nearest to it.
        if (!std::isfinite(value))
            value = std::max(bottom(), std::min(0.0, top()));
        break;
    }
    input.setNum(value, 'g', 6);
}
