// SPDX-License-Identifier: MIT
#include "search/wid_widgethighlighter.h"

#include "host/ut_dpi.h"
#include "search/wid_searchlineeditwithpopup.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QMap>
#include <QPointer>
#include <QRubberBand>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTimer>

namespace {

// One collected control. The pointers are guarded: pages may be rebuilt or
// controls deleted while the entries still name them.
struct Entry
{
    QPointer<QWidget> parent; // the band is placed in it
    QPointer<QWidget> widget;
    QPointer<QScrollArea> scrollArea; // nearest enclosing one, if any
    QString searchEntry;
    QString text;
    QString pageName;
    QString groupTitle;
};

const int bandPeriodMs = 1500;
const int scrollMargin = 50;

} // namespace

struct WID_WidgetHighlighter::Private
{
    QPointer<QListWidget> listWidget;
    QMap<QString, Entry> entries;
    QPointer<QRubberBand> rubberBand;
    QPointer<QTimer> timer;
    QPointer<QWidget> currentWidget;
};

WID_WidgetHighlighter::WID_WidgetHighlighter(QObject* parent)
    : QObject(parent)
    , d(new Private)
{ }

WID_WidgetHighlighter::~WID_WidgetHighlighter()
{
    // The band lives in the dialog's widget tree but is ours: without the
    // timer it would otherwise stay on screen. The timer is our child.
    delete d->rubberBand.data();
}

void WID_WidgetHighlighter::init(
    WID_SearchLineEditWithPopup* searchField, QListWidget* pageList, QStackedWidget* pageStack)
{
    d->entries.clear();
    d->listWidget = nullptr;
    if (!searchField || !pageList || !pageStack)
        return;
    d->listWidget = pageList;

    QStringList entryList;
    for (int i = 0; i < pageStack->count(); ++i) {
        QWidget* page = pageStack->widget(i);
        const QListWidgetItem* item = pageList->item(i);
        const QString pageName = item ? item->text() : QString();

        const QList<QWidget*> widgets = page->findChildren<QWidget*>();
        for (QWidget* widget : widgets) {
            QString text;
            if (widget->inherits("QCheckBox") || widget->inherits("QRadioButton"))
                text = static_cast<QAbstractButton*>(widget)->text().trimmed();
            else if (widget->inherits("QLabel"))
                text = static_cast<QLabel*>(widget)->text().trimmed();
            else
                continue;

            // The stack hides every page but the current one; only what the
            // application hid between the control and its page counts.
            bool hidden = false;
            QScrollArea* scrollArea = nullptr;
            for (QWidget* ancestor = widget; ancestor; ancestor = ancestor->parentWidget()) {
                if (ancestor != page && ancestor->isHidden()) {
                    hidden = true;
                    break;
                }
                if (!scrollArea && ancestor != widget && ancestor->inherits("QScrollArea"))
                    scrollArea = static_cast<QScrollArea*>(ancestor);
                if (ancestor == page)
                    break;
            }
            if (hidden)
                continue;

            Entry record;
            record.parent = widget->parentWidget();
            record.widget = widget;
            record.scrollArea = scrollArea;
            record.text = text;
            record.pageName = pageName;
            if (record.parent && record.parent->inherits("QGroupBox"))
                record.groupTitle = static_cast<QGroupBox*>(record.parent.data())->title().trimmed();
            record.searchEntry = text + QStringLiteral(" - %1 [%2]").arg(pageName, record.groupTitle);

            entryList.append(record.searchEntry);
            d->entries.insert(record.searchEntry, record);
        }
    }

    searchField->initSearchList(entryList);
    connect(searchField, SIGNAL(highlighted(const QString&)), this, SLOT(highlightWidget(const QString&)));
    connect(searchField, SIGNAL(activated(const QString&)), this, SLOT(selectWidget(const QString&)));
}

void WID_WidgetHighlighter::highlightWidget(const QString& entry)
{
    const auto found = d->entries.constFind(entry);
    if (found == d->entries.constEnd())
        return;
    const Entry& record = found.value();
    // A control deleted since init() is not there to show.
    if (!record.widget || !record.parent)
        return;

    if (d->rubberBand)
        d->rubberBand->hide();
    if (d->timer)
        d->timer->stop();

    // A page without a list item has a null name, which no item carries.
    if (!d->listWidget || record.pageName.isNull())
        return;
    const QList<QListWidgetItem*> items = d->listWidget->findItems(record.pageName, Qt::MatchExactly);
    if (items.isEmpty())
        return;
    d->listWidget->setCurrentItem(items.first());

    if (record.scrollArea)
        record.scrollArea->ensureWidgetVisible(record.widget, scrollMargin, scrollMargin);
    d->currentWidget = record.widget;

    if (!d->rubberBand) {
        d->rubberBand = new QRubberBand(QRubberBand::Rectangle);
        QPalette palette = d->rubberBand->palette();
        palette.setBrush(QPalette::Highlight, QBrush(Qt::blue));
        d->rubberBand->setPalette(palette);
    }
    if (d->rubberBand->parentWidget() != record.parent)
        d->rubberBand->setParent(record.parent);
    d->rubberBand->setGeometry(record.widget->geometry().adjusted(UT_DPI::scale(-4), 0, 0, 0));
    d->rubberBand->show();
    d->rubberBand->raise();

    if (!d->timer) {
        d->timer = new QTimer(this);
        d->timer->setSingleShot(true);
        d->timer->setInterval(bandPeriodMs);
    }
    // A band made anew (its old parent was deleted) needs the connection too.
    connect(d->timer, SIGNAL(timeout()), d->rubberBand, SLOT(hide()), Qt::UniqueConnection);
    d->timer->start();
}

void WID_WidgetHighlighter::selectWidget(const QString&)
{
    if (d->currentWidget)
        d->currentWidget->setFocus(Qt::OtherFocusReason);
}
