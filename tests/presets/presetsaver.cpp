// SPDX-License-Identifier: MIT
// vw_presetsaver FILE COUNT: saves a list of COUNT presets to FILE again and
// again, one preset changed each time, and prints "saved" after each save,
// until it is killed. Used to interrupt saves at random points.

#include "presets/wid_vectopreset.h"
#include "presets/wid_vectopresetlist.h"

#include <QCoreApplication>
#include <QDomDocument>

#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 3)
        return 2;
    const QString file = QString::fromLocal8Bit(argv[1]);
    const int count = QByteArray(argv[2]).toInt();
    QDomDocument document;
    WID_VectoPresetList list(document.createElement(QStringLiteral("presets")), nullptr);
    const QString filler(1000, QLatin1Char('x'));
    for (int i = 0; i < count; ++i) {
        WID_VectoPreset preset;
        preset.setName(QStringLiteral("Preset %1").arg(i));
        preset.setCurrentSettings(filler);
        list.modifyPreset(preset);
    }
    // One change per save, so that nearly all the time goes into saving.
    for (int generation = 0;; ++generation) {
        WID_VectoPreset* preset = list.findPreset(QStringLiteral("Preset %1").arg(generation % count));
        preset->setCurrentSettings(QStringLiteral("generation %1 ").arg(generation) + filler);
        list.modifyPreset(*preset);
        if (!list.save(file))
            return 1;
        std::printf("saved\n");
        std::fflush(stdout);
    }
}
