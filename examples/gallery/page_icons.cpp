// SPDX-License-Identifier: MIT
// Icons: every icon of the library's artwork as the icon manager builds it -
// normal, disabled, monochrome and rotated - at screen ratios 1 and 2.

#include "controls/wid_vboxlayout.h"
#include "gallerypages.h"
#include "gallerywindow.h"
#include "host/ut_dpi.h"
#include "icons/wid_iconmanager.h"
#include "stylesheet/wid_theme.h"

#include <QDirIterator>
#include <QGridLayout>
#include <QIcon>
#include <QLabel>
#include <QRegularExpression>
#include <QScrollArea>
#include <QSet>

namespace {

// The icon names below <root>/icons, as the icon manager takes them: the
// light variant, the pixel-ratio variants and SVG/PNG twins collapse into one
// "folder/name.png".
QStringList iconNames(const QString& resourceRoot)
{
    const QString base = resourceRoot + QStringLiteral("/icons/");
    static const QRegularExpression variant(QStringLiteral("(@light)?(@[0-9]x|_[0-9]x)?\\.(png|svg)$"));
    QSet<QString> names;
    QDirIterator it(base, { QStringLiteral("*.png"), QStringLiteral("*.svg") }, QDir::Files,
        QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QString relative = it.next().mid(base.size());
        if (relative.startsWith(QLatin1String("generic/")))
            continue;
        relative.replace(variant, QStringLiteral(".png"));
        names.insert(relative);
    }
    QStringList sorted = names.values();
    sorted.sort();
    return sorted;
}

// A pixmap shown pixel for pixel, so that the ratio-2 artwork is visibly the
// finer one rather than being shrunk back to the logical size.
// Shows a pixmap pixel for pixel, whatever its ratio.
void setPixels(QLabel* label, const QPixmap& pixmap)
{
    QPixmap copy = pixmap;
    copy.setDevicePixelRatio(1.0);
    label->setPixmap(copy);
}

QLabel* pixelLabel(QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setAlignment(Qt::AlignCenter);
    return label;
}

// The icon's pixmap of a mode at its own pixel size.
QPixmap modePixmap(const QIcon& icon, QIcon::Mode mode)
{
    const QList<QSize> sizes = icon.availableSizes(QIcon::Normal, QIcon::Off);
    if (sizes.isEmpty())
        return QPixmap();
    return icon.pixmap(sizes.first(), 1.0, mode);
}

QLabel* headerLabel(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setAlignment(Qt::AlignCenter);
    return label;
}

} // namespace

QWidget* createIconsPage(GalleryWindow* window)
{
    auto* page = new QWidget;
    auto* layout = new WID_VBoxLayout(page);
    layout->addWidget(createSectionTitle(QObject::tr("Icons of the library's artwork"), page));
    auto* intro
        = new QLabel(QObject::tr("Each icon from WID_IconManager::addBlendedIcon at 16 x 16 (interface "
                                 "scaled), drawn at screen ratios 1 and 2 pixel for pixel: the normal "
                                 "pixmap, the generated disabled one, the monochrome image and the icon "
                                 "rotated by 90 degrees."),
            page);
    intro->setWordWrap(true);
    layout->addWidget(intro);

    auto* scroll = new QScrollArea(page);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* table = new QWidget(scroll);
    auto* grid = new QGridLayout(table);
    grid->setHorizontalSpacing(14);

    const QStringList columns = { QObject::tr("Normal"), QObject::tr("Disabled"), QObject::tr("Monochrome"),
        QObject::tr("Rotated") };
    for (int c = 0; c < columns.size(); ++c) {
        grid->addWidget(headerLabel(columns.at(c), table), 0, 1 + 2 * c, 1, 2);
        grid->addWidget(headerLabel(QStringLiteral("1x"), table), 1, 1 + 2 * c);
        grid->addWidget(headerLabel(QStringLiteral("2x"), table), 1, 2 + 2 * c);
    }

    WID_IconManager* icons = WID_IconManager::instance();
    const QSize size = UT_DPI::scale(QSize(16, 16));
    const QColor background = WID_IconManager::backgroundColor(table);
    int row = 2;
    const QStringList names = iconNames(window->resourceRoot());
    for (const QString& name : names) {
        const QImage plain = icons->iconImage(name, 1.0, size);
        if (plain.isNull())
            continue;
        grid->addWidget(new QLabel(name, table), row, 0);
        // The icon manager's own icons carry the ratios of the screens
        // present; build each ratio's icon from its image so that both show
        // on any screen.
        const double ratios[] = { 1.0, 2.0 };
        for (int r = 0; r < 2; ++r) {
            const double ratio = ratios[r];
            QLabel* normal = pixelLabel(table);
            QLabel* disabled = pixelLabel(table);
            QLabel* monochrome = pixelLabel(table);
            QLabel* rotatedLabel = pixelLabel(table);
            grid->addWidget(normal, row, 1 + r);
            grid->addWidget(disabled, row, 3 + r);
            grid->addWidget(monochrome, row, 5 + r);
            grid->addWidget(rotatedLabel, row, 7 + r);
            // Drawn again after an appearance switch: the icon manager's
            // images are plain pixmaps of one appearance.
            const auto draw = [=] {
                const QImage image = icons->iconImage(name, ratio, size);
                const QIcon icon = icons->addBlendedIcon(image, background);
                setPixels(normal, modePixmap(icon, QIcon::Normal));
                setPixels(disabled, modePixmap(icon, QIcon::Disabled));
                setPixels(monochrome, QPixmap::fromImage(icons->iconImageMonochrome(name, ratio, size)));
                setPixels(rotatedLabel, modePixmap(icons->rotateIcon(icon, 90), QIcon::Normal));
            };
            draw();
            QObject::connect(WID_Theme::instance(), &WID_Theme::appearanceChanged, normal, draw);
        }
        ++row;
    }
    if (row == 2)
        grid->addWidget(
            new QLabel(QObject::tr("No artwork found below %1/icons.").arg(window->resourceRoot()), table),
            row++, 0, 1, 9);
    grid->setRowStretch(row, 1);
    grid->setColumnStretch(9, 1);
    scroll->setWidget(table);
    layout->addWidget(scroll, 1);
    return page;
}
