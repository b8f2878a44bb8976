// SPDX-License-Identifier: MIT
// A host that calls nothing but WID_ functions: it starts only when the
// installed widgets library finds the base library beside it by itself.
#include <VorlaneWidgets/controls/wid_util.h>

#include <QApplication>
#include <QColor>

#include <cstdio>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const QColor text = WID_Util::getColorForRole(WID_Util::ColorRoleText, WID_Util::WidgetTypeWindow);
    std::printf("text colour: %s\n", qPrintable(text.name()));
    return text.isValid() ? 0 : 1;
}
