// SPDX-License-Identifier: MIT
#include "host/ut_screen.h"
#include "host/vorlanebasecore.h"

#include <QGuiApplication>
#include <QScreen>

const UT_Screen& UT_Screen::getMainScreen()
{
    // A function-local static is created on the first call and shared by every caller; the object
    // holds no state of its own.
    static const UT_Screen screen;
    return screen;
}

float UT_Screen::scaleFactor() const
{
    return float(VorlaneBaseCore::interfaceScale());
}

float UT_Screen::devicePixelRatio() const
{
    // Only a QGuiApplication has screens to ask, so with a core application or with none at all
    // the ratio is 1.
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return 1.0f;
    const QScreen* primary = QGuiApplication::primaryScreen();
    return primary ? float(primary->devicePixelRatio()) : 1.0f;
}

float UT_Screen::devicePixelRatioEx()
{
    // Starting at 1 keeps the result at least 1 when no screen is listed. Ratios of 1 and 2 give
    // 2.
    float highest = 1.0f;
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return highest;
    const QList<QScreen*> screens = QGuiApplication::screens();
    for (const QScreen* screen : screens)
        highest = qMax(highest, float(screen->devicePixelRatio()));
    return highest;
}
