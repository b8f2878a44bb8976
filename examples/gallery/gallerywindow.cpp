// SPDX-License-Identifier: MIT
#include "gallerywindow.h"

#include "controls/wid_hboxlayout.h"
#include "controls/wid_hudwidget.h"
#include "controls/wid_okcancelbuttons.h"
#include "controls/wid_util.h"
#include "controls/wid_vboxlayout.h"
#include "gallerypages.h"
#include "icons/wid_iconmanager.h"
#include "search/wid_searchlineeditwithpopup.h"
#include "search/wid_widgethighlighter.h"
#include "stylesheet/wid_theme.h"

#include <QApplication>
#include <QListWidget>
#include <QPainter>
#include <QStackedWidget>

namespace {

// The walk's arguments for the gallery: every nested layout follows the
// interface scale too, so that pages keep their proportions at any scale.
const QMargins dialogMargins(10, 10, 10, 10);
const int dialogSpacing = 9;

} // namespace

GalleryWindow::GalleryWindow(const QString& resourceRoot, bool dark, QWidget* parent)
    : QDialog(parent)
    , m_resourceRoot(resourceRoot)
    , m_dark(dark)
{
    setObjectName(QStringLiteral("gallery"));
    setWindowTitle(tr("VorlaneWidgets Gallery"));
    m_pages = {
        { QStringLiteral("theming"), tr("Theming"), createThemingPage },
        { QStringLiteral("icons"), tr("Icons"), createIconsPage },
        { QStringLiteral("dialog-parts"), tr("Dialog parts"), createDialogPartsPage },
        { QStringLiteral("parents"), tr("Parents and colours"), createParentsPage },
        { QStringLiteral("hud"), tr("HUD and windows"), createHudPage },
        { QStringLiteral("presets"), tr("Presets"), createPresetsPage },
        { QStringLiteral("voice"), tr("Voice tables"), createVoicePage },
        { QStringLiteral("xmleditor"), tr("XML editor"), createXmlEditorPage },
    };

    // The style first, so that every widget is polished with it.
    applyStyle();

    auto* top = new WID_VBoxLayout(this);
    // Searches the captions of every page; choosing one shows its control.
    m_search = new WID_SearchLineEditWithPopup(this, "gallerySearch");
    m_search->setMaximumWidth(160);
    top->addWidget(m_search, 0, Qt::AlignLeft);
    auto* row = new WID_HBoxLayout(top, dialogSpacing, "pages");
    m_list = new QListWidget(this);
    m_list->setObjectName(QStringLiteral("pageList"));
    m_list->setMinimumWidth(160);
    m_list->setMaximumWidth(160);
    row->addWidget(m_list);
    m_stack = new QStackedWidget(this);
    row->addWidget(m_stack, 1);
    for (const Page& page : qAsConst(m_pages)) {
        auto* item = new QListWidgetItem(page.title, m_list);
        item->setData(Qt::UserRole, page.id);
        m_stack->addWidget(buildPage(page));
    }
    connect(m_list, SIGNAL(currentRowChanged(int)), m_stack, SLOT(setCurrentIndex(int)));
    m_list->setCurrentRow(0);
    indexPages();

    WID_OKCancelButtons::addBar(top, this, SLOT(accept()), SLOT(reject()));

    // Built at 100 %; one walk brings the whole dialog to the interface scale.
    resize(940, 640);
    WID_Util::adjustDlgLayout(this, dialogMargins, dialogSpacing, true, false, 0);
}

GalleryWindow::~GalleryWindow() = default;

QStringList GalleryWindow::pageIds() const
{
    QStringList ids;
    for (const Page& page : m_pages)
        ids << page.id;
    return ids;
}

QString GalleryWindow::currentPageId() const
{
    const int row = m_list->currentRow();
    return row >= 0 && row < m_pages.size() ? m_pages.at(row).id : QString();
}

bool GalleryWindow::showPage(const QString& id)
{
    for (int i = 0; i < m_pages.size(); ++i) {
        if (m_pages.at(i).id == id) {
            m_list->setCurrentRow(i);
            return true;
        }
    }
    return false;
}

QString GalleryWindow::styleSheetPath() const
{
    return m_resourceRoot + QStringLiteral("/styles/default.qss");
}

void GalleryWindow::setDark(bool dark)
{
    setAppearance(dark ? WID_Theme::Dark : WID_Theme::Light);
}

void GalleryWindow::setAppearance(WID_Theme::Appearance appearance)
{
    if (WID_Theme::instance()->appearance() == appearance)
        return;
    WID_Theme::instance()->setAppearance(appearance);
    m_dark = WID_Theme::instance()->isDark();
    Q_EMIT styleChanged(m_dark);
}

void GalleryWindow::applyStyle()
{
    // One call switches everything: the pages stay as they are, and icons
    // made with WID_ThemedIcon follow by themselves.
    WID_Theme* theme = WID_Theme::instance();
    theme->setDefaultThemeFile(styleSheetPath());
    theme->setAppearance(m_dark ? WID_Theme::Dark : WID_Theme::Light);
    connect(theme, &WID_Theme::appearanceChanged, this, [this](bool dark) { m_dark = dark; });
}

QWidget* GalleryWindow::buildPage(const Page& page)
{
    QWidget* widget = page.create(this);
    widget->setObjectName(page.id);
    return widget;
}

// The search field's entries: every check box, radio button and label of
// every page.
void GalleryWindow::indexPages()
{
    delete m_highlighter;
    m_highlighter = new WID_WidgetHighlighter(this);
    m_highlighter->init(m_search, m_list, m_stack);
}

QPixmap GalleryWindow::screenshot()
{
    QPixmap pixmap = grab();
    QWidget* page = m_stack->currentWidget();
    if (!page)
        return pixmap;
    QPainter painter(&pixmap);
    const QList<WID_HUDWidget*> huds = page->findChildren<WID_HUDWidget*>();
    for (WID_HUDWidget* hud : huds) {
        if (!hud->isVisible())
            continue;
        // A window manager would frame the panel; the screenshot draws a plain frame.
        const QRect area(mapFromGlobal(hud->mapToGlobal(QPoint(0, 0))), hud->size());
        painter.setOpacity(hud->windowOpacity());
        painter.drawPixmap(area.topLeft(), hud->grab());
        painter.setPen(palette().color(QPalette::Mid));
        painter.drawRect(area.adjusted(0, 0, -1, -1));
    }
    return pixmap;
}
