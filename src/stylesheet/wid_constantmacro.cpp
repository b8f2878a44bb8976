// SPDX-License-Identifier: MIT
#include "stylesheet/wid_constantmacro.h"

struct WID_ConstantMacro::Private
{
    QString value;
};

WID_ConstantMacro::WID_ConstantMacro(const QString& name, const QString& value)
    : Macro(name)
    , d(new Private { value })
{ }

WID_ConstantMacro::~WID_ConstantMacro() = default;

bool WID_ConstantMacro::expand(const QString&, QString& result) const
{
    // The arguments are ignored: each call copies the value fixed at construction into result and
    // reports success.
    result = d->value;
    return true;
}
