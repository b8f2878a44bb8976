// SPDX-License-Identifier: MIT
// Start-up shared by the fuzz targets. Hostile input makes the library
// report and Qt warn on nearly every run; printing all of it would only slow
// the fuzzer down, so both are silenced (a crash, a leak or an abort is
// still the finding).
#pragma once

#include "host/vorlanebasecore.h"

#include <QApplication>

inline void vwFuzzSilenceQt()
{
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
}

inline void vwFuzzSilence()
{
    VorlaneBaseCore::setMessageHandler([](const MSG_Message&) {});
    vwFuzzSilenceQt();
}

// For targets that build widgets: an application on the offscreen platform,
// made once, everything silenced.
inline void vwFuzzStartWidgets(int* argc, char*** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QApplication application(*argc, *argv);
    vwFuzzSilence();
}
