// SPDX-License-Identifier: MIT
// HUD and windows: a floating WID_HUDWidget that follows the focus, the
// self-scaling WID_Dialog and what WID_EventManager reports.

#include "controls/wid_checkbox.h"
#include "controls/wid_dialog.h"
#include "controls/wid_eventmanager.h"
#include "controls/wid_hudwidget.h"
#include "controls/wid_okcancelbuttons.h"
#include "controls/wid_util.h"
#include "controls/wid_vboxlayout.h"
#include "gallerypages.h"
#include "gallerywindow.h"
#include "host/ut_dpi.h"

#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMetaEnum>
#include <QPushButton>
#include <QSlider>
#include <QTimer>

namespace {

// Shows its HUD while the page is on screen (unless the user hid it) and
// puts it in the top right corner of the gallery.
class HudPage : public QWidget
{
public:
    // The gallery window is kept so that showEvent can place the HUD relative to it; the hud field
    // is filled in after construction by createHudPage.
    explicit HudPage(GalleryWindow* window)
        : m_window(window)
    { }

    // Null until createHudPage assigns it, which is why both event handlers check it first.
    WID_HUDWidget* hud = nullptr;
    // Set by the Hide button and cleared by Show, so returning to this page does not reopen a HUD
    // the user hid.
    bool hiddenByUser = false;

protected:
    // The corner is the global point where the HUD would sit flush in the bottom right, then it
    // moves left by a twentieth of the width and up by a fifth of the height: a 1000x700 window
    // and a 200x150 HUD give local (800,550), then (750,410).
    void showEvent(QShowEvent* event) override
    {
        QWidget::showEvent(event);
        if (!hud || hiddenByUser)
            return;
        // Over the free lower right part of the gallery.
        const QPoint corner = m_window->mapToGlobal(
            QPoint(m_window->width() - hud->width(), m_window->height() - hud->height()));
        hud->move(corner - QPoint(m_window->width() / 20, m_window->height() / 5));
        hud->show();
    }
    // The HUD is hidden whenever the page leaves the screen, whatever hiddenByUser says;
    // hiddenByUser only decides whether showEvent brings it back.
    void hideEvent(QHideEvent* event) override
    {
        QWidget::hideEvent(event);
        if (hud)
            hud->hide();
    }

private:
    GalleryWindow* m_window;
};

WID_HUDWidget* createHud(QWidget* parent)
{
    // The page is the HUD's parent, so the HUD is destroyed together with the page.
    auto* hud = new WID_HUDWidget(parent);
    hud->setWindowTitle(QObject::tr("Brush"));
    auto* layout = new QVBoxLayout(hud);
    auto* title = createSectionTitle(QObject::tr("Brush"), hud);
    layout->addWidget(title);
    auto* form = new QFormLayout;
    auto* size = new QSlider(Qt::Horizontal, hud);
    size->setRange(1, 100);
    size->setValue(24);
    size->setMinimumWidth(120);
    form->addRow(QObject::tr("Size"), size);
    auto* flow = new QSlider(Qt::Horizontal, hud);
    flow->setRange(0, 100);
    flow->setValue(70);
    form->addRow(QObject::tr("Flow"), flow);
    layout->addLayout(form);
    auto* note = new QLabel(QObject::tr("Fades out 5 s after\nanother window is active."), hud);
    layout->addWidget(note);
    // The HUD is a window of its own, outside the gallery's layout walk.
    WID_Util::adjustTopWidgetLayout(hud, QMargins(10, 10, 10, 10), 6, true, false, 0);
    // The size is settled here so that showEvent can use the HUD's width and height to place it
    // before it is first shown.
    hud->adjustSize();
    return hud;
}

WID_Dialog* createScalingDialog(QWidget* parent)
{
    // Designed at 100 % scale; WID_Dialog scales it once, before it is shown.
    auto* dialog = new WID_Dialog(parent);
    // Each click builds a new modeless dialog; deleting it on close keeps repeated opens from
    // piling up hidden dialogs under the window.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setWindowTitle(QObject::tr("Self-scaling dialog"));
    auto* layout = new WID_VBoxLayout(dialog, 10, 9, "layout");
    layout->addWidget(new QLabel(QObject::tr("This WID_Dialog was laid out at 100 % and scaled itself\n"
                                             "to the interface scale when it was first polished."),
        dialog));
    auto* name = new QLineEdit(QObject::tr("Untitled"), dialog);
    name->setMinimumWidth(200);
    layout->addWidget(name);
    WID_OKCancelButtons::addBar(layout, dialog, SLOT(accept()), SLOT(reject()));
    dialog->resize(360, 140);
    return dialog;
}

} // namespace

QWidget* createHudPage(GalleryWindow* window)
{
    auto* page = new HudPage(window);
    auto* layout = new WID_VBoxLayout(page);
    layout->addWidget(createSectionTitle(QObject::tr("HUD widget"), page));
    auto* intro
        = new QLabel(QObject::tr("The floating panel is a WID_HUDWidget. It is nearly opaque while it is "
                                 "active, fades out five seconds after another window becomes active, "
                                 "and hides while an unrelated modal dialog is open."),
            page);
    intro->setWordWrap(true);
    layout->addWidget(intro);

    WID_HUDWidget* hud = createHud(page);
    // Handing the HUD to the page lets the page's show and hide events drive it.
    page->hud = hud;

    auto* settings = new QGroupBox(QObject::tr("HUD settings"), page);
    auto* form = new QFormLayout(settings);
    auto* autoOpacity = new WID_CheckBox(settings);
    autoOpacity->setText(QObject::tr("Follow the focus"));
    // Each control starts from the HUD's current setting, so the page shows the HUD's defaults
    // rather than values of its own.
    autoOpacity->setChecked(hud->hasAutoOpacity());
    QObject::connect(autoOpacity, &QCheckBox::toggled, hud, &WID_HUDWidget::setAutoOpacity);
    form->addRow(autoOpacity);
    auto* minimum = new QDoubleSpinBox(settings);
    minimum->setRange(0.05, 1.0);
    minimum->setSingleStep(0.05);
    minimum->setValue(hud->minimumOpacity());
    minimum->setMaximumWidth(UT_DPI::scale(90)); // not a class the layout walk scales
    QObject::connect(
        minimum, qOverload<double>(&QDoubleSpinBox::valueChanged), hud, &WID_HUDWidget::setMinimumOpacity);
    form->addRow(QObject::tr("Minimum opacity:"), minimum);
    auto* maximum = new QDoubleSpinBox(settings);
    maximum->setRange(0.05, 1.0);
    maximum->setSingleStep(0.05);
    maximum->setValue(hud->maximumOpacity());
    maximum->setMaximumWidth(UT_DPI::scale(90));
    QObject::connect(
        maximum, qOverload<double>(&QDoubleSpinBox::valueChanged), hud, &WID_HUDWidget::setMaximumOpacity);
    form->addRow(QObject::tr("Maximum opacity:"), maximum);
    auto* visibility = new QHBoxLayout;
    auto* showButton = new QPushButton(QObject::tr("Show HUD"), settings);
    auto* hideButton = new QPushButton(QObject::tr("Hide HUD"), settings);
    // Show clears the flag as well as showing the HUD, so the HUD comes back on later visits to
    // the page.
    QObject::connect(showButton, &QPushButton::clicked, page, [page, hud] {
        page->hiddenByUser = false;
        hud->show();
    });
    QObject::connect(hideButton, &QPushButton::clicked, page, [page, hud] {
        page->hiddenByUser = true;
        hud->hide();
    });
    visibility->addWidget(showButton);
    visibility->addWidget(hideButton);
    visibility->addStretch(1);
    form->addRow(visibility);
    auto* status = new QLabel(settings);
    form->addRow(QObject::tr("Now:"), status);
    layout->addWidget(settings);

    auto* windows = new QGroupBox(QObject::tr("Windows"), page);
    auto* windowsLayout = new QVBoxLayout(windows);
    auto* buttons = new QHBoxLayout;
    auto* scaling = new QPushButton(QObject::tr("Open a self-scaling dialog"), windows);
    QObject::connect(
        scaling, &QPushButton::clicked, window, [window] { createScalingDialog(window)->show(); });
    buttons->addWidget(scaling);
    auto* modal = new QPushButton(QObject::tr("Open a modal dialog"), windows);
    QObject::connect(modal, &QPushButton::clicked, window, [window] {
        // The dialog lives on the stack: exec() runs a nested event loop until it is closed, and
        // the dialog is destroyed when the lambda returns.
        QDialog dialog(window);
        dialog.setWindowTitle(QObject::tr("Modal dialog"));
        auto* dialogLayout = new WID_VBoxLayout(&dialog, 10, 9, "layout");
        dialogLayout->addWidget(
            new QLabel(QObject::tr("While this modal dialog is active the HUD hides itself."), &dialog));
        WID_OKCancelButtons::addBar(dialogLayout, &dialog, SLOT(accept()), SLOT(reject()));
        WID_Util::adjustDlgLayout(&dialog);
        dialog.exec();
    });
    buttons->addWidget(modal);
    buttons->addStretch(1);
    windowsLayout->addLayout(buttons);
    auto* events = new QLabel(QObject::tr("Top-level window changes seen by WID_EventManager: 0"), windows);
    windowsLayout->addWidget(events);
    // The counter is shared through a shared_ptr because the connection keeps its own copy of the
    // lambda; the pre-increment makes the first change read 1.
    auto count = std::make_shared<int>(0);
    QObject::connect(
        WID_EventManager::instance(), &WID_EventManager::activeWindowChanged, events, [events, count] {
            events->setText(
                QObject::tr("Top-level window changes seen by WID_EventManager: %1").arg(++*count));
        });
    layout->addWidget(windows);
    layout->addStretch(1);

    auto refresh = [hud, status] {
        const QMetaEnum names = QMetaEnum::fromType<WID_HUDWidget::Suggestion>();
        // valueToKey turns the suggestion into its enumerator name, which needs the enum
        // registered with Qt's meta-object system; opacity is printed with two decimals, so 0.9
        // shows as "0.90".
        status->setText(QObject::tr("%1, opacity %2, %3")
                            .arg(QString::fromLatin1(names.valueToKey(WID_HUDWidget::suggestAction(hud))))
                            .arg(hud->windowOpacity(), 0, 'f', 2)
                            .arg(hud->isVisible() ? QObject::tr("shown") : QObject::tr("hidden")));
    };
    // One call fills the status label at once instead of leaving it empty until the first tick.
    refresh();
    // The status is polled every 100 ms because the fading opacity and the suggestion are read
    // here, not signalled; the timer belongs to the page and stops with it.
    auto* timer = new QTimer(page);
    QObject::connect(timer, &QTimer::timeout, status, refresh);
    timer->start(100);
    return page;
}
