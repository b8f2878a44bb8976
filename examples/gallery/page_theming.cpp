// SPDX-License-Identifier: MIT
// Theming: the light/dark switch and common Qt widgets under the default
// style sheet, with icons that have their own light variants.

#include "controls/wid_checkbox.h"
#include "controls/wid_hboxlayout.h"
#include "controls/wid_vboxlayout.h"
#include "gallerypages.h"
#include "gallerywindow.h"
#include "host/ut_dpi.h"
#include "icons/wid_iconmanager.h"
#include "icons/wid_themedicon.h"
#include "stylesheet/wid_theme.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QSpinBox>
#include <QTextEdit>
#include <QToolBar>
#include <QToolButton>

// Makes a label carrying its own font made bold. It is returned as a plain QWidget, so callers
// only add it to a layout.
QWidget* createSectionTitle(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
    return label;
}

// Builds the appearance switch, icon samples at three sizes, a file-lookup trace and two columns
// of common widgets. The labels that describe the appearance are redrawn on appearanceChanged.
QWidget* createThemingPage(GalleryWindow* window)
{
    auto* page = new QWidget;
    auto* layout = new WID_VBoxLayout(page);

    layout->addWidget(createSectionTitle(QObject::tr("Style"), page));
    auto* intro = new QLabel(QObject::tr("The application style sheet is %1, expanded for the style chosen "
                                         "here. One call to WID_Theme switches the style sheet, the palette "
                                         "and the icons; nothing is rebuilt.")
                                 .arg(QStringLiteral("styles/default.qss")),
        page);
    intro->setWordWrap(true);
    layout->addWidget(intro);

    auto* styleRow = new WID_HBoxLayout(layout, 12, "styleRow");
    auto* light = new QRadioButton(QObject::tr("Light"), page);
    auto* dark = new QRadioButton(QObject::tr("Dark"), page);
    auto* system = new QRadioButton(QObject::tr("Follow the system"), page);
    // The group ids are WID_Theme's appearance values, so the id that idClicked delivers casts
    // straight back at the connect below.
    auto* group = new QButtonGroup(page);
    group->addButton(light, WID_Theme::Light);
    group->addButton(dark, WID_Theme::Dark);
    group->addButton(system, WID_Theme::FollowSystem);
    // Relies on the current appearance being one of the three ids registered just above; button()
    // returns the radio button with that id.
    group->button(WID_Theme::instance()->appearance())->setChecked(true);
    styleRow->addWidget(light);
    styleRow->addWidget(dark);
    styleRow->addWidget(system);
    styleRow->addSpacing(24);
    WID_IconManager* icons = WID_IconManager::instance();
    auto* appearance = new QLabel(page);
    // Shows whether the icon manager is in light mode and which file extension it uses for icons.
    const auto showAppearance = [appearance, icons] {
        appearance->setText(QObject::tr("Icon appearance: %1 (extension \"%2\")")
                                .arg(icons->isLightMode() ? QObject::tr("light") : QObject::tr("dark"),
                                    icons->iconsExtension()));
    };
    showAppearance();
    // The label is the context object, so this refresh stops when the page is destroyed.
    QObject::connect(WID_Theme::instance(), &WID_Theme::appearanceChanged, appearance, showAppearance);
    styleRow->addWidget(appearance);
    styleRow->addStretch(1);
    // idClicked fires only on user clicks, not on the setChecked above, so building the page never
    // switches the appearance.
    QObject::connect(group, &QButtonGroup::idClicked, window,
        [window](int id) { window->setAppearance(WID_Theme::Appearance(id)); });

    // Library icons drawn at the size asked for, in the current appearance.
    auto* sizesRow = new WID_HBoxLayout(layout, 12, "iconSizes");
    // Three toolbars show the same five icons with the icon size scaled from 16, 24 and 32 pixels,
    // each preceded by a label giving the unscaled size.
    for (const int side : { 16, 24, 32 }) {
        auto* toolBar = new QToolBar(page);
        toolBar->setIconSize(UT_DPI::scale(QSize(side, side)));
        // These names have no extension, unlike the .png names in the tool row further down. Each
        // action's text is the raw name.
        for (const char* iconName :
            { "toolbar/add", "toolbar/delete", "UI/check", "UI/arrow_right", "misc/search" })
            toolBar->addAction(WID_ThemedIcon(QString::fromLatin1(iconName)), QString::fromLatin1(iconName));
        sizesRow->addWidget(new QLabel(QObject::tr("%1 px").arg(side), page));
        sizesRow->addWidget(toolBar);
    }
    sizesRow->addStretch(1);

    // How a name finds its file in this appearance: the light variants come
    // first in the light style.
    auto* lookup = new QLabel(page);
    // Captures the resource root with a trailing slash once, at page build. On each call it asks
    // allIconNames for the candidates of one example name and takes the first that iconFileName
    // resolves to a file.
    const auto showLookup = [lookup, icons, root = window->resourceRoot() + QLatin1Char('/')] {
        const QString example = QStringLiteral("UI/arrow_right.png");
        QString found;
        const QList<QString> candidates = icons->allIconNames(example);
        // The first non-empty result ends the loop, so the candidates' order decides which file
        // wins.
        for (const QString& candidate : candidates) {
            found = icons->iconFileName(candidate, false);
            if (!found.isEmpty())
                break;
        }
        // Because root ends in a slash, the shortened path has none in front. For a root of
        // "/res", "/res/icons/UI/x.png" becomes "icons/UI/x.png".
        if (found.startsWith(root))
            found = found.mid(root.size());
        lookup->setText(QObject::tr("\"%1\" tries %2 and uses %3.")
                            .arg(example, candidates.join(QStringLiteral(", ")),
                                found.isEmpty() ? QObject::tr("nothing") : found));
    };
    showLookup();
    // Redone on each switch, since the candidates and the file found depend on the appearance.
    QObject::connect(WID_Theme::instance(), &WID_Theme::appearanceChanged, lookup, showLookup);
    lookup->setWordWrap(true);
    layout->addWidget(lookup);

    auto* columns = new WID_HBoxLayout(layout, 12, "columns");

    auto* inputs = new QGroupBox(QObject::tr("Input"), page);
    auto* inputGrid = new QGridLayout(inputs);
    // Each field is placed with row++ after its label uses the same row, so label and field share
    // a row and row then moves on.
    int row = 0;
    inputGrid->addWidget(new QLabel(QObject::tr("Name:"), inputs), row, 0);
    auto* name = new QLineEdit(QObject::tr("Brush 12"), inputs);
    inputGrid->addWidget(name, row++, 1);
    inputGrid->addWidget(new QLabel(QObject::tr("Read only:"), inputs), row, 0);
    auto* readOnly = new QLineEdit(QObject::tr("Created by the host"), inputs);
    readOnly->setReadOnly(true);
    inputGrid->addWidget(readOnly, row++, 1);
    inputGrid->addWidget(new QLabel(QObject::tr("Blend mode:"), inputs), row, 0);
    auto* combo = new QComboBox(inputs);
    combo->addItems({ QObject::tr("Normal"), QObject::tr("Multiply"), QObject::tr("Screen") });
    inputGrid->addWidget(combo, row++, 1);
    inputGrid->addWidget(new QLabel(QObject::tr("Size:"), inputs), row, 0);
    auto* size = new QSpinBox(inputs);
    size->setRange(1, 500);
    size->setValue(12);
    size->setSuffix(QStringLiteral(" px"));
    inputGrid->addWidget(size, row++, 1);
    inputGrid->addWidget(new QLabel(QObject::tr("Opacity:"), inputs), row, 0);
    auto* opacity = new QDoubleSpinBox(inputs);
    opacity->setRange(0, 1);
    opacity->setSingleStep(0.05);
    opacity->setValue(0.8);
    inputGrid->addWidget(opacity, row++, 1);
    inputGrid->addWidget(new QLabel(QObject::tr("Flow:"), inputs), row, 0);
    auto* slider = new QSlider(Qt::Horizontal, inputs);
    slider->setRange(0, 100);
    slider->setValue(65);
    inputGrid->addWidget(slider, row++, 1);
    auto* progress = new QProgressBar(inputs);
    progress->setValue(42);
    // The progress bar and the disabled field span both columns, with no label.
    inputGrid->addWidget(progress, row++, 0, 1, 2);
    auto* disabled = new QLineEdit(QObject::tr("Disabled"), inputs);
    disabled->setEnabled(false);
    inputGrid->addWidget(disabled, row++, 0, 1, 2);
    // row is now one past the last widget; stretching it keeps the rows packed at the top.
    inputGrid->setRowStretch(row, 1);
    columns->addWidget(inputs, 1);

    auto* choices = new QGroupBox(QObject::tr("Choices and buttons"), page);
    auto* choiceLayout = new QVBoxLayout(choices);
    auto* check = new WID_CheckBox(choices);
    check->setText(QObject::tr("Snap to grid"));
    check->setChecked(true);
    choiceLayout->addWidget(check);
    auto* check2 = new WID_CheckBox(choices);
    check2->setText(QObject::tr("Show rulers"));
    choiceLayout->addWidget(check2);
    auto* check3 = new WID_CheckBox(choices);
    check3->setText(QObject::tr("Disabled option"));
    check3->setEnabled(false);
    choiceLayout->addWidget(check3);
    // The two radio buttons share the parent choices and no group, so the default auto-exclusivity
    // makes them exclusive only with each other.
    auto* radioA = new QRadioButton(QObject::tr("Pixels"), choices);
    radioA->setChecked(true);
    choiceLayout->addWidget(radioA);
    choiceLayout->addWidget(new QRadioButton(QObject::tr("Millimetres"), choices));

    auto* buttonRow = new QHBoxLayout;
    auto* push = new QPushButton(QObject::tr("Apply"), choices);
    buttonRow->addWidget(push);
    auto* pushDisabled = new QPushButton(QObject::tr("Disabled"), choices);
    pushDisabled->setEnabled(false);
    buttonRow->addWidget(pushDisabled);
    buttonRow->addStretch(1);
    choiceLayout->addLayout(buttonRow);

    // Artwork with light variants: the arrows change with the appearance.
    auto* toolRow = new QHBoxLayout;
    // The unscaled 26 × 26 minimum below is set in pixels, while the icon size follows the
    // interface scale.
    const QSize iconSize = UT_DPI::scale(QSize(16, 16));
    for (const char* iconName : { "UI/arrow_up.png", "UI/arrow_right.png", "UI/arrow_down.png",
             "misc/search.png", "toolbar/add.png" }) {
        auto* tool = new QToolButton(choices);
        // Auto-raise is off, so the buttons keep their frame and the style sheet's button look
        // shows even without hover.
        tool->setAutoRaise(false);
        tool->setIcon(WID_ThemedIcon(QString::fromLatin1(iconName)));
        tool->setIconSize(iconSize);
        tool->setToolTip(QString::fromLatin1(iconName));
        tool->setMinimumSize(26, 26);
        toolRow->addWidget(tool);
    }
    auto* checkable = new QToolButton(choices);
    checkable->setText(QObject::tr("Toggle"));
    checkable->setCheckable(true);
    checkable->setChecked(true);
    toolRow->addWidget(checkable);
    toolRow->addStretch(1);
    choiceLayout->addLayout(toolRow);

    auto* text = new QTextEdit(choices);
    text->setPlainText(QObject::tr("Style variables give every colour a light and a dark value."));
    // The text box's height is limited to 60 to 80 so it does not take the column's spare room;
    // the stretch after it takes that room.
    text->setMinimumHeight(60);
    text->setMaximumHeight(80);
    choiceLayout->addWidget(text);
    choiceLayout->addStretch(1);
    columns->addWidget(choices, 1);

    // The final stretch holds the rows at the top of a tall page.
    layout->addStretch(1);
    return page;
}
