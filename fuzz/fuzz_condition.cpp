// SPDX-License-Identifier: MIT
// Feeds arbitrary text to the condition evaluator: it must answer (true,
// false, or a report of a malformed condition) without crashing.
#include "host/ut_stringservices.h"
#include "host/vorlanebasecore.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool silenced = [] {
        VorlaneBaseCore::setMessageHandler([](const MSG_Message&) {});
        return true;
    }();
    Q_UNUSED(silenced);
    static const std::set<std::string> keywords { "Pro", "Studio", "a" };
    UT_StringServices::EvaluateCondition(std::string(reinterpret_cast<const char*>(data), size), keywords);
    return 0;
}
