// SPDX-License-Identifier: MIT
#pragma once

#include "stylesheet/wid_theme.h"

#include <QDialog>
#include <QList>
#include <QPixmap>
#include <QString>

#include <functional>

class QListWidget;
class QStackedWidget;
class WID_SearchLineEditWithPopup;
class WID_WidgetHighlighter;

// The gallery: a preferences-style dialog with a list of pages beside a stack
// of them, themed by the library's default style sheet through WID_Theme:
// setDark() and setAppearance() switch the whole application in one call,
// and the pages follow without being rebuilt.
class GalleryWindow : public QDialog
{
    Q_OBJECT

public:
    GalleryWindow(const QString& resourceRoot, bool dark, QWidget* parent = nullptr);
    ~GalleryWindow() override;

    // Page identifiers for --page, in list order.
    QStringList pageIds() const;
    QString currentPageId() const;
    bool showPage(const QString& id);

    bool isDark() const { return m_dark; }
    QString resourceRoot() const { return m_resourceRoot; }
    QString styleSheetPath() const;

    // The window as it looks now, floating HUD panels of the current page
    // included (they are separate windows, so grab() alone misses them).
    QPixmap screenshot();

public Q_SLOTS:
    void setDark(bool dark);
    void setAppearance(WID_Theme::Appearance appearance);

Q_SIGNALS:
    void styleChanged(bool dark);

private:
    struct Page
    {
        QString id;
        QString title;
        std::function<QWidget*(GalleryWindow*)> create;
    };

    void applyStyle();
    QWidget* buildPage(const Page& page);
    void indexPages();

    QString m_resourceRoot;
    bool m_dark = false;
    QList<Page> m_pages;
    QListWidget* m_list = nullptr;
    QStackedWidget* m_stack = nullptr;
    WID_SearchLineEditWithPopup* m_search = nullptr;
    WID_WidgetHighlighter* m_highlighter = nullptr;
};
