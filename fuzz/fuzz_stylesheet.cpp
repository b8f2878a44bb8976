// SPDX-License-Identifier: MIT
// Feeds arbitrary text to a preparser with the built-in macros and style
// variables, in both styles: the values' own references expand too.
#include "host/vorlanebasecore.h"
#include "stylesheet/wid_qstylesheetpreparser.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool silenced = [] {
        VorlaneBaseCore::setMessageHandler([](const MSG_Message&) {});
        return true;
    }();
    Q_UNUSED(silenced);
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    for (bool dark : { false, true }) {
        WID_QStyleSheetPreparser preparser(text, dark);
        preparser.convert();
    }
    return 0;
}
