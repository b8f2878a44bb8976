// SPDX-License-Identifier: MIT
#include "controls/wid_intvalidator.h"

WID_IntValidator::WID_IntValidator(int bottom, int top, QObject* parent)
    : QIntValidator(bottom, top, parent)
{ }

WID_IntValidator::WID_IntValidator(QObject* parent)
    : QIntValidator(parent)
{ }

WID_IntValidator::~WID_IntValidator() = default;

// Only non-empty Intermediate input is rechecked. With range 0 to 50, "70" becomes -70, which is
// below 0, so it is Invalid. With range -100 to 50, -70 is still reachable by typing a minus sign,
// so it stays Intermediate. Input that parses to 0, such as "-", keeps QIntValidator's answer.
QValidator::State WID_IntValidator::validate(QString& input, int& pos) const
{
    const State state = QIntValidator::validate(input, pos);
    if (input.isEmpty() || state != Intermediate)
        return state;
    qlonglong value = input.toLongLong(nullptr, 10);
    if (value == 0)
        return state;
    if (value > 0) {
        if (value <= top())
            return state;
        value = -value;
    }
    return value >= bottom() ? state : Invalid;
}
